// jpatcher_boxfilters.cpp: the filters that narrow a list of boxes in place (by rectangle, by what may be
// connected, by vertical position, by attribute value, by method) and the sort into drawing order.
#include <vector>

#include "kernel/base/owned_atoms.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/editing/jpatcher_boxlist.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_marks.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/post.h"

namespace {

using vorl::patcher::keep_boxes;

_jpatcher *as_patcher(object *p) { return reinterpret_cast<_jpatcher *>(p); }

// The comparisons are strict, so rectangles that only share an edge do not intersect: one spanning
// x 0 to 10 and one starting at x 10 fail on 10 < 10.
bool intersects(const t_rect &a, const t_rect &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether one of the box's inlets (outlets) that the test accepts has its centre strictly on the
// reference point's side of both lines.
template <typename Accepts>
bool io_between(t_jbox *box, object *view, bool outlets, Accepts accepts, t_pt ref, t_pt a1, t_pt a2, t_pt b1,
                t_pt b2)
{
    t_rect r{};
    jbox_get_rect_for_view(box, view, &r);
    const long n = outlets ? jbox_numoutlets(box) : jbox_numinlets(box);
    for (long i = 0; i < n; ++i) {
        t_rect io{};
        // The connection test runs first, so a placement is worked out only for inlets or outlets
        // that could take the cord; one without a placement is skipped.
        if (!accepts(i) || jbox_ioplacement(box, 0, i, &io, nullptr, outlets ? 1 : 0) != 0)
            continue;
        // The placement is relative to the box. With the box at x 100 and an inlet at 4 that is 10
        // wide, the centre is 100 + 4 + 5 = 109.
        const double cx = r.x + io.x + io.width / 2;
        const double cy = r.y + io.y + io.height / 2;
        // The reference point picks the side of each line. With upright lines at x 0 and x 50 and
        // the reference at x 20, a centre at 30 passes, while one at 60 fails the second line.
        if (jgraphics_points_on_same_side_of_line(cx, cy, ref.x, ref.y, a1.x, a1.y, a2.x, a2.y) &&
            jgraphics_points_on_same_side_of_line(cx, cy, ref.x, ref.y, b1.x, b1.y, b2.x, b2.y))
            return true;
    }
    return false;
}

// The comparison of jpatcher_queryattr before the negate flag; errors leave it false.
bool compare(long op, long valuecount, const atom *values, long ac, const atom *av)
{
    // A different number of values is simply "not equal", so under operator 0 the negate flag
    // turns it into a match.
    if (ac != valuecount)
        return false;
    // Equality needs the same type and the same stored value in every place, so integer 1 does not
    // equal float 1.0. Two empty lists are equal.
    if (op == 0) {
        for (long i = 0; i < ac; ++i)
            if (av[i].type != values[i].type || av[i].value.longval != values[i].value.longval)
                return false;
        return true;
    }
    // Operators 1 and -1 both get the "below" test here; the caller inverts the answer for 1.
    if (op != 1 && op != -1) {
        object_error(nullptr, "jpatcher_queryattr: unknown attr_op");
        return false;
    }
    if (ac != 1) {
        object_error(nullptr, "jpatcher_queryattr: can't test array attr in this way");
        return false;
    }
    // The box's own value decides how both sides are read, so the value asked for is converted to
    // the attribute's type.
    const long type = atom_gettype(av);
    if (type == AT_FLOAT)
        return atom_getfloat(av) < atom_getfloat(values);
    if (type == AT_LONG)
        return static_cast<int64_t>(atom_getlong(av)) < static_cast<int64_t>(atom_getlong(values));
    object_error(nullptr, "jpatcher_queryattr: not meaningful on this data type");
    return false;
}

}  // namespace

long jpatcher_rectintersectsboxrect(object *patcher, const t_rect *rect, symbol *kind, long *count, atom *boxes)
{
    if (!patcher || !rect || !count)
        return -1;
    // A box without a rectangle of the given kind is dropped, just like one that lies outside.
    return keep_boxes(count, boxes, [&](t_jbox *box) {
        t_rect r{};
        return jbox_get_rect_for_sym(box, kind, &r) == 0 && intersects(r, *rect);
    });
}

long jpatcher_outletcanconnect(object *patcher, t_jbox *target, long outlet, long *count, atom *boxes)
{
    if (!patcher || !target || !count)
        return -1;
    // The listed boxes are the sending side here and the target receives; the inlet is left open
    // with -1. Only an answer of exactly 1 keeps a box.
    return keep_boxes(count, boxes, [&](t_jbox *box) { return jbox_outletcanconnecttoinlet(target, box, outlet, -1) == 1; });
}

long jpatcher_inletcanconnect(object *patcher, t_jbox *source, long inlet, long *count, atom *boxes)
{
    if (!patcher || !source || !count)
        return -1;
    // The roles are swapped against jpatcher_outletcanconnect: the listed boxes receive, and the
    // source's outlet is left open.
    return keep_boxes(count, boxes, [&](t_jbox *box) { return jbox_outletcanconnecttoinlet(box, source, -1, inlet) == 1; });
}

long jpatcher_boxverticalposition(object *patcher, long above, long usetop, long *count, atom *boxes, double y)
{
    if (!patcher || !count)
        return -1;
    return keep_boxes(count, boxes, [&](t_jbox *box) {
        t_rect r{};
        jbox_get_rect_for_sym(box, _common_symbols->s_patching_rect, &r);
        const double edge = usetop ? r.y : r.y + r.height;
        // y grows downward. A box at y 20 with height 22 has its bottom edge at 42, so y 50 finds
        // it above and y 30 does not. An edge exactly at y counts as not above, so each box passes
        // exactly one of the two tests.
        return above ? y > edge : edge >= y;
    });
}

long jpatcher_hasconnectableinletbetweenlines(object *patcher, object *view, t_jbox *source, long outlet, long *count,
                                              atom *boxes, t_pt reference, t_pt a1, t_pt a2, t_pt b1, t_pt b2)
{
    if (!patcher || !source || !count)
        return -1;
    return keep_boxes(count, boxes, [&](t_jbox *box) {
        // The outlet is fixed and the inlet varies: a box stays if a single inlet both accepts the
        // cord and lies between the lines.
        const auto accepts = [&](long inlet) { return jbox_outletcanconnecttoinlet(box, source, outlet, inlet) == 1; };
        return io_between(box, view, false, accepts, reference, a1, a2, b1, b2);
    });
}

long jpatcher_hasconnectableoutletbetweenlines(object *patcher, object *view, t_jbox *destination, long inlet,
                                               long *count, atom *boxes, t_pt reference, t_pt a1, t_pt a2, t_pt b1,
                                               t_pt b2)
{
    if (!patcher || !destination || !count)
        return -1;
    return keep_boxes(count, boxes, [&](t_jbox *box) {
        // The mirror case: the destination's inlet is fixed and each listed box's outlets are
        // tried in turn.
        const auto accepts = [&](long outlet) { return jbox_outletcanconnecttoinlet(destination, box, outlet, inlet) == 1; };
        return io_between(box, view, true, accepts, reference, a1, a2, b1, b2);
    });
}

long jpatcher_queryattr(object *patcher, symbol *attr, long op, long negate, long valuecount, atom *values,
                        long *count, atom *boxes)
{
    // The values may be null only when their count is 0.
    if (!patcher || !attr || !count || (valuecount > 0 && !values))
        return -1;
    // Operator 1 is operator -1 with the negate flag inverted: "not below" is "at least".
    const long flip = op == 1 ? !negate : negate != 0;
    return keep_boxes(count, boxes, [&](t_jbox *box) {
        vorl::owned_atoms v;
        // A box whose attribute can't be read is dropped before the flip applies, so negating the
        // query does not bring it back.
        if (object_attr_getvalueof(box, attr, &v.ac, &v.av) != 0)
            return false;
        // For operator 1 with value 5 and no negation, flip is 1: an attribute of 7 is not below
        // 5, so false differs from true and the box stays, as it does for 5 itself; 3 is dropped.
        // With negation only those below 5 stay.
        return compare(op, valuecount, values, v.ac, v.av) != (flip != 0);
    });
}

long jpatcher_understands(object *patcher, symbol *message, long *count, atom *boxes)
{
    if (!patcher || !message || !count)
        return -1;
    // Only looks the method up; the message is not sent.
    return keep_boxes(count, boxes, [&](t_jbox *box) { return object_getmethod(box, message) != nullptr; });
}

// Sorts without comparing: it marks the given boxes, then walks the patcher's own list and writes
// the marked ones back in that order. For a list A, B, C, D and the boxes D, B the result is B, D,
// or D, B when frontfirst is set.
long jpatcher_sortboxes_byzorder(object *patcher, long frontfirst, long count, atom *boxes)
{
    _jpatcher *p = as_patcher(patcher);
    if (!p || (count > 0 && !boxes))
        return -1;
    if (count <= 1)
        return 0;
    // A mark level of its own keeps the caller's marks apart. When it can't be opened nothing has
    // been changed, and there is no level to close.
    if (jpatcher_box_pushtemp(p) != 0)
        return -1;
    jpatcher_box_cleartemp(p);
    // Marking must finish before the walk, because the walk overwrites the same array the names
    // are read from.
    jpatcher_box_marktemp(p, count, boxes);
    std::vector<void *> order = jpatcher_listitems(p->boxes);
    long written = 0;
    const auto take = [&](void *box) {
        // The bound keeps writes inside the caller's array, which has room for count atoms.
        if (written < count && jpatcher_box_checktemp(p, static_cast<t_jbox *>(box)))
            atom_setobj(boxes + written++, box);
    };
    if (frontfirst)
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            take(*it);
    else
        for (void *box : order)
            take(box);
    // Closes the level opened above; a return added between the two would leave it open.
    jpatcher_box_poptemp(p);
    return 0;
}
