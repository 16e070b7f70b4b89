// obex.cpp: where an object's extension store lives and how it is made, and the values kept in
// it. Five keys are mirrored in fast slots of the store's record; two of them, the box and the
// patcher the object was made in, are read from there directly. An object without a place for its
// store keeps it in the head of its inlet chain, which gives it up when it is freed.
#include <atomic>
#include <mutex>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/obex/inlet_chain.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/class/class_internal.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/post/post.h"
#include "vorl/commonsyms.h"
#include "vorl/outlet.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Where an object's extension store lives and how it is made. A class with a store
// offset keeps the store's pointer inside its instances; other classes with the full header keep it in
// the head of their inlet chain, an "obex_container" standing in for the head when the object has no
// inlet; classes with the small header and no offset have no place for one.
namespace {

constexpr long store_slots = 7;

vorlclass *container_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("obex_container", vorl::as_method(obex_container_new), vorl::as_method(inlet_free),
                                    sizeof(inlet), nullptr, AT_OBJECT, 0);
        if (made) {
            made->small_header = 1;
            class_register(_common_symbols->s_nobox, made);
        }
        return made;
    }();
    return c;
}

// The word inside the instance that holds the store's pointer.
std::atomic_ref<_hashtab *> offset_word(object *x, int64_t offset)
{
    return std::atomic_ref<_hashtab *>(*reinterpret_cast<_hashtab **>(reinterpret_cast<char *>(x) + offset));
}

std::atomic_ref<_hashtab *> inlet_word(inlet *head) { return std::atomic_ref<_hashtab *>(head->obex_slot); }

// A new store: a 7-slot table whose spare word holds a zeroed record with one reference. Most
// objects never store a key (a loaded box keeps three stores, two of them empty), so the table's
// slots are made with its first key.
_hashtab *make_store()
{
    _hashtab *table = hashtab_new_lazy(store_slots);
    if (!table)
        return nullptr;
    auto *m = static_cast<mobex *>(sysmem_newptrclear(sizeof(mobex)));
    if (!m) {
        freeobject(&table->ob);
        return nullptr;
    }
    m->notify_method = mobex_notify_unknown;
    m->retain_count = 1;
    table->spare = m;
    return table;
}

// Places a new store; false when the place was taken meanwhile or the object has none.
bool place(object *x, _hashtab *store)
{
    const vorlclass *c = object_class(x);
    if (c->obex_offset > 0) {
        _hashtab *expected = nullptr;
        return offset_word(x, c->obex_offset).compare_exchange_strong(expected, store, std::memory_order_acq_rel);
    }
    return vorl::obex::can_have_store(c) && object_obex_set_sneaky(x, store) == 0;
}

}  // namespace

namespace vorl::obex {

std::atomic<bool> s_initialised{false};
std::atomic<bool> s_complete{false};

bool is_container(const void *x) { return x && object_class(const_cast<void *>(x)) == container_class(); }

bool can_have_store(const vorlclass *c) { return c->obex_offset > 0 || (c->obex_offset == 0 && !c->small_header); }

_hashtab *find(void *x)
{
    auto *ob = static_cast<object *>(x);
    if (!object_isvalid(ob) || !ob->method_ptr)
        return nullptr;
    const vorlclass *c = class_of_listed(ob);
    if (c->obex_offset > 0)
        return offset_word(ob, c->obex_offset).load(std::memory_order_acquire);
    if (c->obex_offset < 0 || c->small_header)
        return nullptr;
    inlet *head = std::atomic_ref(ob->inlets).load(std::memory_order_acquire) ? inlet_chain_head(ob) : nullptr;
    return head ? inlet_word(head).load(std::memory_order_acquire) : nullptr;
}

void discard(_hashtab *store)
{
    if (!store)
        return;
    if (mobex *m = record(store); m && (flags(m) & MOBEX_OWNS_TEXT_SIZES))
        sysmem_freeptr(m->text_sizes_slot);
    sysmem_freeptr(store->spare);
    store->spare = nullptr;
    freeobject(&store->ob);
}

void mark(void *x, uint64_t bits)
{
    if (object_isvalid(static_cast<object *>(x)))
        if (mobex *m = record(object_obex_enforce(x)))
            set_flags(m, bits);
}

_hashtab *make_and_place(object *x)
{
    _hashtab *store = make_store();
    if (store && !place(x, store)) {
        discard(store);
        return nullptr;
    }
    return store;
}

}  // namespace vorl::obex

