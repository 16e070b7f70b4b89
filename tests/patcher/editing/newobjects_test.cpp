// Boxes made and removed as undoable edits: what undo and redo bring back (cords, stacking order, the
// state a box had when it was taken away), where fresh boxes go (into view, out of the way, connected
// to the selection), which one opens for typing, and the boxes the debugger or a running load bang
// hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/msg_stack.h"
#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/edit_view.h"
#include "patcher/support/undo_fixture.h"
#include "support/kernel/class_stand_in.h"
#include "support/patcher/save_fixture.h"
#include "support/patcher/self_box.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::edit_view;
using vorl::test::UndoFixture;

// One box to make. It becomes a dictionary in holder(), with text and id left out when they are
// null, as for a slider that has no text.
struct Made {
    const char *cls;
    const char *text;
    const char *id;
    double x, y;
    const char *more = nullptr;  // further keys, as "@key value"
};

// Many of the edits here look at the view: its selection, its visible area, the mouse. A test that
// needs one calls view_for() before make(); without it the controller is given no view by this
// fixture.
class NewObjects : public UndoFixture {
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        vorl::test::typed_boxes_up();
    }
    void TearDown() override
    {
        // The views are unlinked before the base fixture tears down, the reverse of the order in
        // which things were set up.
        for (edit_view *view : views_)
            vorl::test::unlink_edit_view(view);
        UndoFixture::TearDown();
    }

    // Links a view to the patcher and also names it to the controller. The pointer is kept in
    // views_ so that TearDown can unlink it, even when a test stops at a failed assertion.
    edit_view *view_for(_jpatcher *p)
    {
        views_.push_back(vorl::test::link_edit_view(p));
        jpatchercontroller_setpatcherview(p->controller, &views_.back()->ob);
        return views_.back();
    }

    // {"box": {...}} of the box, 40 by 20 (a text box of an object's class name).
    static atom holder(const Made &m)
    {
        // A null more is replaced by an empty string, since a null pointer must not be given to
        // %s.
        _dictionary *d = dictionary_sprintf("@vorlclass %s @patching_rect %g %g 40 20 %s", m.cls, m.x, m.y,
                                            m.more ? m.more : "");
        // Added as symbols after parsing, not through the format, so text with spaces or quotes
        // arrives unchanged.
        if (m.text)
            dictionary_appendsym(d, _common_symbols->s_text, gensym(m.text));
        if (m.id)
            dictionary_appendsym(d, _common_symbols->s_id, gensym(m.id));
        return vorl::test::box_holder(d);
    }

    // Sends flags and boxes as the controller expects them: atom 0 holds the flags and each
    // further atom one box's dictionary. The boxes go in one call, so they are made as one edit.
    static long make(_jpatcher *p, long flags, const std::vector<Made> &boxes)
    {
        std::vector<atom> args(1);
        atom_setlong(args.data(), flags);
        for (const Made &m : boxes)
            args.push_back(holder(m));
        const long result = jpatchercontroller_newobjects_imp(controller(p), _common_symbols->s_newobjects,
                                                              static_cast<long>(args.size()), args.data());
        // Starts at 1 because atom 0 is a number and not an object. The dictionaries are gone once
        // this returns, so a later redo has to work from the controller's own record.
        for (size_t i = 1; i < args.size(); ++i)
            object_free(atom_getobj(&args[i]));
        return result;
    }

    static Made io(const char *id, double x, double y) { return {"newobj", "io.a", id, x, y}; }

    // The boxes' ids from back to front.
    static std::vector<std::string> order(_jpatcher *p)
    {
        // Collected as separate strings, unlike a run of letters, so a longer id such as "made"
        // stays whole.
        std::vector<std::string> ids;
        for (void *box : jpatcher_listitems(p->boxes))
            ids.push_back(static_cast<t_jbox *>(box)->id->name);
        return ids;
    }

    // Both boxes are looked up anew for each question. A box that undo removed and redo brought
    // back may be another object, so pointers from before must not be reused.
    static bool connected(_jpatcher *p, const char *from, long outlet, const char *to, long inlet)
    {
        return jpatcher_getpatchline(p, box(p, from), outlet, box(p, to), inlet) != nullptr;
    }

    static t_rect rect(_jpatcher *p, const char *id)
    {
        t_rect r{};
        jbox_get_patching_rect(box(p, id), &r);
        return r;
    }

    // Hands the boxes over in one call, so that they leave as a single step. The answer is the
    // controller's: 0 when done, -1 when nothing was removed.
    static long remove(_jpatcher *p, const std::vector<const char *> &ids)
    {
        std::vector<atom> boxes;
        for (const char *id : ids)
            boxes.push_back(box_atom(p, id));
        return jpatchercontroller_removeobjects(controller(p), static_cast<long>(boxes.size()), boxes.data());
    }

    // The ids in the group's own order, which changes when a member leaves and rejoins. A box
    // without a group gives an empty list, because the failed lookup skips the loop.
    static std::vector<std::string> members(_jpatcher *p, const char *id)
    {
        long count = 0;
        // Null at first, because the free below is reached on both paths, including the one where
        // the lookup failed.
        atom *boxes = nullptr;
        std::vector<std::string> ids;
        if (jboxgroup_boxes_forbox(box(p, id), &count, &boxes) == 0)
            for (long i = 0; i < count; ++i)
                ids.push_back(static_cast<t_jbox *>(atom_getobj(boxes + i))->id->name);
        sysmem_freeptr(boxes);
        return ids;
    }

