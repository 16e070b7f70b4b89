// jpatcher_spatial.cpp: snapping a point to box edges, the nearest and the next box, the cord under a
// point, the span of boxes and the box names scripting sees.
#include "patcher/editing/jpatcher_spatial.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/cords/jpatcher_connections.h"
#include "patcher/editing/jpatcher_boxlist.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_cordindex.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_packedrects.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/owned_atoms.h"
#include "patcher/boxes/jbox_geometry.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::patcher::box_in;
using vorl::patcher::boxes_or_all;

_jpatcher *as_patcher(object *p) { return reinterpret_cast<_jpatcher *>(p); }

// The box's rectangle of that kind, read in place: the queries read one for every box of large patchers.
const t_rect &rect_of(t_jbox *box, symbol *kind)
{
    static const t_rect none{};
    if (kind == _common_symbols->s_patching_rect)
        return box->patching_rect;
    return kind == _common_symbols->s_presentation_rect ? box->presentation_rect : none;
}

// jbox_intersectspt's test: right and bottom edges outside.
bool contains(const t_rect &r, double x, double y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// The coordinate of the edge of that kind, and whether it is compared with x.
double edge_of(const t_rect &r, long edge, bool *horizontal)
{
    *horizontal = edge == JPATCHER_SNAP_LEFT || edge == JPATCHER_SNAP_RIGHT || edge == JPATCHER_SNAP_HCENTER;
    switch (edge) {
    case JPATCHER_SNAP_LEFT: return r.x;
    case JPATCHER_SNAP_TOP: return r.y;
    case JPATCHER_SNAP_RIGHT: return r.x + r.width;
    case JPATCHER_SNAP_BOTTOM: return r.y + r.height;
    case JPATCHER_SNAP_VCENTER: return r.y + r.height / 2;
    default: return r.x + r.width / 2;
    }
}

// The view's visible canvas rectangle; false without a view or when it does not answer one.
bool visible_canvas(object *view, t_rect *r)
{
    static symbol *const visiblecanvasrect = gensym("visiblecanvasrect");
    vorl::owned_atoms v;
    if (!view || object_attr_getvalueof(view, visiblecanvasrect, &v.ac, &v.av) != 0 || v.ac < 4)
        return false;
    *r = {atom_getfloat(v.av), atom_getfloat(v.av + 1), atom_getfloat(v.av + 2), atom_getfloat(v.av + 3)};
    return true;
}

// The gap from a coordinate to an extent along one axis: 0 inside it.
double gap(double v, double low, double high) { return v < low ? low - v : v > high ? v - high : 0.0; }

// The distance along the direction from the reference to the candidate, and whether the candidate lies
// in line across it.
// How many boxes ahead a walk over boxes fetches the rectangle it will read.
constexpr long kPrefetchAhead = 16;

struct Along {
    double d;
    bool inline_;
};

bool overlaps(double low, double high, double reflow, double refhigh)
{
    const auto within = [&](double v) { return v >= reflow && v <= refhigh; };
    return within(low) || within(high) || (low <= reflow && high >= refhigh);
}

Along along(const t_rect &ref, const t_rect &c, long direction)
{
    const double rl = ref.x, rr = ref.x + ref.width, rt = ref.y, rb = ref.y + ref.height;
    const double cl = c.x, cr = c.x + c.width, ct = c.y, cb = c.y + c.height;
    switch (direction) {
    case JPATCHER_DIR_UP: return {rt - cb >= 0 ? rt - cb : rt - ct, overlaps(cl, cr, rl, rr)};
    case JPATCHER_DIR_DOWN: return {ct - rb >= 0 ? ct - rb : cb - rb, overlaps(cl, cr, rl, rr)};
    case JPATCHER_DIR_LEFT: return {rl - cr >= 0 ? rl - cr : rl - cl, overlaps(ct, cb, rt, rb)};
    default: return {cl - rr >= 0 ? cl - rr : cr - rr, overlaps(ct, cb, rt, rb)};
    }
}

bool is_iobox(object *patcher, t_jbox *box)
{
    static symbol *const names[] = {gensym("inlet"), gensym("outlet"), gensym("in"), gensym("out"), gensym("in~"),
                                    gensym("out~")};
    object *held = jbox_get_object(box);
    symbol *name = held ? object_classname(held) : nullptr;
    if (jpatcher_is_box_namespace(patcher))
        return name == names[0] || name == names[1];
    return std::find(names + 2, names + 6, name) != names + 6;
}

struct Bounds {
    double left = 1e10, top = 1e10, right = -1e10, bottom = -1e10;
    void add(const t_rect &r)
    {
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
};

}  // namespace

namespace vorl::patcher {

std::vector<atom> boxes_or_all(object *patcher, long count, const atom *boxes)
{
    if (count > 0 && boxes)
        return std::vector<atom>(boxes, boxes + count);
    std::vector<atom> all;
    _jpatcher *p = as_patcher(patcher);
    if (!p || count > 0)
        return all;
    const std::vector<void *> items = jpatcher_listitems(p->boxes);
    all.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        atom_setobj(&all[i], static_cast<object *>(items[i]));
    return all;
}

atom *given_or_all(object *patcher, long &count, atom *boxes, std::vector<atom> &all)
{
    if (count > 0 && boxes)
        return boxes;
    all = boxes_or_all(patcher, 0, nullptr);
    count = static_cast<long>(all.size());
    return all.data();
}

}  // namespace vorl::patcher

symbol *jpatcher_rectkind_for_view(object *view)
{
    return view && patcherview_get_presentation(view) ? _common_symbols->s_presentation_rect
                                                      : _common_symbols->s_patching_rect;
}

t_jbox *jpatcher_snappointtoobject(object *patcher, object *view, double *x, double *y, long count, atom *boxes,
                                   double tolerance, long excludedcount, atom *excluded, long edge)
{
    if (!patcher || !x || !y || edge < JPATCHER_SNAP_LEFT || edge > JPATCHER_SNAP_HCENTER)
        return nullptr;
    std::vector<atom> candidates = boxes_or_all(patcher, count, boxes);
    if (candidates.empty())
        return nullptr;
    symbol *kind = jpatcher_rectkind_for_view(view);
    long n = static_cast<long>(candidates.size());
    if (excludedcount > 0 && excluded)
        jpatcher_excludeboxes(as_patcher(patcher), excludedcount, excluded, &n, candidates.data());
    t_rect visible{};
    if (visible_canvas(view, &visible))
        jpatcher_rectintersectsboxrect(patcher, &visible, kind, &n, candidates.data());
    vorl::patcher::keep_boxes(&n, candidates.data(), [&](t_jbox *box) {
        bool horizontal = false;
        const double e = edge_of(rect_of(box, kind), edge, &horizontal);
        const double v = horizontal ? *x : *y;
        return e >= v - tolerance && e <= v + tolerance;
    });
    t_jbox *nearest = nullptr;
    if (n == 0 || jpatcher_nearestbox(patcher, view, n, candidates.data(), &nearest, *x, *y) != 0 || !nearest)
        return nullptr;
    bool horizontal = false;
    const double e = edge_of(rect_of(nearest, kind), edge, &horizontal);
    (horizontal ? *x : *y) = e;
    return nearest;
}

void jpatcher_snappointtogrid(object *patcher, double *x, double *y)
{
    if (!patcher)
        return;
    double grid[2] = {0, 0};
    jpatcher_get_gridsize(patcher, grid, grid + 1);
    double *const coordinates[2] = {x, y};
    for (int i = 0; i < 2; ++i) {
        double *v = coordinates[i];
        if (!v || grid[i] <= 0)
            continue;
        const double moved = *v > 0 ? *v + 0.5 * grid[i] : *v - 0.5 * grid[i];
        *v = moved - std::fmod(moved, grid[i]);
    }
}

long jpatcher_nearestbox(object *patcher, object *view, long count, atom *boxes, t_jbox **box, double x, double y)
{
    if (!patcher || !box || (count > 0 && !boxes))
        return -1;
    *box = nullptr;
    symbol *kind = jpatcher_rectkind_for_view(view);
    // One pass: the boxes under the point, and the nearest one outside should there be none.
    std::vector<atom> under;
    double best = 1e10;
    for (long i = 0; i < count; ++i) {
        t_jbox *b = box_in(boxes + i);
        if (!b)
            continue;
        const t_rect r = rect_of(b, kind);
        if (contains(r, x, y)) {
            under.push_back(boxes[i]);
            continue;
        }
        const double dx = gap(x, r.x, r.x + r.width);
        const double dy = gap(y, r.y, r.y + r.height);
        if (under.empty() && dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            *box = b;
        }
    }
    if (!under.empty()) {
        jpatcher_sortboxes_byzorder(patcher, 1, static_cast<long>(under.size()), under.data());
        *box = box_in(under.data());
    }
    return 0;
}

long jpatcher_findnextbox(object *patcher, object *view, t_jbox *reference, long direction, long count, atom *boxes,
                          t_jbox **next)
{
    if (!patcher || !reference || !next)
        return -1;
    *next = nullptr;
    if (direction < JPATCHER_DIR_UP || direction > JPATCHER_DIR_RIGHT)
        return 0;
    symbol *kind = jpatcher_rectkind_for_view(view);
    const t_rect ref = rect_of(reference, kind);
    std::vector<atom> all;
    boxes = vorl::patcher::given_or_all(patcher, count, boxes, all);
    bool best_inline = false;
    double best = 0;
    for (long i = 0; i < count; ++i) {
        // The boxes' records lie apart in memory and the comparisons branch on each: fetching a later
        // box's rectangle ahead keeps several of these loads in flight.
        if (i + kPrefetchAhead < count)
            if (t_jbox *later = box_in(boxes + i + kPrefetchAhead))
                __builtin_prefetch(&rect_of(later, kind));
        t_jbox *b = box_in(boxes + i);
        if (!b || b == reference)
            continue;
        const Along c = along(ref, rect_of(b, kind), direction);
        if (c.d <= 0)
            continue;
        const bool better = !*next || (c.inline_ && !best_inline) || (c.inline_ == best_inline && c.d <= best);
        if (better) {
            *next = b;
            best = c.d;
            best_inline = c.inline_;
        }
    }
    return 0;
}

long jpatcher_hittest_line(object *patcher, object *, object **cord, long *part, double x, double y)
{
    static symbol *const hittest = gensym("hittest");
    _jpatcher *p = as_patcher(patcher);
    if (!p || !cord || !part)
        return -1;
    // The 5-unit square around the point, as the cords' "hittest" takes it.
    const double values[4] = {x - 2, y - 2, 5, 5};
    atom square[4];
    for (int i = 0; i < 4; ++i)
        atom_setfloat(square + i, values[i]);
    for (void *line : jpatcher_listitems(p->lines)) {
        atom hit{};
        if (object_method_typed(line, hittest, 4, square, &hit) == 0 && atom_getlong(&hit) >= 0) {
            *cord = static_cast<object *>(line);
            *part = static_cast<long>(atom_getlong(&hit));
            return 0;
        }
    }
    return 0;
}

long jpatcher_boxspan_flags(object *patcher, object *view, long count, atom *boxes, long flags, t_rect *span)
{
    if (!patcher || !span)
        return -1;
    // Views ask for the span of large patchers on every change of their bounds: the view's modes are
    // read once, each rectangle in place, and every box and cord straight from the patcher's lists.
    const jbox_viewmodes modes = jbox_viewmodes_of(view);
    symbol *kind = jpatcher_rectkind_for_view(view);
    Bounds b;
    bool contributed = false;
    const auto add_box = [&](t_jbox *box) {
        if (!box || jbox_hiddenin(box, modes))
            return;
        b.add(rect_of(box, kind));
        contributed = true;
    };
    // A cord's extent is its drawing, which the cord views give ("getbounds", one method for every
    // cord); without them the cords add nothing.
    const bool with_cords = (flags & JPATCHER_SPAN_NOLINES) == 0 && !modes.presentation;
    static symbol *const getbounds = gensym("getbounds");
    method drawn_bounds = nullptr;
    bool looked_up = false;
    const auto drawn_bounds_of = [&](_jpatchline *cord) {
        if (!looked_up) {
            drawn_bounds = zgetfn(&cord->ob, getbounds);
            looked_up = true;
        }
        return drawn_bounds != nullptr;
    };
    const auto drawn_extent = [&](_jpatchline *cord) {
        t_rect r{};
        vorl::as_fn<void (*)(object *, t_rect *)>(drawn_bounds)(&cord->ob, &r);
        return r;
    };
    const auto add_cord = [&](_jpatchline *cord) {
        if (!(modes.locked && cord->hidden) && drawn_bounds_of(cord))
            b.add(drawn_extent(cord));
    };
    const bool noio = (flags & JPATCHER_SPAN_NOIOBOXES) != 0;
    if ((count <= 0 || !boxes) && !noio) {
        // Every box and cord, from the patcher's packed copy of its lists (a fresh copy without one).
        _jpatcher *p = as_patcher(patcher);
        vorl::patcher::PackedRects fresh;
        vorl::patcher::PackedRects &packed = p->packedrects ? *p->packedrects : fresh;
        const auto held = packed.hold();
        const std::vector<t_jbox *> &every_box = packed.boxes(p);
        // The boxes' records lie apart in memory: fetching a later box's rectangle ahead keeps several
        // of their loads in flight.
        const size_t n = every_box.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + kPrefetchAhead < n)
                __builtin_prefetch(&rect_of(every_box[i + kPrefetchAhead], kind));
            add_box(every_box[i]);
        }
        // Every cord joining two of the patcher's boxes, with the extent kept since it was last drawn.
        if (with_cords && !every_box.empty())
            for (vorl::patcher::PackedCord &c : packed.cords(p)) {
                if (!c.known) {
                    c.hidden = c.cord->hidden != 0;
                    c.joined = c.cord->box1 && c.cord->box2;
                }
                if (!c.joined || (modes.locked && c.hidden))
                    continue;
                if (!c.known) {
                    if (!drawn_bounds_of(c.cord))
                        continue;
                    // Drawing the cord drops its old extent first.
                    c.extent = drawn_extent(c.cord);
                    c.known = true;
                }
                b.add(c.extent);
            }
    } else {
        std::vector<atom> all;
        atom *chosen = vorl::patcher::given_or_all(patcher, count, boxes, all);
        if (noio) {
            if (all.empty())
                all.assign(chosen, chosen + count);
            std::erase_if(all, [&](const atom &a) { return box_in(&a) && is_iobox(patcher, box_in(&a)); });
            chosen = all.data();
            count = static_cast<long>(all.size());
        }
        for (long i = 0; i < count; ++i)
            add_box(box_in(chosen + i));
        if (with_cords && count > 0) {
            long nlines = 0;
            atom *lines = nullptr;
            jpatcher_getfullyconnectedlines(as_patcher(patcher), count, chosen, &nlines, &lines);
            for (long i = 0; i < nlines; ++i)
                if (void *cord = atom_getobj(lines + i))
                    add_cord(static_cast<_jpatchline *>(cord));
            sysmem_freeptr(lines);
        }
    }
    if (!contributed)
        b.left = b.top = b.right = b.bottom = 0;
    *span = {b.left, b.top, b.right - b.left, b.bottom - b.top};
    return 0;
}

