// inspector_table_test.cpp: the inspector's table, shown in its patcher's window on the program's own
// display: what each cell says of its attribute (hidden names, frozen values, read-only editors, the
// font size's text cell, indentation), edits as one undoable step per gesture, revert, and renaming an
// added attribute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspector_fixture.h"
#include "kernel/base/owned_atoms.h"
#include "patcher/controller/jpatchercontroller.h"
#include "support/graphics/display_environment.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "patcher/interface/interface_preferences.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Exercises the table through the calls a view would make on its data view: asking for a cell's
// text, colour, editor, menu and indent, and sending values back. An edit is a begin, one or more
// set calls and an end; the bracket is what makes it one gesture and so one undo step. Results are
// read twice, from the cells and from the objects, since an edit has to reach every inspected
// object. Rows are looked up by name before each use, because a rename or removal makes the old
// row go away.
class InspectorTable : public InspectorTest {};

// Compares without a tolerance, so it suits colours that are copied from one place to another, not
// computed ones.
bool same_colour(const t_jrgba &a, const t_jrgba &b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.alpha == b.alpha;
}

// c is zeroed first, so the result is defined even if the lookup writes nothing.
t_jrgba theme(const char *id)
{
    t_jrgba c{};
    jcolor_getcolor(gensym(id), &c, nullptr);
    return c;
}

TEST_F(InspectorTable, EachCellSaysWhatItsAttributeIsAndHowItIsEdited)
{
    object *box = testbox();
    // The order matters: 3 is the value at the moment of freezing and 5 is set afterwards, so the
    // name cell must show {3} while the value cell shows 5.
    object_attr_setlong(box, gensym("level"), 3);
    object_attr_freeze(box, gensym("level"), 1);
    object_attr_setlong(box, gensym("level"), 5);
    // Added before the inspector is made, so its row is there from the start. 0x200 is the same
    // flag the fixture uses for its read-only attributes.
    object_addattr(box, static_cast<object *>(attribute_new("inst", _common_symbols->s_long, 0x200, nullptr, nullptr)));
    ASSERT_NE(inspect({box}), nullptr);

    // "count" was given no label, so its name column falls back to the attribute's name, whereas
    // "_x" and "level" show their labels.
    const struct {
        const char *column, *attribute, *text;
    } texts[] = {
        {"attrname", "_x", "(hidden)"},  {"name", "_x", "Secret"},
        {"attrname", "level", "level"},  {"name", "level", "Level {3}"},  // frozen: the frozen value in braces
        {"value", "level", "5"},         {"name", "count", "count"},
        {"name", "fontsize", "Font Size"},
    };
    for (const auto &t : texts) {
        SCOPED_TRACE(std::string(t.column) + " " + t.attribute);
        ASSERT_NE(row(t.attribute), nullptr);
        EXPECT_EQ(text(t.column, t.attribute), t.text);
        // The length leaves out any terminator: "Level {3}" has to report 9. Starting at -1
        // exposes a call that writes nothing.
        long length = -1;
        jdataview_getcelltextlength(inspector->dv, gensym(t.column), row(t.attribute), &length);
        EXPECT_EQ(length, static_cast<long>(std::string(t.text).size()));
    }

    // "level" is frozen and "_x" is not, which gives their names different theme colours.
    const struct {
        const char *attribute, *colour;
    } colours[] = {{"level", "iceice"}, {"_x", "vorlwindow_posttext"}};
    for (const auto &c : colours) {
        SCOPED_TRACE(c.attribute);
        t_jrgba got{};
        jdataview_getcelltextcolor(inspector->dv, gensym("name"), row(c.attribute), &got);
        EXPECT_TRUE(same_colour(got, theme(c.colour)));
    }

    // Flags are compared as a whole, so an extra bit fails the case just as a missing one does.
    const struct {
        const char *attribute;
        long kind, flags;
    } editors[] = {
        {"locked", cellkind_checkbox, cellflag_disabled},  // read-only on/off: a disabled check box
        {"inst", cellkind_text, cellflag_disabled},        // read-only instance attribute: disabled text
        {"count", cellkind_none, cellflag_disabled},       // other read-only ones: no editor
        {"fontsize", cellkind_text, 2048},                 // "enum" on "fontsize": text with the value menu
        {"level", cellkind_text, 512},                     // a whole number drags as one
        {"bgcolor", cellkind_color, 0},
        {"hidden", cellkind_checkbox, 0},
        {"fontface", cellkind_menu, 9},
        {"fontname", cellkind_menu, 10},
    };
    for (const auto &e : editors) {
        SCOPED_TRACE(e.attribute);
        ASSERT_NE(row(e.attribute), nullptr);
        long flags = -1;
        symbol *name = nullptr;
        EXPECT_EQ(jdataview_getcellcomponent(inspector->dv, gensym("value"), row(e.attribute), &flags, &name), e.kind);
        EXPECT_EQ(flags, e.flags);
        EXPECT_EQ(name, gensym(e.attribute));
    }

    // Menus: the items of the attribute's "enumvals", the current one by value or, for an index, the value.
    object_attr_setfloat(box, gensym("fontsize"), 12);
    object_attr_setlong(box, gensym("fontface"), 2);
    // Size 12 is at index 4 of a list that starts at 8, while "fontface" holds an index already,
    // so its value 2 is the answer. "level" has no list of values and reports -1.
    const struct {
        const char *attribute;
        long current;
        long at_least;
    } menus[] = {{"fontsize", 4, 16}, {"fontface", 2, 0}, {"level", -1, 0}};
    for (const auto &m : menus) {
        SCOPED_TRACE(m.attribute);
        // -1 is a valid answer for current, so it starts at -2 to show that the call wrote it.
        long count = -1, current = -2;
        atom *items = nullptr;
        char *enabled = nullptr;
        jdataview_getcellmenu(inspector->dv, gensym("value"), row(m.attribute), &count, &items, &enabled, &current);
        EXPECT_EQ(current, m.current);
        EXPECT_GE(count, m.at_least);
        // The first item is read only where at least 16 are expected; the other menus may be
        // empty.
        if (m.at_least > 1) {
            EXPECT_EQ(atom_getlong(items), 8);
        }
        sysmem_freeptr(enabled);
    }

    // A disabled attribute is disabled in every case.
    object_attr_setdisabled(box, gensym("level"), 1);
    long flags = 0;
    symbol *name = nullptr;
    EXPECT_EQ(jdataview_getcellcomponent(inspector->dv, gensym("value"), row("level"), &flags, &name), cellkind_text);
    // Disabling adds its bit to the 512 that "level" had before and leaves the editor a text one.
    EXPECT_EQ(flags, 512 | cellflag_disabled);
}

