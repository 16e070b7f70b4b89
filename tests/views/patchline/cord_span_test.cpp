// The span of every box and cord, which the patcher answers from its packed copy of its boxes and its
// cords' drawn extents, compared after each kind of change with a walk of the patcher's lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatcher_boxmessages.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/boxes/jbox_geometry.h"
#include "views/patchline/jpatchline_drawpath.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/object.h"

namespace {

using vorl::test::Canvas;

std::string text_of(const t_rect &r)
{
    return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) + " " +
           std::to_string(r.height);
}

// Each test opens a patcher, changes it and compares two texts of the same form: span(), the
// patcher's own answer, and walked(), a union made box by box and cord by cord. The two must keep
// the same rules on what counts, or they differ without any fault in what the patcher keeps.
class CordSpan : public Canvas {
protected:
    _jpatcher *p() const { return reinterpret_cast<_jpatcher *>(patcher); }
    t_jbox *tbox(int n) const { return reinterpret_cast<t_jbox *>(box(n)); }

    // The message's result isn't read (the last argument is null), so the new cord is looked up
    // afterwards by its ends, outlet 0 of one box and inlet 0 of the other.
    _jpatchline *connect(t_jbox *from, t_jbox *to)
    {
        atom args[4];
        atom_setobj(args, from);
        atom_setlong(args + 1, 0);
        atom_setobj(args + 2, to);
        atom_setlong(args + 3, 0);
        object_method_typed(patcher, gensym("connect"), 4, args, nullptr);
        return reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p(), from, 0, to, 0));
    }
    static void setRect(t_jbox *b, t_rect r) { jbox_set_patching_rect(b, &r); }
    // The values are x and y in turn, so {60, 300} is a single bend at x 60, y 300.
    static void set_midpoints(_jpatchline *x, std::vector<double> values)
    {
        std::vector<atom> atoms(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            atom_setfloat(&atoms[i], values[i]);
        object_attr_setvalueof(x, _common_symbols->s_midpoints, static_cast<long>(atoms.size()), atoms.data());
    }

    // The span as the view asks it: every box and cord.
    std::string span() const
    {
        t_rect r{};
        jpatcher_boxspan(patcher, view, 0, nullptr, &r);
        return text_of(r);
    }
    // The same union from a walk of the patcher's lists, each cord's extent asked of the cord.
    std::string walked() const
    {
        const jbox_viewmodes modes = jbox_viewmodes_of(view);
        // The limits start reversed, so the first rectangle added replaces all four. The three
        // boxes as opened, without cords, give left 0, top 0, right 140 and bottom 120.
        double left = 1e10, top = 1e10, right = -1e10, bottom = -1e10;
        bool any = false;
        const auto add = [&](const t_rect &r) {
            left = std::min(left, r.x);
            top = std::min(top, r.y);
            right = std::max(right, r.x + r.width);
            bottom = std::max(bottom, r.y + r.height);
            any = true;
        };
        // The list is kept in a variable because whether it is empty also decides below if cords
        // count.
        const std::vector<void *> boxes = jpatcher_listitems(p()->boxes);
        for (void *item : boxes) {
            auto *b = static_cast<t_jbox *>(item);
            if (!jbox_hiddenin(b, modes))
                add(modes.presentation ? b->presentation_rect : b->patching_rect);
        }
        // Cords count only outside presentation and only while the patcher has a box. A hidden box
        // is enough for that, since the test is on the list and not on what was added.
        if (!modes.presentation && !boxes.empty())
            for (void *item : jpatcher_listitems(p()->lines)) {
                auto *x = static_cast<_jpatchline *>(item);
                // A cord lacking either box is left out, and a hidden one only while the view is
                // locked. An unlocked view still counts hidden cords.
                if (x->box1 && x->box2 && !(modes.locked && x->hidden)) {
                    t_rect r{};
                    jpatchline_getbounds(x, &r);
                    add(r);
                }
            }
        // With nothing added the limits would still be reversed and give a width of -2e10; an
        // empty patcher has a span of zeros instead.
        if (!any)
            left = top = right = bottom = 0;
        return text_of({left, top, right - left, bottom - top});
    }
};

