// arrayobj_ports.cpp: an array object's inlets and outlets for values, each with its own atom array,
// the object's mutex, what every message needs of them gathered under one key, and the locking of a
// whole operation: object mutex, inlet arrays read-locked in order, outlet arrays write-locked in
// order, released mutex first, outputs sent only after all locks are gone so that a receiver that
// sends back into the object cannot deadlock.
#include <algorithm>
#include <cstdint>
#include <span>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_lock.h"
#include "objects/array/arrayobj.h"
#include "objects/common/value_support.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/obex.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

// Each key symbol is looked up once, on first use, and kept in a function-local static. Setup
// stores the port lists, the setatoms cache and the ports record under these keys, so storing and
// lookup must go through the same function.
symbol *sym_inlets() { static symbol *const s = gensym("arrayobj_inlets"); return s; }
symbol *sym_outlets() { static symbol *const s = gensym("arrayobj_outlets"); return s; }
symbol *sym_setatoms_cache() { static symbol *const s = gensym("atomcache_setatoms"); return s; }
symbol *sym_ports() { static symbol *const s = gensym("arrayobj_ports"); return s; }

constexpr long owning_locked = ATOMARRAY_FLAG_FREECHILDREN | ATOMARRAY_FLAG_USELOCK;

// An inlet's array is never registered under a name, so the record frees it directly. Either
// member may be null when the record was only partly built.
void inlet_free(arrayobj_inlet *x)
{
    if (x->array)
        object_free(&x->array->ob);
    if (x->proxy)
        object_free(x->proxy);
}

// An outlet's array is registered and can be found by name elsewhere, so it is released, not freed
// outright: another holder may still be using it.
void outlet_free(arrayobj_outlet *x)
{
    if (x->array)
        arrayobj_release(&x->array->ob);
}

vorlclass *inlet_class()
{
    // The static makes the class on the first call and returns the same one afterwards, so calling
    // this for each new record costs no second registration.
    static vorlclass *const c = vorl::valueobj::record_class("arrayobj_inlet", vorl::as_method(arrayobj_inlet_new),
                                             vorl::as_method(inlet_free), sizeof(arrayobj_inlet));
    return c;
}

vorlclass *outlet_class()
{
    static vorlclass *const c = vorl::valueobj::record_class("arrayobj_outlet", vorl::as_method(arrayobj_outlet_new),
                                             vorl::as_method(outlet_free), sizeof(arrayobj_outlet));
    return c;
}

// Read-locks the arrays of the first ins.size() inlets and write-locks those of the first outs.size()
// outlets, in order, filling the spans (and records with the outlet records, when given); each list
// of records is looked up once.
void lock_arrays(const arrayobj_ports *ports, std::span<_atomarray *> ins, std::span<_atomarray *> outs,
                 arrayobj_outlet **records)
{
    for (size_t i = 0; i < ins.size(); ++i) {
        arrayobj_inlet *in = arrayobj_ports_inlet(ports, static_cast<long>(i));
        // A missing record or array leaves a null slot, and no lock is taken for it. The filled
        // spans are therefore the exact list of what must be unlocked later.
        ins[i] = in ? in->array : nullptr;
        if (ins[i])
            atomarray_rdlock(ins[i]);
    }
    for (size_t i = 0; i < outs.size(); ++i) {
        arrayobj_outlet *out = arrayobj_ports_outlet(ports, static_cast<long>(i));
        outs[i] = out ? out->array : nullptr;
        if (outs[i])
            atomarray_wrlock(outs[i]);
        if (records)
            records[i] = out;
    }
}

// Works from the stored pointers alone and skips null slots, so a caller may pass whole halves of
// a handle without knowing how many ports were locked.
void unlock_arrays(std::span<_atomarray *const> ins, std::span<_atomarray *const> outs)
{
    for (_atomarray *a : ins)
        if (a)
            atomarray_rdunlock(a);
    for (_atomarray *a : outs)
        if (a)
            atomarray_wrunlock(a);
}

// Keeps a count within one half of a handle's slots: -1 becomes 0 instead of a huge size_t, and
// anything above arrayobj_max_ports becomes arrayobj_max_ports.
size_t fit_ports(long count) { return static_cast<size_t>(std::clamp(count, 0L, arrayobj_max_ports)); }

}  // namespace

void arrayobj_support_init()
{
    inlet_class();
    outlet_class();
}