TEST_F(InspectorTable, TheNameColumnIsIndentedWhileTheAttributeColumnIsHidden)
{
    object *box = testbox();
    // The indent of 20 belongs to whichever column comes first: with "attrname" hidden "name"
    // takes it, and with "attrname" visible "name" drops to 0.
    const struct {
        const char *attributes;
        double attrname, name;
        long visible;
    } cases[] = {{"@attrvisible 0", 20, 20, 0}, {"@attrvisible 1", 20, 0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attributes);
        ASSERT_NE(inspect({box}, c.attributes), nullptr);
        EXPECT_EQ(jdataview_getcellindent(inspector->dv, gensym("attrname"), row("level")), c.attrname);
        EXPECT_EQ(jdataview_getcellindent(inspector->dv, gensym("name"), row("level")), c.name);
        EXPECT_EQ(jcolumn_getvisible(jdataview_getnamedcolumn(inspector->dv, gensym("attrname"))), c.visible);
        // Column visibility is given when the inspector is made, so the next case starts with a
        // new one.
        renew_holder();
    }
}

TEST_F(InspectorTable, ADragThroughAHundredColoursIsOneUndoStep)
{
    object *box = testbox();
    object *other = testbox(120);
    ASSERT_NE(inspect({box, other}), nullptr);
    t_jdataview *dv = inspector->dv;
    // Taken from the first box only, yet used for both after the undo; this holds because neither
    // has had its colour changed.
    const std::string before = value(box, "bgcolor");
    const long steps = undo_count();
    // Everything up to the matching end call is one gesture, so the hundred values set on two
    // boxes must leave a single undo step.
    jdataview_begincellchange(dv, gensym("value"), row("bgcolor"));
    for (int i = 1; i <= 100; ++i) {
        atom rgba[4];
        // Red climbs from 0.01 to 1 and the other parts stay fixed, so the last pass leaves "1.
        // 0.5 0.25 1." on both boxes.
        atom_setfloat(rgba, i / 100.0);
        atom_setfloat(rgba + 1, 0.5);
        atom_setfloat(rgba + 2, 0.25);
        atom_setfloat(rgba + 3, 1);
        jdataview_setcellvalue(dv, gensym("value"), row("bgcolor"), 4, rgba);
    }
    jdataview_endcellchange(dv, gensym("value"), row("bgcolor"));
    for (object *o : {box, other})
        EXPECT_EQ(value(o, "bgcolor"), "1. 0.5 0.25 1.");
    EXPECT_EQ(undo_count(), steps + 1);
    // Named as the controller names every "attrchange" step (the empty name without a translation table).
    const char *name = interface_preferences_localize(gensym("transactions"), gensym("attrchange"));
    EXPECT_EQ(newest_undo(), name ? name : "");
    // A single undo has to return both boxes to the colour from before the gesture, not to the
    // 99th value.
    ASSERT_EQ(jpatchercontroller_undo(jpatcher_get_controller(patcher)), 0);
    for (object *o : {box, other})
        EXPECT_EQ(value(o, "bgcolor"), before);
}

