// stringobj_ports.cpp: a string object's inlets and outlets for texts, each with its own locked text,
// and the locking of a whole operation: object mutex, inlet texts read-locked in order, outlet texts
// write-locked in order, released mutex first, outputs sent only after all locks are gone so that a
// receiver that sends back into the object cannot deadlock.
#include <algorithm>

#include "kernel/base/method_cast.h"
#include "kernel/containers/string_lock.h"
#include "objects/common/value_support.h"
#include "objects/string/stringobj.h"
#include "vorl/namedvalue.h"
#include "vorl/outlet.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"

namespace {

// The records are stored and looked up under these two symbols, so stringobj_setupobject_direct
// and the two getters must keep using the same one for each side.
symbol *sym_inlets() { static symbol *const s = gensym("stringobj_inlets"); return s; }
symbol *sym_outlets() { static symbol *const s = gensym("stringobj_outlets"); return s; }

void inlet_free(stringobj_inlet *x)
{
    // An inlet's text is never registered under a name, so it is freed outright, unlike an
    // outlet's.
    if (x->text)
        object_free(&x->text->ob);
    if (x->proxy)
        object_free(x->proxy);
}

void outlet_free(stringobj_outlet *x)
{
    // Receivers can find this text by its name and retain it, so the record only gives up its own
    // hold.
    if (x->text)
        stringobj_release(&x->text->ob);
}

vorlclass *inlet_class()
{
    // The static is initialised on the first call only, and later calls return the same class.
    static vorlclass *const c = vorl::valueobj::record_class("stringobj_inlet", vorl::as_method(stringobj_inlet_new),
                                                            vorl::as_method(inlet_free), sizeof(stringobj_inlet));
    return c;
}

vorlclass *outlet_class()
{
    static vorlclass *const c = vorl::valueobj::record_class("stringobj_outlet", vorl::as_method(stringobj_outlet_new),
                                                            vorl::as_method(outlet_free), sizeof(stringobj_outlet));
    return c;
}

}  // namespace

void stringobj_support_init()
{
    // Called for the side effect: both record classes exist once the first string class is set up,
    // and repeated calls change nothing.
    inlet_class();
    outlet_class();
}

stringobj_inlet *stringobj_inlet_new(object *owner, long index)
{
    auto *x = vorl::valueobj::record_new<stringobj_inlet>(inlet_class(), owner, index);
    if (!x)
        return nullptr;
    x->text = string_new_lock("");
    // Index 0 is the object's own left inlet and needs no proxy; an object with two string inlets
    // gets one, for index 1.
    x->proxy = x->index > 0 ? proxy_new(owner, x->index, nullptr) : nullptr;
    return x;
}

stringobj_outlet *stringobj_outlet_new(object *owner, long index)
{
    auto *x = vorl::valueobj::record_new<stringobj_outlet>(outlet_class(), owner, index);
    if (!x)
        return nullptr;
    // Filled in by the registration. It is what stringobj_send_outlet later sends in place of the
    // text.
    symbol *name = nullptr;
    // Locked before registering shares it with whoever finds the name.
    x->text = reinterpret_cast<_string *>(stringobj_register(&string_new_lock("")->ob, &name));
    x->name = name;
    x->out = outlet_new(owner, nullptr);
    return x;
}

void stringobj_setupobject_direct(object *x, long incount, long outcount)
{
    // Has to run before anything locks the object or asks for a port, since the getters find only
    // what is stored here.
    vorl::valueobj::store_records(x, sym_inlets(), incount, [x](long n) { return stringobj_inlet_new(x, n); });
    vorl::valueobj::store_records(x, sym_outlets(), outcount, [x](long n) { return stringobj_outlet_new(x, n); });
    vorl::valueobj::make_mutex(x);
}

// The counts come from the class, so stringobj_setupclass must have run on it before.
void stringobj_setupobject(object *x) { stringobj_setupobject_direct(x, stringobj_incount(x), stringobj_outcount(x)); }

stringobj_inlet *stringobj_getinlet(object *x, long index)
{
    return static_cast<stringobj_inlet *>(vorl::valueobj::record_at(x, sym_inlets(), index));
}