arrayobj_inlet *arrayobj_inlet_new(object *owner, long index)
{
    auto *x = vorl::valueobj::record_new<arrayobj_inlet>(inlet_class(), owner, index);
    if (!x)
        return nullptr;
    x->array = atomarray_newflags(0, nullptr, owning_locked);
    // Inlet 0 is the object's own left inlet and needs no proxy; each further one gets a proxy
    // carrying its index.
    x->proxy = x->index > 0 ? proxy_new(owner, x->index, nullptr) : nullptr;
    return x;
}

arrayobj_outlet *arrayobj_outlet_new(object *owner, long index)
{
    auto *x = vorl::valueobj::record_new<arrayobj_outlet>(outlet_class(), owner, index);
    if (!x)
        return nullptr;
    symbol *name = nullptr;
    // Locked before registering shares it with whoever finds the name.
    object *made = &atomarray_newflags(0, nullptr, owning_locked)->ob;
    // Registering writes the name through the pointer, and that name is what the outlet later
    // sends. The returned object is kept rather than the one just made, because registration
    // decides which array belongs to the name.
    x->array = reinterpret_cast<_atomarray *>(arrayobj_register(made, &name));
    x->name = name;
    x->out = outlet_new(owner, nullptr);
    return x;
}

void arrayobj_setupobject_direct(object *x, long incount, long outcount)
{
    // With no ports at all nothing is stored, so arrayobj_getports later answers null and the port
    // accessors answer null in turn.
    if (incount <= 0 && outcount <= 0)
        return;
    // The order matters: the ports record built below copies the mutex and both list pointers, so
    // the lists and the mutex have to exist first.
    vorl::valueobj::store_records(x, sym_inlets(), incount, [x](long n) { return arrayobj_inlet_new(x, n); });
    vorl::valueobj::store_records(x, sym_outlets(), outcount, [x](long n) { return arrayobj_outlet_new(x, n); });
    vorl::valueobj::make_mutex(x);
    auto *ports = static_cast<arrayobj_ports *>(sysmem_newptr(sizeof(arrayobj_ports)));
    if (ports) {
        // A lookup that yields method_false is stored as null, so users of the record can tell by
        // a plain null test whether the object has a bang method of its own.
        method bang = zgetfn(x, _common_symbols->s_bang);
        *ports = {vorl::valueobj::object_mutex(x),
                  vorl::valueobj::record_list(x, sym_inlets()),
                  vorl::valueobj::record_list(x, sym_outlets()),
                  arrayobj_incount(x),
                  arrayobj_outcount(x),
                  bang == vorl::as_method(method_false) ? nullptr : bang,
                  {},
                  {}};
        // Copies the first records of each list into fixed arrays, sparing a list walk on each
        // access. linklist_getindex gives null past the end, so slots without a port hold null.
        for (long i = 0; i < arrayobj_max_ports; ++i) {
            ports->first_inlets[i] = static_cast<arrayobj_inlet *>(linklist_getindex(ports->inlets, i));
            ports->first_outlets[i] = static_cast<arrayobj_outlet *>(linklist_getindex(ports->outlets, i));
        }
        // The record is plain sysmem memory and not an object; the flag makes the object's
        // extension table free it that way.
        object_obex_storeflags(x, sym_ports(), reinterpret_cast<object *>(ports), HASHTAB_FLAG_MEMORY);
    }
    arrayobj_atomcache_make(x, sym_setatoms_cache());
}

const arrayobj_ports *arrayobj_getports(object *x)
{
    // Stays null when the object was never set up with ports, which is how callers recognise that
    // case.
    object *ports = nullptr;
    object_obex_lookup(x, sym_ports(), &ports);
    return reinterpret_cast<const arrayobj_ports *>(ports);
}

void arrayobj_setupobject(object *x) { arrayobj_setupobject_direct(x, arrayobj_incount(x), arrayobj_outcount(x)); }

arrayobj_inlet *arrayobj_ports_inlet(const arrayobj_ports *ports, long index)
{
    if (!ports || index < 0)
        return nullptr;
    // Low indexes come from the fixed array; index arrayobj_max_ports is the first one that has to
    // walk the list.
    if (index < arrayobj_max_ports)
        return ports->first_inlets[index];
    return static_cast<arrayobj_inlet *>(linklist_getindex(ports->inlets, index));
}

arrayobj_outlet *arrayobj_ports_outlet(const arrayobj_ports *ports, long index)
{
    // A null record, a negative index and an index past the last outlet all answer null, so
    // callers test the result and not the index.
    if (!ports || index < 0)
        return nullptr;
    if (index < arrayobj_max_ports)
        return ports->first_outlets[index];
    return static_cast<arrayobj_outlet *>(linklist_getindex(ports->outlets, index));
}