private:
    std::vector<edit_view *> views_;
};

TEST_F(NewObjects, UndoingTwoConnectedNewBoxesRemovesBothAndRedoBringsThemBackWithTheirCordInOrder)
{
    _jpatcher *p = boxes_at({{"Z", 0, 300, 40, 20}});
    object *c = controller(p);
    // The transaction joins making the boxes and drawing the cord, so one undo takes back both.
    jpatchercontroller_begintransaction(c, "paste");
    make(p, 0, {io("A", 0, 0), io("B", 0, 100)});
    jpatchercontroller_connectobjects(c, box(p, "A"), 0, box(p, "B"), 0, nullptr);
    jpatchercontroller_endtransaction(c);
    const std::vector<std::string> made = order(p);
    ASSERT_EQ(made.size(), 3u);
    ASSERT_EQ(undo_count(p), 1);
    // The second round matters because the first redo makes boxes of its own: they must be as
    // undoable as those first made.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(jpatchercontroller_undo(c), 0);
        EXPECT_EQ(order(p), (std::vector<std::string>{"Z"}));
        ASSERT_EQ(jpatchercontroller_redo(c), 0);
        EXPECT_EQ(order(p), made);
        EXPECT_TRUE(connected(p, "A", 0, "B", 0));
    }
}

TEST_F(NewObjects, UndoingARemovalPutsEachBoxBackInItsPlaceInTheStackingOrderWithItsCords)
{
    // B is the one box that stays. A0>B0 and B0>C1 each lose one end, while C0>D0 loses both, so
    // it can return only when C and D are both there again.
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 0, 100, 40, 20}, {"C", 0, 200, 40, 20}, {"D", 0, 300, 40, 20}},
                            {"A0>B0", "B0>C1", "C0>D0"});
    object *c = controller(p);
    const std::vector<std::string> before = order(p);
    // The frontmost, one in the middle, and the one behind it: each finds its place again.
    ASSERT_EQ(remove(p, {"A", "C", "D"}), 0);
    const std::vector<std::string> after = order(p);
    EXPECT_EQ(after.size(), 1u);
    EXPECT_STREQ(newest(p)->name, "REMOVEOBJECTS");
    ASSERT_EQ(jpatchercontroller_undo(c), 0);
    EXPECT_EQ(order(p), before);
    // The inlets differ, 0 for B and 1 for C, so a cord put back at a default inlet would be
    // noticed.
    EXPECT_TRUE(connected(p, "A", 0, "B", 0));
    EXPECT_TRUE(connected(p, "B", 0, "C", 1));
    EXPECT_TRUE(connected(p, "C", 0, "D", 0));
    ASSERT_EQ(jpatchercontroller_redo(c), 0);
    EXPECT_EQ(order(p), after);
}

