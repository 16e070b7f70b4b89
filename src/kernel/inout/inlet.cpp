// inlet.cpp: inlets: the class "inlet" (made on first use through the old installer like the
// kernel's other oldest classes), where inlets sit in their owner's chain, how they are counted and
// found, how the owner's extension store stays at the head of the chain as inlets come and go, an
// inlet's side of connections, what an inlet does with what arrives (a typed inlet calls the method it
// looked up when it was made, converting between int and float; an untyped inlet hands the message to its
// target by name; anything else is refused on behalf of the owner), how an inlet leaves the chain when it
// is freed, and how a list is spread over an object's inlets when it has no "list" method.
#include <atomic>
#include <climits>

#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/inout/send.h"
#include "kernel/oldstyle/installer.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/class/class_internal.h"
#include "kernel/post/post.h"
#include "kernel/system/pools.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

// The class "inlet", made on first use through the old installer like the kernel's
// other oldest classes.
namespace {

void c_inlet()
{
    using vorl::as_method;
    c_new(gensym("inlet"), as_method(inlet_free), sizeof(inlet), 1, 0);
    c_addmess(as_method(inlet_bang), ps_bang, 0);
    c_addmess(as_method(inlet_int), ps_int, AT_LONG, 0);
    c_addmess(as_method(inlet_float), ps_float, AT_FLOAT, 0);
    c_addmess(as_method(inlet_fixfix), gensym("fixfix"), AT_LONG, AT_LONG, 0);
    c_addmess(as_method(inlet_list), ps_list, AT_VARARGS, 0);
    c_addmess(as_method(inlet_anything), ps_anything, AT_VARARGS, 0);
    c_addmess(as_method(inlet_checkin), gensym("checkin"), 0);
}

vorlclass *inlet_class()
{
    static vorlclass *const c = install_kernel_class(c_inlet);
    return c;
}

}  // namespace

bool is_inlet(const void *x) { return x && object_class(const_cast<void *>(x)) == inlet_class(); }

object *inlet_owner_or_self(void *x)
{
    return is_inlet(x) ? static_cast<inlet *>(x)->owner : static_cast<object *>(x);
}

inlet *inlet_alloc(void *owner, void *target, symbol *selector, symbol *method_name)
{
    const auto walked = vorl::system::pool::ScopedSet::walked();
    auto *x = static_cast<inlet *>(object_alloc(inlet_class()));
    if (!x)
        return nullptr;
    x->target = static_cast<object *>(target);
    x->owner = static_cast<object *>(owner);
    x->selector = selector;
    x->method_fn = method_name ? getfn(target, method_name) : nullfn;
    return x;
}

// Where inlets sit in their owner's chain, how they are counted and found, and how
// the owner's extension store stays at the head of the chain as inlets come and go.
namespace {

// The chain head and the store word are read by other threads (a store lookup), so they change with
// release stores.
void set_head(object *owner, void *head) { std::atomic_ref(owner->inlets).store(head, std::memory_order_release); }

void set_store(inlet *x, _hashtab *store) { std::atomic_ref(x->obex_slot).store(store, std::memory_order_release); }

// Moves the owner's store from one chain member to another.
void move_store(inlet *from, inlet *to)
{
    set_store(to, from->obex_slot);
    set_store(from, nullptr);
}

// The owner's class name for reports; the empty text for an owner that has none.
const char *owner_name(object *owner)
{
    vorlclass *c = vorl::object_class_checked(owner);
    return c ? c->name->name : ps_->name;
}

void free_container_head(object *owner, inlet *container, inlet *to)
{
    move_store(container, to);
    if (container->next)
        object_error(nullptr, "%s: inlet obex_container should be only inlet, but is not", owner_name(owner));
    freeobject(reinterpret_cast<object *>(container));
    set_head(owner, nullptr);
}

}  // namespace

