// dictionary_class.cpp: the classes "dictionary" and "dictionary_entry": making and freeing
// dictionaries and their entries, the parts a dictionary makes with its first key, the recursive mutex
// and read-only mode.
#include <atomic>
#include <optional>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/containers/linklist_internal.h"
#include "kernel/startup/startup_table.h"
#include "kernel/system/pools.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/systhread.h"

namespace vorl::dictionary {

// Builds dictionaries lazily: a new one is a bare record, and its mutex, key table and entry list
// are made when first needed. Operations guard themselves with a Lock, which takes the mutex only
// while the locking flag is set, and the parts made later copy that flag. Both classes are created
// once, on the first call that needs either, and creation and freeing keep the two counters here
// in step.
std::atomic<int64_t> s_dictionary_instance_count{0};
std::atomic<int64_t> s_dictionary_cum_instance_count{0};

namespace {

// The flag is a plain byte that dictionary_readonly may change from another thread, hence the
// atomic view. Relaxed order is enough for the flag itself but publishes no other field.
bool is_locking(_dictionary *d) { return std::atomic_ref<int8_t>(d->locking).load(std::memory_order_relaxed); }

// The dictionary's mutex, made on first use, alongside the dictionary.
systhread_mutex mutex_of(_dictionary *d)
{
    auto make = [d]() -> void * {
        const auto alongside = vorl::system::pool::ScopedSet::alongside(d);
        systhread_mutex fresh = nullptr;
        // Recursive, because a thread inside dictionary_transaction_lock may go on to operations
        // that take a Lock on the same dictionary.
        return systhread_mutex_new(&fresh, SYSTHREAD_MUTEX_RECURSIVE) == 0 ? fresh : nullptr;
    };
    auto drop = [](void *mutex) { systhread_mutex_free(static_cast<systhread_mutex>(mutex)); };
    return static_cast<systhread_mutex>(vorl::hashtab::made_once(d->mutex, make, drop));
}

// A key table that costs its record alone: the dictionary finds its entries through its own index.
_hashtab *new_key_table(_dictionary *d, long slotcount)
{
    _hashtab *keys = hashtab_new_lazy(slotcount);
    // The table's readonly is the inverse of locking. It is set here because a dictionary_readonly
    // call made earlier had no table to change.
    if (keys)
        keys->readonly = is_locking(d) ? 0 : 1;
    return keys;
}

}  // namespace

// The choice of mutex is made once and remembered, so the destructor releases exactly what was
// taken even if the dictionary's mode changes in between. A null or read-only dictionary leaves
// mutex_ null.
Lock::Lock(_dictionary *d) : mutex_(d && is_locking(d) ? mutex_of(d) : nullptr)
{
    if (mutex_)
        systhread_mutex_lock(static_cast<systhread_mutex>(mutex_));
}

Lock::~Lock()
{
    if (mutex_)
        systhread_mutex_unlock(static_cast<systhread_mutex>(mutex_));
}

// Makes only the part that is absent, so a call after a partial failure keeps what was already
// made and tries again for the rest. True means that both parts exist.
bool make_parts(_dictionary *d)
{
    if (!d->keys)
        d->keys = new_key_table(d, 0);
    if (!d->entries)
        d->entries = linklist_new_readonly(is_locking(d) ? 0 : 1);
    return d->keys && d->entries;
}

void free_parts(_dictionary *d)
{
    // The index is reached through the key table, so it has to go before the table does.
    free_index(d->keys);
    if (d->keys)
        freeobject(&d->keys->ob);
    if (d->entries)
        freeobject(&d->entries->ob);
    // With both pointers null the dictionary reads as empty, and make_parts can furnish it again.
    d->keys = nullptr;
    d->entries = nullptr;
}

int64_t slot_count(const _dictionary *d) { return d->keys ? d->keys->slotcount : HASHTAB_DEFAULT_SLOTCOUNT; }

vorl_err set_slot_count(_dictionary *d, long slotcount)
{
    // Compares the count after rounding: 100 becomes 101, which differs from the default 59, so a
    // table is made. Asking for 0 on a new dictionary means the default and costs no table.
    if (vorl::hashtab::slot_count_for(slotcount) == slot_count(d))
        return VORL_ERR_NONE;
    if (!d->keys && !(d->keys = new_key_table(d, slotcount)))
        return VORL_ERR_GENERIC;
    return hashtab_setslotcount(d->keys, slotcount) == 0 ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

// Takes no lock itself. With five elements in the list, two of them emptied during a walk, the
// size is 5 and the loop brings the result down to 3.
long entry_count(_dictionary *d)
{
    if (!d->entries)
        return 0;
    long count = linklist_getsize(d->entries);
    // Entries taken out while a walk runs keep their elements, emptied, until the walk ends.
    if (d->entries->pending_free)
        for (linklistelem *e = d->entries->head; e; e = e->next)
            count -= !e->obj;
    return count;
}

void tell_clients(_dictionary *d, symbol *message, symbol *key)
{
    // The notification is sent by the key table, not by the dictionary object, so without a table
    // there is no sender. The silent flag on the table suppresses it.
    if (d->keys && !(d->keys->flags & HASHTAB_FLAG_SILENT))
        object_notify(d->keys, message, key);
}

}  // namespace vorl::dictionary

namespace {

using vorl::as_method;

struct MethodRow {
    method fn;
    const char *selector;
};

vorlclass *make_entry_class()
{
    vorlclass *c = class_new("dictionary_entry", as_method(dictionary_entry_new), as_method(dictionary_entry_free),
                             sizeof(_dictionary_entry), nullptr, AT_DIRECT, 0);
    if (!c)
        return nullptr;
    // Entries are made by the thousand as documents are read, and their constructor sets every field.
    c->flags |= CLASS_FLAG_DONT_ZERO;
    const MethodRow methods[] = {
        {as_method(dictionary_entry_getkey), "getkey"},
        {as_method(dictionary_entry_getvalue), "getvalue"},
        {as_method(dictionary_entry_getvalues), "getvalues"},
    };
    for (const auto &m : methods)
        class_addmethod(c, m.fn, m.selector, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

vorlclass *make_dictionary_class()
{
    vorlclass *c = class_new("dictionary", as_method(dictionary_new), as_method(dictionary_free), sizeof(_dictionary),
                             nullptr, AT_DIRECT, 0);
    if (!c)
        return nullptr;
    // Selectors need not match function names: dictionary_clone answers to both "object_clone" and
    // "newcopy", and dictionary_getkeys_ordered to "getorderedkeys".
    const MethodRow methods[] = {
        {as_method(dictionary_appendlong), "appendlong"},
        {as_method(dictionary_appendfloat), "appendfloat"},
        {as_method(dictionary_appendsym), "appendsym"},
        {as_method(dictionary_appendatom), "appendatom"},
        {as_method(dictionary_appendatoms), "appendatoms"},
        {as_method(dictionary_appendatomarray), "appendatomarray"},
        {as_method(dictionary_appenddictionary), "appenddictionary"},
        {as_method(dictionary_getlong), "getlong"},
        {as_method(dictionary_getfloat), "getfloat"},
        {as_method(dictionary_getsym), "getsym"},
        {as_method(dictionary_getatom), "getatom"},
        {as_method(dictionary_getattribute), "getattribute"},
        {as_method(dictionary_getatoms), "getatoms"},
        {as_method(dictionary_copyatoms), "copyatoms"},
        {as_method(dictionary_getatomarray), "getatomarray"},
        {as_method(dictionary_getdictionary), "getdictionary"},
        {as_method(dictionary_get_ex), "get_ex"},
        {as_method(dictionary_getentrycount), "getentrycount"},
        {as_method(dictionary_getkeys), "getkeys"},
        {as_method(dictionary_getkeys_ordered), "getorderedkeys"},
        {as_method(dictionary_freekeys), "freekeys"},
        {as_method(dictionary_deleteentry), "deleteentry"},
        {as_method(dictionary_clear), "clear"},
        {as_method(dictionary_funall), "funall"},
        {as_method(dictionary_clone), "object_clone"},
        {as_method(dictionary_clone), "newcopy"},
        {as_method(dictionary_copyunique), "copyunique"},
        {as_method(dictionary_readonly), "readonly"},
        {as_method(dictionary_compare), "compare"},
        {as_method(dictionary_copytoclipboard), "copytoclipboard"},
    };
    for (const auto &m : methods)
        class_addmethod(c, m.fn, m.selector, AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

struct Classes {
    vorlclass *dictionary;
    vorlclass *entry;
};

const Classes &classes()
{
    // Initialization of a local static runs once even when threads race, so a dictionary or entry
    // can be made before dictionary_initclass has been called.
    static const Classes made{make_dictionary_class(), make_entry_class()};
    return made;
}

}  // namespace

void dictionary_initclass()
{
    classes();
    vorl::startup::step("dict_compare_init")();
}

_dictionary *dictionary_new_hashsize(long slotcount)
{
    auto *d = static_cast<_dictionary *>(object_alloc(classes().dictionary));
    if (!d)
        return nullptr;
    // These fields must be set before set_slot_count, which reads keys and locking, and before any
    // freeobject, whose destructor reads all the pointers.
    d->mutex = nullptr;
    d->locking = 1;
    d->keys = nullptr;
    d->entries = nullptr;
    // Counted before the step that can fail, since dictionary_free takes one off again on that
    // path. The cumulative count never goes down.
    vorl::dictionary::s_dictionary_instance_count.fetch_add(1, std::memory_order_relaxed);
    vorl::dictionary::s_dictionary_cum_instance_count.fetch_add(1, std::memory_order_relaxed);
    if (vorl::dictionary::set_slot_count(d, slotcount) != VORL_ERR_NONE) {
        freeobject(&d->ob);
        return nullptr;
    }
    return d;
}

_dictionary *dictionary_new() { return dictionary_new_hashsize(0); }

void dictionary_free(_dictionary *d)
{
    {
        // A mutex never made was never held: there is nobody to wait for.
        std::optional<vorl::dictionary::Lock> hold;
        // In read-only mode the Lock takes nothing, even when a mutex exists.
        if (d->mutex)
            hold.emplace(d);
        vorl::dictionary::free_parts(d);
    }
    // Freed only after the block above has ended, because the Lock's destructor still has to
    // unlock this mutex.
    if (d->mutex)
        systhread_mutex_free(static_cast<systhread_mutex>(d->mutex));
    d->mutex = nullptr;
    vorl::dictionary::s_dictionary_instance_count.fetch_sub(1, std::memory_order_relaxed);
}

vorl_err dictionary_readonly(_dictionary *d, long readonly)
{
    if (!d)
        return VORL_ERR_GENERIC;
    hashtab_readonly(d->keys, readonly);
    linklist_readonly(d->entries, readonly);
    // Parts that do not exist yet pick the mode up from this flag when they are made.
    std::atomic_ref<int8_t>(d->locking).store(readonly ? 0 : 1, std::memory_order_relaxed);
    return VORL_ERR_NONE;
}

vorl_err dictionary_transaction_lock(_dictionary *d)
{
    // Unlike Lock, this ignores the locking flag and makes the mutex if needed. Getters rely on
    // that to hold object values still in a read-only dictionary.
    systhread_mutex mutex = d ? vorl::dictionary::mutex_of(d) : nullptr;
    if (!mutex)
        return VORL_ERR_GENERIC;
    return systhread_mutex_lock(mutex);
}

vorl_err dictionary_transaction_unlock(_dictionary *d)
{
    // A mutex not made yet was never taken: none is made to be released.
    void *mutex = d ? std::atomic_ref<void *>(d->mutex).load(std::memory_order_acquire) : nullptr;
    if (!mutex)
        return VORL_ERR_GENERIC;
    // The mutex is recursive, so it becomes free to others only after as many unlocks as locks by
    // the owning thread.
    return systhread_mutex_unlock(static_cast<systhread_mutex>(mutex));
}

_dictionary_entry *dictionary_entry_new(symbol *key, const atom *value)
{
    auto *x = static_cast<_dictionary_entry *>(object_alloc(classes().entry));
    if (!x)
        return nullptr;
    // The class is allocated without zeroing, so a field added to the entry must be set here too.
    // The atom is copied, but an object in it is shared, not cloned.
    x->key = key;
    x->value = value ? *value : atom{};
    x->flags = 0;
    return x;
}

void dictionary_entry_free(_dictionary_entry *x)
{
    // The flags tell release_value how the value is held. Clearing the atom afterwards leaves no
    // pointer to a released object.
    vorl::dictionary::release_value(x->value, x->flags);
    x->value = atom{};
}

symbol *dictionary_entry_getkey(_dictionary_entry *x) { return x ? x->key : nullptr; }

// Hands out the atom as stored, with no conversion of "string" objects, unlike
// dictionary_entry_getvalues. When either pointer is null, out is left untouched.
void dictionary_entry_getvalue(_dictionary_entry *x, atom *out)
{
    if (x && out)
        *out = x->value;
}