long jpatcher_boxspan(object *patcher, object *view, long count, atom *boxes, t_rect *span)
{
    return jpatcher_boxspan_flags(patcher, view, count, boxes, 0, span);
}

long jpatcher_snapobjecttoconnection(object *patcher, t_jbox *box, long count, atom *moving, long mode, long anyindex,
                                     double tolerance, long *index, double *ownx, double *owny, long *isinlet,
                                     double *otherx, double *othery)
{
    _jpatcher *p = as_patcher(patcher);
    if (!p || !box || !index || !ownx || !owny || !isinlet || !otherx || !othery)
        return -1;
    const auto is_moving = [&](t_jbox *b) {
        for (long i = 0; moving && i < count; ++i)
            if (box_in(moving + i) == b)
                return true;
        return false;
    };
    struct Found {
        _jpatchline *cord;
        bool entering;
        long at;
        double sx, sy, ex, ey;
    };
    // Only the cords at the box can snap it: the patcher's index of cords by box finds those few.
    std::vector<Found> found;
    const auto consider = [&](_jpatchline *cord) {
        const bool entering = cord->box2 == box;
        if ((cord->box1 != box && !entering) || !cord->box1 || !cord->box2)
            return;
        if (cord->trail && cord->trail->count > 0)
            return;
        const long at = static_cast<long>(entering ? cord->inletnum : cord->outletnum);
        const long last = entering ? jbox_numinlets(box) - 1 : jbox_numoutlets(box) - 1;
        if (!anyindex && ((mode == 3 && at == 0) || (mode == 1 && at == last)))
            return;
        if (is_moving(entering ? cord->box1 : cord->box2))
            return;
        double sx = 0, sy = 0, ex = 0, ey = 0;
        jpatchline_getstartpoint(cord, &sx, &sy);
        jpatchline_getendpoint(cord, &ex, &ey);
        if (sy < ey && std::abs(sx - ex) <= tolerance)
            found.push_back({cord, entering, at, sx, sy, ex, ey});
    };
    if (p->cordsbysource)
        for (_jpatchline *cord : p->cordsbysource->cordsAt(p->lines, box))
            consider(cord);
    else
        for (void *item : jpatcher_listitems(p->lines))
            consider(static_cast<_jpatchline *>(item));
    // A later cord of the patcher may take an earlier one's place: several near-vertical cords at the box
    // are weighed in the patcher's order.
    if (found.size() > 1 && p->cordsbysource) {
        std::vector<std::pair<long, Found>> placed;
        for (const Found &f : found)
            placed.emplace_back(linklist_objptr2index(p->lines, f.cord), f);
        std::sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (size_t i = 0; i < found.size(); ++i)
            found[i] = placed[i].second;
    }
    for (const Found &f : found) {
        if (*index >= 0 && (f.at < *index || (!f.entering && *isinlet)))
            continue;
        *index = f.at;
        *isinlet = f.entering ? 1 : 0;
        *ownx = f.entering ? f.ex : f.sx;
        *owny = f.entering ? f.ey : f.sy;
        *otherx = f.entering ? f.sx : f.ex;
        *othery = f.entering ? f.sy : f.ey;
    }
    return 0;
}

long patcher_boxname(void *, t_jbox *box, symbol **name)
{
    if (!box || !name)
        return -1;
    *name = jbox_get_varname(box);
    return 0;
}
