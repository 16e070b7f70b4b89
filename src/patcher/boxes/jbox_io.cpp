// jbox_io.cpp: how a box shows the inlets and outlets of the object it stands for. An object box
// mirrors the held object's chains; inlet 0 is the held object itself when the box draws its first
// inlet. Each inlet of the chain carries its horizontal place on the box, kept here. Also here: the
// ordering of inlets and outlets by the boxes that made them, dynamic changes of the chains, the rule
// of which cords may be made, and the outlet calls the debugger holds back.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/inout/debugqueue.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "patcher/boxes/jbox_io.h"
#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/cords/jbox_ioplacement.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_cordindex.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/model/jpatchline_record.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/obex.h"

namespace {

// The first inlet of a chain, past the extension store that may head it.
inlet *first_inlet(void *chain)
{
    auto *x = static_cast<inlet *>(chain);
    while (x && !is_inlet(x))
        x = x->next;
    return x;
}

inlet *next_inlet(inlet *x) { return first_inlet(x->next); }

template <class Iolet, class Next>
long chain_length(Iolet *x, Next next)
{
    long n = 0;
    for (; x; x = next(x))
        ++n;
    return n;
}

template <class Iolet, class Next>
Iolet *chain_nth(Iolet *x, long n, Next next)
{
    for (; x && n > 0; --n)
        x = next(x);
    return n == 0 ? x : nullptr;
}

outlet *next_outlet(outlet *x) { return x->next; }

}  // namespace

long jbox_numinlets(t_jbox *box)
{
    if (!box)
        return 0;
    return (box->drawfirstin ? 1 : 0) + chain_length(first_inlet(box->b_ob.inlets), next_inlet);
}

long jbox_numoutlets(t_jbox *box)
{
    return box ? chain_length(static_cast<outlet *>(box->b_ob.outlets), next_outlet) : 0;
}

void *jbox_getinlet(t_jbox *box, long n)
{
    if (!box || n < 0)
        return nullptr;
    if (box->drawfirstin) {
        if (n == 0)
            return jbox_getobject(box);
        --n;
    }
    return chain_nth(first_inlet(box->b_ob.inlets), n, next_inlet);
}

void *jbox_getoutlet(t_jbox *box, long n)
{
    if (!box || n < 0)
        return nullptr;
    return chain_nth(static_cast<outlet *>(box->b_ob.outlets), n, next_outlet);
}

void jbox_io(t_jbox *box)
{
    if (!box)
        return;
    object *held = box->object;
    if (!held) {
        box->b_ob.inlets = nullptr;
        box->b_ob.outlets = nullptr;
        return;
    }
    if (held != &box->b_ob) {
        box->b_ob.inlets = first_inlet(held->inlets);
        box->b_ob.outlets = held->outlets;
    }
    long index = box->drawfirstin ? 1 : 0;
    for (inlet *x = first_inlet(box->b_ob.inlets); x; x = next_inlet(x), ++index) {
        t_rect place{};
        if (jbox_ioplacement(box, 0, index, &place, nullptr, 0) == 0)
            x->position = static_cast<int16_t>(std::trunc(place.x));
    }
}