TEST_F(NewObjects, RedoMakesTheBoxAsItWasWhenItsCreationWasUndone)
{
    _jpatcher *p = boxes_at({});
    object *c = controller(p);
    make(p, 0, {io("A", 10, 10)});
    t_rect moved{200, 50, 40, 20};
    // The record of the creation still says 10, 10. Redo can arrive at 200, 50 only if undo stored
    // the box's state just before taking it away.
    jbox_set_rect_for_sym(box(p, "A"), _common_symbols->s_patching_rect, &moved);  // not an undoable edit
    jpatchercontroller_undo(c);
    ASSERT_EQ(box(p, "A"), nullptr);
    jpatchercontroller_redo(c);
    ASSERT_NE(box(p, "A"), nullptr);
    EXPECT_EQ(rect(p, "A").x, 200);
    EXPECT_EQ(rect(p, "A").y, 50);
}

TEST_F(NewObjects, CreatingOneObjectAnswersTheBoxAsOneStepAndLeavesNoLog)
{
    _jpatcher *p = boxes_at({{"Z", 0, 0, 40, 20}});
    edit_view *view = view_for(p);
    // Z covers x 0 to 40 and y 0 to 20, so a box asked for at 0, 5 lies on top of it and has to
    // give way.
    _dictionary *d = dictionary_sprintf("@vorlclass newobj @text io.a @id made @patching_rect 0 5 40 20");
    t_jbox *made = jpatchercontroller_createobject(controller(p), d, NEWOBJECTS_SELECT | NEWOBJECTS_AVOID);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, box(p, "made"));
    EXPECT_GT(rect(p, "made").x, 40) << "moved out of Z's way";
    ASSERT_EQ(view->selectedboxes->size(), 1u);
    EXPECT_EQ(undo_count(p), 1);
    // The record of new boxes that the patcher can keep has to be closed again, or boxes made
    // later would be counted in it.
    EXPECT_EQ(jpatcher_getnewobjectssize(p), 0);
    jpatchercontroller_undo(controller(p));
    EXPECT_EQ(box(p, "made"), nullptr);
}

TEST_F(NewObjects, ABoxTheDebuggerHoldsIsNotRemoved)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 0, 100, 40, 20}});
    msg_stack *stack = msg_stack_current();
    // Puts a bang to B's object on the message stack, which is the state the removal checks for.
    // No message is really being delivered.
    msg_stack_push(stack, jbox_get_object(box(p, "B")), gensym("bang"), 0, nullptr);
    // Emptied just before the removal, so the last line read below must come from it.
    clear_console();
    const long result = remove(p, {"A", "B"});
    // The stack is cleared before anything is checked, so that a failing check cannot leave B
    // marked as in use for later tests.
    msg_stack_obliterate(stack);
    EXPECT_EQ(result, -1);
    // A is not held by anything, yet it stays as well: one box in use stops the removal of the
    // whole list, and no step is recorded.
    EXPECT_NE(box(p, "A"), nullptr);
    EXPECT_NE(box(p, "B"), nullptr);
    EXPECT_EQ(undo_count(p), 0);
    ASSERT_FALSE(console().empty());
    EXPECT_EQ(console().back().text, "io.a: object in use by debugger");
    EXPECT_EQ(console().back().kind, 1);
}

TEST_F(NewObjects, NoBoxesNoEdit)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}});
    // A symbol is accepted as a box's id, but this one matches no box, which leaves the removal
    // with nothing to do.
    atom none;
    atom_setsym(&none, gensym("nosuchbox"));
    EXPECT_EQ(jpatchercontroller_newobjects_imp(controller(p), nullptr, 0, nullptr), -1);
    EXPECT_EQ(jpatchercontroller_removeobjects(controller(p), 1, &none), -1);
    EXPECT_EQ(undo_count(p), 0);
}

// Each case is named by its name.
struct ByName {
    // Works for any case type with a name member. GoogleTest accepts just letters, digits and
    // underscores in such names, and they must differ within a suite, hence names like
    // "PastARowOfTwo".
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case> &c) const
    {
        return c.param.name;
    }
};

struct Placed {
    const char *id;
    double x, y, width, height;
};

struct AvoidCase {
    const char *name;
    // Boxes in the patcher before the new one is made; these are the ones it has to avoid.
    std::vector<Placed> others;
    double x, y;        // where the new box is made (40 by 20)
    double expected_x;  // where it ends
};

class Avoiding : public NewObjects, public testing::WithParamInterface<AvoidCase> {};

