// The controller's edits of box rectangles, stacking order and box flags, and what their undo puts
// back.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/support/undo_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::UndoFixture;

// The helpers find boxes by id at the moment of the call, so a test may keep using an id after an
// edit. Ids have to be one letter long, because order(), xs() and ys() treat one character as one
// box.
class GeometryEdits : public UndoFixture {
protected:
    static t_rect rect(_jpatcher *p, const char *id, symbol *kind = _common_symbols->s_patching_rect)
    {
        // Starts at zero because the getter's result is not looked at: if nothing were written,
        // the test would compare against zeros and not against stray memory.
        t_rect r{};
        jbox_get_rect_for_sym(box(p, id), kind, &r);
        return r;
    }

    // The ids of the patcher's boxes, back to front.
    static std::string order(_jpatcher *p)
    {
        // The ids are joined without a separator, so before[1] is the id of the second box from
        // the back.
        std::string text;
        for (void *b : jpatcher_listitems(p->boxes))
            text += jbox_get_id(static_cast<t_jbox *>(b))->name;
        return text;
    }

    // Takes the head by value so that a test can pass a braced list of leading symbols and have
    // the boxes appended to it, in the order of ids and not in stacking order.
    std::vector<atom> message(_jpatcher *p, std::vector<atom> head, const std::vector<const char *> &ids)
    {
        for (const char *id : ids)
            head.push_back(box_atom(p, id));
        return head;
    }

    static atom sym_atom(const char *name)
    {
        atom a;
        atom_setsym(&a, gensym(name));
        return a;
    }

    // The selector goes in twice, once to find the method and once as the argument the method
    // itself receives ahead of the count and atoms. The method's number comes back as a pointer,
    // so -1 is recovered through intptr_t.
    static long send(_jpatcher *p, const char *selector, std::vector<atom> args)
    {
        return reinterpret_cast<intptr_t>(object_method(controller(p), gensym(selector), gensym(selector),
                                                        static_cast<long>(args.size()), args.data()));
    }

    // The result follows the letters of ids: "BCA" gives B's x first, wherever B stands in the
    // stacking order.
    static std::vector<double> xs(_jpatcher *p, const char *ids)
    {
        std::vector<double> out;
        for (const char *id = ids; *id; ++id)
            out.push_back(rect(p, std::string(1, *id).c_str()).x);
        return out;
    }

    static std::vector<double> ys(_jpatcher *p, const char *ids)
    {
        std::vector<double> out;
        for (const char *id = ids; *id; ++id)
            out.push_back(rect(p, std::string(1, *id).c_str()).y);
        return out;
    }
};

TEST_F(GeometryEdits, ThreeMovesOfABoxInOneTransactionKeepTheFirstRectangleToUndoAndTheLastToDo)
{
    _jpatcher *p = boxes_at({{"A", 60, 10, 50, 20}});
    object *c = controller(p);
    jpatchercontroller_begintransaction(c, "Drag");
    // x goes from 60 to 100, 200 and 300. The recorded edits have to fold into one pair of calls,
    // with 60 to go back to and 300 to repeat; 100 and 200 leave no trace.
    for (double x : {100.0, 200.0, 300.0}) {
        t_rect r{x, 10, 50, 20};
        ASSERT_EQ(jpatchercontroller_setboxrect(c, SETBOXRECT_RECORD, box(p, "A"), _common_symbols->s_patching_rect, &r),
                  0);
    }
    jpatchercontroller_endtransaction(c);
    ASSERT_EQ(undo_count(p), 1);
    _undoable_command *cmd = newest(p);
    // Asserted before the lists are read, since x_in takes entry 0 without checking that there is
    // one.
    ASSERT_EQ(linklist_getsize(cmd->dolist), 1);
    ASSERT_EQ(linklist_getsize(cmd->undolist), 1);
    // The x of the rectangle is argument 3 of the recorded call. The selector is checked with
    // EXPECT because ASSERT can be used only in a function that returns void, and this lambda
    // returns the number.
    const auto x_in = [](_linklist *list) {
        auto *call = static_cast<_invocation *>(linklist_getindex(list, 0));
        EXPECT_EQ(call->selector, gensym("setboxrect"));
        return atom_getfloat(call->argv + 3);
    };
    EXPECT_EQ(x_in(cmd->undolist), 60);
    EXPECT_EQ(x_in(cmd->dolist), 300);
    jpatchercontroller_undo(c);
    EXPECT_EQ(rect(p, "A").x, 60);
    jpatchercontroller_redo(c);
    EXPECT_EQ(rect(p, "A").x, 300);
}