inlet *c_inlet_new(void *owner, void *target, symbol *selector, symbol *method_name)
{
    inlet *x = inlet_alloc(owner, target, selector, method_name);
    if (!x || !owner)
        return x;
    auto *ob = static_cast<object *>(owner);
    inlet *head = inlet_chain_head(ob);
    if (head && head->obex_slot)
        move_store(head, x);
    if (head && vorl::obex::is_container(head)) {
        freeobject(reinterpret_cast<object *>(head));
        head = inlet_chain_head(ob);
    }
    x->next = head;
    set_head(ob, x);
    return x;
}

inlet *inlet_append(void *owner, void *target, symbol *selector, symbol *method_name)
{
    inlet *x = inlet_alloc(owner, target, selector, method_name);
    if (!x || !owner)
        return x;
    auto *ob = static_cast<object *>(owner);
    inlet *head = inlet_chain_head(ob);
    if (head && vorl::obex::is_container(head)) {
        free_container_head(ob, head, x);
        head = nullptr;
    }
    if (!head) {
        set_head(ob, x);
        return x;
    }
    inlet *last = head;
    while (last->next)
        last = last->next;
    last->next = x;
    return x;
}

inlet *inlet_insert_after(void *owner, void *target, symbol *selector, symbol *method_name, inlet *previous)
{
    if (!previous)
        return c_inlet_new(owner, target, selector, method_name);
    inlet *rest = previous->next;
    previous->next = nullptr;
    inlet *x = inlet_append(owner, target, selector, method_name);
    if (x)
        x->next = rest;
    else
        previous->next = rest;
    return x;
}

void inlet_chain_relink(object *owner, inlet *const *order, size_t count)
{
    if (!owner || count == 0)
        return;
    inlet *head = inlet_chain_head(owner);
    // Linked back to front, so that every inlet already points at its successor when it joins.
    for (size_t i = count; i-- > 0;)
        std::atomic_ref(order[i]->next).store(i + 1 < count ? order[i + 1] : nullptr, std::memory_order_release);
    if (head && head != order[0] && head->obex_slot)
        move_store(head, order[0]);
    set_head(owner, order[0]);
    // A container that kept the store while the owner had no inlets is no member of the new chain.
    if (head && vorl::obex::is_container(head) && head != order[0])
        freeobject(reinterpret_cast<object *>(head));
}

void inlet_to(inlet *x, void *target)
{
    if (x)
        x->target = static_cast<object *>(target);
}

void inlet_chain(inlet *x)
{
    if (x && vorl::inout::is_outlet(x->target))
        reinterpret_cast<outlet *>(x->target)->chained_inlet = x;
}

int64_t inlet_count(void *owner)
{
    auto *ob = static_cast<object *>(owner);
    int64_t count = object_class(ob)->no_inlet ? 0 : 1;
    inlet *head = inlet_chain_head(ob);
    if (!head || vorl::obex::is_container(head))
        return count;
    for (inlet *in = head; in; in = in->next)
        ++count;
    return count;
}

void *inlet_nth(void *owner, uint64_t n)
{
    auto *ob = static_cast<object *>(owner);
    if (n == 0)
        return ob;
    inlet *in = inlet_chain_head(ob);
    if (in && vorl::obex::is_container(in))
        return nullptr;
    for (; in && n > 1; --n)
        in = in->next;
    return in;
}

void inlet_delete(inlet *x)
{
    if (!x)
        return;
    if (object *owner = x->owner) {
        vorl::inout::free_lines_connected_to(owner, x);
        if (x->obex_slot) {
            if (!x->next)
                x->next = reinterpret_cast<inlet *>(obex_container_new(owner));
            if (x->next)
                move_store(x, x->next);
        }
    }
    freeobject(reinterpret_cast<object *>(x));
}

