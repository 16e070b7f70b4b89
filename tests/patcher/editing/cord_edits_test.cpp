// The controller's patch-cord edits: connecting, removing and finishing cords, changing their paths and
// lining up the boxes along them, with what undo puts back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_cords.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "patcher/support/undo_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::UndoFixture;

class CordEdits : public UndoFixture {
protected:
    // Finds the cord by its two ends each time. Tests call it again after an undo or redo, because
    // a removed cord is made anew and an old pointer to it no longer holds.
    static _jpatchline *cord(_jpatcher *p, const char *from, long outlet, const char *to, long inlet)
    {
        return reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p, box(p, from), outlet, box(p, to), inlet));
    }

    // Flattens the points to x, y, x, y, so two midpoints give four numbers. No cord, or a cord
    // without a trail, gives an empty list.
    static std::vector<double> midpoints(_jpatchline *x)
    {
        std::vector<double> out;
        if (x && x->trail)
            for (int64_t i = 0; i < x->trail->count; ++i) {
                out.push_back(x->trail->points[i].x);
                out.push_back(x->trail->points[i].y);
            }
        return out;
    }

    // Goes through the attribute rather than writing the trail, so the cord can adjust the values
    // as it takes them. The stored points may therefore differ from those given.
    static void set_midpoints(_jpatchline *x, const std::vector<double> &values)
    {
        std::vector<atom> atoms(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            atom_setfloat(&atoms[i], values[i]);
        object_attr_setvalueof(&x->ob, _common_symbols->s_midpoints, static_cast<long>(atoms.size()), atoms.data());
    }

    // The atom holds a moniker object that belongs to the caller, who must free it after the edit.
    static atom moniker(_jpatcher *p, _jpatchline *x)
    {
        atom a;
        atom_setobj(&a, jpatcher_monikerforobject(p, &x->ob));
        return a;
    }
};

TEST_F(CordEdits, ConnectingTwoBoxesIsOneStepAndConnectingAConnectedPairRecordsNothing)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 0, 100, 40, 20}}, {"A0>B0"});
    object *c = controller(p);
    // This pair is already joined by "A0>B0", so the call succeeds with 0 but leaves no undo step.
    // The next call differs only in its inlet, 1 instead of 0, and does record one.
    EXPECT_EQ(jpatchercontroller_connectobjects(c, box(p, "A"), 0, box(p, "B"), 0, nullptr), 0);
    EXPECT_EQ(undo_count(p), 0);
    EXPECT_EQ(jpatchercontroller_connectobjects(c, box(p, "A"), 0, box(p, "B"), 1, nullptr), 0);
    ASSERT_NE(cord(p, "A", 0, "B", 1), nullptr);
    EXPECT_EQ(undo_count(p), 1);
    EXPECT_STREQ(newest(p)->name, "INSERTOBJECT");
    jpatchercontroller_undo(c);
    EXPECT_EQ(cord(p, "A", 0, "B", 1), nullptr);
    jpatchercontroller_redo(c);
    EXPECT_NE(cord(p, "A", 0, "B", 1), nullptr);
}

