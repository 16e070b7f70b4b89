// jpatchercontroller_placement.cpp: where fresh boxes go once made: out of the way of the other boxes
// (only ever to the right, so that a box typed under another stays in its column), and connected to the
// box or into the cord that was selected when they were asked for.
#include <algorithm>
#include <cmath>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/editing/jpatchercontroller_cords.h"
#include "patcher/editing/jpatchercontroller_edits.h"
#include "patcher/editing/jpatchercontroller_geometry.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jmouse.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::patcher::edited_patcher;
using vorl::patcher::named_boxes;

// The comparisons are strict, so rectangles that share just an edge do not overlap. A box from 0
// to 50 and one starting at 50 are apart, which lets jpatchercontroller_movetoavoidcollision stop
// exactly at a neighbour's right edge.
bool overlap(const t_rect &a, const t_rect &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The smallest rectangle around the boxes, in the kind of rectangle asked for; an empty list gives
// a zero rectangle.
t_rect span_of(const std::vector<t_jbox *> &boxes, symbol *kind)
{
    t_rect span{};
    bool first = true;
    for (t_jbox *box : boxes) {
        t_rect r{};
        jbox_get_rect_for_sym(box, kind, &r);
        // The first box seeds the span. Starting from the zero rectangle would stretch the result
        // to the origin.
        if (first) {
            span = r;
            first = false;
            continue;
        }
        // Right and bottom are computed before x and y change, since they depend on the old
        // values. For (10, 10, 20, 20) and (40, 5, 10, 10) they are 50 and 30, giving (10, 5, 40,
        // 25).
        const double right = std::max(span.x + span.width, r.x + r.width);
        const double bottom = std::max(span.y + span.height, r.y + r.height);
        span.x = std::min(span.x, r.x);
        span.y = std::min(span.y, r.y);
        span.width = right - span.x;
        span.height = bottom - span.y;
    }
    return span;
}

// The middle of an inlet or outlet, from the box's left edge.
double iolet_middle(t_jbox *box, long index, bool outlet)
{
    t_rect io{};
    jbox_ioplacement(box, 0, index, &io, nullptr, outlet ? 1 : 0);
    return io.x + io.width / 2;
}

atom box_atom(t_jbox *box)
{
    atom a;
    atom_setobj(&a, box);
    return a;
}

// The mouse in the view's canvas; false without one.
bool mouse_in_canvas(object *view, double *x, double *y)
{
    // The mouse comes in whole screen coordinates and is converted by the view, so scrolling and
    // the window's place do not matter to the callers.
    int sx = 0, sy = 0;
    jmouse_getposition_global(&sx, &sy);
    return view && patcherview_screen_to_canvas(view, sx, sy, x, y) == 0;
}

// The mouse decides: above the middle of the selected box the new box goes above it and feeds the inlet
// nearest the mouse; below, it goes under it and takes the outlet nearest the mouse.
void connect_by_mouse(_jpatcher *p, object *view, t_jbox *selected, t_jbox *made, double mx, double my, double gap)
{
    t_rect s{}, n{};
    jbox_get_rect_for_view(selected, view, &s);
    jbox_get_rect_for_view(made, view, &n);
    atom at = box_atom(selected);
    t_jbox *found = nullptr;
    long index = -1;
    // y grows downward. For a selected box at y 100 with height 20 the middle is 110: a mouse at
    // 105 puts the new box above, one at exactly 110 below.
    const bool above = my < s.y + s.height / 2;
    if (above) {
        // Only the selected box is offered as a candidate. index keeps its -1 when no inlet is
        // found, which is tested further down.
        jpatcher_nearestinlet(p, view, 1, &at, &found, &index, mx, my);
        // A height of 0 counts as 25. With the selected box at y 100, a height of 22 and a gap of
        // 10, the new box goes to 68.
        n.y = s.y - (n.height == 0 ? 25.0 : n.height) - gap;
        // Lines the new box's first outlet up with the chosen inlet so that the cord runs
        // straight. With the selected box at x 100, an inlet middle of 40 and an outlet middle of
        // 10, x becomes 130. Without a found inlet, index 0 is used for the placing.
        n.x = s.x + iolet_middle(selected, std::max(index, 0L), false) - iolet_middle(made, 0, true);
    } else {
        jpatcher_nearestoutlet(p, view, 1, &at, &found, &index, mx, my);
        n.y = s.y + s.height + gap;
        n.x = s.x + iolet_middle(selected, std::max(index, 0L), true) - iolet_middle(made, 0, false);
    }
    // Only y is snapped; snapping x as well would undo the alignment just computed.
    if (object_attr_getlong(view, gensym("gridsnap")))
        jpatcher_snappointtogrid(&p->p_ob, nullptr, &n.y);
    // The box is placed even when no cord can follow, so it still ends up beside the selected one.
    jbox_set_rect_for_view(made, view, &n);
    if (index < 0)
        return;
    t_jbox *source = above ? made : selected;
    t_jbox *destination = above ? selected : made;
    // The new box takes part with its first outlet or inlet; the index found by the mouse applies
    // to the selected box.
    const long outlet = above ? 0 : index, inlet = above ? index : 0;
    if (jbox_outletcanconnecttoinlet(destination, source, outlet, inlet))
        jpatcher_connectobj(p, source, outlet, destination, inlet, 0, 0, 0);
}

// Without the mouse the new box stays where it is: it takes from a box above it or feeds one below.
void connect_by_place(_jpatcher *p, t_jbox *selected, t_jbox *made)
{
    // Equal heights count as below, so with both boxes at y 100 the selected box feeds the new
    // one. First outlet and first inlet are used, without a search.
    const bool below = made->patching_rect.y >= selected->patching_rect.y;
    t_jbox *source = below ? selected : made;
    t_jbox *destination = below ? made : selected;
    if (jbox_outletcanconnecttoinlet(destination, source, 0, 0))
        jpatcher_connectobj(p, source, 0, destination, 0, 0, 0, 0);
}

// The new box goes into the cord, halfway between the cord's ends, which are then spaced evenly.
void insert_into(object *controller, _jpatcher *p, object *view, _jpatchline *cord, t_jbox *made)
{
    static symbol *const distribute_vertically = gensym("distribute_vertically");
    // The ends and their indexes are copied out now because the cord is removed further down,
    // before the new cords are made.
    t_jbox *from = cord->box1;
    t_jbox *to = cord->box2;
    const long outlet = static_cast<long>(cord->outletnum), inlet = static_cast<long>(cord->inletnum);
    // Both halves are tested before anything changes. If either is impossible, the original cord
    // stays and the new box is not moved.
    if (!jbox_outletcanconnecttoinlet(made, from, outlet, 0) || !jbox_outletcanconnecttoinlet(to, made, 0, inlet))
        return;
    t_rect a{}, b{}, n{};
    jbox_get_rect_for_view(from, view, &a);
    jbox_get_rect_for_view(to, view, &b);
    jbox_get_rect_for_view(made, view, &n);
    // The mean of the two top edges: ends at 100 and 200 put the box at 150.
    n.y = (a.y + b.y) / 2;
    jbox_set_rect_for_view(made, view, &n);
    // Fetched while the cord still exists. Both new cords take it, so they look like the one they
    // replace, and it is freed only after the second is made.
    _dictionary *format = jpatchline_getformatting(cord);
    atom removed;
    atom_setobj(&removed, cord);
    jpatchercontroller_removelines(controller, 1, &removed);
    jpatcher_connectobj_withlineformat(p, from, outlet, made, 0, format);
    jpatcher_connectobj_withlineformat(p, made, 0, to, inlet, format);
    if (format)
        object_free(format);
    atom pair[2] = {box_atom(from), box_atom(made)};
    jpatchercontroller_alignconnections_imp(controller, nullptr, 2, pair);
    // The distribute message expects the rectangle's name, the direction and then the boxes, here
    // in the order of the signal path: source, new box, destination.
    atom spread[5];
    atom_setsym(spread, _common_symbols->s_patching_rect);
    atom_setsym(spread + 1, distribute_vertically);
    spread[2] = box_atom(from);
    spread[3] = box_atom(made);
    spread[4] = box_atom(to);
    jpatchercontroller_distribute_imp(controller, nullptr, 5, spread);
}

}  // namespace

