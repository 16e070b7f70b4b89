// The parameters table through its widget's client messages: blob and number cells and their texts at
// either float precision, the menu columns' names turned into values, the order column's sort, a
// change of the sort column re-sorting, every edit one undoable change that undo takes back, and a patcher
// that cannot be saved refusing every edit until it can again.
#include <gtest/gtest.h>

#include "param_windows_fixture.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/atom_values.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/jcolor.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/dataview.h"

namespace vorl::test {
namespace {

// Adds nothing to ParamWindows; the name groups the tests of the parameters table. They change a
// record through its attributes or a cell through edit(), then read the table's texts and row
// order back.
class ParamTable : public ParamWindows {};

// The application's side of showing boxes, as the table asks it: the boxes it was asked to show.
class ShownBoxes final : public CoreDouble {
public:
    // Takes the core interface over for as long as the object lives; the destructor installs the
    // usual double again. Keep it in a narrow scope, since other core calls also arrive here
    // meanwhile.
    ShownBoxes() { vorlcore_set_interface(this); }
    ~ShownBoxes() override { core_double().install(); }
    void show_objects_ifvisible(long count, object **objects, void *) override
    {
        // Appends across calls, so a box that was asked for twice would appear twice and the
        // comparison would fail.
        shown.insert(shown.end(), objects, objects + count);
    }
    std::vector<object *> shown;
};

TEST_F(ParamTable, BlobCellsCountTheirEntriesAndNumbersShowTwoOrSixDecimals)
{
    object *p = patcher_of({param_box(1, "cutoff"), blob_box(2, "none"), blob_box(3, "one"), blob_box(4, "three")});
    ASSERT_NE(p, nullptr);
    // Pairs of box number and entry count. Box 2 is left out, so its blob has no dictionary and
    // its cell must read "empty".
    const std::pair<int, long> entries[] = {{3, 1}, {4, 3}};
    for (auto [n, count] : entries) {
        _dictionary *d = dictionary_new();
        // The keys k0, k1, k2 differ, because a repeated key would replace its entry and the count
        // would come out too low.
        for (long i = 0; i < count; ++i)
            dictionary_appendlong(d, gensym(("k" + std::to_string(i)).c_str()), i);
        // The dictionary is put straight into the box's value, before the window is opened.
        reinterpret_cast<PwBlob *>(box_object(p, n))->value = d;
    }
    // Six decimals that differ from their two-decimal form: the cell reads "0.12" at first and
    // "0.123456" after the precision is switched.
    object_attr_setfloat(&record(p, 1)->ob, gensym("parameter_exponent"), 0.123456);
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->table, nullptr);
    struct Case {
        int box;
        const char *column;
        const char *shown;
    };
    // One and three entries are both needed, for the singular and the plural text. A blob has no
    // range, so that cell is blank.
    const Case cases[] = {
        {2, "parameter_type", "Blob"},       {2, "parameter_vorlval", "empty"},
        {3, "parameter_vorlval", "1 entry"}, {4, "parameter_vorlval", "3 entries"},
        {4, "parameter_range", ""},          {1, "parameter_type", "Float"},
        {1, "parameter_exponent", "0.12"},   {1, "parameter_unitstyle", "Native (Type)"},
        {1, "parameter_invisible", "Automated and Stored"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(w, c.column, record(p, c.box)), c.shown) << c.box << " " << c.column;
    // The command switches the precision for the whole window. The cell is read again without
    // reopening it.
    object_handlecommand(&w->ob, gensym("floatprecision"), 0, nullptr, nullptr);
    EXPECT_EQ(text(w, "parameter_exponent", record(p, 1)), "0.123456");
    EXPECT_EQ(hub_of(p)->floatprecision, 1) << "the hub keeps the setting for its next window";
}

TEST_F(ParamTable, MenuNamesBecomeTheirValuesAndUnknownNamesTheDefault)
{
    object *p = patcher_of({param_box(1, "cutoff")});
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    _param_object *r = record(p, 1);
    struct Case {
        const char *column;
        const char *chosen;
        long value;
    };
    // The order of the cases matters. An unknown name comes right after a known one with another
    // value, such as "Custom" with 9 before "Nonsense" with 10, so the check fails if the unknown
    // name is merely ignored. The default is 10 for the unit style and 0 for the other three
    // columns.
    const Case cases[] = {
        {"parameter_unitstyle", "Percent (%)", 5}, {"parameter_unitstyle", "Native (Type)", 10},
        {"parameter_unitstyle", "Custom", 9},      {"parameter_unitstyle", "Nonsense", 10},
        {"parameter_type", "Int", 1},              {"parameter_type", "Nonsense", 0},
        {"parameter_modmode", "Bipolar", 2},       {"parameter_modmode", "Nonsense", 0},
        {"parameter_invisible", "Stored Only", 1}, {"parameter_invisible", "Nonsense", 0},
    };
    for (const Case &c : cases) {
        edit(w, c.column, r, {sym_atom(c.chosen)});
        EXPECT_EQ(object_attr_getlong(&r->ob, gensym(c.column)), c.value) << c.column << " " << c.chosen;
    }
}

TEST_F(ParamTable, TheOrderColumnSortsByOrderThenNameAndDescendingReversesBoth)
{
    object *p = patcher_of({param_box(1, "b"), param_box(2, "a"), param_box(3, "c"), param_box(4, "d")});
    // The boxes b and a share order 1, so only their names can decide between them, and they are
    // created in the opposite order to show that it is not the order of creation that decides.
    const long orders[] = {1, 1, 0, 2};
    for (int n = 1; n <= 4; ++n)
        object_attr_setlong(&record(p, n)->ob, gensym("parameter_order"), orders[n - 1]);
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    jdataview_sort(dv_of(w), gensym("parameter_order"), 1);
    EXPECT_EQ(rows(w), (std::vector<std::string>{"c", "a", "b", "d"}));
    jdataview_sort(dv_of(w), gensym("parameter_order"), 0);
    // Descending is the exact reverse of the ascending list, ties included: b comes before a here,
    // where a sort that kept the names ascending within an order would give a before b.
    EXPECT_EQ(rows(w), (std::vector<std::string>{"d", "b", "a", "c"}));
}

TEST_F(ParamTable, AChangeOfTheSortColumnResortsAndOfAnotherLeavesTheOrder)
{
    object *p = patcher_of({param_box(1, "a"), param_box(2, "b"), param_box(3, "c")});
    for (int n = 1; n <= 3; ++n)
        object_attr_setlong(&record(p, n)->ob, gensym("parameter_order"), n);
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    // Makes the order column the table's sort column, so that later changes of its values are
    // followed; the previous test only sorts directly.
    jdataview_sortcolumn(dv_of(w), gensym("parameter_order"), 1);
    settle();
    ASSERT_EQ(rows(w), (std::vector<std::string>{"a", "b", "c"}));
    // Were the rows sorted by short name, "zz" would send the row to the end. The order must hold
    // while the cell still takes the new text.
    object_attr_setsym(&record(p, 1)->ob, gensym("parameter_shortname"), gensym("zz"));
    settle();
    EXPECT_EQ(rows(w), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(text(w, "parameter_shortname", record(p, 1)), "zz");
    // The orders are now 9, 2 and 3, so the first row moves behind the other two without another
    // sort being asked for.
    object_attr_setlong(&record(p, 1)->ob, gensym("parameter_order"), 9);
    settle();
    EXPECT_EQ(rows(w), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(ParamTable, AnEditIsOneUndoableChangeThatUndoTakesBack)
{
    object *p = patcher_of({param_box(1, "cutoff")});
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    _param_object *r = record(p, 1);
    object *controller = jpatcher_get_controller(p);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(text(w, "parameter_range", r), "0.00 10.00");
    // The range is one cell with two values, passed as two atoms. Both have to land in the same
    // undo step.
    edit(w, "parameter_range", r, {long_atom(2), long_atom(50)});
    EXPECT_EQ(text(w, "parameter_range", r), "2.00 50.00");
    EXPECT_STRNE(static_cast<const char *>(object_method(controller, gensym("topundoname"))), "");
    ASSERT_EQ(jpatchercontroller_undo(controller), 0);
    EXPECT_EQ(text(w, "parameter_range", r), "0.00 10.00");
    // The answer comes back as a pointer, and null stands for no. Had the minimum and maximum been
    // recorded separately, one step would be left after the single undo.
    EXPECT_EQ(object_method(controller, gensym("canundo")), nullptr) << "the edit was one step";
}

TEST_F(ParamTable, APatcherThatCannotBeSavedRefusesEveryEditUntilItCanAgain)
{
    object *p = patcher_of({param_box(1, "cutoff"), param_box(2, "gain")});
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    _param_object *r = record(p, 1);
    auto *patcher = reinterpret_cast<_jpatcher *>(p);
    patcher->cansave = 0;
    // The field was written directly, which tells nobody. Touching the attribute sends the notice
    // by which the table learns that it is disabled.
    object_attr_touch(p, gensym("cansave"));
    EXPECT_EQ(w->table->disabled, 1);
    t_jrgba disabled{};
    jcolor_getcolor(gensym("inspector_disabled_text"), &disabled, nullptr);
    for (const char *column : {"tool", "parameter_longname", "parameter_range", "parameter_vorlval"}) {
        EXPECT_EQ(jdataview_getcelleditable(dv_of(w), gensym(column), r), 0) << column;
        t_jrgba shown{};
        jdataview_getcelltextcolor(dv_of(w), gensym(column), r, &shown);
        // The column is a char pointer, so one side is made a std::string to compare the
        // characters and not the addresses. The tool column is left out of the colour check but
        // must still be uneditable.
        if (column != std::string("tool"))
            EXPECT_EQ(shown.red, disabled.red) << column;
    }
    // The edit is sent although the cell says it is not editable, so the handler of the edit has
    // to refuse it as well.
    edit(w, "parameter_range", r, {long_atom(2), long_atom(50)});
    EXPECT_EQ(text(w, "parameter_range", r), "0.00 10.00") << "refused";
    patcher->cansave = 1;
    object_attr_touch(p, gensym("cansave"));
    atom all = sym_atom("");
    // Runs the window's search again once saving is allowed, before the cells are asked whether
    // they can be edited.
    object_method_typed(&w->ob, gensym("performsearch"), 1, &all, nullptr);
    EXPECT_EQ(jdataview_getcelleditable(dv_of(w), gensym("parameter_range"), r), 1);
    // The same edit as the refused one, so the refusal is known to have come from the patcher's
    // state and not from the values.
    edit(w, "parameter_range", r, {long_atom(2), long_atom(50)});
    EXPECT_EQ(text(w, "parameter_range", r), "2.00 50.00");
}

TEST_F(ParamTable, ASelectedRowShowsItsBoxAndEveryCellOfAColumnGivesTheColumnsClue)
{
    object *p = patcher_of({param_box(1, "cutoff"), param_box(2, "gain")});
    t_param_hub_window *w = show(p);
    ASSERT_NE(w, nullptr);
    {
        // The double stands in only for this block, so that the one selection below is what it
        // records.
        ShownBoxes boxes;
        jdataview_selectedrow(dv_of(w), record(p, 2));
        EXPECT_EQ(boxes.shown, (std::vector<object *>{param_hub_box_of(record(p, 2))}))
            << "shown in its patcher if a view of it is open, the window left where it is";
    }
    for (const char *column : {"tool", "parameter_longname", "parameter_vorlval"}) {
        SCOPED_TRACE(column);
        char *headline = nullptr, *text = nullptr;
        // Both flags start at the opposite of what is expected, so the handler has to write them.
        // A value left untouched would fail the checks.
        char ismessage = 0, usertext = 1;
        object_method(&w->table->head.box.b_ob, gensym("cellclue"), gensym(column), record(p, 1), &headline, &text,
                      &ismessage, &usertext);
        // Stops here if a string is missing, because the comparisons below read through both
        // pointers.
        ASSERT_TRUE(headline && text);
        EXPECT_STREQ(headline, "paramswindow");
        EXPECT_STREQ(text, column);
        EXPECT_EQ(ismessage, 1) << "a clue message of the clue window, not the text itself";
        EXPECT_EQ(usertext, 0);
        char *header = nullptr, *headertext = nullptr;
        char headermessage = 0;
        // The header's clue is asked for with the column object, where a cell's clue takes the
        // column's name and a row.
        t_jcolumn *named = jdataview_getnamedcolumn(dv_of(w), gensym(column));
        object_method(&w->table->head.box.b_ob, gensym("columnclue"), named, nullptr, &header, &headertext,
                      &headermessage);
        ASSERT_TRUE(header && headertext);
        EXPECT_EQ(std::string(header) + "/" + headertext, std::string("paramswindow/") + column)
            << "the same as its cells";
        EXPECT_EQ(headermessage, 1);
    }
}

}  // namespace
}  // namespace vorl::test