_hashtab *object_obex_get(void *x) { return vorl::obex::find(x); }

_hashtab *object_obex_enforce(void *x)
{
    if (!x)
        return nullptr;
    vorlclass *c = vorl::object_class_checked(x);
    if (!c || !vorl::obex::can_have_store(c))
        return nullptr;
    if (_hashtab *store = vorl::obex::find(x))
        return store;
    vorl::obex::make_and_place(static_cast<object *>(x));
    return vorl::obex::find(x);
}

vorl_err object_obex_set(void *x, _hashtab *obex)
{
    auto *ob = static_cast<object *>(x);
    if (!vorl::object_isvalid(ob))
        return VORL_ERR_GENERIC;
    const vorlclass *c = object_class(ob);
    if (c->obex_offset > 0) {
        offset_word(ob, c->obex_offset).store(obex, std::memory_order_release);
        return VORL_ERR_NONE;
    }
    return vorl::obex::can_have_store(c) ? object_obex_set_sneaky(ob, obex) : vorl_err{VORL_ERR_GENERIC};
}

vorl_err object_obex_set_sneaky(void *x, _hashtab *obex)
{
    auto *ob = static_cast<object *>(x);
    if (!vorl::object_isvalid(ob))
        return VORL_ERR_GENERIC;
    if (!std::atomic_ref(ob->inlets).load(std::memory_order_acquire)) {
        if (!obex)
            return VORL_ERR_NONE;
        object *container = obex_container_new(ob);
        if (!container)
            return VORL_ERR_GENERIC;
        void *expected = nullptr;
        if (!std::atomic_ref(ob->inlets).compare_exchange_strong(expected, container, std::memory_order_acq_rel)) {
            reinterpret_cast<inlet *>(container)->owner = nullptr;  // not in the chain: nothing to unlink
            freeobject(container);
        }
    }
    std::atomic_ref<_hashtab *> slot = inlet_word(inlet_chain_head(ob));
    if (!obex) {
        slot.store(nullptr, std::memory_order_release);
        return VORL_ERR_NONE;
    }
    _hashtab *expected = nullptr;
    if (!slot.compare_exchange_strong(expected, obex, std::memory_order_acq_rel)) {
        object_error(nullptr, "object_obex_set_sneaky: already existing outlet object %s for %s",
                     object_classname(expected)->name, object_classname(ob)->name);
        return VORL_ERR_GENERIC;
    }
    return VORL_ERR_NONE;
}

object *obex_container_new(object *owner)
{
    auto *x = static_cast<inlet *>(object_alloc(container_class()));
    if (x)
        x->owner = owner;
    return reinterpret_cast<object *>(x);
}

