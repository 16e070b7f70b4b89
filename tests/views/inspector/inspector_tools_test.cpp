// inspector_tools_test.cpp: the inspector's row tools: a row dropped on a box or a patcher makes a
// message box that sets its attribute, "Set to Default" makes styled boxes follow their style again, the
// frozen value and the freeze toggle, and copying a row's attribute to the clipboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "inspector_fixture.h"
#include "kernel/base/owned_atoms.h"
#include "patcher/controller/jpatchercontroller.h"
#include "support/graphics/display_environment.h"
#include "vorl/attrservices.h"
#include "vorl/attribute.h"
#include "vorl/binbuf.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/style.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Tests the commands that act on a single row: dropping it, resetting it to its default, freezing
// it and copying it. Some are called with the row and others work on the row selected in the
// table, so those tests select it first. The outcome is read from the inspected patcher and its
// boxes, not from the table alone. Its helpers compare the patcher's boxes with a known list to
// find new ones, and turn their text and cords into plain strings.
class InspectorTools : public InspectorTest {
protected:
    // The boxes of the inspected patcher other than those given, in order.
    std::vector<t_jbox *> boxes_but(const std::vector<object *> &known) const
    {
        std::vector<t_jbox *> out;
        // Follows the patcher's own chain of boxes, so the result keeps that order and anything in
        // known is passed over.
        for (object *b = jpatcher_get_firstobject(patcher); b; b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
            if (std::find(known.begin(), known.end(), b) == known.end())
                out.push_back(reinterpret_cast<t_jbox *>(b));
        return out;
    }
    static std::string box_text(t_jbox *box)
    {
        char **text = nullptr;
        long size = 0;
        // No text, a failed conversion and a null handle all give an empty string, so a caller
        // sees a mismatch instead of a crash.
        if (!box->text || binbuf_totext(box->text, &text, &size) != 0 || !text)
            return {};
        std::string out(*text, static_cast<size_t>(size));
        sysmem_freehandle(text);
        // Going through c_str cuts the string at the first zero byte, so a terminator counted in
        // size does not spoil the comparison.
        return out.c_str();
    }
    // The cords as "outlet -> inlet" from the box to the other.
    std::vector<std::string> cords(t_jbox *from, object *to) const
    {
        std::vector<std::string> out;
        for (object *line = jpatcher_get_firstline(patcher); line; line = jpatchline_get_nextline(line))
            if (jpatchline_get_box1(line) == from && &jpatchline_get_box2(line)->b_ob == to)
                out.push_back(std::to_string(jpatchline_get_outletnum(line)) + " -> " +
                              std::to_string(jpatchline_get_inletnum(line)));
        return out;
    }
};

TEST_F(InspectorTools, ARowDroppedMakesAMessageBoxThatSetsItsAttribute)
{
    // Rows are dropped into a patcher being edited.
    jpatcher_set_locked(patcher, 0);
    object *box = testbox();
    object *target = objectbox("inspector.two");
    ASSERT_NE(inspect({box}), nullptr);
    // Dropped on a box, the row's message box is also wired to that box; dropped on the patcher,
    // it stays unconnected.
    const struct {
        object *on;
        bool connected;
    } drops[] = {{target, true}, {patcher, false}};
    std::vector<object *> known{box, target};
    for (const auto &d : drops) {
        SCOPED_TRACE(d.connected ? "on a box" : "on the patcher");
        object_method(row("bgcolor"), gensym("dropaction"), d.on, nullptr);
        const std::vector<t_jbox *> made = boxes_but(known);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(jbox_getclassname(made[0]), gensym("message"));
        EXPECT_EQ(box_text(made[0]), "bgcolor $1");
        EXPECT_EQ(cords(made[0], target), d.connected ? std::vector<std::string>{"0 -> 0"} : std::vector<std::string>{});
        // Remembering the new box lets the next drop also expect exactly one unknown box.
        known.push_back(&made[0]->b_ob);
    }
    // A row whose attribute forbids dragging offers no drag.
    EXPECT_EQ(reinterpret_cast<long>(object_method(row("bgcolor"), gensym("candrag"))), 1);
}

TEST_F(InspectorTools, SetToDefaultMakesStyledBoxesFollowTheirStyleAgain)
{
    object *a = testbox(), *b = testbox(120);
    ASSERT_NE(inspect({a, b}), nullptr);
    atom red[4];
    // Gives 1 0 0 1, opaque red.
    for (int i = 0; i < 4; ++i)
        atom_setfloat(red + i, i == 0 || i == 3 ? 1 : 0);
    jdataview_begincellchange(inspector->dv, gensym("value"), row("bgcolor"));
    jdataview_setcellvalue(inspector->dv, gensym("value"), row("bgcolor"), 4, red);
    jdataview_endcellchange(inspector->dv, gensym("value"), row("bgcolor"));
    // Editing the colour has to cut the link to the style first; otherwise the check after the
    // reset would prove nothing.
    for (object *o : {a, b})
        ASSERT_EQ(object_attr_getinherited(o, gensym("bgcolor")), 0);
    const long steps = undo_count();
    jinspector_tool_default(inspector, row("bgcolor"));
    for (object *o : {a, b})
        EXPECT_EQ(object_attr_getinherited(o, gensym("bgcolor")), 1);
    EXPECT_EQ(undo_count(), steps + 1) << "one step for both boxes";
    ASSERT_EQ(jpatchercontroller_undo(jpatcher_get_controller(patcher)), 0);
    // Undo has to bring back the boxes' own colour, which shows as no longer being inherited.
    for (object *o : {a, b})
        EXPECT_EQ(object_attr_getinherited(o, gensym("bgcolor")), 0);
}

TEST_F(InspectorTools, FreezingAndTheFrozenValue)
{
    object *a = testbox(), *b = testbox(120);
    // Set before any freezing, so 3 is the value that gets captured.
    for (object *o : {a, b})
        object_attr_setlong(o, gensym("level"), 3);
    ASSERT_NE(inspect({a, b}), nullptr);
    jdataview_selectrow(inspector->dv, row("level"), 1);
    ASSERT_EQ(jinspector_selectedrow(inspector), row("level"));
    // "freeze" toggles, going 1, 0, 1, while "unfreeze" clears. The list ends on "freeze" because
    // the checks below need the attribute frozen.
    const struct {
        const char *command;
        long frozen;
    } steps[] = {{"freeze", 1}, {"freeze", 0}, {"freeze", 1}, {"unfreeze", 0}, {"freeze", 1}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.command);
        EXPECT_EQ(reinterpret_cast<long>(object_method(inspector, gensym(s.command))), 1);
        for (object *o : {a, b})
            EXPECT_EQ(object_attr_frozen(o, gensym("level")), s.frozen);
    }
    EXPECT_EQ(text("name", "level"), "Level {3}");
    // Moves the live value to 8 while the frozen one stays 3, so the tool has a difference to
    // undo.
    for (object *o : {a, b})
        object_attr_setlong(o, gensym("level"), 8);
    // No row is given, so the tool has to fall back on the selected one, "level".
    jinspector_tool_settofrozenvalue(inspector, nullptr);
    for (object *o : {a, b})
        EXPECT_EQ(value(o, "level"), "3");
}