// An inlet's side of connections: whether an outlet may connect to it, and the back
// nodes that name the outlets connected to it.
namespace {

bool is_number(const symbol *s) { return s == ps_int || s == ps_float; }

// A typed inlet takes its own message, the other number type, and lists into a number.
bool typed_accepts(const symbol *selector, const symbol *type, bool exact)
{
    if (exact || type == selector)
        return type == selector;
    return (is_number(type) && is_number(selector)) || (type == ps_list && is_number(selector));
}

}  // namespace

long inlet_checkin(inlet *x, outlet *o, symbol *type)
{
    const bool exact = vorl::inout::flags(o) & OUTLET_FLAG_EXACT;
    if (x->selector)
        return typed_accepts(x->selector, type, exact) ? 0 : 1;
    // An inlet redirected to nothing (a closed gate's) has no target to ask.
    static symbol *const checkin = gensym("checkin");
    if (method fn = x->target ? zgetfn(x->target, checkin) : nullptr; fn && fn != nullfn)
        return reinterpret_cast<long>(vorl::call_method(x->target, checkin, o, type));
    if (!exact)
        return 0;
    if (!x->owner)
        return 1;
    return zgetfn(x->owner, type) ? 0 : 1;
}

void inlet_notify(inlet *x, outlet *o, void *node)
{
    if (node) {
        if (!vorl::inout::is_outlet(o)) {
            error("inlet: can only be connected to outlets");
            return;
        }
        if (dll *back = dll_new(static_cast<dll *>(x->sources))) {
            back->target = node;
            back->method_fn = reinterpret_cast<method>(o);
            x->sources = back;
        }
        return;
    }
    for (auto *back = static_cast<dll *>(x->sources); back; back = back->next) {
        if (back->method_fn != reinterpret_cast<method>(o))
            continue;
        if (back == x->sources)
            x->sources = back->next;
        freeobject(&back->ob);
        return;
    }
    bug("disconnect: not in inlet");
    object_post(reinterpret_cast<object *>(x), "inlet:");
    for (auto *back = static_cast<dll *>(x->sources); back; back = back->next) {
        post(" ");
        post("%s", object_classname(reinterpret_cast<void *>(back->method_fn))->name);
    }
}

// What an inlet does with what arrives. A typed inlet calls the method it looked up
// when it was made, converting between int and float; an untyped inlet hands the message to its
// target by name. Anything else is refused on behalf of the inlet's owner.
namespace {

using LongFn = void *(*)(object *, int64_t);
using FloatFn = void *(*)(object *, double);
using TwoLongFn = void *(*)(object *, int64_t, int64_t);
using MessageFn = void *(*)(object *, symbol *, short, atom *);

const char *selector_text(const inlet *x) { return x->selector ? x->selector->name : ""; }

// An untyped inlet's message goes through the target's full dispatch.
void dispatch(inlet *x, symbol *s, short ac, atom *av)
{
    if (messlist *m = typedmess_lookup(x->target, s, 0))
        typedmess_fun(x->target, m, s, ac, av);
}

}  // namespace

void inlet_bang(inlet *x)
{
    if (x->selector == ps_bang)
        x->method_fn(x->target);
    else if (x->selector)
        object_error(x->owner, "inlet: bang: wrong message %s", selector_text(x));
    else if (x->target)
        getfn(x->target, ps_bang)(x->target);
}

void inlet_int(inlet *x, int64_t n)
{
    if (x->selector == ps_int)
        vorl::as_fn<LongFn>(x->method_fn)(x->target, n);
    else if (x->selector == ps_float)
        vorl::as_fn<FloatFn>(x->method_fn)(x->target, static_cast<double>(n));
    else if (x->selector)
        object_error(x->owner, "inlet: int: wrong message or type %s", selector_text(x));
    else if (x->target)
        vorl::as_fn<LongFn>(getfn(x->target, ps_int))(x->target, n);
}