TEST_F(GeometryEdits, LiningUpTakesTheLeftmostBoxsYWhenWideAndTheTopmostBoxsXWhenTall)
{
    struct Case {
        const char *what;
        std::vector<BoxAt> boxes;
        // Chooses the coordinate to compare: y when the boxes are spread sideways, x when they are
        // spread downwards.
        bool wide;
        double value;
    };
    // The widths and heights named are distances between the boxes' corners. In the first case x
    // runs from 0 to 300 and y from 0 to 40, so the row takes the y of A, the box at x 0, which is
    // 40. The second case swaps the coordinates, and A at y 0 gives its x of 40.
    const Case cases[] = {
        {"300 wide, 40 tall", {{"B", 150, 0, 40, 20}, {"C", 300, 20, 40, 20}, {"A", 0, 40, 40, 20}}, true, 40},
        {"40 wide, 300 tall", {{"B", 0, 150, 40, 20}, {"C", 20, 300, 40, 20}, {"A", 40, 0, 40, 20}}, false, 40},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        _jpatcher *p = boxes_at(t.boxes);
        // A, whose coordinate the others take, is named last, so a method that simply followed the
        // first box named would fail here.
        ASSERT_EQ(send(p, "alignboxes", message(p, {sym_atom("patching_rect")}, {"B", "C", "A"})), 0);
        const std::vector<double> moved = t.wide ? ys(p, "ABC") : xs(p, "ABC");
        EXPECT_EQ(moved, std::vector<double>(3, t.value));
        EXPECT_EQ(undo_count(p), 1);
        jpatchercontroller_undo(controller(p));
        // Both cases start from 0, 20 and 40 for B, C and A, so one expected list serves either
        // axis.
        EXPECT_EQ(t.wide ? ys(p, "BCA") : xs(p, "BCA"), (std::vector<double>{0, 20, 40}));
    }
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}});
    EXPECT_EQ(send(p, "alignboxes", message(p, {sym_atom("patching_rect")}, {"A"})), -1) << "one box";
    EXPECT_EQ(undo_count(p), 0);
}

TEST_F(GeometryEdits, AligningAndDistributingPlaceTheBoxesByTheirSpan)
{
    struct Case {
        const char *selector;
        const char *mode;
        std::vector<BoxAt> boxes;
        std::vector<double> xs;  // of A, B and C afterwards
    };
    // For the alignments the boxes span x 10 to 110. Right: 110 less the widths 40, 60 and 20
    // gives 70, 50 and 90. Centre: the middle is 60, less half of each width gives 40, 30 and 50.
    // In the first distribution the span is 120 and the widths add up to 60, which leaves 60 for
    // two gaps; in the second the widths add up to 300 in a span of 180.
    const Case cases[] = {
        {"alignboxes_specific", "align_left", {{"A", 10, 0, 40, 20}, {"B", 50, 30, 60, 20}, {"C", 90, 60, 20, 20}}, {10, 10, 10}},
        {"alignboxes_specific", "align_right", {{"A", 10, 0, 40, 20}, {"B", 50, 30, 60, 20}, {"C", 90, 60, 20, 20}}, {70, 50, 90}},
        {"alignboxes_specific", "align_center", {{"A", 10, 0, 40, 20}, {"B", 50, 30, 60, 20}, {"C", 90, 60, 20, 20}}, {40, 30, 50}},
        // Gaps of 30 between the boxes in order of x, the leftmost staying.
        {"distribute", "distribute_horizontally", {{"C", 100, 0, 20, 20}, {"A", 0, 0, 20, 20}, {"B", 30, 0, 20, 20}}, {0, 50, 100}},
        // Wider together than their span: edge to edge from the leftmost.
        {"distribute", "distribute_horizontally", {{"C", 80, 0, 100, 20}, {"A", 0, 0, 100, 20}, {"B", 50, 0, 100, 20}}, {0, 100, 200}},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.mode);
        _jpatcher *p = boxes_at(t.boxes);
        // The boxes are named neither in order of x nor as listed in the case, so the places must
        // come from the rectangles.
        ASSERT_EQ(send(p, t.selector, message(p, {sym_atom("patching_rect"), sym_atom(t.mode)}, {"C", "A", "B"})), 0);
        EXPECT_EQ(xs(p, "ABC"), t.xs);
        EXPECT_EQ(undo_count(p), 1);
    }
    _jpatcher *p = boxes_at({{"A", 0, 0, 20, 20}, {"B", 30, 0, 20, 20}});
    EXPECT_EQ(send(p, "distribute", message(p, {sym_atom("patching_rect"), sym_atom("distribute_horizontally")}, {"A", "B"})),
              -1)
        << "two boxes";
}

