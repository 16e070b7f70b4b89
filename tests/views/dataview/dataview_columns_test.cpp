// A dataview's columns: ids unique across dataviews, placing by insert-before, deleting and moving,
// finding by shown position, setters that notify only on change, and widths saved and restored.
#include "dataview_fixture.h"
#include "support/kernel/core_double.h"
#include "support/kernel/fresh_process.h"
#include "vorl/dictionary.h"

namespace vorl::test {
namespace {

using Names = std::vector<std::string>;

// Reads the dataview's own list, whose order can differ from the order a view shows.
std::vector<std::string> column_names(t_jdataview *dv)
{
    std::vector<std::string> out;
    for (t_jcolumn *c : dv->parts->columns)
        out.push_back(jcolumn_getname(c)->name);
    return out;
}

TEST_F(DataViewTest, TheFirstColumnIdIsOneAndIdsNeverRepeatAcrossDataviews)
{
    // The id counter is shared by the whole process, so the first id is 1 only where no earlier
    // test has added a column.
    in_fresh_process([this] {
        t_jcolumn *first = jdataview_addcolumn(dv, gensym("a"), nullptr);
        EXPECT_EQ(jcolumn_getid(first), 1);
        t_jdataview *other = jdataview_new();
        t_jcolumn *second = jdataview_addcolumn(other, gensym("a"), nullptr);
        // Deleting the column with id 1 does not release the id: the next column gets 3.
        jdataview_deletecolumn(dv, first);
        t_jcolumn *third = jdataview_addcolumn(dv, gensym("a"), nullptr);
        EXPECT_EQ(jcolumn_getid(second), 2);
        EXPECT_EQ(jcolumn_getid(third), 3);
        // Ids are unique across dataviews, but a lookup stays within one: id 2 belongs to the
        // other dataview, so dv answers null.
        EXPECT_EQ(jdataview_id2column(other, 2), second);
        EXPECT_EQ(jdataview_id2column(dv, 2), nullptr);
        object_free(other);
    });
}

TEST_F(DataViewTest, AColumnGoesInFrontOfItsInsertBeforeNameOrAtTheEnd)
{
    RecordingView &view = attach();
    // Drops anything recorded while attaching, so that notices[3] below is the fourth column
    // added.
    view.forget();
    jdataview_addcolumn(dv, gensym("a"), nullptr);
    // An insert-before name that matches no column puts the new one at the end.
    jdataview_addcolumn(dv, gensym("b"), gensym("nosuch"));
    t_jcolumn *c = jdataview_addcolumn(dv, gensym("c"), gensym("a"));
    t_jcolumn *h = jdataview_addcolumn_hidden(dv, gensym("h"), gensym("b"));
    // The list grows as a; a b; c a b; c a h b.
    EXPECT_EQ(column_names(dv), (std::vector<std::string>{"c", "a", "h", "b"}));
    EXPECT_EQ(jdataview_getnumcolumns(dv), 4);
    EXPECT_EQ(jcolumn_getinsertbefore(c), gensym("a"));
    EXPECT_EQ(jcolumn_getvisible(h), 0);
    EXPECT_EQ(view.names(), (Names{"columnadded", "columnadded", "columnadded", "columnadded_hidden"}));
    EXPECT_EQ(view.notices[3].data, h);
    EXPECT_EQ(jdataview_colname2id(dv, gensym("h")), jcolumn_getid(h));
    EXPECT_EQ(jdataview_colname2id(dv, gensym("nosuch")), -1);
    EXPECT_EQ(jdataview_id2colname(dv, jcolumn_getid(c)), gensym("c"));
}

TEST_F(DataViewTest, DeletingTellsTheViewsFirstAndAnUnknownNameIsReported)
{
    t_jcolumn *a = jdataview_addcolumn(dv, gensym("a"), nullptr);
    jdataview_addcolumn(dv, gensym("b"), nullptr);
    // Makes the column about to be deleted the search column, so the test can check that the
    // deletion clears that reference too.
    jdataview_setsearchcolumn(dv, a);
    RecordingView &view = attach();
    view.forget();
    // The id is read now because the column must not be used once it is deleted.
    const long id = jcolumn_getid(a);
    jdataview_colname_delete(dv, gensym("a"));
    EXPECT_EQ(view.names(), Names{"columndeleted"});
    EXPECT_EQ(column_names(dv), std::vector<std::string>{"b"});
    EXPECT_EQ(jdataview_getnamedcolumn(dv, gensym("a")), nullptr);
    EXPECT_EQ(jdataview_id2column(dv, id), nullptr);
    EXPECT_EQ(jdataview_keynavigate(dv, "x"), 0) << "the deleted search column is no longer searched";
    // The name is gone by now, so this second call takes the path that posts a message.
    jdataview_colname_delete(dv, gensym("a"));
    EXPECT_TRUE(was_posted("jdataview: no column a to delete"));
}

TEST_F(DataViewTest, MovingAColumnRecordsTheColumnItNowStandsBefore)
{
    t_jcolumn *a = jdataview_addcolumn(dv, gensym("a"), nullptr);
    jdataview_addcolumn(dv, gensym("b"), nullptr);
    jdataview_addcolumn(dv, gensym("c"), nullptr);
    RecordingView &view = attach();
    view.forget();
    // Taking a out of a, b, c leaves b, c, and index 2 is then the end.
    jdataview_movecolumn(dv, a, 2);
    EXPECT_EQ(column_names(dv), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(jcolumn_getinsertbefore(a), gensym("c"));
    EXPECT_EQ(view.names(), Names{"columnmoved"});
    // Index 3 lies past the last column, so there is no column to record and the name becomes
    // null.
    jdataview_movecolumn(dv, a, 3);
    EXPECT_EQ(jcolumn_getinsertbefore(a), nullptr);
}

TEST_F(DataViewTest, TheNthColumnIsTheFirstViewsColumnAtThatPositionElseTheListsColumn)
{
    t_jcolumn *a = jdataview_addcolumn(dv, gensym("a"), nullptr);
    t_jcolumn *b = jdataview_addcolumn(dv, gensym("b"), nullptr);
    // With no view attached, the position is looked up in the list, and no column has a visible
    // index.
    EXPECT_EQ(jdataview_getnthcolumn(dv, 1), b);
    EXPECT_EQ(jdataview_column2visibleindex(dv, b), -1);
    RecordingView &view = attach();
    // The view shows b alone, so its position 0 differs from the list's, where a comes first.
    view.headerIds = {jcolumn_getid(b)};
    EXPECT_EQ(jdataview_getnthcolumn(dv, 0), b);
    EXPECT_EQ(jdataview_getnthcolumn(dv, 1), b) << "no column there in the view: the list's";
    // Index 2 is beyond both the view's one column and the list's two, which leaves null.
    EXPECT_EQ(jdataview_getnthcolumn(dv, 2), nullptr);
    EXPECT_EQ(jdataview_column2visibleindex(dv, b), 0);
    // Column a is in the list but not in the view's header, so it has no visible index.
    EXPECT_EQ(jdataview_column2visibleindex(dv, a), -1);
}

// A setter whose notification goes only when the stored value changes.
struct ColumnSetting {
    const char *notification;
    void (*set)(t_jcolumn *, long);
    // The value a new column already holds; setting it must stay silent.
    long first;
    // A different value, set twice to show that the repeat sends nothing.
    long second;
};

TEST_F(DataViewTest, ColumnSettersNotifyOnlyWhenTheValueChanges)
{
    // The first numbers repeat a new column's defaults, such as width 50 and maximum width 100. If
    // a default changes, its entry here must change with it.
    const ColumnSetting settings[] = {
        {"columnwidthchanged", jcolumn_setwidth, 50, 80},
        {"columnminmaxchanged", jcolumn_setminwidth, 50, 20},
        {"columnminmaxchanged", jcolumn_setmaxwidth, 100, 200},
        {"sortablechanged", jcolumn_setsortable, 1, 0},
        {"draggablechanged", jcolumn_setdraggable, 1, 0},
        {"hideablechanged", jcolumn_sethideable, 0, 1},
        {"visibilitychanged", jcolumn_setvisible, 1, 0},
    };
    RecordingView &view = attach();
    for (const ColumnSetting &s : settings) {
        // A new column for each setting starts from the defaults, unaffected by the setters tried
        // before it.
        t_jcolumn *c = jdataview_addcolumn(dv, gensym("c"), nullptr);
        // Comes after the column is added, so its "columnadded" notice is not counted.
        view.forget();
        s.set(c, s.first);
        EXPECT_TRUE(view.names().empty()) << s.notification << " with the value it holds";
        s.set(c, s.second);
        s.set(c, s.second);
        // Three calls leave exactly one notice: the first and third set the value already held.
        EXPECT_EQ(view.names(), Names{s.notification});
        EXPECT_EQ(view.notices.front().data, c);
        jdataview_deletecolumn(dv, c);
    }
}

TEST_F(DataViewTest, WidthsAreNotHeldToTheLimitsAndACheckBoxMakesTheColumnNumeric)
{
    t_jcolumn *c = jdataview_addcolumn(dv, gensym("c"), nullptr);
    // 30 is below the minimum width of 50 and is stored as given, with the minimum left alone.
    jcolumn_setwidth(c, 30);
    EXPECT_EQ(jcolumn_getwidth(c), 30);
    EXPECT_EQ(jcolumn_getminwidth(c), 50);
    // Giving a check box message sets both the component and the numeric flag; passing null below
    // clears both again.
    jcolumn_setcheckbox(c, gensym("ticked"));
    EXPECT_EQ(jcolumn_getcomponent(c), 1);
    EXPECT_EQ(jcolumn_getnumeric(c), 1);
    jcolumn_setcheckbox(c, nullptr);
    EXPECT_EQ(jcolumn_getcomponent(c), 0);
    EXPECT_EQ(jcolumn_getnumeric(c), 0);
}

TEST_F(DataViewTest, RestoringAWidthOfZeroHidesAndALaterWidthShowsAndSizes)
{
    t_jcolumn *c = jdataview_addcolumn(dv, gensym("c"), nullptr);
    RecordingView &view = attach();
    view.forget();
    _dictionary *hide = dictionary_new();
    dictionary_appendlong(hide, gensym("c"), 0);
    // A name with no column is skipped: it adds no notice to the one expected below.
    dictionary_appendlong(hide, gensym("unknown"), 40);
    jdataview_restorecolumnwidths(dv, hide);
    EXPECT_EQ(jcolumn_getvisible(c), 0);
    // Restoring 0 changes visibility alone. No width notice is sent, so 0 is not stored as a new
    // width.
    EXPECT_EQ(view.names(), Names{"visibilitychanged"});
    view.forget();
    _dictionary *show = dictionary_new();
    dictionary_appendlong(show, gensym("c"), 80);
    jdataview_restorecolumnwidths(dv, show);
    EXPECT_EQ(jcolumn_getvisible(c), 1);
    EXPECT_EQ(jcolumn_getwidth(c), 80);
    // The column is shown first and then sized, and both notices go out because both values
    // change.
    EXPECT_EQ(view.names(), (Names{"visibilitychanged", "columnwidthchanged"}));
    // Restoring leaves the dictionaries with the caller, who frees them.
    object_free(hide);
    object_free(show);
}

TEST_F(DataViewTest, SavedWidthsComeFromTheFirstView)
{
    t_jcolumn *a = jdataview_addcolumn(dv, gensym("a"), nullptr);
    t_jcolumn *b = jdataview_addcolumn(dv, gensym("b"), nullptr);
    _dictionary *none = nullptr;
    // Given a null pointer, the call makes the dictionary, which the test must free. Without a
    // view to read columns from, it holds no entries.
    jdataview_savecolumnwidths(dv, &none);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(dictionary_getentrycount(none), 0);
    RecordingView &view = attach();
    // The saved columns are those in the first view's header, so both ids are listed.
    view.headerIds = {jcolumn_getid(b), jcolumn_getid(a)};
    jcolumn_setwidth(a, 70);
    // A hidden column is saved with width 0, the value that makes a restore hide it again.
    jcolumn_setvisible(b, 0);
    _dictionary *saved = nullptr;
    jdataview_savecolumnwidths(dv, &saved);
    long width = -1;
    EXPECT_EQ(dictionary_getlong(saved, gensym("a"), &width), 0);
    EXPECT_EQ(width, 70);
    // width still holds 70 from the lookup of a, so the 0 checked next must come from the
    // dictionary. The call's own result of 0 means the entry was found.
    EXPECT_EQ(dictionary_getlong(saved, gensym("b"), &width), 0);
    EXPECT_EQ(width, 0);
    object_free(none);
    object_free(saved);
}

}  // namespace
}  // namespace vorl::test
