// object_attr_tables.cpp: attaching attributes to classes (a table shared by the instances) and to
// single objects (a table in the object's extension store), and removing an object's own.
#include <atomic>

#include "kernel/attr/attr_internal.h"
#include "kernel/base/object_valid.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/obex.h"

namespace {

using vorl::attr::own_table;

constexpr long class_table_slots = 101;
constexpr long object_table_slots = 7;

// Makes the table when the object gets its first attribute, so an object without any of its own
// carries no table.
_hashtab *enforce_own_table(void *x)
{
    if (_hashtab *table = own_table(x))
        return table;
    _hashtab *table = hashtab_new(object_table_slots);
    // Only the object's extension store keeps the table reachable: when it refuses the table,
    // nothing else would hold it, so it is freed here.
    if (table && object_obex_store(x, _common_symbols->s_attributes, &table->ob) != 0) {
        object_free(table);
        return nullptr;
    }
    return table;
}

// The checks shared by deleting and chucking: the object's own table, or null.
_hashtab *table_to_remove_from(void *x) { return vorl::object_isvalid(static_cast<object *>(x)) ? own_table(x) : nullptr; }

// Goes from false to true and is not reset when such an attribute is deleted: true means one was
// added at some time, not that one still exists.
std::atomic<bool> g_saved_attr_attributes{false};

}  // namespace

bool vorl::attr::saved_attr_attributes_exist() { return g_saved_attr_attributes.load(std::memory_order_acquire); }

void vorl::attr::note_added(symbol *name)
{
    static symbol *const attr_attr_save = gensym("attr_attr_save");
    if (name == attr_attr_save)
        g_saved_attr_attributes.store(true, std::memory_order_release);
}

long class_addattr(vorlclass *c, object *attr)
{
    symbol *name = c && attr ? vorl::attr::name_of(attr) : nullptr;
    // Tested before the table is made, so a refused attribute leaves the class unchanged.
    if (!name || name == ps_)
        return VORL_ERR_INVALID_PTR;
    if (!c->attributes) {
        c->attributes = hashtab_new(class_table_slots);
        if (!c->attributes)
            return VORL_ERR_GENERIC;
        hashtab_readonly(c->attributes, 1);
    }
    static symbol *const sticky_attr = gensym("sticky_attr");
    // The class's sticky attributes of attributes go onto every attribute added meanwhile.
    object_attrhash_apply(attr, static_cast<_hashtab *>(class_extra_lookup(c, sticky_attr)));
    // Stored only after the sticky clones are on attr, so a look-up through the class finds it
    // already carrying them.
    hashtab_store(c->attributes, name, attr);
    vorl::attr::note_added(name);
    return 0;
}

// On a nonzero result attr was not stored and is still the caller's to free, as
// object_attrhash_apply_cb does with its clone.
long object_addattr(void *x, object *attr)
{
    symbol *name = x && attr ? vorl::attr::name_of(attr) : nullptr;
    if (!name || name == ps_)
        return VORL_ERR_INVALID_PTR;
    _hashtab *table = enforce_own_table(x);
    if (!table)
        return VORL_ERR_GENERIC;
    hashtab_store(table, name, attr);
    vorl::attr::note_added(name);
    static symbol *const attr_added = gensym("attr_added");
    // Sent after the store, so a client that looks the name up on hearing this finds the
    // attribute.
    object_notify(x, attr_added, attr);
    return 0;
}

long object_deleteattr(void *x, symbol *name)
{
    if (!x || !name)
        return VORL_ERR_INVALID_PTR;
    _hashtab *table = table_to_remove_from(x);
    if (!table)
        return VORL_ERR_GENERIC;
    object *attr = nullptr;
    if (hashtab_lookup(table, name, &attr) == 0) {
        static symbol *const attr_deleted = gensym("attr_deleted");
        // Sent while attr is still in the table, so clients can look at it before it goes. A name
        // the table lacks sends nothing and still gives 0.
        object_notify(x, attr_deleted, attr);
        hashtab_delete(table, name);
    }
    return 0;
}

long object_chuckattr(void *x, symbol *name)
{
    if (!x || !name)
        return VORL_ERR_INVALID_PTR;
    _hashtab *table = table_to_remove_from(x);
    if (!table)
        return VORL_ERR_GENERIC;
    // No client is told, unlike in object_deleteattr.
    hashtab_chuckkey(table, name);
    return 0;
}

long object_attrhash_apply_cb(_hashtab_entry *entry, void *x)
{
    // A clone the object cannot take is nobody's: it goes at once.
    if (auto *clone = static_cast<object *>(object_clone(entry->value)); clone && object_addattr(x, clone) != 0)
        object_free(clone);
    return 0;
}

long object_attrhash_apply(void *x, _hashtab *attributes)
{
    // A null table means nothing to apply, so class_addattr can pass on its look-up result
    // untested.
    if (x && attributes)
        hashtab_funall(attributes, reinterpret_cast<linklist_item_fn>(object_attrhash_apply_cb), x);
    return 0;
}