stringobj_outlet *stringobj_getoutlet(object *x, long index)
{
    return static_cast<stringobj_outlet *>(vorl::valueobj::record_at(x, sym_outlets(), index));
}

namespace {

// The text locks in the documented order: inlet texts read-locked, then outlet texts write-locked;
// null texts are passed over.
void lock_texts(std::span<_string *const> in, std::span<_string *const> out)
{
    for (_string *t : in)
        if (t)
            string_rdlock(t);
    for (_string *t : out)
        if (t)
            string_wrlock(t);
}

// Takes the same lists as lock_texts, in the same roles, because a read lock and a write lock are
// released by different calls.
void unlock_texts(std::span<_string *const> in, std::span<_string *const> out)
{
    for (_string *t : in)
        if (t)
            string_rdunlock(t);
    for (_string *t : out)
        if (t)
            string_wrunlock(t);
}

// A missing record gives null, which the locking skips and the operation sees as a null h.in(i),
// as toarray_bang checks.
_string *inlet_text(object *x, long i)
{
    stringobj_inlet *in = stringobj_getinlet(x, i);
    return in ? in->text : nullptr;
}

_string *outlet_text(object *x, long i)
{
    stringobj_outlet *out = stringobj_getoutlet(x, i);
    return out ? out->text : nullptr;
}

}  // namespace

void stringobj_lock_direct(object *x, stringobj_lockhandle *handle, long incount, long outcount)
{
    // With a null handle this mutex is all that is taken, and the unlock must then get null too.
    vorl::valueobj::lock_object(x);
    if (!handle)
        return;
    // Counts are forced into 0 to 8: -1 becomes 0 and 10 becomes 8, leaving ports 8 and 9 neither
    // locked nor in the handle.
    const long ins = std::clamp(incount, 0L, stringobj_max_ports);
    const long outs = std::clamp(outcount, 0L, stringobj_max_ports);
    for (long i = 0; i < ins; ++i)
        handle->texts[i] = inlet_text(x, i);
    // Outlet slots start at 8 however many inlets there are. With two inlets and one outlet, slots
    // 0, 1 and 8 are filled and the rest stay null.
    for (long i = 0; i < outs; ++i)
        handle->texts[stringobj_max_ports + i] = outlet_text(x, i);
    lock_texts({handle->texts, static_cast<size_t>(ins)},
               {handle->texts + stringobj_max_ports, static_cast<size_t>(outs)});
}

void stringobj_unlock(object *x, stringobj_lockhandle *handle)
{
    // The text locks are still held here, so giving up the mutex shows no one a half-written
    // result.
    vorl::valueobj::unlock_object(x);
    // The handle came zero-filled to the lock, so its texts are exactly those locked.
    if (handle)
        unlock_texts({handle->texts, stringobj_max_ports}, {handle->texts + stringobj_max_ports, stringobj_max_ports});
}

stringobj_ports stringobj_ports_of(object *x, long incount, long outcount)
{
    stringobj_ports ports;
    // Null texts are kept in the list, so that position i still means inlet i.
    for (long i = 0; i < incount; ++i)
        ports.in.push_back(inlet_text(x, i));
    for (long i = 0; i < outcount; ++i)
        ports.out.push_back(outlet_text(x, i));
    return ports;
}

void stringobj_lock_ports(object *x, const stringobj_ports &ports)
{
    vorl::valueobj::lock_object(x);
    // No clamping here: every text in the lists is locked, and the unlock needs the same lists.
    lock_texts(ports.in, ports.out);
}

void stringobj_unlock_ports(object *x, const stringobj_ports &ports)
{
    vorl::valueobj::unlock_object(x);
    unlock_texts(ports.in, ports.out);
}

void stringobj_send_outlets(object *x)
{
    // Three outlets send in the order 2, 1, 0, so the leftmost result arrives last.
    for (long i = stringobj_outcount(x) - 1; i >= 0; --i)
        stringobj_send_outlet(x, i);
}

void stringobj_send_outlet(object *x, long index)
{
    stringobj_outlet *out = stringobj_getoutlet(x, index);
    if (out && out->out)
        outlet_string(out->out, out->name);
}