TEST_F(InspectorTable, RevertAfterTwoEditsRestoresTheValueFromBeforeTheFirst)
{
    object *box = testbox();
    object_attr_setlong(box, gensym("level"), 2);
    ASSERT_NE(inspect({box}), nullptr);
    t_jdataview *dv = inspector->dv;
    EXPECT_FALSE(jinspector_canrevert(inspector, row("level"))) << "nothing changed yet";
    // Two separate gestures take the value from 2 to 7 and then to 9. Revert has to return to 2;
    // stepping back only one edit would give 7.
    for (long v : {7L, 9L}) {
        atom a;
        atom_setlong(&a, v);
        jdataview_begincellchange(dv, gensym("value"), row("level"));
        jdataview_setcellvalue(dv, gensym("value"), row("level"), 1, &a);
        jdataview_endcellchange(dv, gensym("value"), row("level"));
    }
    EXPECT_EQ(value(box, "level"), "9");
    EXPECT_TRUE(jinspector_canrevert(inspector, row("level")));
    jinspector_revert(inspector, row("level"));
    EXPECT_EQ(value(box, "level"), "2");
    // After the revert nothing differs from the starting value, so the offer to revert has to
    // disappear.
    EXPECT_FALSE(jinspector_canrevert(inspector, row("level")));
}

TEST_F(InspectorTable, RenamingAnAddedAttributeKeepsItsValueOnEveryObject)
{
    object *a = testbox(), *b = testbox(120);
    ASSERT_NE(inspect({a, b}, "@boxtarget 0"), nullptr);
    t_jdataview *dv = inspector->dv;
    // object_method returns a pointer, so a numeric result has to be cast back to long.
    EXPECT_EQ(reinterpret_cast<long>(object_method(inspector, gensym("addattr"))), 1);
    ASSERT_NE(row("untitled_attr_1"), nullptr);
    atom seven;
    atom_setlong(&seven, 7);
    jdataview_begincellchange(dv, gensym("value"), row("untitled_attr_1"));
    jdataview_setcellvalue(dv, gensym("value"), row("untitled_attr_1"), 1, &seven);
    jdataview_endcellchange(dv, gensym("value"), row("untitled_attr_1"));

    // Names an attribute cannot take leave the row as it was.
    const std::string long_name(129, 'n');
    // "level" is refused although it is well formed, because the boxes already have an attribute
    // of that name. The others include a leading digit, a space, a leading dash and a name of 129
    // characters.
    for (const char *bad : {"9lives", "has space", long_name.c_str(), "level", "notify", "-x"}) {
        SCOPED_TRACE(bad);
        atom name;
        atom_setsym(&name, gensym(bad));
        jdataview_setcellvalue(dv, gensym("name"), row("untitled_attr_1"), 1, &name);
        EXPECT_NE(row("untitled_attr_1"), nullptr);
    }
    atom renamed;
    atom_setsym(&renamed, gensym("depth"));
    jdataview_setcellvalue(dv, gensym("name"), row("untitled_attr_1"), 1, &renamed);
    // The old name must stop finding a row; otherwise the rename would have added an attribute
    // instead of moving one.
    EXPECT_EQ(row("untitled_attr_1"), nullptr);
    ASSERT_NE(row("depth"), nullptr);
    EXPECT_EQ(text("attrname", "depth"), "depth");
    for (object *o : {a, b}) {
        // The 7 was entered under the old name, so finding it here on both objects shows that the
        // value moved with the rename.
        EXPECT_EQ(value(o, "depth"), "7");
        EXPECT_EQ(object_attr_get(o, gensym("untitled_attr_1")), nullptr);
    }
    // The next added attribute counts on.
    object_method(inspector, gensym("addattr"));
    // The rename left untitled_attr_1 free, but the number is not used again.
    EXPECT_NE(row("untitled_attr_2"), nullptr);
    // Removing takes an added attribute from every object; a class's own attribute stays.
    jdataview_selectrow(dv, row("depth"), 1);
    EXPECT_EQ(reinterpret_cast<long>(object_method(inspector, gensym("removeattr"))), 1);
    EXPECT_EQ(row("depth"), nullptr);
    for (object *o : {a, b})
        EXPECT_EQ(object_attr_get(o, gensym("depth")), nullptr);
    jdataview_selectrow(dv, row("level"), 1);
    // The result is not examined; what counts is that both the row and the attribute are still
    // there afterwards.
    object_method(inspector, gensym("removeattr"));
    EXPECT_NE(row("level"), nullptr);
    EXPECT_NE(object_attr_get(a, gensym("level")), nullptr);
}

}  // namespace
}  // namespace vorl::test
