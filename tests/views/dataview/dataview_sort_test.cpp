// Sorting a dataview's rows numerically, by text or by the client's comparison (also when a sort is
// started from inside another), type-ahead over the search column, and the return key.
#include "dataview_fixture.h"
#include "vorl/linklist.h"

namespace vorl::test {
namespace {

using Numbers = std::vector<long>;

// Each test fills the fixture's cell tables for column "c", adds rows, acts on the dataview
// through its public calls and reads the result back. Row handles are plain numbers carried in
// pointers, so an expected order is simply a list of numbers. Without a view, the order shows in
// the sections' rows. The tests that attach a RecordingView read the notices it received, and call
// forget() first to drop those from attaching and earlier steps.
class DataViewSort : public DataViewTest {
protected:
    // The base set-up has to come first, because the column is added to the dataview it provides.
    void SetUp() override
    {
        DataViewTest::SetUp();
        column = jdataview_addcolumn(dv, gensym("c"), nullptr);
    }
    // The table is keyed by column name and row number, and each value is stored before its row is
    // added. The key is fixed to "c", so cells of another column must be written to the table
    // directly.
    void values(std::vector<std::pair<long, double>> rows)
    {
        for (auto [n, value] : rows) {
            cell_tables().values[{"c", n}] = value;
            jdataview_addrow(dv, row(n));
        }
    }
    // Without a section the rows go through jdataview_addrow. Repeated calls append, which lets a
    // test add rows later or to a second section.
    void texts(std::vector<std::pair<long, std::string>> rows, t_jdv_section *section = nullptr)
    {
        for (auto &[n, text] : rows) {
            cell_tables().texts[{"c", n}] = text;
            section ? jdataview_addrowtosection(dv, section, row(n)) : jdataview_addrow(dv, row(n));
        }
    }
    t_jcolumn *column = nullptr;
};

TEST_F(DataViewSort, NumericSortsPutTheSmallerFirstForwardAndTheLargerFirstBackward)
{
    jcolumn_setnumeric(column, 1);
    values({{10, 3}, {11, 1}, {12, 2}});
    jdataview_sort(dv, gensym("c"), 1);
    EXPECT_EQ(first_rows(), (Numbers{11, 12, 10}));
    EXPECT_EQ(jcolumn_getsortdirection(column), 1);
    // This sort starts from the order the forward one left, 11, 12, 10, not from the order of
    // insertion.
    jdataview_sort(dv, gensym("c"), 0);
    EXPECT_EQ(first_rows(), (Numbers{10, 12, 11}));
    EXPECT_EQ(jcolumn_getsortdirection(column), 0);
}

// The values of the rows being sorted by the kernel's list sort, for the comparison below.
const std::map<std::pair<std::string, long>, double> *s_listed = nullptr;
// The list sort passes its comparison two items and nothing else, so the values are reached
// through s_listed, which must be set before sorting. A row without a value makes at() throw.
long value_of(void *r) { return static_cast<long>(s_listed->at({"c", reinterpret_cast<long>(r)})); }
// Nonzero means that a belongs before b. Equal values give 0.
long forward_numeric(void *a, void *b) { return value_of(b) > value_of(a); }
// The exact negation of the forward comparison, so equal values give 1 here: for 1 and 1, !(1 > 1)
// is true. Where equal rows end up then depends on the sorting algorithm, which is why the test
// below computes its expected order with linklist_sort instead of writing it out.
long backward_numeric(void *a, void *b) { return !(value_of(b) > value_of(a)); }

TEST_F(DataViewSort, NumericSortsOrderEqualValuesAsTheListSortDoesWithTheSameComparison)
{
    jcolumn_setnumeric(column, 1);
    // Eleven rows share the values 0, 1 and 2, so both directions have many ties to place.
    const double repeated[] = {1, 0, 1, 0, 2, 1, 0, 2, 2, 1, 0};
    std::vector<std::pair<long, double>> rows;
    for (long i = 0; i < 11; ++i)
        rows.emplace_back(i + 1, repeated[i]);
    values(rows);
    s_listed = &cell_tables().values;
    for (int forward : {1, 0}) {
        _linklist *listed = linklist_new();
        // The list takes the dataview's present order before either is sorted. Ties depend on the
        // starting order, so both sorts must begin alike; the backward round begins from the
        // forward result.
        for (long n : first_rows())
            linklist_append(listed, row(n));
        linklist_sort(listed, forward ? forward_numeric : backward_numeric);
        Numbers expected;
        for (long i = 0; i < linklist_getsize(listed); ++i)
            expected.push_back(reinterpret_cast<long>(linklist_getindex(listed, i)));
        // The items are numbers cast to pointers, so nothing may try to free them as objects.
        linklist_chuck(listed);
        jdataview_sort(dv, gensym("c"), forward);
        EXPECT_EQ(first_rows(), expected) << (forward ? "forward" : "backward");
    }
    s_listed = nullptr;
}

TEST_F(DataViewSort, TextualSortsIgnoreCaseAndKeepEqualTextsInOrderBothWays)
{
    texts({{1, "b"}, {2, "A"}, {3, "a"}});
    t_jdv_section *closed = jdataview_newsection(dv, "closed", nullptr, nullptr, 0, 1);
    texts({{4, "z"}, {5, "y"}}, closed);
    jdataview_sort(dv, gensym("c"), 1);
    EXPECT_EQ(first_rows(), (Numbers{2, 3, 1}));
    EXPECT_EQ(rows_of(closed), (Numbers{5, 4})) << "closed sections are sorted too";
    jdataview_sort(dv, gensym("c"), 0);
    // Row 2 ("A") still precedes row 3 ("a"). Merely reversing the forward result 2, 3, 1 would
    // have given 1, 3, 2.
    EXPECT_EQ(first_rows(), (Numbers{1, 2, 3}));
}

TEST_F(DataViewSort, AColumnThatIsNotSortableChangesNothingNotEvenItsDirection)
{
    texts({{1, "b"}, {2, "a"}});
    jcolumn_setsortable(column, 0);
    jdataview_sort(dv, gensym("c"), 0);
    jdataview_sort(dv, gensym("nosuch"), 0);
    EXPECT_EQ(first_rows(), (Numbers{1, 2}));
    // Both refused sorts asked for direction 0, so the 1 shows that neither stored its direction.
    EXPECT_EQ(jcolumn_getsortdirection(column), 1);
}

TEST_F(DataViewSort, TheClientsComparisonSortsBetweenItsSortdataMessages)
{
    jcolumn_setcustomsort(column, gensym("byvalue"));
    values({{1, 5}, {2, 9}, {3, 7}});
    jdataview_sort(dv, gensym("c"), 0);
    EXPECT_EQ(first_rows(), (Numbers{2, 3, 1}));
    EXPECT_EQ(cell_tables().heard, (std::vector<std::string>{"sortdata c start", "sortdata c end"}));

    jcolumn_setoverridesort(column, 1);
    jdataview_sort(dv, gensym("c"), 1);
    EXPECT_EQ(first_rows(), (Numbers{2, 3, 1})) << "the client keeps the order to itself";
    // With the override off again, only the missing method can keep the rows in place.
    jcolumn_setoverridesort(column, 0);
    jcolumn_setcustomsort(column, gensym("nosuchmethod"));
    jdataview_sort(dv, gensym("c"), 1);
    EXPECT_EQ(first_rows(), (Numbers{2, 3, 1})) << "a client without the method leaves the rows";
    // The first sort left the direction at 0. It is 1 now although no row has moved since.
    EXPECT_EQ(jcolumn_getsortdirection(column), 1);
}

TEST_F(DataViewSort, ASortStartedInsideTheClientsSortLeavesTheOuterRecordIntact)
{
    t_jdataview *inner = jdataview_new();
    // Both dataviews share one client and one set of cell tables; the column names "d" and "c"
    // keep their values apart.
    jdataview_setclient(inner, client);
    t_jcolumn *other = jdataview_addcolumn(inner, gensym("d"), nullptr);
    jcolumn_setcustomsort(other, gensym("byvalue"));
    for (long n : {20, 21}) {
        cell_tables().values[{"d", n}] = static_cast<double>(n);
        jdataview_addrow(inner, row(n));
    }
    jcolumn_setcustomsort(column, gensym("byvalue"));
    values({{1, 1}, {2, 3}, {3, 2}});
    cell_tables().on_sort_start = [inner](t_jdv_sortrecord *record) {
        // The hook also hears the inner sort's start. Without this check that sort would start
        // another, and so on without end.
        if (record->dataview != inner)
            jdataview_sort(inner, gensym("d"), 1);
    };
    jdataview_sort(dv, gensym("c"), 0);
    // Values 1, 3, 2 sorted backward give rows 2, 3, 1. Had the inner sort's forward direction
    // leaked out, the result would be 1, 3, 2.
    EXPECT_EQ(first_rows(), (Numbers{2, 3, 1})) << "the outer sort keeps its direction";
    Numbers inner_rows{reinterpret_cast<long>(jdataview_id2row(inner, jdataview_getnthsection(inner, 0), 0)),
                       reinterpret_cast<long>(jdataview_id2row(inner, jdataview_getnthsection(inner, 0), 1))};
    EXPECT_EQ(inner_rows, (Numbers{20, 21}));
    // The hook holds the inner dataview's pointer, so it is removed before that dataview is freed.
    cell_tables().on_sort_start = nullptr;
    object_free(inner);
}

TEST_F(DataViewSort, ASortColumnChosenWithViewsGoesToThemAndResortAsksThemAgain)
{
    RecordingView &view = attach();
    view.forget();
    jdataview_sortcolumn(dv, gensym("c"), 1);
    jdataview_resort(dv);
    // An unknown column sends the view nothing and leaves the chosen sort column as it was.
    jdataview_sortcolumn(dv, gensym("nosuch"), 1);
    EXPECT_EQ(view.names(), (std::vector<std::string>{"sortcolumn", "resort"}));
    EXPECT_EQ(jdataview_getsortcolumn(dv), column);
}

struct TypeAhead {
    const char *typed;
    std::vector<const char *> texts;
    long expected;  // the row number of the selected text, 0 for none
};

TEST_F(DataViewSort, TypeAheadSelectsTheBestMatchOfTheTypedStart)
{
    // No text starts with "B", so the next one in order, CDE, is chosen. "AC" goes to ABC, which
    // shares its first letter, rather than on to BCD. "x" has nothing at or after it and selects
    // nothing. "ca" prefers the whole match Ca to the longer cab.
    const TypeAhead cases[] = {
        {"AB", {"ABC", "ABD"}, 1},
        {"B", {"ABC", "CDE"}, 2},
        {"AC", {"ABC", "BCD"}, 1},
        {"abd", {"ABC", "abd", "ABE"}, 2},
        {"x", {"CDE", "ABC"}, 0},
        {"ca", {"cab", "Ca"}, 2},
    };
    for (const TypeAhead &c : cases) {
        jdataview_clear(dv);
        // The empty text drops the type-ahead cache; otherwise the previous case's texts would
        // still be searched.
        jdataview_keynavigate(dv, "");
        cell_tables().texts.clear();
        long n = 0;
        for (const char *text : c.texts)
            texts({{++n, text}});
        jdataview_setsearchcolumn(dv, column);
        RecordingView &view = attach();
        view.forget();
        EXPECT_EQ(jdataview_keynavigate(dv, c.typed), 0);
        if (!c.expected) {
            EXPECT_TRUE(view.names().empty()) << c.typed;
        } else {
            ASSERT_EQ(view.names(), std::vector<std::string>{"selectcell"}) << c.typed;
            // Expected rows count from 1, while the cell's row is an index from 0.
            EXPECT_EQ(view.notices[0].cell.row, c.expected - 1) << c.typed;
            // forget() clears only the notices, so a count of one relies on every round having a
            // fresh view.
            ASSERT_EQ(view.cellsScrolled.size(), 1u);
            EXPECT_EQ(view.cellsScrolled[0].column, jcolumn_getid(column));
        }
        jdataview_patcherinvis(dv, nullptr);
    }
}

TEST_F(DataViewSort, TheTypeAheadCacheStaysUntilAnEmptyTextAndSkipsClosedSections)
{
    t_jdv_section *closed = jdataview_newsection(dv, "closed", nullptr, nullptr, 0, 1);
    texts({{1, "apple"}});
    texts({{2, "banana"}}, closed);
    jdataview_setsearchcolumn(dv, column);
    RecordingView &view = attach();
    // The first typed text fills the cache, at this point with apple alone.
    jdataview_keynavigate(dv, "a");
    texts({{3, "cherry"}});
    view.forget();
    jdataview_keynavigate(dv, "ch");
    EXPECT_TRUE(view.names().empty()) << "cherry is not in the cache yet";
    jdataview_keynavigate(dv, "");
    view.forget();
    jdataview_keynavigate(dv, "ch");
    // Index 1 is cherry, after apple in the first section.
    EXPECT_EQ(view.notices.at(0).cell.row, 1);
    view.forget();
    jdataview_keynavigate(dv, "ban");
    EXPECT_EQ(view.notices.at(0).cell.row, 1) << "banana is hidden in its closed section: cherry comes after b";
    EXPECT_NE(view.notices.at(0).cell.section, closed);
}

TEST_F(DataViewSort, TheReturnKeySendsTheClientItsMessageWithTheRow)
{
    // Row 4 is never added to the dataview: the handle is just passed on. With no message set the
    // answer is 0; afterwards it is the client's own return value.
    EXPECT_EQ(jdataview_handlereturnkey(dv, row(4)), 0);
    jdataview_setreturnkeymessage(dv, gensym("returnkey"));
    jdataview_setreturnkeycolumn(dv, column);
    EXPECT_EQ(jdataview_getreturnkeycolumn(dv), column);
    EXPECT_EQ(jdataview_handlereturnkey(dv, row(4)), 40);
    EXPECT_EQ(cell_tables().heard, std::vector<std::string>{"returnkey 4"});
}

}  // namespace
}  // namespace vorl::test