namespace {

// The box's inlet chain without inlet 0, as a list of inlets.
inlet *chain_inlets(t_jbox *box) { return first_inlet(box->b_ob.inlets); }
outlet *chain_outlets(t_jbox *box) { return static_cast<outlet *>(box->b_ob.outlets); }

template <class Iolet, class Next>
long chain_position(Iolet *x, const void *wanted, Next next)
{
    long position = 1;
    for (; x; x = next(x), ++position)
        if (x == wanted)
            return position;
    return 0;
}

_jpatcher *patcher_of(t_jbox *box) { return reinterpret_cast<_jpatcher *>(box->patcher); }

// Calls fn with every cord of the box's patcher (none without a patcher).
template <class Fn>
void for_each_cord(t_jbox *box, Fn fn)
{
    _jpatcher *p = box ? patcher_of(box) : nullptr;
    if (!p || !p->lines)
        return;
    linklist_funall(
        p->lines,
        [](void *item, void *arg) -> long {
            (*static_cast<Fn *>(arg))(static_cast<_jpatchline *>(item));
            return 0;
        },
        &fn);
}

bool patcher_has_cord(t_jbox *outlet_box, long o, t_jbox *inlet_box, long i)
{
    _jpatcher *p = patcher_of(outlet_box);
    if (!p || !p->lines)
        return false;
    if (p->cordsbysource)
        return p->cordsbysource->joins(p->lines, outlet_box, o, inlet_box, i);
    return vorl::patcher::CordIndex::scan(p->lines, outlet_box, o, inlet_box, i);
}

// Every cord ending at the box renumbers its inlet, and, when asked, every cord starting at it its
// outlet; then the views hear that the box's iolets changed.
void renumber_cords(t_jbox *box, bool outlets_too)
{
    for_each_cord(box, [&](_jpatchline *cord) {
        if (cord->box2 == box)
            jpatchline_updateinletnum(cord, 1);
        if (outlets_too && cord->box1 == box)
            jpatchline_updateoutletnum(cord, 1);
    });
    if (_jpatcher *p = patcher_of(box))
        jpatcher_boxnotify(p, box, _common_symbols->s_inletoutlet);
}

double box_x(const t_jbox *box) { return box ? box->patching_rect.x : 0.0; }

// The box that made an inlet: an inlet box's inlet forwards to that box's outlet; any other inlet
// belongs to the box of its owner.
t_jbox *maker_of(inlet *x)
{
    if (x->target && vorl::inout::is_outlet(x->target))
        return vorl::patcher::box_of_target(static_cast<outlet *>(static_cast<void *>(x->target))->owner);
    return vorl::patcher::box_of_target(x->owner);
}

// The box that made an outlet: an outlet box's outlet is fed by that box's inlet.
t_jbox *maker_of(outlet *x)
{
    if (x->chained_inlet)
        return vorl::patcher::box_of_target(x->chained_inlet->owner);
    return vorl::patcher::box_of_target(x->owner);
}

// The chain with x moved before the first other member whose maker sits at or right of x's maker
// (at the end when none does); x joins the chain when it was not in it.
template <class Iolet, class Next>
std::vector<Iolet *> ordered_by_maker(Iolet *head, Iolet *x, Next next)
{
    std::vector<Iolet *> order;
    for (Iolet *at = head; at; at = next(at))
        if (at != x)
            order.push_back(at);
    const double key = box_x(maker_of(x));
    auto place = order.begin();
    while (place != order.end() && box_x(maker_of(*place)) < key)
        ++place;
    order.insert(place, x);
    return order;
}

void redo_chains(t_jbox *box, bool outlets_too)
{
    jbox_io(box);
    renumber_cords(box, outlets_too);
}

}  // namespace

long jbox_getinletindex(t_jbox *box, void *x)
{
    return box && box->object ? chain_position(chain_inlets(box), x, next_inlet) : 0;
}

long jbox_getoutletindex(t_jbox *box, void *x)
{
    return box && box->object ? chain_position(chain_outlets(box), x, next_outlet) : 0;
}

void jbox_setinlet(t_jbox *box, object *x)
{
    if (!box)
        return;
    box->drawfirstin = 0;
    box->object = x;
    box->b_ob.inlets = nullptr;
    box->b_ob.outlets = nullptr;
    if (!x)
        return;
    using imbed_fn = void (*)(object *, t_jbox *);
    if (method m = zgetfn(x, _common_symbols->s_imbed)) {
        vorl::as_fn<imbed_fn>(m)(x, box);
        return;
    }
    box->drawfirstin = object_class(x)->no_inlet ? 0 : 1;
    jbox_io(box);
}

void jbox_moveinlet(t_jbox *box, inlet *x)
{
    if (!box || !box->object || !x)
        return;
    std::vector<inlet *> order = ordered_by_maker(chain_inlets(box), x, next_inlet);
    inlet_chain_relink(box->object, order.data(), order.size());
    redo_chains(box, false);
}

void jbox_moveoutlet(t_jbox *box, outlet *x)
{
    if (!box || !box->object || !x)
        return;
    std::vector<outlet *> order = ordered_by_maker(chain_outlets(box), x, next_outlet);
    outlet_chain_relink(box->object, order.data(), order.size());
    jbox_io(box);
    renumber_cords(box, true);
}

void jbox_inlet(t_jbox *box, inlet *x)
{
    jbox_io(box);
    jbox_moveinlet(box, x);
}

void jbox_outlet(t_jbox *box, outlet *x)
{
    jbox_io(box);
    jbox_moveoutlet(box, x);
}

std::vector<bool> vorl::patcher::connected_iolets(t_jbox *box, long count, bool outlets)
{
    std::vector<bool> connected(static_cast<size_t>(std::max(count, 0L)), false);
    _jpatcher *p = box ? patcher_of(box) : nullptr;
    if (!p || !p->lines || connected.empty())
        return connected;
    if (p->cordsbysource)
        p->cordsbysource->markConnected(p->lines, box, outlets, connected);
    else
        vorl::patcher::CordIndex::scanConnected(p->lines, box, outlets, connected);
    return connected;
}

long jbox_io_isconnected(t_jbox *box, long index, long is_outlet)
{
    if (index < 0)
        return 0;
    return vorl::patcher::connected_iolets(box, index + 1, is_outlet != 0)[static_cast<size_t>(index)] ? 1 : 0;
}