TEST_P(Avoiding, NewBoxesMoveOnlyRightUntilTheyTouchNoOtherBox)
{
    const AvoidCase &t = GetParam();
    std::vector<BoxAt> others;
    // They are placed before the view is linked and the new box made, so N is the one box made
    // with the avoiding flag.
    for (const Placed &o : t.others)
        others.push_back({o.id, o.x, o.y, o.width, o.height});
    _jpatcher *p = boxes_at(others);
    view_for(p);
    make(p, NEWOBJECTS_AVOID, {io("N", t.x, t.y)});
    EXPECT_EQ(rect(p, "N").x, t.expected_x);
    EXPECT_EQ(rect(p, "N").y, t.y) << "never up or down";
}

// The new box covers x 100 to 140 and y 100 to 120, and it moves to 3 past the right edge of a box
// in its way: 120 + 40 + 3 = 163. A box at 142 is 2 away and still counts, giving 185. In the row,
// A sends it to 143, where it meets B, and B's edge at 181 gives 184. Boxes 20 above and 20 below
// leave it where it is.
const AvoidCase kAvoid[] = {
    {"Free", {{"A", 0, 0, 40, 20}}, 100, 100, 100},
    {"OverlappingFromTheRight", {{"A", 120, 100, 40, 20}}, 100, 100, 163},
    {"OverlappingFromTheLeft", {{"A", 80, 100, 40, 20}}, 100, 100, 123},
    {"WithinTheMargin", {{"A", 142, 100, 40, 20}}, 100, 100, 185},
    {"PastARowOfTwo", {{"A", 100, 90, 40, 20}, {"B", 141, 110, 40, 20}}, 100, 100, 184},
    {"AboveAndBelowOnly", {{"A", 100, 60, 40, 20}, {"B", 100, 140, 40, 20}}, 100, 100, 100},
};

INSTANTIATE_TEST_SUITE_P(, Avoiding, testing::ValuesIn(kAvoid),
                         ByName());

struct ConnectCase {
    const char *name;
    // Sets the preference for using the mouse. When it is false the mouse coordinates are zero,
    // and the place asked for decides the direction.
    bool mouse;
    double mousex, mousey;  // in the canvas
    double madey;           // where the new box is asked for (x 300)
    const char *cord;       // "N0>S1": source, outlet, destination, inlet
    double expected_x, expected_y;
};

class AutoConnecting : public NewObjects, public testing::WithParamInterface<ConnectCase> {};

TEST_P(AutoConnecting, TheNewBoxJoinsTheSelectedBox)
{
    const ConnectCase &t = GetParam();
    _jpatcher *p = boxes_at({{"S", 100, 100, 40, 20}});
    edit_view *view = view_for(p);
    // The selection has to be in place before make(), because it tells the new box what to connect
    // to.
    vorl::test::select_boxes(view, {box(p, "S")});
    prefs_.autoconnectusesmouseposition = t.mouse;
    view->mousex = t.mousex;
    view->mousey = t.mousey;
    make(p, NEWOBJECTS_AUTOCONNECT, {io("N", 300, t.madey)});
    const std::string c = t.cord;
    // Taken apart by position: in "N0>S1", characters 0 and 1 are the source and its outlet, 3 and
    // 4 the destination and its inlet. Ids and numbers must therefore be a single character.
    EXPECT_TRUE(connected(p, c.substr(0, 1).c_str(), c[1] - '0', c.substr(3, 1).c_str(), c[4] - '0'));
    EXPECT_EQ(rect(p, "N").x, t.expected_x);
    EXPECT_EQ(rect(p, "N").y, t.expected_y);
    // The cord is part of the step: undo takes both away, redo brings both back.
    jpatchercontroller_undo(controller(p));
    // Checked between undo and redo so that the cord found afterwards must be one that redo made.
    EXPECT_EQ(box(p, "N"), nullptr);
    jpatchercontroller_redo(controller(p));
    EXPECT_TRUE(connected(p, c.substr(0, 1).c_str(), c[1] - '0', c.substr(3, 1).c_str(), c[4] - '0'));
}

// The grid is 15 (so the gap is 10): above S the new box's bottom is 10 above S's top.
const ConnectCase kConnect[] = {
    {"MouseAboveTheMiddleFeedsTheNearestInlet", true, 138, 105, 0, "N0>S1", 121, 70},
    {"MouseAboveTheLeftInlet", true, 101, 101, 0, "N0>S0", 100, 70},
    {"MouseBelowTakesTheOutlet", true, 110, 119, 0, "S0>N0", 100, 130},
    {"WithoutTheMouseABoxBelowTakesFromIt", false, 0, 0, 200, "S0>N0", 300, 200},
    {"WithoutTheMouseABoxAboveFeedsIt", false, 0, 0, 20, "N0>S0", 300, 20},
};