TEST_F(CordEdits, UndoingRemoveLinesMakesTheCordsAgainWithTheirMidpointsAndFormatting)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 200, 100, 40, 20}}, {"A0>B0", "A0>B1"});
    object *c = controller(p);
    _jpatchline *bent = cord(p, "A", 0, "B", 0);
    set_midpoints(bent, {10, 50, 210, 50});
    // The ends' midpoints keep to the iolets' x: what the cord holds is what must come back.
    const std::vector<double> bends = midpoints(bent);
    ASSERT_EQ(bends.size(), 4u);
    object_attr_setlong(&bent->ob, _common_symbols->s_hidden, 1);
    atom cords[2] = {moniker(p, bent), moniker(p, cord(p, "A", 0, "B", 1))};
    ASSERT_EQ(jpatchercontroller_removelines(c, 2, cords), 0);
    // The cords are gone by now, but the monikers are separate objects and still have to be freed.
    for (atom &a : cords)
        object_free(atom_getobj(&a));
    EXPECT_EQ(cord(p, "A", 0, "B", 0), nullptr);
    EXPECT_EQ(cord(p, "A", 0, "B", 1), nullptr);
    EXPECT_STREQ(newest(p)->name, "REMOVELINES");
    jpatchercontroller_undo(c);
    // Looked up afresh, since bent points to the cord that was removed.
    _jpatchline *again = cord(p, "A", 0, "B", 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(midpoints(again), bends);
    EXPECT_EQ(again->hidden, 1);
    EXPECT_NE(cord(p, "A", 0, "B", 1), nullptr);
    jpatchercontroller_redo(c);
    EXPECT_EQ(cord(p, "A", 0, "B", 0), nullptr);
}

TEST_F(CordEdits, ASegmentMovedDuringABoxDragUndoesWithTheDrag)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 200, 100, 40, 20}}, {"A0>B0"});
    object *c = controller(p);
    _jpatchline *x = cord(p, "A", 0, "B", 0);
    set_midpoints(x, {10, 50, 210, 50});
    const std::vector<double> before = midpoints(x);
    // A copy taken before the move, because the finishing call needs the old rectangle after the
    // box already stands at its new place.
    const t_rect old = box(p, "A")->patching_rect;
    // The box move, the segment move and the finishing call all fall between begin and end, which
    // is what makes them one undo step instead of several.
    jpatchercontroller_begintransaction(c, "Drag");
    t_rect moved{30, 0, 40, 20};
    jbox_set_rect_for_sym(box(p, "A"), _common_symbols->s_patching_rect, &moved);
    atom m = moniker(p, x);
    // Segment 1 runs across from (10, 50) to (210, 50): moved by (0, 20) it lies at y 70.
    ASSERT_EQ(jpatchercontroller_movesegment(c, &m, 1, 1, 0, 20), 0);
    object_free(atom_getobj(&m));
    const std::vector<double> after = midpoints(x);
    ASSERT_EQ(after.size(), 4u);
    // Only the y values, at indexes 1 and 3, are checked against the shift: 50 + 20 = 70 for both
    // ends of the segment.
    EXPECT_EQ(after[1], 70);
    EXPECT_EQ(after[3], 70);
    ASSERT_EQ(jpatchercontroller_finishmoveorsizebox(c, box(p, "A"), _common_symbols->s_patching_rect, &old, 0), 0);
    jpatchercontroller_endtransaction(c);
    ASSERT_EQ(undo_count(p), 1);
    jpatchercontroller_undo(c);
    EXPECT_EQ(box(p, "A")->patching_rect.x, 0);
    EXPECT_EQ(midpoints(cord(p, "A", 0, "B", 0)), before);
    jpatchercontroller_redo(c);
    EXPECT_EQ(box(p, "A")->patching_rect.x, 30);
    EXPECT_EQ(midpoints(cord(p, "A", 0, "B", 0)), after);
    // The same call that succeeded above is refused once the transaction has ended, so it must be
    // made before endtransaction.
    EXPECT_EQ(jpatchercontroller_finishmoveorsizebox(c, box(p, "A"), _common_symbols->s_patching_rect, &old, 0), -1)
        << "outside a transaction";
}