// Values kept in an object's extension store. Six keys are mirrored in fast slots of the store's
// record: "#P", "#B", "#S" and "boxtextinfo" live only there; "attributes" and "time" also in the table.
namespace {

symbol *text_sizes_key()
{
    static symbol *const key = gensym("boxtextinfo");
    return key;
}

// The text-sizes slot frees its value as the table would an entry's: when the value is a block stored
// as owned memory and is replaced, or the store goes; taking the key out leaves the block to the caller.
void own_text_sizes(mobex *m, const object *value, long flags)
{
    object *old = std::atomic_ref(m->text_sizes_slot).load(std::memory_order_acquire);
    if ((vorl::obex::flags(m) & MOBEX_OWNS_TEXT_SIZES) && old != value)
        sysmem_freeptr(old);
    if ((flags & HASHTAB_FLAG_MEMORY) && !(flags & HASHTAB_FLAG_NOT_OWNED))
        vorl::obex::set_flags(m, MOBEX_OWNS_TEXT_SIZES);
    else
        vorl::obex::clear_flags(m, MOBEX_OWNS_TEXT_SIZES);
}

// The record's slot for a fast key, or null for any other key. slot_only tells the keys kept only in
// their slot.
object **fast_slot(mobex *m, const symbol *key, bool *slot_only)
{
    static symbol *const pound_S = gensym("#S");
    *slot_only = true;
    if (key == _common_symbols->s_pound_P)
        return &m->patcher_slot;
    if (key == _common_symbols->s_pound_B)
        return &m->box_slot;
    if (key == pound_S)
        return &m->scheduler_slot;
    if (key == text_sizes_key())
        return &m->text_sizes_slot;
    *slot_only = false;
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

vorl_err object_obex_lookup(void *x, symbol *key, object **value)
{
    if (!value)
        return VORL_ERR_GENERIC;
    *value = nullptr;
    _hashtab *store = vorl::obex::find(x);
    if (!store)
        return VORL_ERR_GENERIC;
    bool slot_only = false;
    if (object **slot = fast_slot(vorl::obex::record(store), key, &slot_only)) {
        *value = std::atomic_ref(*slot).load(std::memory_order_acquire);
        // The text sizes are absent when none are kept, as a table's key would be.
        return *value || key != text_sizes_key() ? VORL_ERR_NONE : VORL_ERR_GENERIC;
    }
    return hashtab_lookup(store, key, value);
}

vorl_err object_obex_lookuplong(void *x, symbol *key, long *value)
{
    return object_obex_lookup(x, key, reinterpret_cast<object **>(value));
}

vorl_err object_obex_lookupsym(void *x, symbol *key, symbol **value)
{
    return object_obex_lookup(x, key, reinterpret_cast<object **>(value));
}

vorl_err object_obex_storeflags(void *x, symbol *key, object *value, long flags)
{
    _hashtab *store = store_for_writing(x);
    if (!store)
        return VORL_ERR_GENERIC;
    bool slot_only = false;
    object **slot = fast_slot(vorl::obex::record(store), key, &slot_only);
    const vorl_err err = slot_only ? vorl_err{VORL_ERR_NONE} : hashtab_storeflags(store, key, value, flags);
    if (key == text_sizes_key())
        own_text_sizes(vorl::obex::record(store), value, flags);
    if (slot && err == VORL_ERR_NONE)
        std::atomic_ref(*slot).store(value, std::memory_order_release);
    return err;
}

vorl_err object_obex_store(void *x, symbol *key, object *value) { return object_obex_storeflags(x, key, value, 0); }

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
    if (!store)
        return VORL_ERR_GENERIC;
    if (key != text_sizes_key())
        return hashtab_chuckkey(store, key);
    mobex *m = vorl::obex::record(store);
    if (!std::atomic_ref(m->text_sizes_slot).exchange(nullptr, std::memory_order_acq_rel))
        return VORL_ERR_GENERIC;
    vorl::obex::clear_flags(m, MOBEX_OWNS_TEXT_SIZES);
    return VORL_ERR_NONE;
}

void object_obex_dumpout(void *x, symbol *s, long ac, atom *av)
{
    object *dumpout = nullptr;
    if (object_obex_lookup(x, _common_symbols->s_dumpout, &dumpout) == 0 && dumpout)
        outlet_anything(reinterpret_cast<outlet *>(dumpout), s, static_cast<short>(ac), av);
}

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
    if (!attr_name || attr_name == _common_symbols->s_all)
        return store ? hashtab_delete(store, sticky_name) : vorl_err{VORL_ERR_GENERIC};
    object *group = nullptr;
    if (object_obex_lookup(x, sticky_name, &group) != VORL_ERR_NONE || !group)
        return VORL_ERR_GENERIC;
    return hashtab_delete(reinterpret_cast<_hashtab *>(group), attr_name);
}

void object_obex_quickref(void *, long *, symbol **) { object_warn(nullptr, "object_obex_quickref obsolete"); }

void object_obex_free(void *) {}

object *vorl::object_box(object *x)
{
    mobex *m = obex::find_record(x);
    return m ? std::atomic_ref(m->box_slot).load(std::memory_order_acquire) : nullptr;
}

object *vorl::object_patcher(object *x)
{
    mobex *m = obex::find_record(x);
    return m ? std::atomic_ref(m->patcher_slot).load(std::memory_order_acquire) : nullptr;
}

// How an inlet, or an obex container, leaves its owner's chain when it is freed.
void inlet_free(inlet *x)
{
    if (x->obex_slot) {
        vorl::obex::discard(x->obex_slot);
        x->obex_slot = nullptr;
    }
    object *owner = x->owner;
    if (!owner)
        return;
    for (inlet **link = reinterpret_cast<inlet **>(&owner->inlets); *link; link = &(*link)->next)
        if (*link == x) {
            *link = x->next;
            return;
        }
    bug("inlet: %s: didn't find it", object_classname(owner)->name);
}
