// hashtab.cpp: the classes "hashtab" and "hashtab_entry"; making and freeing hash tables, storing,
// looking up and removing keys, tables kept as values of other tables, and the one rule by which a table
// frees the values it owns. A slot's list is made when the first key lands in it and lives until the table
// is cleared or freed. The table's clients hear of keys that come and go, unless it is silent.
#include <atomic>

#include "kernel/containers/hashtab_changes.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/base/direct_methods.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/sysmem.h"

using namespace vorl::hashtab;

std::atomic<uint64_t> vorl::hashtab::g_changes{0};

// The classes "hashtab" and "hashtab_entry", made once. Their constructors set
// every field themselves, so new instances are not zeroed.
namespace {

std::atomic<vorlclass *> s_hashtab_class{nullptr};
std::atomic<vorlclass *> s_hashtab_entry_class{nullptr};

using vorl::as_method;

vorlclass *make_hashtab_class()
{
    vorlclass *c = class_new("hashtab", as_method(hashtab_new), as_method(hashtab_free), sizeof(_hashtab), nullptr,
                             AT_DIRECT, 0);
    if (!c)
        return nullptr;
    c->flags |= CLASS_FLAG_DONT_ZERO;
    class_adddirectmethods(c, {
        {"class_hashtab", as_method(method_true)},
        {"store", as_method(hashtab_store)},
        {"lookup", as_method(hashtab_lookup)},
        {"delete", as_method(hashtab_delete)},
        {"clear", as_method(hashtab_clear)},
        {"chuckkey", as_method(hashtab_chuckkey)},
        {"chuck", as_method(hashtab_chuck)},
        {"getsize", as_method(hashtab_getsize)},
        {"print", as_method(hashtab_print)},
        {"findfirst", as_method(hashtab_findfirst)},
        {"methodall", as_method(hashtab_methodall)},
        {"funall", as_method(hashtab_funall)},
        {"funall_sorted", as_method(hashtab_funall_sorted)},
        {"objfunall", as_method(hashtab_objfunall)},
        {"getkeys", as_method(hashtab_getkeys)},
        {"readonly", as_method(hashtab_readonly)},
        {"flags", as_method(hashtab_flags)},
        {"getflags", as_method(hashtab_getflags)},
        {"storeflags", as_method(hashtab_storeflags)},
        {"lookupflags", as_method(hashtab_lookupflags)},
        {"lookupentry", as_method(hashtab_lookupentry)},
        {"keyflags", as_method(hashtab_keyflags)},
        {"getkeyflags", as_method(hashtab_getkeyflags)},
        {"tolinklist", as_method(hashtab_tolinklist)},
    });
    return c;
}

vorlclass *make_entry_class()
{
    vorlclass *c = class_new("hashtab_entry", as_method(hashtab_entry_new), as_method(hashtab_entry_free),
                             sizeof(_hashtab_entry), nullptr, AT_DIRECT, 0);
    if (!c)
        return nullptr;
    c->flags |= CLASS_FLAG_DONT_ZERO;
    class_addmethod(c, as_method(hashtab_entry_forward), "forward", AT_DIRECT, 0);
    class_addmethod(c, as_method(hashtab_entry_objfun), "objfun", AT_DIRECT, 0);
    return c;
}

}  // namespace


void hashtab_initclass()
{
    static const bool made = [] {
        s_hashtab_entry_class.store(make_entry_class(), std::memory_order_release);
        s_hashtab_class.store(make_hashtab_class(), std::memory_order_release);
        return true;
    }();
    (void)made;
}

namespace vorl::hashtab {

vorlclass *table_class() { return s_hashtab_class.load(std::memory_order_acquire); }

vorlclass *entry_class() { return s_hashtab_entry_class.load(std::memory_order_acquire); }

}  // namespace vorl::hashtab

