// jpatcher_connections.cpp: cord sets of chosen boxes, connection counts, excluding boxes from lists,
// the nearest inlet or outlet, neighbours, the downstream closure, and the cord steps of moving boxes
// and of removing an inlet or outlet. A cord query is one pass over the boxes to clear its mark level
// and two over the cords (count, then fill), with one allocation of exactly the result.
#include "patcher/cords/jpatcher_connections.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatcher_marks.h"
#include "patcher/model/jpatchline_record.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

_jpatchline *as_cord(void *item) { return static_cast<_jpatchline *>(item); }

// Which ends of a cord must carry the mark for the cord to qualify.
enum class Ends { both, either, destination, source };

// The argument of both cord walks. In the first, count tallies the cords that qualify; in the
// second it is the next free place in out. The test reads the marks of the patcher's current
// level, so that level must stay as it is between the walks.
struct LineQuery {
    _jpatcher *patcher;
    Ends ends;
    long count;
    atom *out;

    bool qualifies(const _jpatchline *cord) const
    {
        const bool from = jpatcher_box_checktemp(patcher, cord->box1) != 0;
        const bool to = jpatcher_box_checktemp(patcher, cord->box2) != 0;
        switch (ends) {
        case Ends::both:
            return from && to;
        case Ends::either:
            return from || to;
        case Ends::destination:
            return to;
        case Ends::source:
            return from;
        }
        return false;
    }
};

long count_step(void *cord, void *query)
{
    auto *q = static_cast<LineQuery *>(query);
    q->count += q->qualifies(as_cord(cord));
    return 0;
}

// Writes without a bounds check: it relies on count_step having tallied the same cords under the
// same marks, which gives out exactly enough room.
long store_step(void *cord, void *query)
{
    auto *q = static_cast<LineQuery *>(query);
    if (q->qualifies(as_cord(cord)))
        atom_setobj(q->out + q->count++, cord);
    return 0;
}

// The shared body of the four cord queries, which differ just in the ends they ask for. It marks
// the given boxes on a temporary level and then tests cords against the marks, so a cord costs two
// mark tests however many boxes are given. No match answers 0 with a null array; a filled array is
// left to the caller to release.
long connected_lines(_jpatcher *p, long argc, atom *argv, long *count, atom **lines, Ends ends)
{
    if (!count || !lines)
        return -1;
    *count = 0;
    *lines = nullptr;
    if (!p || !p->lines)
        return 0;
    // Marking on a level of its own keeps the marks of an enclosing operation, such as a bulk
    // update, out of the query. When no level can be opened there is nothing to pop, so returning
    // here is balanced.
    if (jpatcher_box_pushtemp(p) != 0)
        return -1;
    jpatcher_box_cleartemp(p);
    jpatcher_box_marktemp(p, argc, argv);
    LineQuery query{p, ends, 0, nullptr};
    linklist_funall(p->lines, count_step, &query);
    long result = 0;
    if (query.count > 0) {
        const long wanted = query.count;
        query.out = static_cast<atom *>(sysmem_newptr(wanted * static_cast<long>(sizeof(atom))));
        // Back to zero, because store_step uses count as its write position.
        query.count = 0;
        if (query.out) {
            linklist_funall(p->lines, store_step, &query);
            *count = query.count;
            *lines = query.out;
        } else {
            // The outputs still hold 0 and null from the start, and control goes on to the pop
            // below.
            result = -4;
        }
    }
    // Pairs with the push above; a return added between the two would leave the level open.
    jpatcher_box_poptemp(p);
    return result;
}

