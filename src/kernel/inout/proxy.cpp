// proxy.cpp: proxies. A proxy stands as the target of one extra inlet of its owner; what arrives there
// goes to the owner's ordinary methods while the proxy's inlet number is recorded for this thread
// (and in the owner's variable), so that the owner can tell which inlet the message came in on.
#include "kernel/inout/proxy.h"

#include <mutex>

#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/inout/send_state.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/class/class_flags.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace vorl::inout {
// Both variables belong to one thread, so messages passing on different threads don't disturb each
// other. pass_through sets the pair for the length of one owner call, proxy_getinlet reads it, and
// the formaster calls change only the number. With no proxy set, the number is not consulted and
// the inlet is 0.
thread_local constinit proxy *t_active_proxy = nullptr;
thread_local constinit int64_t t_active_id = 0;
}  // namespace vorl::inout

using vorl::inout::t_active_id;
using vorl::inout::t_active_proxy;

namespace {

vorlclass *s_proxy_class = nullptr;

using BangFn = void *(*)(object *);
using LongFn = void *(*)(object *, int64_t);
using FloatFn = void *(*)(object *, double);
using ListFn = void *(*)(object *, symbol *, short, atom *);

// The frame every message passes in: the number is set for the message and restored after it, so
// that nested messages through other proxies leave it as the enclosing one had it.
template <typename Pass>
void pass_through(proxy *x, Pass pass)
{
    int64_t stuffed = 0;
    if (x->stuffloc) {
        // The owner's former value goes back after the call, so a message nested through a second
        // proxy that shares the variable ends with the outer number in place.
        stuffed = *x->stuffloc;
        *x->stuffloc = x->inlet_number;
    }
    proxy *was_proxy = t_active_proxy;
    const int64_t was_id = t_active_id;
    // While this is set, rearm() finds proxy_active() true and leaves the gate closed, so further
    // sends on this thread keep to the full path until the outermost message has passed.
    t_active_proxy = x;
    t_active_id = x->inlet_number;
    // Sends made while the message passes set the proxy's number aside: not ordinary sends.
    vorl::inout::t_send.gate.store(vorl::inout::gate_closed, std::memory_order_relaxed);
    pass();
    t_active_proxy = was_proxy;
    t_active_id = was_id;
    if (x->stuffloc)
        *x->stuffloc = stuffed;
}

void not_understood(proxy *x, symbol *s) { object_error(x->owner, "doesn't understand \"%s\"", s->name); }

void proxy_bang(proxy *x)
{
    pass_through(x, [x] {
        if (x->bang_fn)
            vorl::as_fn<BangFn>(x->bang_fn)(x->owner);
        else
            not_understood(x, ps_bang);
    });
}

void proxy_int(proxy *x, int64_t n)
{
    pass_through(x, [x, n] {
        if (x->int_fn)
            vorl::as_fn<LongFn>(x->int_fn)(x->owner, n);
        else
            not_understood(x, ps_int);
    });
}

void proxy_float(proxy *x, double f)
{
    pass_through(x, [x, f] {
        if (x->float_fn)
            vorl::as_fn<FloatFn>(x->float_fn)(x->owner, f);
        else
            not_understood(x, ps_float);
    });
}

void proxy_list(proxy *x, symbol *s, short ac, atom *av)
{
    pass_through(x, [=] {
        // Unlike bang, int and float, a list without a cached method is no error here: it goes to
        // the owner by its message name.
        if (x->list_fn)
            vorl::as_fn<ListFn>(x->list_fn)(x->owner, s, ac, av);
        else
            typedmess(x->owner, s, ac, av);
    });
}

void proxy_anything(proxy *x, symbol *s, short ac, atom *av)
{
    pass_through(x, [=] {
        if (x->anything_map)
            vorl::call_method(x->owner, x->anything_map, s, ac, av);
        else
            typedmess(x->owner, s, ac, av);
    });
}

// A null name ends the mapping, and messages go to the owner by their own names again.
void proxy_anythingmap(proxy *x, symbol *name) { x->anything_map = name; }

bool has_method(object *owner, symbol *s) { return egetfn(owner, s) != nullfn; }

// Answers 0 when the owner can take the type and 1 when it can't, trying the exact method first
// and looser matches after it.
long proxy_checkin(proxy *x, outlet *o, symbol *type)
{
    if (has_method(x->owner, type))
        return 0;
    // An exact outlet needs a method of the type's own name, so neither "anything" nor a number
    // method is considered for it.
    if (vorl::inout::flags(o) & OUTLET_FLAG_EXACT)
        return 1;
    if (has_method(x->owner, ps_anything))
        return 0;
    if (type != ps_list && type != ps_float && type != ps_int)
        return 1;
    // Either number method is enough for list, int and float. An owner with only "int" gets 0 for
    // "float" here, while "bang" was already refused above.
    return zgetfn(x->owner, ps_int) || zgetfn(x->owner, ps_float) ? 0 : 1;
}

void proxy_free(proxy *) {}

// Whether one of the owner's inlets has the proxy as its target.
bool owner_inlet_targets(object *owner, const proxy *p)
{
    // Inlets are told apart by the address of the proxy's object part, which is what their target
    // holds.
    for (auto *in = static_cast<inlet *>(owner->inlets); in; in = in->next)
        if (in->target == &p->ob)
            return true;
    return false;
}

proxy *with_inlet(proxy *x, inlet *in)
{
    if (x)
        x->in = in;
    return x;
}

}  // namespace