long jpatchercontroller_movetoavoidcollision(object *controller, long count, atom *boxes, object *view, double *dx,
                                             double *dy)
{
    _jpatcher *p = edited_patcher(controller);
    // Both results are zeroed before the first return, so they can be read after a failure too. dy
    // stays 0, as the move is purely horizontal.
    if (dx)
        *dx = 0;
    if (dy)
        *dy = 0;
    std::vector<t_jbox *> moving = named_boxes(p, count, boxes);
    if (!p || moving.empty())
        return -1;
    // All rectangles below are of this one kind, the one the view shows, so boxes are compared
    // where they appear there.
    symbol *kind = jpatcher_rectkind_for_view(view);
    const t_rect start = [&] {
        t_rect r = span_of(moving, kind);
        // A margin of 3 on each side: a box at (100, 50, 60, 20) is tested as (97, 47, 66, 26),
        // and so comes to rest 3 away from the neighbour it had to clear.
        return t_rect{r.x - 3, r.y - 3, r.width + 6, r.height + 6};
    }();
    // Sorted by address, with no meaning for the layout, purely so that the binary search below
    // can leave the moving boxes out of the obstacles.
    std::sort(moving.begin(), moving.end());
    std::vector<t_rect> others;
    others.reserve(static_cast<size_t>(linklist_getsize(p->boxes)));
    for (void *item : jpatcher_listitems(p->boxes)) {
        auto *box = static_cast<t_jbox *>(item);
        if (std::binary_search(moving.begin(), moving.end(), box))
            continue;
        t_rect r{};
        jbox_get_rect_for_sym(box, kind, &r);
        others.push_back(r);
    }
    if (others.empty())
        return 0;
    // Each pass moves past the right edge of every box still touched; edges only grow, so it ends.
    t_rect test = start;
    for (;;) {
        bool touched = false;
        double right = test.x;
        for (const t_rect &r : others)
            if (overlap(test, r)) {
                touched = true;
                right = std::max(right, r.x + r.width);
            }
        if (!touched || right <= test.x)
            break;
        // With the tested rectangle at x 97 and a neighbour at (150, 40, 30, 30), x becomes 180.
        // The offset is then 83, and the box itself moves from 100 to 183.
        test.x = right;
    }
    const double offset = test.x - start.x;
    if (offset != 0) {
        // The boxes move together by one offset, so their arrangement among themselves is kept.
        jpatchercontroller_moveboxes(controller, count, boxes, kind, offset, 0);
        if (dx)
            *dx = offset;
    }
    return 0;
}

