// A dataview's sections and rows: adding, inserting and removing, clearing, opening and closing with
// the selection kept, finding rows, the text of rows, and selection told to the client and kept in
// step across views.
#include "dataview_fixture.h"

namespace vorl::test {
namespace {

using Names = std::vector<std::string>;
using Numbers = std::vector<long>;

TEST_F(DataViewTest, RowsAreAddedInsertedAndRemovedInOrderWithOneNotificationEach)
{
    RecordingView &view = attach();
    view.forget();
    void *three[] = {row(1), row(2), row(3)};
    jdataview_addrows(dv, 3, three);
    jdataview_insertrow(dv, 1, row(4));
    // Index 1 put row 4 between 1 and 2; index 99 lies past the end, so row 5 is appended.
    jdataview_insertrow(dv, 99, row(5));
    EXPECT_EQ(first_rows(), (Numbers{1, 4, 2, 3, 5}));
    // Row 9 is in no section and is passed over without stopping the rest, so 4 and 3 still go.
    void *some[] = {row(4), row(9), row(3)};
    jdataview_deleterows(dv, 3, some);
    EXPECT_EQ(first_rows(), (Numbers{1, 2, 5}));
    jdataview_deleterow(dv, row(8));
    EXPECT_EQ(first_rows(), (Numbers{1, 2, 5}));
    // Five calls give five notices: three rows added together count once, and deleting the unknown
    // row 8 notifies although nothing was removed.
    EXPECT_EQ(view.names(), Names(5, "numrowschanged"));
}

TEST_F(DataViewTest, ARowsPlaceIsItsFirstSectionAndIndexAndAnUnknownRowIsIndexZeroOfTheFirst)
{
    t_jdv_section *second = jdataview_newsection(dv, "second", nullptr, nullptr, 1, 1);
    add_rows({1, 2});
    // Row 2 is now in both sections, and the first match wins: it is found at index 1 of the first
    // section, not at index 2 of the second.
    add_rows({3, 4, 2}, second);
    struct Case {
        long row;
        long index;
        t_jdv_section *section;
    };
    t_jdv_section *first = jdataview_getnthsection(dv, 0);
    // Row 9, which exists nowhere, gets the same answer as row 1. A caller cannot tell from the
    // index or the section whether a row is there.
    for (const Case &c : {Case{1, 0, first}, Case{4, 1, second}, Case{2, 1, first}, Case{9, 0, first}}) {
        t_jdv_section *found = nullptr;
        EXPECT_EQ(jdataview_row2id(dv, row(c.row), &found), c.index) << c.row;
        EXPECT_EQ(found, c.section) << c.row;
    }
    EXPECT_EQ(jdataview_id2row(dv, second, 2), row(2));
    EXPECT_EQ(jdataview_id2row(dv, second, 3), nullptr);
    // The second section goes from 3, 4, 2 to 4, 2, so row 4 moves from index 1 to 0.
    jdataview_deleterowfromsection(dv, second, row(3));
    t_jdv_section *found = nullptr;
    EXPECT_EQ(jdataview_row2id(dv, row(4), &found), 0) << "later rows move up";
}

TEST_F(DataViewTest, ClearingThreeSectionsLeavesTheFirstEmpty)
{
    add_rows({1, 2});
    add_rows({3}, jdataview_newsection(dv, "b", nullptr, nullptr, 1, 1));
    add_rows({4}, jdataview_newsection(dv, "c", nullptr, nullptr, 0, 1));
    EXPECT_EQ(jdataview_getnumrows(dv), 4) << "a closed section's rows count";
    // Sections "b" and "c" disappear altogether, while the first one stays and loses only its
    // rows.
    jdataview_clear(dv);
    ASSERT_EQ(jdataview_numsections(dv), 1);
    EXPECT_STREQ(jdataview_section_getname(dv, jdataview_getnthsection(dv, 0))->name, "default");
    EXPECT_EQ(jdataview_getnumrows(dv), 0);
}

TEST_F(DataViewTest, AllRowsComeSectionAfterSectionAsTheFirstViewShowsThemAndNoneWithoutView)
{
    t_jdv_section *second = jdataview_newsection(dv, "second", nullptr, nullptr, 0, 1);
    add_rows({1, 2});
    add_rows({3}, second);
    // Starts at -1, so the 0 below shows that the count is written even when the answer is null.
    long count = -1;
    EXPECT_EQ(jdataview_getallrows(dv), nullptr);
    EXPECT_EQ(jdataview_section_getallrows(dv, second, &count), nullptr);
    EXPECT_EQ(count, 0);
    attach();
    // Row 3 is in the list although its section is closed. The array belongs to the caller, and
    // taken() frees it.
    EXPECT_EQ(taken(jdataview_getallrows(dv)), (Numbers{1, 2, 3}));
    EXPECT_EQ(taken(jdataview_section_getallrows(dv, second, &count)), Numbers{3});
    EXPECT_EQ(count, 1);
}

TEST_F(DataViewTest, OpeningOrClosingASectionKeepsTheSelectionAndTheSameStateSendsNothing)
{
    t_jdv_section *standard = jdataview_getnthsection(dv, 0);
    t_jdv_section *top = jdataview_newsection(dv, "top", nullptr, nullptr, 1, 1);
    // Swapped directly in the dataview's own list, before any row or view is there, so that the
    // section made last comes first.
    std::swap(dv->parts->sections[0], dv->parts->sections[1]);
    add_rows({1, 2}, top);
    add_rows({3, 4}, standard);
    RecordingView &view = attach();
    jdataview_selectrow(dv, row(4), 1);
    // The list shows rows 1, 2, 3, 4, so row 4 is list row 3.
    EXPECT_EQ(view.selection, std::vector<long>{3});
    view.forget();
    jdataview_section_setopen(dv, top, 1);
    EXPECT_TRUE(view.names().empty());
    // With rows 1 and 2 hidden the list is 3, 4, and the same row is now list row 1. The views
    // select by list row, so a selection left at 3 would point past the end.
    jdataview_section_setopen(dv, top, 0);
    EXPECT_EQ(view.names(), Names{"numrowschanged"});
    EXPECT_EQ(view.selection.back(), 1) << "row 4 selected again at its new list row";
    EXPECT_EQ(view.selectedRows().back(), row(4));
    char *openness = nullptr;
    jdataview_getsectionopenness(dv, &openness);
    ASSERT_NE(openness, nullptr);
    // The bytes are raw 0 and 1, one for each section in order, followed by a closing 0: top is
    // closed, the other open. The length is given because the first byte is already 0 and a plain
    // string comparison would stop there.
    EXPECT_EQ(std::string(openness, 3), std::string("\0\1\0", 3));
    // Read in the same order as it was handed out, so this opens top and closes the other section.
    jdataview_setsectionopenness(dv, "\1\0");
    EXPECT_EQ(jdataview_section_isopen(dv, top), 1);
    EXPECT_EQ(jdataview_section_isopen(dv, jdataview_getnthsection(dv, 1)), 0);
    sysmem_freeptr(openness);
}

TEST_F(DataViewTest, TheTextOfRowsJoinsTheirCellsWithTheSeparatorEachRowEndedByAReturn)
{
    jdataview_addcolumn(dv, gensym("a"), nullptr);
    jdataview_addcolumn(dv, gensym("b"), nullptr);
    auto &texts = cell_tables().texts;
    texts[{"a", 1}] = "t1";
    texts[{"b", 1}] = "t2";
    texts[{"a", 2}] = "u1";
    texts[{"b", 2}] = "u2";
    // Row 3 has a text only in column b, and row 4 has none at all.
    texts[{"b", 3}] = "only";
    void *rows[] = {row(1), row(2), row(3), row(4), nullptr};
    char *text = nullptr;
    jdataview_gettextinrows(dv, rows, "\t", &text);
    ASSERT_NE(text, nullptr);
    // An empty cell takes no separator, so "only" stands without a leading tab, and a row with no
    // text adds not even its return.
    EXPECT_STREQ(text, "t1\tt2\ru1\tu2\ronly\r");
    sysmem_freeptr(text);
    char *untouched = nullptr;
    void *empty[] = {row(4), nullptr};
    jdataview_gettextinrows(dv, empty, "\t", &untouched);
    // When no row has text the pointer is not written, so a caller has to set it to null
    // beforehand.
    EXPECT_EQ(untouched, nullptr);
}

TEST_F(DataViewTest, DeletingTheSelectedRowsRemovesThemFromTheFirstSectionAndDeselectsEveryView)
{
    add_rows({1, 2, 3, 4});
    RecordingView &first = attach(0);
    RecordingView &second = attach(1);
    jdataview_selectrow(dv, row(2), 1);
    // The last argument decides what happens to the earlier selection: 1 replaces it and 0 adds to
    // it, so rows 2 and 4 are both selected.
    jdataview_selectrow(dv, row(4), 0);
    EXPECT_EQ(jdataview_selectedrowcount(dv), 2);
    EXPECT_EQ(taken(jdataview_getselectedrowsforview(dv, patcherviews[1])), (Numbers{2, 4}));
    first.forget();
    jdataview_deleteselectedrows(dv);
    EXPECT_EQ(first_rows(), (Numbers{1, 3}));
    // Two rows go, but the views are told once.
    EXPECT_EQ(first.names(), Names{"numrowschanged"});
    EXPECT_TRUE(first.selection.empty());
    EXPECT_TRUE(second.selection.empty());
    EXPECT_EQ(jdataview_has_selection(dv), 0);
    EXPECT_EQ(jdataview_getselectedrows(dv), nullptr);
}

TEST_F(DataViewTest, SelectingCellsNotifiesTheViewsAndTellsTheClient)
{
    jdataview_addcolumn(dv, gensym("a"), nullptr);
    add_rows({5, 6, 7});
    RecordingView &view = attach();
    view.forget();
    // The unknown column does not stop the selection: the views get column -1 with the right row,
    // and the client hears the name as it was given.
    jdataview_selectcell(dv, gensym("nosuch"), row(6));
    void *rows[] = {row(7), row(5)};
    // The first row replaces the selection and the others are added to it, so 7 goes as
    // "selectcell" and 5 as "appendselectcell".
    jdataview_selectmulti(dv, gensym("a"), 2, rows);
    // A count of 0 sends nothing, even though the array is not empty.
    jdataview_selectmulti(dv, gensym("a"), 0, rows);
    EXPECT_EQ(view.names(), (Names{"selectcell", "selectcell", "appendselectcell"}));
    EXPECT_EQ(view.notices[0].cell.column, -1);
    EXPECT_EQ(view.notices[0].cell.row, 1);
    EXPECT_EQ(view.notices[1].cell.row, 2);
    EXPECT_EQ(view.notices[1].cell.column, jdataview_colname2id(dv, gensym("a")));
    EXPECT_EQ(view.notices[2].cell.section, jdataview_getnthsection(dv, 0));
    EXPECT_EQ(cell_tables().heard, (std::vector<std::string>{"selected nosuch 6", "selected a 7", "selected a 5"}));
}

TEST_F(DataViewTest, ASelectionChangeInOneViewIsCopiedToTheOthersWithoutEchoes)
{
    add_rows({1, 2, 3});
    RecordingView &first = attach(0);
    RecordingView &second = attach(1);
    jdataview_setactivecomponent(dv, &second);
    // Put straight into the view, as though the row had been picked there. The report that follows
    // makes the dataview copy it to the other view.
    second.selection = {2};
    first.forget();
    jdataview_selectedrow(dv, row(3));
    EXPECT_EQ(first.names(), Names{"syncselected"});
    // The notice carries the view to copy from, so that a view can tell its own selection from
    // another's.
    EXPECT_EQ(first.notices[0].data, &second);
    EXPECT_EQ(first.selection, std::vector<long>{2});
    EXPECT_EQ(taken(jdataview_getselectedrows(dv)), Numbers{3}) << "the active view's selection";

    // While the views copy the selection, their own reports are ignored.
    dv->syncing = 1;
    jdataview_selected(dv, gensym("a"), row(1));
    jdataview_unselected(dv);
    dv->syncing = 0;
    jdataview_unselected(dv);
    // Four reports were made and two were heard: the two made while the mark was set are missing.
    EXPECT_EQ(cell_tables().heard, (std::vector<std::string>{"selectedrow 3", "unselected"}));
    // Takes away the view that was active, leaving a single one.
    jdataview_patcherinvis(dv, patcherviews[1]);
    first.forget();
    jdataview_unselected(dv);
    EXPECT_TRUE(first.names().empty()) << "one view has nothing to keep in step";
}

TEST_F(DataViewTest, AnUnknownRowSelectsIndexZeroOfTheFirstSectionAndNoRowSelectsTheFirstListRowAlone)
{
    add_rows({1, 2});
    RecordingView &view = attach();
    jdataview_selectrow(dv, row(2), 1);
    jdataview_selectrow(dv, row(9), 0);
    EXPECT_EQ(view.selection, (std::vector<long>{1, 0})) << "an unknown row is index 0 of the first section";
    // A null row replaces the selection even with a last argument of 0, which for other rows means
    // adding: 1 and 0 become 0 alone.
    jdataview_selectrow(dv, nullptr, 0);
    EXPECT_EQ(view.selection, std::vector<long>{0});
    jdataview_selectnone(dv);
    EXPECT_TRUE(view.selection.empty());
}

}  // namespace
}  // namespace vorl::test