arrayobj_inlet *arrayobj_getinlet(object *x, long index) { return arrayobj_ports_inlet(arrayobj_getports(x), index); }
arrayobj_outlet *arrayobj_getoutlet(object *x, long index) { return arrayobj_ports_outlet(arrayobj_getports(x), index); }

void arrayobj_lock_object(object *x) { vorl::valueobj::lock_object(x); }
void arrayobj_unlock_object(object *x) { vorl::valueobj::unlock_object(x); }

void arrayobj_lock_ports(object *x, std::span<_atomarray *> ins, std::span<_atomarray *> outs)
{
    // The object mutex comes before any array lock, here and in arrayobj_operation. Code taking
    // both must keep that order, or two threads could each wait for what the other holds.
    arrayobj_lock_object(x);
    lock_arrays(arrayobj_getports(x), ins, outs, nullptr);
}

void arrayobj_unlock_ports(object *x, std::span<_atomarray *const> ins, std::span<_atomarray *const> outs)
{
    arrayobj_unlock_object(x);
    unlock_arrays(ins, outs);
}

void arrayobj_lock_direct(object *x, arrayobj_lockhandle *handle, long incount, long outcount)
{
    // A null handle means the object mutex alone. The matching arrayobj_unlock must get the same
    // null, since the handle is what tells it whether arrays were locked.
    if (!handle) {
        arrayobj_lock_object(x);
        return;
    }
    // Inlet arrays start at slot 0 and outlet arrays at slot arrayobj_max_ports, however few
    // inlets there are. One inlet and one outlet thus fill slots 0 and arrayobj_max_ports and
    // leave the rest as they were.
    std::span<_atomarray *> slots(handle->arrays);
    arrayobj_lock_ports(x, slots.first(fit_ports(incount)), slots.subspan(arrayobj_max_ports, fit_ports(outcount)));
}

void arrayobj_unlock(object *x, arrayobj_lockhandle *handle)
{
    if (!handle) {
        arrayobj_unlock_object(x);
        return;
    }
    // The handle came zero-filled to the lock, so its arrays are exactly those locked: no need to
    // look the class's counts up again on every operation.
    std::span<_atomarray *const> slots(handle->arrays);
    arrayobj_unlock_ports(x, slots.first(arrayobj_max_ports), slots.subspan(arrayobj_max_ports));
}

// Looks the ports record up once and keeps it, so unlocking and sending need no further lookup by
// key. Without a record the outlet count is 0, no lock is taken and send_outlets sends nothing.
arrayobj_operation::arrayobj_operation(object *x)
    : x_(x), ports_(arrayobj_getports(x)), outcount_(ports_ ? ports_->outcount : 0)
{
    if (!ports_)
        return;
    if (ports_->mutex)
        systhread_mutex_lock(ports_->mutex);
    // Uses the same slot layout as arrayobj_lock_direct, and also keeps the outlet records in
    // outs_ for send_outlets.
    std::span<_atomarray *> slots(handle.arrays);
    lock_arrays(ports_, slots.first(fit_ports(ports_->incount)),
                slots.subspan(arrayobj_max_ports, fit_ports(outcount_)), outs_);
}

void arrayobj_operation::unlock()
{
    // The mutex is tested just as in the constructor, so it is unlocked only if it was locked
    // there.
    if (ports_ && ports_->mutex)
        systhread_mutex_unlock(ports_->mutex);
    std::span<_atomarray *const> slots(handle.arrays);
    unlock_arrays(slots.first(arrayobj_max_ports), slots.subspan(arrayobj_max_ports));
}

void arrayobj_operation::send_outlets() const
{
    // outs_ holds at most arrayobj_max_ports records; with more outlets than that, each one is
    // looked up by index instead.
    if (outcount_ > arrayobj_max_ports) {
        arrayobj_send_outlets(x_);
        return;
    }
    // Outlets fire from right to left, the platform's usual order: three outlets send 2, 1, 0, so
    // the left one comes last.
    for (long i = outcount_ - 1; i >= 0; --i)
        if (outs_[i] && outs_[i]->out)
            outlet_array(outs_[i]->out, outs_[i]->name);
}

void arrayobj_send_outlet(object *x, long index)
{
    // Only the name travels, not the atoms; a receiver finds the registered array through it.
    arrayobj_outlet *out = arrayobj_getoutlet(x, index);
    if (out && out->out)
        outlet_array(out->out, out->name);
}

void arrayobj_send_outlets(object *x)
{
    for (long i = arrayobj_outcount(x) - 1; i >= 0; --i)
        arrayobj_send_outlet(x, i);
}
