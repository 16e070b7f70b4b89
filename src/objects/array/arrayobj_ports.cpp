// arrayobj_ports.cpp: an array object's inlets and outlets for values, each with its own atom array,
// the object's mutex, and the locking of a whole operation: object mutex, inlet arrays read-locked
// in order, outlet arrays write-locked in order, released mutex first, outputs sent only after all
// locks are gone so that a receiver that sends back into the object cannot deadlock.
#include <cstdint>

#include "kernel/base/method_cast.h"
#include "kernel/containers/atomarray_lock.h"
#include "objects/array/arrayobj.h"
#include "objects/common/value_support.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/linklist.h"
#include "vorl/namedvalue.h"
#include "vorl/obex.h"
#include "vorl/proxy.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

symbol *sym_inlets() { static symbol *const s = gensym("arrayobj_inlets"); return s; }
symbol *sym_outlets() { static symbol *const s = gensym("arrayobj_outlets"); return s; }
symbol *sym_setatoms_cache() { static symbol *const s = gensym("atomcache_setatoms"); return s; }

constexpr long owning_locked = ATOMARRAY_FLAG_FREECHILDREN | ATOMARRAY_FLAG_USELOCK;

void inlet_free(arrayobj_inlet *x)
{
    if (x->array)
        object_free(&x->array->ob);
    if (x->proxy)
        object_free(x->proxy);
}

void outlet_free(arrayobj_outlet *x)
{
    if (x->array)
        arrayobj_release(&x->array->ob);
}

vorlclass *inlet_class()
{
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
    x->array = reinterpret_cast<_atomarray *>(arrayobj_register(made, &name));
    x->name = name;
    x->out = outlet_new(owner, nullptr);
    return x;
}

void arrayobj_setupobject_direct(object *x, long incount, long outcount)
{
    if (incount <= 0 && outcount <= 0)
        return;
    vorl::valueobj::store_records(x, sym_inlets(), incount, [x](long n) { return arrayobj_inlet_new(x, n); });
    vorl::valueobj::store_records(x, sym_outlets(), outcount, [x](long n) { return arrayobj_outlet_new(x, n); });
    vorl::valueobj::make_mutex(x);
    arrayobj_atomcache_make(x, sym_setatoms_cache());
}

void arrayobj_setupobject(object *x) { arrayobj_setupobject_direct(x, arrayobj_incount(x), arrayobj_outcount(x)); }

arrayobj_inlet *arrayobj_getinlet(object *x, long index)
{
    return static_cast<arrayobj_inlet *>(vorl::valueobj::record_at(x, sym_inlets(), index));
}

arrayobj_outlet *arrayobj_getoutlet(object *x, long index)
{
    return static_cast<arrayobj_outlet *>(vorl::valueobj::record_at(x, sym_outlets(), index));
}

void arrayobj_lock_object(object *x) { vorl::valueobj::lock_object(x); }
void arrayobj_unlock_object(object *x) { vorl::valueobj::unlock_object(x); }

void arrayobj_lock_direct(object *x, arrayobj_lockhandle *handle, long incount, long outcount)
{
    arrayobj_lock_object(x);
    if (!handle)
        return;
    for (long i = 0; i < incount && i < arrayobj_max_ports; ++i) {
        arrayobj_inlet *in = arrayobj_getinlet(x, i);
        handle->arrays[i] = in ? in->array : nullptr;
        if (handle->arrays[i])
            atomarray_rdlock(handle->arrays[i]);
    }
    for (long i = 0; i < outcount && i < arrayobj_max_ports; ++i) {
        arrayobj_outlet *out = arrayobj_getoutlet(x, i);
        handle->arrays[arrayobj_max_ports + i] = out ? out->array : nullptr;
        if (_atomarray *a = handle->arrays[arrayobj_max_ports + i])
            atomarray_wrlock(a);
    }
}

void arrayobj_unlock(object *x, arrayobj_lockhandle *handle)
{
    arrayobj_unlock_object(x);
    if (!handle)
        return;
    // The handle came zero-filled to the lock, so its arrays are exactly those locked: no need to
    // look the class's counts up again on every operation.
    for (long i = 0; i < arrayobj_max_ports; ++i) {
        if (handle->arrays[i])
            atomarray_rdunlock(handle->arrays[i]);
        if (_atomarray *a = handle->arrays[arrayobj_max_ports + i])
            atomarray_wrunlock(a);
    }
}

void arrayobj_send_outlets(object *x)
{
    for (long i = arrayobj_outcount(x) - 1; i >= 0; --i) {
        arrayobj_outlet *out = arrayobj_getoutlet(x, i);
        if (out && out->out)
            outlet_array(out->out, out->name);
    }
}