// Keeps, in order, the atoms whose box is non-null and fails the test; returns the new length.
template <class Excluded>
long compact(_jpatcher *p, long length, atom *list, Excluded excluded)
{
    // Works in place: kept never passes i, so no atom is overwritten before it is read. Excluding
    // B from A, B, C leaves A, C and answers 2; the third place still holds its old C, so the
    // caller must use the new length.
    long kept = 0;
    for (long i = 0; i < length; ++i) {
        if (atom_gettype(list + i) != AT_OBJECT || !atom_getobj(list + i))
            continue;
        t_jbox *box = jpatcher_boxfromatom(p, list + i);
        if (box && !excluded(box))
            list[kept++] = list[i];
    }
    return kept;
}

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges are outside, so a point on the border shared by two adjoining
    // rectangles belongs to just one. The rectangle test below does accept touching edges.
    bool contains(double px, double py) const
    {
        return !empty() && px >= x && px < x + width && py >= y && py < y + height;
    }
    bool contains(const Rect &r) const
    {
        return !empty() && !r.empty() && r.x >= x && r.y >= y && r.x + r.width <= x + width &&
               r.y + r.height <= y + height;
    }
    Rect clipped_to(const Rect &r) const
    {
        const double left = std::fmax(x, r.x), top = std::fmax(y, r.y);
        const double right = std::fmin(x + width, r.x + r.width), bottom = std::fmin(y + height, r.y + r.height);
        // Without overlap the result is the zero rectangle, which counts as empty and so is
        // contained in nothing.
        return right > left && bottom > top ? Rect{left, top, right - left, bottom - top} : Rect{};
    }
};

Rect from(const t_rect &r) { return {r.x, r.y, r.width, r.height}; }

// Compares squared distances from the point to the iolet centres, box by box in the order of argv.
// Where nothing is found the outputs keep the null box and the index -1 set at the start, and the
// answer is still 0.
long nearest_iolet(_jpatcher *p, object *view, long argc, atom *argv, t_jbox **out_box, long *out_index, double x,
                   double y, bool outlets)
{
    if (!p || !argv)
        return -1;
    if (out_box)
        *out_box = nullptr;
    if (out_index)
        *out_index = -1;
    if (argc <= 0)
        return 0;
    // A squared distance, so the search reaches 100000 units from the point.
    double best_distance = 10000000000.0;
    t_jbox *best_box = nullptr;
    Rect best_box_rect;
    Rect best_iolet_rect;
    for (long i = 0; i < argc; ++i) {
        t_jbox *box = jpatcher_boxfromatom(p, argv + i);
        if (!box)
            continue;
        t_rect box_rect{};
        jbox_get_rect_for_view(box, view, &box_rect);
        const Rect here = from(box_rect);
        const long n = outlets ? jbox_numoutlets(box) : jbox_numinlets(box);
        for (long index = 0; index < n; ++index) {
            t_rect place{};
            if (jbox_ioplacement(box, 0, index, &place, nullptr, outlets) != 0)
                continue;
            const Rect iolet{here.x + place.x, here.y + place.y, place.width, place.height};
            // Once the best box has the point inside it, boxes that do not contain the point can
            // no longer win, however near their iolets are.
            if (best_box_rect.contains(x, y) && !here.contains(x, y))
                continue;
            const double dx = x - (iolet.x + iolet.width / 2.0);
            const double dy = y - (iolet.y + iolet.height / 2.0);
            const double distance = dx * dx + dy * dy;
            // The equal sign lets the later of two equally near iolets win. A later box that
            // covers the best iolet so far also takes over, even when its own iolet is farther
            // away; after that its remaining iolets compete by distance again.
            const bool better = distance <= best_distance ||
                                (box != best_box && here.contains(best_iolet_rect));
            if (!better)
                continue;
            best_distance = distance;
            best_box = box;
            best_box_rect = here;
            // An iolet can stick out past its box's edge. Clipping keeps the covering test above
            // to the part that lies within the box.
            best_iolet_rect = iolet.clipped_to(here);
            if (out_box)
                *out_box = box;
            if (out_index)
                *out_index = index;
        }
    }
    return 0;
}

bool class_listed(symbol *const *classes, symbol *name)
{
    // The list ends at a null or at the empty symbol, whichever comes first; a null list matches
    // no class.
    for (; classes && *classes && *classes != _common_symbols->s_empty; ++classes)
        if (*classes == name)
            return true;
    return false;
}

