// jbox_order.cpp: the drawing order of boxes, as the box messages "bringtofront", "sendtoback",
// "bringforward", "sendbackward", "orderafter", "orderbefore", "orderincrement" and "orderdecrement"
// and the questions "canmoveforward" and "canmovebackward". The patcher's box list is the order; the
// background layer is counted over it whenever it is needed.
#include "patcher/boxes/jbox_order.h"

#include <string_view>

#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/model/jpatcher.h"
#include "kernel/containers/linklist_iterating.h"
#include "kernel/base/method_cast.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/qelem.h"
#include "vorl/symbol.h"

namespace {

_jpatcher *patcher_of(t_jbox *box) { return box ? reinterpret_cast<_jpatcher *>(box->patcher) : nullptr; }

_linklist *list_of(t_jbox *box)
{
    _jpatcher *p = patcher_of(box);
    return p ? p->boxes : nullptr;
}

long background_count(_linklist *list)
{
    long n = 0;
    linklist_funall(list, [](void *item, void *count) -> long {
        if (static_cast<t_jbox *>(item)->background)
            ++*static_cast<long *>(count);
        return 0;
    }, &n);
    return n;
}

// The place of the box in its list and what bounds its steps: B, and the size of its layer's range.
struct Place {
    _linklist *list = nullptr;
    long index = -1;
    long background = 0;  // B
    long limit = 0;       // B for a background box, else N
};

Place place_of(t_jbox *box)
{
    Place at;
    at.list = list_of(box);
    if (!at.list)
        return at;
    at.index = linklist_objptr2index(at.list, box);
    at.background = background_count(at.list);
    at.limit = box->background ? at.background : linklist_getsize(at.list);
    return at;
}

bool can_move_forward(const Place &at) { return at.index >= 0 && at.index < at.limit - 1; }

bool can_move_backward(t_jbox *box, const Place &at)
{
    return at.index > 0 && (box->background || at.background < at.index);
}

void notify_zorder(t_jbox *box) { jpatcher_boxnotify(patcher_of(box), box, _common_symbols->s_zorder); }

// One drawing-order operation, by the name its message and its queued form carry.
using order_fn = long (*)(t_jbox *box, t_jbox *other);

struct Operation {
    std::string_view name;
    order_fn fn;
};

long to_front(t_jbox *box, t_jbox *);
long to_back(t_jbox *box, t_jbox *);
long forward(t_jbox *box, t_jbox *);
long backward(t_jbox *box, t_jbox *);
long after(t_jbox *box, t_jbox *other);
long before(t_jbox *box, t_jbox *other);
long increment(t_jbox *box, t_jbox *);
long decrement(t_jbox *box, t_jbox *);

constexpr Operation kOperations[] = {
    {"bringtofront", to_front}, {"sendtoback", to_back}, {"bringforward", forward},
    {"sendbackward", backward}, {"orderafter", after},   {"orderbefore", before},
    {"orderincrement", increment}, {"orderdecrement", decrement},
};

order_fn operation_named(symbol *s)
{
    for (const Operation &op : kOperations)
        if (s && op.name == s->name)
            return op.fn;
    return nullptr;
}

// The queued form: the other box (when one was given) travels as an object atom.
void run_later(t_jbox *box, symbol *s, short argc, atom *argv)
{
    if (order_fn fn = operation_named(s))
        fn(box, argc > 0 ? static_cast<t_jbox *>(atom_getobj(argv)) : nullptr);
}

// While the box list is walked, the operation is queued to the main thread instead of changing the
// list under the walker.
bool queued_while_walked(t_jbox *box, const char *name, t_jbox *other)
{
    _linklist *list = list_of(box);
    if (!list || !linklist_isiterating(list))
        return false;
    atom a;
    atom_setobj(&a, other);
    defer_low(box, vorl::as_method(run_later), gensym(name), other ? 1 : 0, &a);
    return true;
}

long to_front(t_jbox *box, t_jbox *)
{
    if (queued_while_walked(box, "bringtofront", nullptr))
        return 0;
    _linklist *list = list_of(box);
    if (!list || linklist_chuckobject(list, box) < 0)
        return -1;
    if (box->background)
        linklist_insertindex(list, box, background_count(list));
    else
        linklist_append(list, box);
    notify_zorder(box);
    return 0;
}

long to_back(t_jbox *box, t_jbox *)
{
    if (queued_while_walked(box, "sendtoback", nullptr))
        return 0;
    _linklist *list = list_of(box);
    if (!list || linklist_chuckobject(list, box) < 0)
        return -1;
    linklist_insertindex(list, box, box->background ? 0 : background_count(list));
    notify_zorder(box);
    return 0;
}

// One place to the front or back: the box moves when the step stays within its layer, and the
// patcher hears "zorder" either way.
long step(t_jbox *box, bool to_front)
{
    if (queued_while_walked(box, to_front ? "bringforward" : "sendbackward", nullptr))
        return 0;
    const Place at = place_of(box);
    if (at.index < 0)
        return -1;
    if (to_front ? can_move_forward(at) : can_move_backward(box, at))
        linklist_swap(at.list, at.index, at.index + (to_front ? 1 : -1));
    notify_zorder(box);
    return 0;
}

long forward(t_jbox *box, t_jbox *) { return step(box, true); }
long backward(t_jbox *box, t_jbox *) { return step(box, false); }

// Moves the box next to the other. The list's move looks for the other among its items before it is
// read at all, so a box of another patcher, or one freed since a queued request was made, is refused.
long next_to(t_jbox *box, t_jbox *other, bool after_other)
{
    _linklist *list = list_of(box);
    if (!list || other == box)
        return -1;
    linklistelem *moved = after_other ? linklist_moveafterobjptr(list, box, other)
                                      : linklist_movebeforeobjptr(list, box, other);
    if (!moved)
        return -1;
    notify_zorder(box);
    return 0;
}

long after(t_jbox *box, t_jbox *other)
{
    if (!other)
        return to_back(box, nullptr);
    if (queued_while_walked(box, "orderafter", other))
        return 0;
    return next_to(box, other, true);
}

long before(t_jbox *box, t_jbox *other)
{
    if (!other)
        return to_front(box, nullptr);
    if (queued_while_walked(box, "orderbefore", other))
        return 0;
    return next_to(box, other, false);
}

// The neighbour of the box in its list (the next one, or the previous), or null.
t_jbox *neighbour(t_jbox *box, bool next)
{
    _linklist *list = list_of(box);
    const long index = list ? linklist_objptr2index(list, box) : -1;
    if (index < 0 || (!next && index == 0))
        return nullptr;
    return static_cast<t_jbox *>(linklist_getindex(list, next ? index + 1 : index - 1));
}

long increment(t_jbox *box, t_jbox *)
{
    if (queued_while_walked(box, "orderincrement", nullptr))
        return 0;
    t_jbox *next = neighbour(box, true);
    return next ? next_to(box, next, true) : -1;
}

long decrement(t_jbox *box, t_jbox *)
{
    if (queued_while_walked(box, "orderdecrement", nullptr))
        return 0;
    t_jbox *previous = neighbour(box, false);
    return previous ? next_to(box, previous, false) : -1;
}

}  // namespace