INSTANTIATE_TEST_SUITE_P(, AutoConnecting, testing::ValuesIn(kConnect),
                         ByName());

TEST_F(NewObjects, ANewBoxGoesIntoTheSelectedCordBetweenItsEnds)
{
    _jpatcher *p = boxes_at({{"A", 100, 0, 40, 20}, {"B", 100, 200, 40, 20}}, {"A0>B1"});
    edit_view *view = view_for(p);
    atom cord;
    atom_setobj(&cord, jpatcher_getpatchline(p, box(p, "A"), 0, box(p, "B"), 1));
    // Put straight into the view's list of selected cords; no box is selected, so the cord alone
    // steers the connection.
    view->selectedlines->push_back(cord);
    make(p, NEWOBJECTS_AUTOCONNECT, {io("N", 400, 400)});
    // The old cord must go, or A would reach B twice, directly and through N. The new cords keep
    // A's outlet 0 and B's inlet 1.
    EXPECT_FALSE(connected(p, "A", 0, "B", 1));
    EXPECT_TRUE(connected(p, "A", 0, "N", 0));
    EXPECT_TRUE(connected(p, "N", 0, "B", 1));
    // The place asked for, 400, 400, is given up. The y of 100 is halfway between A's 0 and B's
    // 200.
    EXPECT_EQ(rect(p, "N").y, 100);
    EXPECT_EQ(rect(p, "N").x, 100) << "lined up under its source";
}

struct EditCase {
    const char *name;
    std::vector<Made> made;
    // Whether the box is expected to open for typing. The expected selection follows from it too.
    bool opened;
};

class AutoEditing : public NewObjects, public testing::WithParamInterface<EditCase> {};

TEST_P(AutoEditing, OnlyALoneTypedBoxOpensForTyping)
{
    _jpatcher *p = boxes_at({});
    edit_view *view = view_for(p);
    // Set by hand, since make() passes no request for typing. It serves for one edit: it is back
    // at 0 afterwards even in the cases where no box opens.
    reinterpret_cast<_jpatchercontroller *>(controller(p))->autoedit = 1;
    make(p, NEWOBJECTS_SELECT, GetParam().made);
    EXPECT_EQ(view->edited->size(), GetParam().opened ? 1u : 0u);
    EXPECT_EQ(reinterpret_cast<_jpatchercontroller *>(controller(p))->autoedit, 0);
    // A box opened for typing is not selected as well.
    EXPECT_EQ(view->selectedboxes->size(), GetParam().opened ? 0u : GetParam().made.size());
}

// The slider shows that a lone box is not enough, since it has no text to type. The two message
// boxes show that a typed class is not enough either: neither opens, and both end up selected.
const EditCase kEdits[] = {
    {"AMessageBox", {{"message", "1", "M", 0, 0}}, true},
    {"AnObjectBox", {{"newobj", "io.a", "O", 0, 0}}, true},
    {"ASlider", {{"slider", nullptr, "S", 0, 0}}, false},
    {"TwoMessageBoxes", {{"message", "1", "M", 0, 0}, {"message", "2", "N", 0, 50}}, false},
};

INSTANTIATE_TEST_SUITE_P(, AutoEditing, testing::ValuesIn(kEdits),
                         ByName());

TEST_F(NewObjects, BoxesMadeAwayFromTheVisibleAreaLandAtItsCornerPlusThePastePosition)
{
    _jpatcher *p = boxes_at({});
    edit_view *view = view_for(p);
    // The visible area runs from x 500 to 800 and from y 400 to 600. A box asked for at 0, 0 lies
    // outside and goes to 500 + 15, 400 + 15.
    view->visible = t_rect{500, 400, 300, 200};
    make(p, NEWOBJECTS_PLACE, {io("A", 0, 0)});
    EXPECT_EQ(rect(p, "A").x, 515);
    EXPECT_EQ(rect(p, "A").y, 415);
    // 600, 450 is inside the visible area, so the placing flag leaves the box alone.
    make(p, NEWOBJECTS_PLACE, {io("B", 600, 450)});
    EXPECT_EQ(rect(p, "B").x, 600) << "already visible";
    auto *c = reinterpret_cast<_jpatchercontroller *>(controller(p));
    c->pasteposition[0] = 760;  // beyond the visible area's right edge less 50: starts again at 15
    make(p, NEWOBJECTS_PLACE, {io("C", 0, 0)});
    EXPECT_EQ(rect(p, "C").x, 515);
    // The restarted position is also stored, so the 760 does not come back with the next box.
    EXPECT_EQ(c->pasteposition[0], 15);
}