TEST_F(GeometryEdits, AnOddSetzorderAnswersMinusOneAndChangesNothing)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 20, 20}, {"B", 30, 0, 20, 20}, {"C", 60, 0, 20, 20}});
    const std::string before = order(p);
    // The backmost box is the one to move, because bringing it to the front is sure to change the
    // order.
    const std::string back(1, before.front());
    // The first two symbols are the very pair that succeeds below. The order staying as it was
    // shows that the whole message is refused, not just the symbol left over.
    EXPECT_EQ(send(p, "setzorder", {sym_atom(back.c_str()), sym_atom(""), sym_atom("B")}), -1);
    EXPECT_EQ(order(p), before);
    EXPECT_EQ(send(p, "setzorder", {sym_atom(back.c_str()), sym_atom("")}), 0) << "an even count";
    EXPECT_EQ(order(p).back(), before.front()) << "the pair with the empty symbol puts the box in front";
}

TEST_F(GeometryEdits, UndoingAStackingEditPutsEachBoxBackBehindTheBoxThatWasAboveIt)
{
    // Each edit moves the middle boxes it names (by their places in the order, back to front).
    struct Case {
        const char *edit;
        std::vector<size_t> places;
    };
    // With four boxes, places 1 and 2 have a neighbour on both sides, so each edit has somewhere
    // to move its boxes.
    for (const Case &t : {Case{"sendtoback", {1, 2}}, Case{"bringtofront", {1, 2}}, Case{"bringforward", {1}},
                          Case{"sendbackward", {2}}}) {
        SCOPED_TRACE(t.edit);
        _jpatcher *p = boxes_at({{"A", 0, 0, 20, 20}, {"B", 30, 0, 20, 20}, {"C", 60, 0, 20, 20}, {"D", 90, 0, 20, 20}});
        const std::string before = order(p);
        std::vector<std::string> ids;
        for (size_t place : t.places)
            ids.emplace_back(1, before[place]);
        // These pointers lead into the strings of ids, so ids must be complete first: adding to it
        // could move the strings and leave the pointers dangling.
        std::vector<const char *> named;
        for (const std::string &id : ids)
            named.push_back(id.c_str());
        ASSERT_EQ(send(p, t.edit, message(p, {}, named)), 0);
        // Without this check an edit that did nothing would pass the undo comparison below.
        EXPECT_NE(order(p), before);
        EXPECT_EQ(undo_count(p), 1);
        const std::string after = order(p);
        jpatchercontroller_undo(controller(p));
        EXPECT_EQ(order(p), before);
        jpatchercontroller_redo(controller(p));
        EXPECT_EQ(order(p), after);
    }
}

TEST_F(GeometryEdits, FlagEditsSetTheirAttributeAndUndoingRemovalFromPresentationPutsTheRectanglesBack)
{
    _jpatcher *p = boxes_at({{"A", 0, 0, 40, 20}, {"B", 50, 0, 40, 20}});
    object *c = controller(p);
    ASSERT_EQ(send(p, "addtopresentation", message(p, {}, {"A", "B"})), 0);
    EXPECT_EQ(jbox_get_presentation(box(p, "A")), 1);
    const t_rect placed{200, 100, 40, 20};
    // Set on the box directly and not through the controller, so the removal that follows is the
    // newest step to undo.
    jbox_set_rect_for_sym(box(p, "A"), _common_symbols->s_presentation_rect, const_cast<t_rect *>(&placed));
    ASSERT_EQ(send(p, "removefrompresentation", message(p, {}, {"A", "B"})), 0);
    EXPECT_EQ(jbox_get_presentation(box(p, "A")), 0);
    // Moved while out of the presentation, as a box laid out anew would be.
    t_rect elsewhere{5, 5, 40, 20};
    jbox_set_rect_for_sym(box(p, "A"), _common_symbols->s_presentation_rect, &elsewhere);
    jpatchercontroller_undo(c);
    EXPECT_EQ(jbox_get_presentation(box(p, "A")), 1);
    // The 200, 100 expected here is what the removal recorded. An undo that restored just the flag
    // would leave 5, 5.
    const t_rect back = rect(p, "A", _common_symbols->s_presentation_rect);
    EXPECT_EQ(back.x, 200);
    EXPECT_EQ(back.y, 100);
    struct Case {
        const char *edit;
        const char *attribute;
        long value;
    };
    // The order matters: show follows hide on the same box and respondtoclick follows ignoreclick,
    // so each expected 0 is a change from 1 and not the value the box began with.
    for (const Case &t : {Case{"hide", "hidden", 1}, Case{"show", "hidden", 0}, Case{"ignoreclick", "ignoreclick", 1},
                          Case{"respondtoclick", "ignoreclick", 0}}) {
        SCOPED_TRACE(t.edit);
        ASSERT_EQ(send(p, t.edit, message(p, {}, {"B"})), 0);
        EXPECT_EQ(object_attr_getlong(box(p, "B"), gensym(t.attribute)), t.value);
        std::string named = t.edit;
        // "hide" becomes "HIDE". The cast to unsigned char is needed because toupper is undefined
        // for negative values, which a plain char can hold.
        for (char &ch : named)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_STREQ(newest(p)->name, named.c_str()) << "named by its menu command";
    }
}

}  // namespace