TEST_F(CordEdits, RemovingACornerIsOneStepAndAnUnknownCordAnswersMinusOne)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 200, 200, 40, 20}}, {"A0>B0"});
    object *c = controller(p);
    _jpatchline *x = cord(p, "A", 0, "B", 0);
    set_midpoints(x, {10, 100, 210, 100});
    const std::vector<double> before = midpoints(x);
    atom m = moniker(p, x);
    ASSERT_EQ(jpatchercontroller_removesegment(c, &m, 0), 0);
    object_free(atom_getobj(&m));
    // Two midpoints were four numbers; with corner 0 removed, one midpoint is left as two.
    EXPECT_EQ(midpoints(x).size(), 2u);
    EXPECT_STREQ(newest(p)->name, "REMOVESEGMENT");
    jpatchercontroller_undo(c);
    // Unlike a removed cord, this one stays the same object through the edit and its undo, so x is
    // still good to use.
    EXPECT_EQ(midpoints(x), before);
    atom none;
    // A plain number is no moniker and names no cord. The count below is 0 because the earlier
    // step was undone and the refused call adds none.
    atom_setlong(&none, 3);
    EXPECT_EQ(jpatchercontroller_removesegment(c, &none, 0), -1);
    EXPECT_EQ(undo_count(p), 0);
}

TEST_F(CordEdits, LiningUpAChainKeepsItsFirstBoxAndMovesEachNextUnderItsSource)
{
    // The chain's cords are made last to first, so that the patcher lists the first cord first.
    _jpatcher *p = boxes_at({{"A", 100, 0, 40, 20}, {"B", 160, 100, 40, 20}, {"C", 30, 200, 40, 20}},
                            {"B0>C0", "A0>B0"});
    object *c = controller(p);
    // Given out of chain order on purpose: the cords decide who follows whom, not the order of the
    // atoms.
    std::vector<atom> boxes = {box_atom(p, "C"), box_atom(p, "A"), box_atom(p, "B")};
    ASSERT_EQ(jpatchercontroller_alignconnections_imp(c, nullptr, 3, boxes.data()), 0);
    EXPECT_EQ(box(p, "A")->patching_rect.x, 100);
    EXPECT_EQ(box(p, "B")->patching_rect.x, 100);
    // C must be lined up after B has moved. B goes from 160 to 100 and C then from 30 to 100;
    // placed under B's old position, C would have ended at 160.
    EXPECT_EQ(box(p, "C")->patching_rect.x, 100);
    EXPECT_EQ(undo_count(p), 1);
    jpatchercontroller_undo(c);
    EXPECT_EQ(box(p, "B")->patching_rect.x, 160);
    EXPECT_EQ(box(p, "C")->patching_rect.x, 30);
}

TEST_F(CordEdits, CompleteConnectionRefusesWrongAtomsWithoutATransaction)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 0, 100, 40, 20}}, {"A0>B0"});
    object *c = controller(p);
    vorl::test::undo_view *view = view_of(p);
    // The controller is given a view that counts the transactions begun on it, so the test can see
    // that a refused call never started one.
    jpatchercontroller_setpatcherview(c, &view->ob);
    atom args[3];
    atom_setobj(args, cord(p, "A", 0, "B", 0));
    atom_setobj(args + 1, box(p, "B"));
    // The cord and the box before it are good arguments, so the float alone is at fault in the
    // first case. The second case passes the same atoms but stops after two.
    atom_setfloat(args + 2, 1.0);
    struct Case {
        const char *what;
        long argc;
    };
    for (const Case &t : {Case{"a float iolet", 3}, Case{"two atoms", 2}}) {
        SCOPED_TRACE(t.what);
        EXPECT_EQ(jpatchercontroller_completeconnection_imp(c, gensym("completeconnection"), t.argc, args), -1);
        EXPECT_EQ(view->begins, 0);
        EXPECT_EQ(undo_count(p), 0);
    }
    // The inlet is now a proper integer and B is a real box's id, yet the target has to be the box
    // object itself. Here, unlike in the patcher's "remove", an id is not looked up.
    atom_setsym(args + 1, gensym("B"));
    atom_setlong(args + 2, 1);
    EXPECT_EQ(jpatchercontroller_completeconnection_imp(c, gensym("completeconnection"), 3, args), -1) << "a symbol target";
    EXPECT_EQ(view->begins, 0);
}

}  // namespace