// Making and freeing hash tables, storing, looking up and removing keys. A slot's list
// is made when the first key lands in it and lives until the table is cleared or freed. The table's
// clients hear of keys that come and go, and of the end of its entries, unless it is silent.
namespace {

constexpr long request_bits = HASHTAB_STORE_ADD_NEW | HASHTAB_STORE_NO_REPLACE;

// The slot's list, made when the slot has none.
_linklist *make_slot_list(_hashtab *x, int64_t slot)
{
    return made_once(x->slots[slot], [x] { return linklist_new_readonly(x->readonly); }, linklist_chuck);
}

_hashtab_entry *entry_in(_linklist *list, symbol *key)
{
    void *entry = nullptr;
    return list && linklist_findfirst_hashkey(list, &entry, key) >= 0 ? static_cast<_hashtab_entry *>(entry)
                                                                      : nullptr;
}

long add_entry(_hashtab *x, _linklist *list, symbol *key, object *value, int64_t flags)
{
    _hashtab_entry *entry = hashtab_entry_new(key, value);
    if (!entry)
        return -1;
    entry->flags = flags;
    entry->table = x;
    if (linklist_append(list, entry) < 0) {
        // The value was never the table's: the caller keeps it.
        hashtab_entry_null(entry);
        freeobject(&entry->ob);
        return -1;
    }
    return 0;
}

void count_change() { g_changes.fetch_add(1, std::memory_order_acq_rel); }

// Counts a change and tells the table's clients of it (the data being a key, or none), unless the
// table or the entry concerned is silent.
void tell(_hashtab *x, symbol *message, int64_t entry_flags, void *data)
{
    count_change();
    if (!((x->flags | entry_flags) & HASHTAB_FLAG_SILENT))
        object_notify(x, message, data);
}

// Removes the key's entry; its value is freed by the entry's destructor unless it is taken out first.
long remove_key(_hashtab *x, symbol *key, bool keep_value)
{
    if (!x || !slots_of(x))
        return -1;
    _linklist *list = slot_list(x, slot_of(x, key));
    _hashtab_entry *entry = entry_in(list, key);
    if (!entry)
        return -1;
    tell(x, _common_symbols->s_hashtab_entry_free, entry->flags, key);
    if (keep_value)
        hashtab_entry_null(entry);
    // A walk of this slot may make the element itself wait; the entry is gone all the same.
    linklist_deleteobject(list, entry);
    // Counted again now that it is gone: a client told above may have looked the key up.
    count_change();
    return 0;
}

template <typename T>
long lookup_as(_hashtab *x, symbol *key, T *out)
{
    if (!x || !out)
        return -1;
    *out = T{};
    _hashtab_entry *entry = find_entry(x, key);
    if (!entry)
        return -1;
    *out = reinterpret_cast<T>(entry->value);
    return 0;
}

// Empties every slot; each list frees its entries and they their owned values.
void free_slot_lists(_hashtab *x)
{
    for_each_slot_list(x, [x](int64_t slot, _linklist *list) {
        std::atomic_ref<_linklist *>(x->slots[slot]).store(nullptr, std::memory_order_release);
        freeobject(&list->ob);
    });
}

}  // namespace

namespace vorl::hashtab {

_hashtab_entry *find_entry(_hashtab *x, symbol *key)
{
    if (!x || !slots_of(x))
        return nullptr;
    return entry_in(slot_list(x, slot_of(x, key)), key);
}

}  // namespace vorl::hashtab

namespace {

// The table's record without its slot block.
_hashtab *new_record(long slotcount)
{
    auto *x = static_cast<_hashtab *>(object_alloc(table_class()));
    if (!x)
        return nullptr;
    x->slotcount = slot_count_for(slotcount);
    x->slots = nullptr;
    x->readonly = 0;
    x->flags = 0;
    x->spare = nullptr;
    return x;
}

// A zeroed slot block for the table's slot count, or null when it cannot be had.
_linklist **new_slot_block(int64_t slotcount)
{
    size_t bytes = 0;
    return __builtin_mul_overflow(static_cast<size_t>(slotcount), sizeof(_linklist *), &bytes)
               ? nullptr
               : static_cast<_linklist **>(sysmem_newptrclear(bytes));
}

// The table's slot block, made when a lazily made table has none yet.
_linklist **slot_block(_hashtab *x)
{
    return made_once(x->slots, [x] { return new_slot_block(x->slotcount); }, sysmem_freeptr);
}

}  // namespace