long jbox_outletcanconnecttoinlet(t_jbox *inlet_box, t_jbox *outlet_box, long o, long i)
{
    if (!inlet_box || !outlet_box || inlet_box == outlet_box || jbox_numinlets(inlet_box) == 0 ||
        jbox_numoutlets(outlet_box) == 0)
        return 0;
    if (o == -1 && i == -1)
        return 0;
    if (o == -1) {
        void *in = jbox_getinlet(inlet_box, i);
        if (!in)
            return 0;
        long index = 0;
        for (outlet *out = chain_outlets(outlet_box); out; out = out->next, ++index)
            if (outlet_canadd(out, in) && !patcher_has_cord(outlet_box, index, inlet_box, i))
                return 1;
        return 0;
    }
    auto *out = static_cast<outlet *>(jbox_getoutlet(outlet_box, o));
    if (!out)
        return 0;
    if (i == -1) {
        for (long index = 0; void *in = jbox_getinlet(inlet_box, index); ++index)
            if (outlet_canadd(out, in) && !patcher_has_cord(outlet_box, o, inlet_box, index))
                return 1;
        return 0;
    }
    void *in = jbox_getinlet(inlet_box, i);
    if (!in || !outlet_canadd(out, in) || patcher_has_cord(outlet_box, o, inlet_box, i))
        return 0;
    if (!inlet_box->object || !outlet_box->object)
        return 1;
    static symbol *const connectionaccept = gensym("connectionaccept");
    method accept = zgetfn(outlet_box->object, connectionaccept);
    if (!accept)
        return 1;
    using accept_fn = long (*)(object *, object *, long, long, outlet *, void *);
    return vorl::as_fn<accept_fn>(accept)(outlet_box->object, inlet_box->object, o, i, out, in) != 0 ? 1 : 0;
}

long jbox_outletcanconnect(t_jbox *inlet_box, t_jbox *outlet_box, long o)
{
    return jbox_outletcanconnecttoinlet(inlet_box, outlet_box, o, -1);
}

long jbox_inletcanconnect(t_jbox *outlet_box, t_jbox *inlet_box, long i)
{
    return jbox_outletcanconnecttoinlet(inlet_box, outlet_box, -1, i);
}

namespace {

// The count of an outlet is kept in the box's store under the outlet itself.
symbol *pending_key(outlet *x) { return reinterpret_cast<symbol *>(x); }

symbol *s_pendingoutletcalls() { static symbol *const s = gensym("pendingoutletcalls"); return s; }
symbol *s_getsize() { static symbol *const s = gensym("getsize"); return s; }
symbol *s_clearbox() { static symbol *const s = gensym("clearbox"); return s; }

// The debugger tells the box how many calls it holds back for one of its outlets.
void box_pending(t_jbox *box, outlet *x, int64_t count)
{
    if (!box || !x)
        return;
    object_obex_storelong(box, pending_key(x), static_cast<long>(count));
    if (_jpatcher *p = patcher_of(box))
        jpatcher_boxnotify(p, box, s_pendingoutletcalls());
}

void box_iosetup(t_jbox *box, object *x)
{
    box->drawfirstin = x && !object_class(x)->no_inlet ? 1 : 0;
    jbox_io(box);
}

// Dynamic changes of the chains run inside the global critical region, so that the scheduler thread
// never walks a chain being relinked.
void box_dynlet_update(t_jbox *box)
{
    redo_chains(box, true);
}

void box_dynlet_begin(t_jbox *) { critical_enter(nullptr); }

void box_dynlet_end(t_jbox *box)
{
    box_dynlet_update(box);
    critical_exit(nullptr);
}

}  // namespace

int64_t jbox_getpendingoutletcallcount(t_jbox *box, long n)
{
    if (!box)
        return -1;
    object *x = jbox_getobject(box);
    outlet *out = n >= 0 ? outlet_nth(x, n) : nullptr;
    if (!out)
        return -1;
    long count = 0;
    object_obex_lookuplong(box, pending_key(out), &count);
    return count;
}

void jbox_freependingoutletcalls(t_jbox *box)
{
    debugqueue *q = s_debugqueue_instance;
    if (!box || !q || !vorl::call_method(q, s_getsize()))
        return;
    for (outlet *out = chain_outlets(box); out; out = out->next) {
        long count = 0;
        if (object_obex_lookuplong(box, pending_key(out), &count) == 0 && count != 0) {
            vorl::call_method(q, s_clearbox(), &box->b_ob);
            return;
        }
    }
}

void vorl::patcher::add_box_iolet_methods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(box_iosetup), "iosetup", AT_DIRECT, 0);
    class_addmethod(c, as_method(box_dynlet_begin), "dynlet_begin", 0);
    class_addmethod(c, as_method(box_dynlet_end), "dynlet_end", 0);
    class_addmethod(c, as_method(box_dynlet_update), "dynlet_update", 0);
    class_addmethod(c, as_method(box_pending), "pending", AT_DIRECT, 0);
}