TEST_F(CordSpan, EveryChangeOfBoxesAndCordsShowsInTheSpanAsInAWalkOfEverything)
{
    open({{0, 0, 40, 20}, {100, 0, 40, 20}, {0, 100, 40, 20}}, 400, 400);
    _jpatchline *bent = connect(tbox(0), tbox(1));
    connect(tbox(1), tbox(2));
    // These are set by one case and used by later ones, which is why the lambdas capture by
    // reference.
    t_jbox *added = nullptr;
    _jpatchline *pending = nullptr;
    _jpatchline *far = nullptr;
    struct Case {
        const char *what;
        std::function<void()> change;
    };
    // The changes add up: each starts from what the ones before it left, so the order matters. A
    // cord must exist before it is bent, hidden or freed, and no case may use far or added once it
    // has been freed.
    const Case cases[] = {
        {"as opened", [] {}},
        {"a cord bent far below", [&] { set_midpoints(bent, {60, 300}); }},
        {"its bend moved to the left", [&] { set_midpoints(bent, {-200, 150}); }},
        {"a box moved, its cords following", [&] { setRect(tbox(2), {300, 400, 40, 20}); }},
        {"a box resized", [&] { setRect(tbox(1), {100, 0, 200, 20}); }},
        {"a box added",
         [&] {
             added = newobject_sprintf(p(), "@vorlclass newobj @patching_rect -50 -60 60 22 @text \"+ 1\"");
         }},
        {"a cord to it bent far right",
         [&] {
             // The bend at x 900 lies right of every box, so the right edge of the span depends on
             // this cord alone. Hiding it and showing it again in the next cases then shows in a
             // locked view.
             far = connect(tbox(2), added);
             set_midpoints(far, {900, 50});
         }},
        {"a cord hidden (left out when locked)", [&] { jpatchline_set_hidden(&far->ob, 1); }},
        {"a box hidden (left out when locked)", [&] { object_attr_setchar(&added->b_ob, gensym("hidden"), 1); }},
        {"the cord shown again", [&] { jpatchline_set_hidden(&far->ob, 0); }},
        {"a cord drawn from a box, not yet connected",
         [&] {
             // Only the patcher, the first box and its outlet are given, with no box at the other
             // end.
             atom args[3];
             atom_setobj(args, patcher);
             atom_setobj(args + 1, box(0));
             atom_setlong(args + 2, 0);
             pending = reinterpret_cast<_jpatchline *>(
                 object_new_typed(_common_symbols->s_nobox, gensym("jpatchline"), 3, args));
             // No box or earlier bend reaches as far left or up as -400, so the span would give it
             // away if the unfinished cord were counted too early, or not counted once completed.
             set_midpoints(pending, {-400, -400});
         }},
        {"that cord completed", [&] { jpatchline_completeconnection(pending, box(1), 1, nullptr); }},
        {"a cord removed", [&] { object_free(&far->ob); }},
        {"a box freed with its cords", [&] { jpatcher_deleteobj(p(), added); }},
        {"the box list swapped for a reversed copy",
         [&] {
             // Inserting each box at index 0 reverses the order. The union doesn't depend on
             // order, but a packed copy matched to boxes by their place in the list would.
             _linklist *reversed = linklist_new();
             linklist_flags(reversed, 1);
             for (void *b : jpatcher_listitems(p()->boxes))
                 linklist_insertindex(reversed, b, 0);
             jpatcher_swapboxlist(p(), reversed);
         }},
        {"the cord list swapped for a copy",
         [&] {
             _linklist *copy = linklist_new();
             for (void *x : jpatcher_listitems(p()->lines))
                 linklist_append(copy, x);
             jpatcher_swaplinelist(p(), copy);
             // The box moves after the swap, so the comparison also covers a change made while the
             // new list is in place.
             setRect(tbox(0), {-30, 10, 40, 20});
         }},
    };
    for (const Case &c : cases) {
        // All cases share one test, so the trace names the change after which a comparison failed.
        SCOPED_TRACE(c.what);
        c.change();
        // The second unlocked pass catches anything the locked one left behind, and hands the next
        // case an unlocked view.
        for (long locked : {0, 1, 0}) {
            setViewAttr("locked", locked);
            // The span first: a walk asks every cord for its extent, which would refresh what the
            // patcher keeps.
            const std::string answered = span();
            EXPECT_EQ(answered, walked()) << (locked ? "locked" : "unlocked");
        }
    }
    setViewAttr("presentation", 1);
    EXPECT_EQ(span(), walked()) << "in presentation: the boxes shown there, no cords";
    EXPECT_EQ(span(), "0.000000 0.000000 0.000000 0.000000") << "no box is in presentation";
}

}  // namespace