TEST_F(InspectorTools, CopyingARowPutsItsAttributeOnTheClipboard)
{
    object *a = testbox();
    atom green[4];
    // Gives 0.5 1 0.5 1. The first two parts differ, so the checks below would notice values in
    // the wrong order.
    for (int i = 0; i < 4; ++i)
        atom_setfloat(green + i, i == 1 || i == 3 ? 1 : 0.5);
    object_attr_setvalueof(a, gensym("bgcolor"), 4, green);
    ASSERT_NE(inspect({a}), nullptr);
    jdataview_selectrow(inspector->dv, row("bgcolor"), 1);
    jinspector_copy(inspector);
    object *clipboard = object_new_typed(_common_symbols->s_nobox, gensym("clipboard"), 0, nullptr);
    _dictionary *record = nullptr;
    object_method(clipboard, gensym("todictionary"), &record);
    // The record is still used after the clipboard object is gone; it belongs to the test, which
    // frees it at the end.
    object_free(clipboard);
    ASSERT_NE(record, nullptr);
    _dictionary *attributes = nullptr;
    // attributes is nested inside record, so it is not freed on its own and must not be used once
    // record has gone.
    ASSERT_EQ(dictionary_getdictionary(record, gensym("attributes"), reinterpret_cast<object **>(&attributes)), 0);
    owned_atoms copied;
    ASSERT_EQ(dictionary_copyatoms(attributes, gensym("bgcolor"), &copied.ac, &copied.av), 0);
    ASSERT_EQ(copied.ac, 4);
    EXPECT_DOUBLE_EQ(atom_getfloat(copied.av), 0.5);
    EXPECT_DOUBLE_EQ(atom_getfloat(copied.av + 1), 1);
    // The record pastes into another box.
    object *b = testbox(120);
    EXPECT_EQ(dictionary_applyattributes(attributes, b, gensym("bgcolor")), 0);
    EXPECT_EQ(value(b, "bgcolor"), value(a, "bgcolor"));
    // Freed last, because the paste into b reads from it.
    object_free(record);
}

}  // namespace
}  // namespace vorl::test
