// obex_values.cpp: values kept in an object's extension store. Five keys are mirrored in fast slots of
// the store's record: "#P", "#B" and "#S" live only there; "attributes" and "time" also in the table.
#include "kernel/object/obex_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/post/post.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

// The record's slot for a fast key, or null for any other key. slot_only tells the keys kept only in
// their slot.
object **fast_slot(mobex *m, const symbol *key, bool *slot_only)
{
    // Symbols are unique per name, so comparing pointers is enough; the static spares a
    // symbol-table search on each call.
    static symbol *const pound_S = gensym("#S");
    *slot_only = true;
    if (key == _common_symbols->s_pound_P)
        return &m->patcher_slot;
    if (key == _common_symbols->s_pound_B)
        return &m->box_slot;
    if (key == pound_S)
        return &m->scheduler_slot;
    *slot_only = false;
    // From here slot_only is false: a non-null slot then means that a write must reach both the
    // table and the slot.
    if (key == _common_symbols->s_attributes)
        return &m->attributes_slot;
    if (key == _common_symbols->s_time)
        return &m->time_slot;
    return nullptr;
}

// The store to write into, made when missing; a bad object is reported and gets none.
_hashtab *store_for_writing(void *x)
{
    if (!x)
        return nullptr;
    if (_hashtab *store = vorl::obex::find(x))
        return store;
    return object_obex_enforce(x);
}

}  // namespace

// A fast key is answered from its slot alone, so an empty slot still gives VORL_ERR_NONE with
// *value null. Callers therefore have to test the value as well as the error, as
// object_clone_generic does for "attributes".
vorl_err object_obex_lookup(void *x, symbol *key, object **value)
{
    if (!value)
        return VORL_ERR_GENERIC;
    *value = nullptr;
    // Reading only looks for a store and does not make one; without one the call fails with *value
    // already null.
    _hashtab *store = vorl::obex::find(x);
    if (!store)
        return VORL_ERR_GENERIC;
    bool slot_only = false;
    if (object **slot = fast_slot(vorl::obex::record(store), key, &slot_only)) {
        *value = std::atomic_ref(*slot).load(std::memory_order_acquire);
        return VORL_ERR_NONE;
    }
    return hashtab_lookup(store, key, value);
}

// The stored word comes back uninterpreted: nothing checks that it was put there by
// object_obex_storelong.
vorl_err object_obex_lookuplong(void *x, symbol *key, long *value)
{
    return object_obex_lookup(x, key, reinterpret_cast<object **>(value));
}

vorl_err object_obex_lookupsym(void *x, symbol *key, symbol **value)
{
    return object_obex_lookup(x, key, reinterpret_cast<object **>(value));
}

// Writes the table first and the slot second. If the table refuses a new "time", the slot keeps
// its old value, so the two stay in step. For "#P" the table is skipped, flags have no effect and
// the result is VORL_ERR_NONE.
vorl_err object_obex_storeflags(void *x, symbol *key, object *value, long flags)
{
    _hashtab *store = store_for_writing(x);
    if (!store)
        return VORL_ERR_GENERIC;
    bool slot_only = false;
    object **slot = fast_slot(vorl::obex::record(store), key, &slot_only);
    const vorl_err err = slot_only ? vorl_err{VORL_ERR_NONE} : hashtab_storeflags(store, key, value, flags);
    // The release store pairs with the acquire load in object_obex_lookup, so a thread that sees
    // the new pointer also sees what was written before it was stored.
    if (slot && err == VORL_ERR_NONE)
        std::atomic_ref(*slot).store(value, std::memory_order_release);
    return err;
}

vorl_err object_obex_store(void *x, symbol *key, object *value) { return object_obex_storeflags(x, key, value, 0); }

// The number itself travels as the pointer: 5 is kept as the word 5, flagged as not being an
// object.
vorl_err object_obex_storelong(void *x, symbol *key, long value)
{
    return object_obex_storeflags(x, key, reinterpret_cast<object *>(value), HASHTAB_FLAG_NOT_OBJECT);
}

vorl_err object_obex_storesym(void *x, symbol *key, symbol *value)
{
    return object_obex_storeflags(x, key, reinterpret_cast<object *>(value), HASHTAB_FLAG_NOT_OBJECT);
}

vorl_err object_obex_chuck(void *x, symbol *key)
{
    _hashtab *store = vorl::obex::find(x);
    return store ? hashtab_chuckkey(store, key) : vorl_err{VORL_ERR_GENERIC};
}

// Does nothing when the object has no "dumpout" entry or a null one.
void object_obex_dumpout(void *x, symbol *s, long ac, atom *av)
{
    object *dumpout = nullptr;
    if (object_obex_lookup(x, _common_symbols->s_dumpout, &dumpout) == 0 && dumpout)
        outlet_anything(reinterpret_cast<outlet *>(dumpout), s, static_cast<short>(ac), av);
}

// Adds an attribute to the named group, making the group on first use. object_addmethod applies
// the group "sticky_method" to each method object it makes, so what is added here affects only
// methods added later.
vorl_err object_sticky(void *x, symbol *sticky_name, symbol *attr_name, object *attr)
{
    if (!x || !sticky_name || !attr_name || !attr)
        return VORL_ERR_INVALID_PTR;
    object *group = nullptr;
    if (object_obex_lookup(x, sticky_name, &group) != VORL_ERR_NONE || !group) {
        _hashtab *table = hashtab_new(7);
        if (!table)
            return VORL_ERR_GENERIC;
        hashtab_readonly(table, 1);
        if (object_obex_store(x, sticky_name, &table->ob) != VORL_ERR_NONE) {
            // The store did not take the new table, so it is freed here.
            freeobject(&table->ob);
            return VORL_ERR_GENERIC;
        }
        group = &table->ob;
    }
    return hashtab_store(reinterpret_cast<_hashtab *>(group), attr_name, attr);
}

vorl_err object_sticky_clear(void *x, symbol *sticky_name, symbol *attr_name)
{
    _hashtab *store = vorl::obex::find(x);
    // A null name or "all" drops the whole group; any other name removes one attribute and leaves
    // the group for object_sticky to reuse.
    if (!attr_name || attr_name == _common_symbols->s_all)
        return store ? hashtab_delete(store, sticky_name) : vorl_err{VORL_ERR_GENERIC};
    object *group = nullptr;
    if (object_obex_lookup(x, sticky_name, &group) != VORL_ERR_NONE || !group)
        return VORL_ERR_GENERIC;
    return hashtab_delete(reinterpret_cast<_hashtab *>(group), attr_name);
}

void object_obex_quickref(void *, long *, symbol **) { object_warn(nullptr, "object_obex_quickref obsolete"); }

// Leaves the store alone: freeobject releases it after the class's free functions have run, so
// those functions can still use it after calling this.
void object_obex_free(void *) {}