TEST_F(NewObjects, FlagsOfTheFrontTheSelectionAndTheOffset)
{
    _jpatcher *p = boxes_at({{"Z", 0, 300, 40, 20}});
    edit_view *view = view_for(p);
    // Set on the patcher itself; the offset flag passed below makes the edit use it.
    p->pasteoffset[0] = 30;
    p->pasteoffset[1] = 40;
    // The three flags act in one call. A and B are made at 130, 140 and 180, 240. Their common
    // corner then moves to 30, 40, and B keeps its distance from A, so its y is 40 + 100 = 140.
    make(p, NEWOBJECTS_SELECT | NEWOBJECTS_OFFSET | NEWOBJECTS_SCROLL, {io("A", 100, 100), io("B", 150, 200)});
    ASSERT_EQ(view->selectedboxes->size(), 2u);
    // The selection lists the boxes in the order in which they were given, not from back to front.
    EXPECT_EQ(atom_getobj(view->selectedboxes->data()), box(p, "A"));
    // Made shifted by the paste offset, the boxes' corner then goes to the paste offset point.
    EXPECT_EQ(rect(p, "A").x, 30);
    EXPECT_EQ(rect(p, "A").y, 40);
    EXPECT_EQ(rect(p, "B").y, 140);
    // The view scrolls once for the whole group and not once per box.
    EXPECT_EQ(view->scrolls->size(), 1u);
}

// New boxes brought to the front: made in front already, made behind others, or in the background layer,
// whose front is behind every foreground box.
struct FrontCase {
    const char *name;
    std::vector<Made> made;
    std::vector<std::string> order;  // back to front, after the boxes were brought to the front
};

// With two new boxes in the same layer, the one given first ends in front: A is last in the list,
// B just behind it. In the background case A does come to the front, but of its own layer, so it
// still stands before Z and Y in the list.
const FrontCase kFront[] = {
    {"AlreadyLast", {{"newobj", "io.a", "A", 0, 0}, {"newobj", "io.a", "B", 0, 50}}, {"Z", "Y", "B", "A"}},
    {"MadeBehind", {{"newobj", "io.a", "A", 0, 0, "@orderbefore Y"}}, {"Z", "Y", "A"}},
    {"OneOfTwoMadeBehind", {{"newobj", "io.a", "A", 0, 0, "@orderbefore Z"}, {"newobj", "io.a", "B", 0, 50}},
     {"Z", "Y", "B", "A"}},
    {"InTheBackground", {{"newobj", "io.a", "A", 0, 0, "@background 1"}, {"newobj", "io.a", "B", 0, 50}},
     {"A", "Z", "Y", "B"}},
};

class FrontOfNewBoxes : public NewObjects, public testing::WithParamInterface<FrontCase> {};

TEST_P(FrontOfNewBoxes, NewBoxesEndInFrontInTheirOrderAndBackgroundOnesInFrontOfTheirLayer)
{
    // The box listed first is the one in front, so the starting order from back to front is Z, Y.
    _jpatcher *p = boxes_at({{"Y", 0, 300, 40, 20}, {"Z", 0, 350, 40, 20}});
    view_for(p);
    make(p, NEWOBJECTS_FRONT, GetParam().made);
    EXPECT_EQ(order(p), GetParam().order);
}

INSTANTIATE_TEST_SUITE_P(, FrontOfNewBoxes, testing::ValuesIn(kFront),
                         [](const testing::TestParamInfo<FrontCase> &tested) { return std::string(tested.param.name); });