bool box_in_atoms(t_jbox *box, long count, const atom *atoms)
{
    for (long i = 0; i < count && atoms; ++i)
        if (atom_gettype(atoms + i) == AT_OBJECT && atom_getobj(atoms + i) == box)
            return true;
    return false;
}

}  // namespace

long jpatcher_getfullyconnectedlines(_jpatcher *p, long argc, atom *argv, long *count, atom **lines)
{
    return connected_lines(p, argc, argv, count, lines, Ends::both);
}

long jpatcher_getsemiconnectedlines(_jpatcher *p, long argc, atom *argv, long *count, atom **lines)
{
    return connected_lines(p, argc, argv, count, lines, Ends::either);
}

long jpatcher_getinletlines(_jpatcher *p, long argc, atom *argv, long *count, atom **lines)
{
    return connected_lines(p, argc, argv, count, lines, Ends::destination);
}

long jpatcher_getoutletlines(_jpatcher *p, long argc, atom *argv, long *count, atom **lines)
{
    return connected_lines(p, argc, argv, count, lines, Ends::source);
}

long jpatcher_getboxconnectioncounts(_jpatcher *p, t_jbox *box, long *incoming, long *outgoing)
{
    struct Counts {
        t_jbox *box;
        long in = 0;
        long out = 0;
    } counts{box};
    if (p && p->lines && box)
        linklist_funall(p->lines, [](void *cord, void *arg) -> long {
            // Two separate tests, so a cord from the box to itself counts once as incoming and
            // once as outgoing.
            auto *c = static_cast<Counts *>(arg);
            c->in += as_cord(cord)->box2 == c->box;
            c->out += as_cord(cord)->box1 == c->box;
            return 0;
        }, &counts);
    if (incoming)
        *incoming = counts.in;
    if (outgoing)
        *outgoing = counts.out;
    return 0;
}

long jpatcher_excludeboxes(_jpatcher *p, long argc, atom *argv, long *length, atom *list)
{
    if (!p || !argv || !length || !list)
        return -1;
    // The push comes last in the condition, so an empty list returns without opening a level that
    // would need closing. If the push fails, the list stays as it was.
    if (argc <= 0 || *length <= 0 || jpatcher_box_pushtemp(p) != 0)
        return 0;
    jpatcher_box_cleartemp(p);
    jpatcher_box_marktemp(p, argc, argv);
    jpatcher_excludemarkedboxes(p, length, list);
    jpatcher_box_poptemp(p);
    return 0;
}

// Tests the marks of the level that is current at the call and opens none itself, so the caller
// must have marked the boxes beforehand.
long jpatcher_excludemarkedboxes(_jpatcher *p, long *length, atom *list)
{
    if (p && length && list)
        *length = compact(p, *length, list, [p](t_jbox *box) { return jpatcher_box_checktemp(p, box) != 0; });
    return 0;
}

long jpatcher_nearestinlet(_jpatcher *p, object *view, long argc, atom *argv, t_jbox **box, long *index, double x,
                           double y)
{
    return nearest_iolet(p, view, argc, argv, box, index, x, y, false);
}

long jpatcher_nearestoutlet(_jpatcher *p, object *view, long argc, atom *argv, t_jbox **box, long *index, double x,
                            double y)
{
    return nearest_iolet(p, view, argc, argv, box, index, x, y, true);
}