_hashtab *hashtab_new(long slotcount)
{
    _hashtab *x = new_record(slotcount);
    if (!x)
        return nullptr;
    x->slots = new_slot_block(x->slotcount);
    if (!x->slots) {
        freeobject(&x->ob);
        return nullptr;
    }
    return x;
}

_hashtab *hashtab_new_lazy(long slotcount) { return new_record(slotcount); }

void hashtab_free(_hashtab *x)
{
    free_slot_lists(x);
    sysmem_freeptr(x->slots);
    x->slots = nullptr;
    tell(x, _common_symbols->s_hashtab_free, 0, nullptr);
}

long hashtab_storeflags(_hashtab *x, symbol *key, object *value, long flags)
{
    if (!x || !slot_block(x))
        return -1;
    const int64_t kept = flags & ~request_bits;
    _linklist *list = make_slot_list(x, slot_of(x, key));
    if (!list)
        return -1;
    _hashtab_entry *entry = (flags & HASHTAB_STORE_ADD_NEW) ? nullptr : entry_in(list, key);
    if (!entry) {
        if (add_entry(x, list, key, value, kept) != 0)
            return -1;
        tell(x, _common_symbols->s_hashtab_entry_new, kept, key);
        return 0;
    }
    if (flags & HASHTAB_STORE_NO_REPLACE) {
        report_collision(key);
        return -1;
    }
    // The entry holds the new value before the old one is freed, so that nothing the old value's
    // destructor does can find it in the table.
    object *old_value = entry->value;
    const int64_t old_flags = entry->flags;
    entry->value = value;
    entry->flags = kept;
    if (old_value != value)
        release_value(old_value, old_flags, x->flags);
    tell(x, _common_symbols->s_hashtab_entry_new, kept, key);
    return 0;
}

long hashtab_store(_hashtab *x, symbol *key, object *value) { return hashtab_storeflags(x, key, value, 0); }

long hashtab_storelong(_hashtab *x, symbol *key, long value)
{
    return hashtab_storeflags(x, key, reinterpret_cast<object *>(value), HASHTAB_FLAG_NOT_OBJECT);
}

long hashtab_storesym(_hashtab *x, symbol *key, symbol *value)
{
    return hashtab_storeflags(x, key, reinterpret_cast<object *>(value), HASHTAB_FLAG_NOT_OBJECT);
}

long hashtab_store_safe(_hashtab *x, symbol *key, object *value)
{
    if (_hashtab_entry *entry = find_entry(x, key)) {
        entry->value = value;
        tell(x, _common_symbols->s_hashtab_entry_new, entry->flags, key);
        return 0;
    }
    return hashtab_storeflags(x, key, value, 0);
}

long hashtab_lookup(_hashtab *x, symbol *key, object **value) { return lookup_as(x, key, value); }

long hashtab_lookuplong(_hashtab *x, symbol *key, long *value) { return lookup_as(x, key, value); }

long hashtab_lookupsym(_hashtab *x, symbol *key, symbol **value) { return lookup_as(x, key, value); }

long hashtab_lookupentry(_hashtab *x, symbol *key, _hashtab_entry **entry)
{
    if (!x || !entry)
        return -1;
    *entry = find_entry(x, key);
    return *entry ? 0 : -1;
}

long hashtab_lookupflags(_hashtab *x, symbol *key, object **value, long *flags)
{
    if (!x || !value || !flags)
        return -1;
    *value = nullptr;
    *flags = 0;
    _hashtab_entry *entry = find_entry(x, key);
    if (!entry)
        return -1;
    *value = entry->value;
    *flags = entry->flags;
    return 0;
}

long hashtab_hasentry(_hashtab *x, symbol *key) { return find_entry(x, key) ? 1 : 0; }

long hashtab_keyflags(_hashtab *x, symbol *key, long flags)
{
    _hashtab_entry *entry = find_entry(x, key);
    if (!entry)
        return -1;
    entry->flags = flags;
    return 0;
}