void inlet_float(inlet *x, double f)
{
    if (x->selector == ps_float)
        vorl::as_fn<FloatFn>(x->method_fn)(x->target, f);
    else if (x->selector == ps_int)
        vorl::as_fn<LongFn>(x->method_fn)(x->target, static_cast<int64_t>(f));
    else if (x->selector)
        object_error(x->owner, "inlet: float: wrong message or type %s", selector_text(x));
    else if (x->target)
        vorl::as_fn<FloatFn>(getfn(x->target, ps_float))(x->target, f);
}

void inlet_fixfix(inlet *x, int64_t a, int64_t b)
{
    static symbol *const fixfix = gensym("fixfix");
    if (x->selector == fixfix)
        vorl::as_fn<TwoLongFn>(x->method_fn)(x->target, a, b);
    else if (x->selector)
        object_error(x->owner, "inlet: fixfix: wrong message or type %s", selector_text(x));
    else if (x->target)
        vorl::as_fn<TwoLongFn>(getfn(x->target, fixfix))(x->target, a, b);
}

void inlet_list(inlet *x, symbol *, short ac, atom *av)
{
    if (x->selector == ps_list)
        vorl::as_fn<MessageFn>(x->method_fn)(x->target, ps_list, ac, av);
    else if (x->selector)
        object_error(x->owner, "inlet: list: wrong message or type");
    else if (x->target)
        dispatch(x, ps_list, ac, av);
}

void inlet_anything(inlet *x, symbol *s, short ac, atom *av)
{
    if (x->selector && x->selector == s)
        vorl::as_fn<MessageFn>(x->method_fn)(x->target, s, ac, av);
    else if (x->selector)
        object_error(x->owner, "inlet: wrong message or type");
    else if (x->target)
        dispatch(x, s, ac, av);
}

// How a list reaches an object that may have no "list" method: the atoms are spread over
// its inlets, atom n into inlet n, and the first atom goes last, to the object itself.
namespace {

using ListFn = void *(*)(void *, symbol *, long, atom *);

void spread_over_inlets(object *o, long ac, atom *av)
{
    inlet *in = inlet_chain_head(o);
    if (vorl::obex::is_container(in))
        return;
    for (long i = 1; i < ac && in; ++i, in = in->next) {
        if (av[i].type == AT_FLOAT)
            inlet_float(in, av[i].value.floatval);
        else if (av[i].type == AT_LONG)
            inlet_int(in, av[i].value.longval);
    }
}

// Whether the object is one of the kernel's forwarding records, inlets and proxies, whose "list"
// methods take 16-bit counts: a longer list reaches them cut to what such a count holds.
bool forwards_short_counts(object *o)
{
    static symbol *const proxy_name = gensym("proxy");
    return is_inlet(o) || object_classname(o) == proxy_name;
}

}  // namespace

void stdlist(void *x, symbol *s, short ac, atom *av) { stdlist_long(x, s, ac, av); }

void stdlist_long(void *x, symbol *s, long ac, atom *av)
{
    auto *o = static_cast<object *>(x);
    if (ac <= 0)
        return;
    if (ac > SHRT_MAX && forwards_short_counts(o))
        ac = SHRT_MAX;
    if (object_class(o)->small_header) {
        vorl::as_fn<ListFn>(getfn(o, ps_list))(o, s, ac, av);
        return;
    }
    if (method fn = zgetfn(o, ps_list)) {
        vorl::as_fn<ListFn>(fn)(o, s, ac, av);
        return;
    }
    if (ac > 1 && o->inlets)
        spread_over_inlets(o, ac, av);
    if (av[0].type == AT_FLOAT)
        vorl::as_fn<FloatFn>(getfn(o, ps_float))(o, av[0].value.floatval);
    else if (av[0].type == AT_LONG)
        vorl::as_fn<LongFn>(getfn(o, ps_int))(o, av[0].value.longval);
}

void *stdfloat(void *x, double f)
{
    auto *o = static_cast<object *>(x);
    return vorl::as_fn<LongFn>(egetfn(o, ps_int))(o, static_cast<int64_t>(f));
}