// A nonzero tempmarks doubles as the visited test, so a box marked before the call is neither
// counted nor followed. The start box is not marked unless a cord leads back to it: with A to B, B
// to C and C to A, starting at A marks B, C and then A, and stops there because B is already
// marked.
void jpatcher_markconnected(_jpatcher *p, t_jbox *box)
{
    if (!p || !p->lines || !box)
        return;
    // The destinations of each box's cords in cord-list order, taken in one pass, so the closure costs
    // one pass over the cords rather than one per box reached.
    std::unordered_map<t_jbox *, std::vector<t_jbox *>> destinations;
    linklist_funall(p->lines, [](void *cord, void *map) -> long {
        if (as_cord(cord)->box1 && as_cord(cord)->box2)
            (*static_cast<std::unordered_map<t_jbox *, std::vector<t_jbox *>> *>(map))[as_cord(cord)->box1].push_back(
                as_cord(cord)->box2);
        return 0;
    }, &destinations);
    // Depth first with a stack of its own: a long chain of boxes must not exhaust the call stack.
    struct Frame {
        const std::vector<t_jbox *> *next;
        size_t at;
    };
    static const std::vector<t_jbox *> none;
    auto frame_of = [&destinations](t_jbox *from) {
        const auto found = destinations.find(from);
        return Frame{found == destinations.end() ? &none : &found->second, 0};
    };
    std::vector<Frame> stack{frame_of(box)};
    while (!stack.empty()) {
        // This reference dies when push_back below makes the stack grow. The position is therefore
        // advanced before the push, and the frame is not touched after it.
        Frame &frame = stack.back();
        if (frame.at >= frame.next->size()) {
            stack.pop_back();
            continue;
        }
        t_jbox *to = (*frame.next)[frame.at++];
        if (to->tempmarks != 0)
            continue;
        to->tempmarks = 1;
        ++p->tempmark;
        stack.push_back(frame_of(to));
    }
}

// One step of a walk over boxes that keeps the wanted nearest in search. The boxes and distances
// arrays need room for wanted entries and are filled in no sorted order. Boxes without inlets are
// passed over unless flag 0x01 is set.
long jpatcher_getneighbors_iterfun(t_jbox *box, jpatcher_neighbors *search)
{
    if (!box || !search || box == search->reference || search->wanted <= 0)
        return 0;
    if (!(search->flags & 0x01) && jbox_numinlets(box) <= 0)
        return 0;
    if (class_listed(search->classes, object_classname(jbox_getobject(box))))
        return 0;
    const t_rect &r = box->patching_rect;
    // Vertical plus horizontal distance, from the point to the middle of the box's top edge. A box
    // at 100, 50 that is 40 wide lies 30 + 10 = 40 from the point 110, 80.
    const double distance = std::fabs(r.y - search->point.y) + std::fabs(r.x + r.width / 2.0 - search->point.x);
    if (search->count < search->wanted) {
        search->boxes[search->count] = box;
        search->distances[search->count++] = distance;
        return 0;
    }
    // With the arrays full, the farthest kept box that is farther than this one gives up its
    // place. Distances 10, 40, 25 and a new 20 become 10, 20, 25. A box that only ties with the
    // farthest is dropped.
    long slot = -1;
    for (long i = 0; i < search->count; ++i)
        if (search->distances[i] > distance && (slot < 0 || search->distances[i] > search->distances[slot]))
            slot = i;
    if (slot >= 0) {
        search->boxes[slot] = box;
        search->distances[slot] = distance;
    }
    return 0;
}

// Shifts the midpoints of a cord when both its ends move; with one end staying, the midpoints stay
// too. Matching moved against the source alone means that a walk for each moved box shifts such a
// cord once, not once per end.
long jpatcher_offsetlines(object *cord, jpatcher_linemove *move)
{
    _jpatchline *x = as_cord(cord);
    if (!x || !move || !x->trail || x->trail->count < 1 || x->box1 != move->moved ||
        !box_in_atoms(x->box2, move->count, move->boxes))
        return 0;
    atom offset[2];
    atom_setfloat(offset, move->dx);
    atom_setfloat(offset + 1, move->dy);
    static symbol *const offsetmidpoints = gensym("offsetmidpoints");
    object_method_typed(cord, offsetmidpoints, 2, offset, nullptr);
    return 0;
}

void jpatcher_freelineifattached(object *cord, void *, void *, atom *io)
{
    _jpatchline *x = as_cord(cord);
    void *target = io && atom_gettype(io) == AT_OBJECT ? atom_getobj(io) : nullptr;
    // Without the test for a null target, a cord whose inlet or outlet is null would match an atom
    // that holds no object and be freed. The walk that calls this must not use the cord
    // afterwards.
    if (x && target && (static_cast<void *>(x->outlet) == target || x->inlet == target))
        object_free(cord);
}