TEST_F(NewObjects, BoxesMadeInAPresentationViewAreInThePresentationAndComeBackSo)
{
    _jpatcher *p = boxes_at({});
    edit_view *view = view_for(p);
    // Set before make(), which passes no flags: the view alone decides that the box belongs to the
    // presentation. It stays set during undo and redo.
    view->presentation = 1;
    make(p, 0, {io("A", 10, 10)});
    EXPECT_TRUE(box(p, "A")->presentation);
    jpatchercontroller_undo(controller(p));
    ASSERT_EQ(box(p, "A"), nullptr);
    jpatchercontroller_redo(controller(p));
    ASSERT_NE(box(p, "A"), nullptr);
    EXPECT_TRUE(box(p, "A")->presentation);
}

TEST_F(NewObjects, RemovingAGroupedBoxAndUndoingPutsItBackInItsGroup)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 0, 100, 40, 20}, {"C", 0, 200, 40, 20}});
    view_for(p);
    // The group is made through the controller and so is a step of its own, which the second undo
    // below takes back.
    std::vector<atom> all = {box_atom(p, "A"), box_atom(p, "B"), box_atom(p, "C")};
    ASSERT_EQ(jpatchercontroller_jboxgroup_create(controller(p), 3, all.data()), 0);
    remove(p, {"B"});
    EXPECT_EQ(members(p, "A"), (std::vector<std::string>{"A", "C"}));
    jpatchercontroller_undo(controller(p));
    // B rejoins at the end. The group was A, B, C, and after removal and undo it is A, C, B:
    // membership is restored, the place within the group is not.
    EXPECT_EQ(members(p, "B"), (std::vector<std::string>{"A", "C", "B"}));
    jpatchercontroller_undo(controller(p));
    EXPECT_TRUE(members(p, "B").empty()) << "the group's making undone";
}

struct GroupCase {
    const char *name;
    // Set up through the controller as well, so these groups leave steps of their own in the
    // history.
    std::vector<std::vector<const char *>> before;  // groups made first
    const char *edit;                                // the controller's message
    std::vector<const char *> boxes;
    std::vector<std::vector<std::string>> after;     // the groups of A, B and C after the edit
    std::vector<std::vector<std::string>> undone;    // after its undo
};

class GroupEdits : public NewObjects, public testing::WithParamInterface<GroupCase> {
protected:
    // Asks each box separately, so members of one group give the same list several times and a box
    // without a group gives an empty one.
    static std::vector<std::vector<std::string>> groups(_jpatcher *p)
    {
        return {members(p, "A"), members(p, "B"), members(p, "C")};
    }
};

TEST_P(GroupEdits, EachEditIsOneStepThatUndoesExactly)
{
    const GroupCase &t = GetParam();
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 0, 100, 40, 20}, {"C", 0, 200, 40, 20}});
    view_for(p);
    // Looks the boxes up when called, so one helper serves both the groups made first and the
    // boxes of the edit itself.
    auto atoms = [&](const std::vector<const char *> &ids) {
        std::vector<atom> out;
        for (const char *id : ids)
            out.push_back(box_atom(p, id));
        return out;
    };
    for (const auto &g : t.before) {
        std::vector<atom> made = atoms(g);
        jpatchercontroller_jboxgroup_create(controller(p), static_cast<long>(made.size()), made.data());
    }
    // Counted after the first groups are made, so that the edit under test has to add exactly one
    // step to theirs.
    const long steps = undo_count(p);
    std::vector<atom> given = atoms(t.boxes);
    // Sent by name through the typed call, so the case also covers how the message is bound to its
    // method. The result is not asked for; the groups and the step count show whether it worked.
    object_method_typed(controller(p), gensym(t.edit), static_cast<long>(given.size()), given.data(), nullptr);
    EXPECT_EQ(groups(p), t.after);
    ASSERT_EQ(undo_count(p), steps + 1);
    jpatchercontroller_undo(controller(p));
    EXPECT_EQ(groups(p), t.undone);
    jpatchercontroller_redo(controller(p));
    EXPECT_EQ(groups(p), t.after);
}

using G = std::vector<std::vector<std::string>>;
// Stands for a box in no group. It comes before kGroups because that table copies it, and such
// objects are initialised in the order in which a file defines them.
const std::vector<std::string> kNone;