long jbox_bringtofront(t_jbox *box) { return box ? to_front(box, nullptr) : -1; }
long jbox_sendtoback(t_jbox *box) { return box ? to_back(box, nullptr) : -1; }
long jbox_bringforward(t_jbox *box) { return box ? forward(box, nullptr) : -1; }
long jbox_sendbackward(t_jbox *box) { return box ? backward(box, nullptr) : -1; }
long jbox_orderafter(t_jbox *box, t_jbox *other) { return box ? after(box, other) : -1; }
long jbox_orderbefore(t_jbox *box, t_jbox *other) { return box ? before(box, other) : -1; }
long jbox_orderincrement(t_jbox *box) { return box ? increment(box, nullptr) : -1; }
long jbox_orderdecrement(t_jbox *box) { return box ? decrement(box, nullptr) : -1; }

long jbox_canmoveforward(t_jbox *box) { return box && can_move_forward(place_of(box)) ? 1 : 0; }
long jbox_canmovebackward(t_jbox *box) { return box && can_move_backward(box, place_of(box)) ? 1 : 0; }

void vorl::patcher::add_box_order_methods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(jbox_orderafter), "orderafter", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_orderbefore), "orderbefore", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_orderincrement), "orderincrement", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_orderdecrement), "orderdecrement", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_bringtofront), "bringtofront", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_bringforward), "bringforward", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_sendtoback), "sendtoback", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_sendbackward), "sendbackward", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_canmoveforward), "canmoveforward", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_canmovebackward), "canmovebackward", AT_DIRECT, 0);
}