void jpatchercontroller_autoconnectnewobjects(object *controller)
{
    static symbol *const usemouse = gensym("autoconnectusesmouseposition");
    auto *c = reinterpret_cast<_jpatchercontroller *>(controller);
    _jpatcher *p = edited_patcher(controller);
    if (!p)
        return;
    long count = 0;
    atom *made = nullptr;
    // Depends on the log of new boxes being open and on the selection remembered beforehand, so it
    // has to run while a scope such as PasteScope lives.
    if (jpatcher_getnewobjects(p, &count, &made) != 0)
        return;
    // Only the first new box is connected. Its pointer is read out before the array is freed.
    auto *fresh = static_cast<t_jbox *>(atom_getobj(made));
    sysmem_freeptr(made);
    const std::vector<atom> none;
    const std::vector<atom> &boxes = c->rememberedboxes ? *c->rememberedboxes : none;
    const std::vector<atom> &cords = c->rememberedlines ? *c->rememberedlines : none;
    object *view = c->currentview;
    if (boxes.size() == 1) {
        auto *selected = static_cast<t_jbox *>(atom_getobj(&boxes.front()));
        // The remembered box may be the new one itself or belong to another patcher; no cord is
        // tried in either case.
        if (!selected || selected == fresh || jbox_get_patcher(selected) != &p->p_ob)
            return;
        double gx = 0, gy = 0;
        jpatcher_get_gridsize(&p->p_ob, &gx, &gy);
        double mx = 0, my = 0;
        // The gap is the grid's height but at most 10: a grid of 15 gives 10, a grid of 5 gives 5.
        // If the preference is off or the mouse cannot be mapped to the canvas, the place of the
        // boxes decides instead.
        if (interface_preferences_getlong(usemouse) && mouse_in_canvas(view, &mx, &my))
            connect_by_mouse(p, view, selected, fresh, mx, my, std::min(gy, 10.0));
        else
            connect_by_place(p, selected, fresh);
    } else if (boxes.empty() && cords.size() == 1) {
        // Reached with no remembered box and exactly one cord, which must belong to this patcher.
        // Several boxes, or several cords, leave the new box unconnected because the choice would
        // be ambiguous.
        if (auto *cord = static_cast<_jpatchline *>(atom_getobj(&cords.front())); cord && cord->patcher == p)
            insert_into(controller, p, view, cord, fresh);
    }
}