// Made by the kernel's start, or by the first proxy, which threads may make at once.
void proxy_initclass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using vorl::as_method;
        vorlclass *c = class_new("proxy", as_method(proxy_new), as_method(proxy_free), sizeof(proxy), nullptr, 0);
        class_addmethod(c, as_method(proxy_bang), "bang", 0);
        class_addmethod(c, as_method(proxy_int), "int", AT_LONG, 0);
        class_addmethod(c, as_method(proxy_float), "float", AT_FLOAT, 0);
        class_addmethod(c, as_method(proxy_list), "list", AT_VARARGS, 0);
        class_addmethod(c, as_method(proxy_anything), "anything", AT_VARARGS, 0);
        class_addmethod(c, as_method(proxy_anythingmap), "anythingmap", AT_DIRECT, 0);
        class_addmethod(c, as_method(proxy_checkin), "checkin", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        // Set last inside the once block; threads that arrive during it wait, so the class is
        // complete when proxy_construct reads it.
        s_proxy_class = c;
    });
}

proxy *proxy_construct(void *owner, int64_t n, int64_t *stuffloc)
{
    proxy_initclass();
    auto *x = static_cast<proxy *>(object_alloc(s_proxy_class));
    if (!x)
        return nullptr;
    auto *ob = static_cast<object *>(owner);
    x->owner = ob;
    x->inlet_number = n;
    x->stuffloc = stuffloc;
    if (ob) {
        // These lookups happen once, so a method the owner's class gains later is not seen by this
        // proxy's bang, int, float and list.
        x->int_fn = zgetfn(ob, ps_int);
        x->bang_fn = zgetfn(ob, ps_bang);
        x->float_fn = zgetfn(ob, ps_float);
        x->list_fn = zgetfn(ob, ps_list);
        // The flag marks the owner's whole class. enter_for_owner tests it before it asks about
        // proxies; without it the inlet number would not be set aside during the owner's sends.
        vorl::class_flags_add(object_class(ob), CLASS_FLAG_HAS_PROXIES);
    }
    if (stuffloc)
        *stuffloc = 0;
    return x;
}

void *proxy_new(void *owner, int64_t n, int64_t *stuffloc)
{
    proxy *x = proxy_construct(owner, n, stuffloc);
    return x ? with_inlet(x, c_inlet_new(owner, x, nullptr, nullptr)) : nullptr;
}

void *proxy_append(void *owner, int64_t n, int64_t *stuffloc)
{
    proxy *x = proxy_construct(owner, n, stuffloc);
    return x ? with_inlet(x, inlet_append(owner, x, nullptr, nullptr)) : nullptr;
}

void *proxy_insert(void *owner, int64_t n, int64_t *stuffloc, void *previous)
{
    proxy *x = proxy_construct(owner, n, stuffloc);
    // The new inlet is placed relative to the inlet of the previous proxy, not to the proxy
    // itself; with no previous one, a null position is passed on.
    inlet *after = previous ? static_cast<proxy *>(previous)->in : nullptr;
    return x ? with_inlet(x, inlet_insert_after(owner, x, nullptr, nullptr, after)) : nullptr;
}

void *proxy_new_forinlet(void *owner, int64_t n, int64_t *stuffloc, inlet *in)
{
    proxy *x = proxy_construct(owner, n, stuffloc);
    // No inlet is made here: the given one is turned from its present target to the proxy. If the
    // proxy could not be allocated, the inlet keeps its target.
    if (x && in)
        in->target = &x->ob;
    return with_inlet(x, in);
}

inlet *proxy_setinletptr(void *p, inlet *in)
{
    auto *x = static_cast<proxy *>(p);
    inlet *former = x->in;
    // The former inlet is handed back to the owner before the new one is taken. If both are the
    // same inlet, the second step wins and it still targets the proxy. A null inlet just detaches
    // the proxy.
    if (former)
        former->target = x->owner;
    if (in)
        in->target = &x->ob;
    x->in = in;
    return former;
}

inlet *proxy_getinletptr(void *p) { return static_cast<proxy *>(p)->in; }

void proxy_delete(void *p)
{
    auto *x = static_cast<proxy *>(p);
    if (!x)
        return;
    // The inlet holds the proxy's address as its target, so it is deleted before the proxy is
    // freed.
    if (x->in)
        inlet_delete(x->in);
    freeobject(&x->ob);
}

int64_t proxy_getinlet(object *owner)
{
    proxy *active = t_active_proxy;
    if (!active || !owner || !owner->inlets)
        return 0;
    // The active proxy may belong to another object. If A handles a message from its inlet 2 and
    // sends to B, B asks here, finds no inlet of its own targeting that proxy, and gets 0.
    return owner_inlet_targets(owner, active) ? t_active_id : 0;
}

int64_t proxy_enteroutlet_formaster(object *owner)
{
    proxy *active = t_active_proxy;
    if (!active || !owner || !owner->inlets || !owner_inlet_targets(owner, active))
        return 0;
    // Only the number is cleared; the proxy stays active. If the owner sends while handling inlet
    // 2, this answers 2, and a message looping back into its leftmost inlet reads 0 until
    // proxy_exitoutlet_formaster puts the 2 back.
    const int64_t taken = t_active_id;
    if (taken)
        t_active_id = 0;
    return taken;
}

void proxy_exitoutlet_formaster(object *owner, int64_t saved)
{
    // A saved 0 means nothing was set aside. The owner is compared so that the number is not
    // written over that of another object's proxy.
    if (saved && t_active_proxy && t_active_proxy->owner == owner)
        t_active_id = saved;
}