long hashtab_getkeyflags(_hashtab *x, symbol *key)
{
    _hashtab_entry *entry = find_entry(x, key);
    return entry ? entry->flags : 0;
}

long hashtab_delete(_hashtab *x, symbol *key) { return remove_key(x, key, false); }

long hashtab_chuckkey(_hashtab *x, symbol *key) { return remove_key(x, key, true); }

long hashtab_clear(_hashtab *x)
{
    if (!x)
        return -1;
    free_slot_lists(x);
    tell(x, _common_symbols->s_hashtab_free, 0, nullptr);
    return -1;
}

long hashtab_chuck(_hashtab *x)
{
    if (!x)
        return -1;
    null_all_values(x);
    tell(x, _common_symbols->s_hashtab_free, 0, nullptr);
    freeobject(&x->ob);
    return -1;
}

long hashtab_getsize(_hashtab *x)
{
    long size = 0;
    for_each_slot_list(x, [&size](int64_t, _linklist *list) { size += linklist_getsize(list); });
    return size;
}

void hashtab_readonly(_hashtab *x, long readonly)
{
    if (!x)
        return;
    x->readonly = readonly;
    for_each_slot_list(x, [readonly](int64_t, _linklist *list) { linklist_readonly(list, readonly); });
}

void hashtab_flags(_hashtab *x, long flags)
{
    if (x)
        x->flags = flags;
}

long hashtab_getflags(_hashtab *x) { return x ? x->flags : 0; }

// The entry objects of hash tables and the one rule by which a table frees the
// values it owns.
namespace vorl::hashtab {

bool is_object(const void *value)
{
    // Small numbers stored as values are not addresses at all: nothing is ever mapped in the first
    // page, and an object is always aligned.
    constexpr uintptr_t first_page = 4096;
    const auto address = reinterpret_cast<uintptr_t>(value);
    if (address < first_page || address % alignof(object) != 0)
        return false;
    const auto *x = static_cast<const object *>(value);
    return x->magic == OBJECT_MAGIC && x->method_ptr;
}

void release_value(object *value, int64_t entry_flags, int64_t table_flags)
{
    const int64_t flags = entry_flags | table_flags;
    if (!value || (flags & (HASHTAB_FLAG_NOT_OWNED | HASHTAB_FLAG_NOT_OBJECT)))
        return;
    if (flags & HASHTAB_FLAG_MEMORY)
        sysmem_freeptr(value);
    else if (is_object(value))
        freeobject(value);
}

}  // namespace vorl::hashtab

_hashtab_entry *hashtab_entry_new(symbol *key, object *value)
{
    auto *x = static_cast<_hashtab_entry *>(object_alloc(vorl::hashtab::entry_class()));
    if (!x)
        return nullptr;
    x->key = key;
    x->value = value;
    x->flags = 0;
    x->table = nullptr;
    return x;
}

void hashtab_entry_free(_hashtab_entry *x)
{
    vorl::hashtab::release_value(x->value, x->flags, x->table ? x->table->flags : 0);
    x->value = nullptr;
    x->flags = 0;
    x->table = nullptr;
}

void hashtab_entry_objfun(_hashtab_entry *x, linklist_item_fn fn, void *arg)
{
    // A plain value (bit 2, as storelong and storesym give) may be any number, one that looks like an
    // address too: it is never looked into for an object header.
    const int64_t flags = x->flags | (x->table ? x->table->flags : 0);
    if (!(flags & HASHTAB_FLAG_NOT_OBJECT) && vorl::hashtab::is_object(x->value))
        fn(x->value, arg);
}

void hashtab_entry_null(_hashtab_entry *x) { x->value = nullptr; }

// Tables kept as values of other tables (namespaces of tables, groups of values):
// a new child table stored under its key, owned by its parent.
namespace vorl::hashtab {

_hashtab *store_new_table(_hashtab *parent, symbol *key, long slotcount)
{
    _hashtab *child = parent ? hashtab_new(slotcount) : nullptr;
    if (child && hashtab_store(parent, key, &child->ob) != 0) {
        freeobject(&child->ob);
        child = nullptr;
    }
    return child;
}

}  // namespace vorl::hashtab