// Appending names A and B although they are members already. They must not be listed twice, and
// the undo must take out C alone, or it would break up the group that was there before.
const GroupCase kGroups[] = {
    {"Create", {}, "boxgroup_create", {"A", "B"}, G{{"A", "B"}, {"A", "B"}, kNone}, G{kNone, kNone, kNone}},
    {"AppendingMembersUndoesOnlyTheNewOnes", {{"A", "B"}}, "boxgroup_append", {"A", "B", "C"},
     G{{"A", "B", "C"}, {"A", "B", "C"}, {"A", "B", "C"}}, G{{"A", "B"}, {"A", "B"}, kNone}},
    {"Remove", {{"A", "B", "C"}}, "boxgroup_remove", {"C"}, G{{"A", "B"}, {"A", "B"}, kNone},
     G{{"A", "B", "C"}, {"A", "B", "C"}, {"A", "B", "C"}}},
    {"Delete", {{"A", "B"}}, "boxgroup_delete", {"A", "B"}, G{kNone, kNone, kNone}, G{{"A", "B"}, {"A", "B"}, kNone}},
};

INSTANTIATE_TEST_SUITE_P(, GroupEdits, testing::ValuesIn(kGroups),
                         ByName());

TEST_F(NewObjects, AGroupEditThatFailsLeavesNoStep)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 0, 100, 40, 20}});
    view_for(p);
    atom one = box_atom(p, "A");
    std::vector<atom> two = {box_atom(p, "A"), box_atom(p, "B")};
    // One box is too few for a group. The two calls fail for different reasons, and neither may
    // leave an empty step that a user would have to undo.
    EXPECT_EQ(jpatchercontroller_jboxgroup_create(controller(p), 1, &one), -1);
    EXPECT_EQ(jpatchercontroller_jboxgroup_append(controller(p), 2, two.data()), -1) << "no group to join";
    EXPECT_EQ(undo_count(p), 0);
}

// A box whose load bang asks its patcher's controller to remove it.
struct self_remover {
    // The box comes first in the struct, so a pointer to the object is also a pointer to its box.
    t_jbox box;
};

// Asks for the removal while its own method is still running. If the box were freed at once, the
// write to hidden after the call would land in freed memory.
void remover_loadbang(self_remover *x)
{
    atom self;
    atom_setobj(&self, &x->box);
    jpatchercontroller_removeobjects(jpatcher_get_controller(x->box.patcher), 1, &self);
    // Still here: the box is freed only once this event is over.
    x->box.hidden = 1;
}

void *remover_new(symbol *, long argc, atom *argv)
{
    // The class is found by name among the box classes, so the test has to register it there
    // before a box can be made.
    auto *x = vorl::test::new_self_box<self_remover>(class_findbyname(_common_symbols->s_box, gensym("selfremover")), 0,
                                                     argc, argv, false);
    if (!x)
        return nullptr;
    inlet_append(x, x, nullptr, nullptr);
    // Comes after the inlet is added, so that the box is complete when it is declared ready.
    jbox_ready(&x->box);
    return x;
}

void remover_free(self_remover *x) { jbox_free(&x->box); }

TEST_F(NewObjects, ABoxItsOwnLoadBangRemovesIsFreedAtTheEndOfTheEvent)
{
    // Built once and kept, since a class outlives a single test; running the test again in the
    // same process reuses it.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("selfremover", vorl::as_method(remover_new), vorl::as_method(remover_free),
                                 sizeof(self_remover), nullptr, AT_VARARGS, 0);
        jbox_initclass(k, 0);
        class_addmethod(k, vorl::as_method(remover_loadbang), "loadbang", 0);
        return k;
    }();
    // Registers the class under the box classes, which is where remover_new looks for it.
    vorl::test::stand_in_class(_common_symbols->s_box, c);
    _jpatcher *p = boxes_at({});
    // Making the box also runs its load bang, so the removal has been asked for by the time this
    // returns.
    make(p, 0, {{"selfremover", nullptr, "R", 0, 0}});
    ASSERT_NE(box(p, "R"), nullptr) << "still there until the queue runs";
    // Set by the last line of the load bang, so it proves that the method ran to its end after
    // asking for the removal.
    EXPECT_TRUE(box(p, "R")->hidden);
    // Lets the queue run, which ends the event and frees the box. The lookup afterwards goes by id
    // because the old pointer is no longer valid.
    pass();
    EXPECT_EQ(box(p, "R"), nullptr);
}

}  // namespace
