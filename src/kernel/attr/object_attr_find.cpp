// object_attr_find.cpp: finding an object's attribute by name (its own before its class's, then the
// class's "attr_get" method), the object whose value it reads and writes, the names of all its
// attributes, and the accessor that a message named after an attribute reaches.
#include <cstring>

#include "kernel/attr/attr_internal.h"
#include "kernel/class/class_internal.h"
#include "kernel/containers/hashtab_internal.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::attr::own_table;
using lookup_fn = object *(*)(_hashtab *, symbol *);
constexpr lookup_fn lookup = vorl::attr::table_lookup;

enum cached_method { attr_get_slot = 0, attr_gettarget_slot = 1, attr_getnames_slot = 2 };

const method none_cached = reinterpret_cast<method>(intptr_t{-1});

// The class's method for one of the three attribute hooks, looked up once and kept in the class
// record; null when the class has none.
method class_hook(vorlclass *c, cached_method slot)
{
    std::atomic_ref<method> cache(c->attr_getter_cache[slot]);
    method fn = cache.load(std::memory_order_acquire);
    if (!fn) {
        const auto *cs = _common_symbols;
        symbol *const names[] = {cs->s_attr_get, cs->s_attr_gettarget, cs->s_attr_getnames};
        const messlist *m = class_mess(c, names[slot]);
        fn = m && m->fn && m->fn != vorl::as_method(method_false) ? m->fn : none_cached;
        cache.store(fn, std::memory_order_release);
    }
    return fn == none_cached ? nullptr : fn;
}

// The name a message names and whether it reads ("get" followed by the name) or sets.
symbol *named_attribute(symbol *message, long *isget)
{
    if (std::strncmp(message->name, "get", 3) == 0) {
        *isget = 1;
        return gensym(message->name + 3);
    }
    *isget = 0;
    return message;
}

// The union of the class's names and the object's own, each once.
void merge_names(long class_count, symbol **class_names, long own_count, symbol **own_names, _hashtab *class_table,
                 long *count, symbol ***names)
{
    long total = class_count;
    for (long i = 0; i < own_count; ++i)
        total += lookup(class_table, own_names[i]) ? 0 : 1;
    *count = total;
    *names = total ? static_cast<symbol **>(sysmem_newptr(static_cast<size_t>(total) * sizeof(symbol *))) : nullptr;
    if (!*names) {
        *count = 0;
        return;
    }
    long n = 0;
    for (long i = 0; i < class_count; ++i)
        (*names)[n++] = class_names[i];
    for (long i = 0; i < own_count; ++i)
        if (!lookup(class_table, own_names[i]))
            (*names)[n++] = own_names[i];
}

}  // namespace

void *object_attr_get(void *x, symbol *name)
{
    if (!x)
        return nullptr;
    vorlclass *c = vorl::object_class_checked(x);
    if (!c)
        return nullptr;
    if (object *own = lookup(own_table(x), name))
        return own;
    if (object *shared = lookup(c->attributes, name))
        return shared;
    method hook = class_hook(c, attr_get_slot);
    return hook ? hook(x, name) : nullptr;
}

void *class_attr_get(vorlclass *c, symbol *name) { return c ? lookup(c->attributes, name) : nullptr; }

void *object_attr_gettarget(void *x, symbol *name)
{
    vorlclass *c = x ? object_class(x) : nullptr;
    method hook = c ? class_hook(c, attr_gettarget_slot) : nullptr;
    return hook ? hook(x, name) : x;
}

long object_attr_getnames(void *x, long *count, symbol ***names)
{
    vorlclass *c = x ? vorl::object_class_checked(x) : nullptr;
    if (!c || (vorl::class_flags(c) & CLASS_FLAG_NOATTRIBUTES))
        return 0;
    if (method hook = class_hook(c, attr_getnames_slot))
        return reinterpret_cast<long>(hook(x, count, names));
    long class_count = 0;
    symbol **class_names = nullptr;
    hashtab_getkeys(c->attributes, &class_count, &class_names);
    _hashtab *own = own_table(x);
    if (!own) {
        *count = class_count;
        *names = class_names;
        return 0;
    }
    long own_count = 0;
    symbol **own_names = nullptr;
    hashtab_getkeys(own, &own_count, &own_names);
    merge_names(class_count, class_names, own_count, own_names, c->attributes, count, names);
    sysmem_freeptr(class_names);
    sysmem_freeptr(own_names);
    return 0;
}

namespace {

struct AttributeVisit {
    void (*fn)(object *, void *);
    void *arg;
    _hashtab *own;  // while the class's table is walked: the object's own table, whose names come first
};

long visit_entry(void *entry, void *visit)
{
    const auto *e = static_cast<_hashtab_entry *>(entry);
    const auto &v = *static_cast<AttributeVisit *>(visit);
    if (e->value && !(v.own && lookup(v.own, e->key)))
        v.fn(e->value, v.arg);
    return 0;
}

// A find that never finds: it visits every value of the table under each slot list's lock.
long visit_value(void *value, void *visit)
{
    const auto &v = *static_cast<AttributeVisit *>(visit);
    if (value)
        v.fn(static_cast<object *>(value), v.arg);
    return 0;
}

}  // namespace

// Without a names hook the names are those of the two tables, and each name finds its entry in the
// object's table before the class's: the tables are walked as they stand, instead of gathering the
// names into a new block and looking each up again.
void vorl::attr::for_each_attribute(void *x, void (*fn)(object *, void *), void *arg)
{
    vorlclass *c = x ? vorl::object_class_checked(x) : nullptr;
    if (!c || (vorl::class_flags(c) & CLASS_FLAG_NOATTRIBUTES))
        return;
    if (class_hook(c, attr_getnames_slot)) {
        long count = 0;
        symbol **names = nullptr;
        object_attr_getnames(x, &count, &names);
        for (long i = 0; i < count; ++i)
            if (auto *attr = static_cast<object *>(object_attr_get(x, names[i])))
                fn(attr, arg);
        sysmem_freeptr(names);
        return;
    }
    _hashtab *own = own_table(x);
    AttributeVisit visit{fn, arg, nullptr};
    // Without a table of its own no name of the class's is shadowed, so fn needs no look-up of its own
    // between the class table's entries and runs under the slot lists' locks.
    if (!own) {
        // A class's table is read-only once made: its lists are walked here as its own walk would.
        if (c->attributes && vorl::hashtab::is_readonly(c->attributes)) {
            vorl::hashtab::for_each_entry_readonly(c->attributes, [&](const _hashtab_entry *entry) {
                if (entry->value)
                    fn(entry->value, arg);
            });
            return;
        }
        void *never = nullptr;
        hashtab_findfirst(c->attributes, &never, visit_value, &visit);
        return;
    }
    if (own)
        hashtab_funall(own, visit_entry, &visit);
    visit.own = own;
    hashtab_funall(c->attributes, visit_entry, &visit);
}

long class_attr_getnames(vorlclass *c, long *count, symbol ***names)
{
    if (c && !(vorl::class_flags(c) & CLASS_FLAG_NOATTRIBUTES)) {
        *count = 0;
        *names = nullptr;
        hashtab_getkeys(c->attributes, count, names);
    }
    return 0;
}

method class_attr_method(vorlclass *c, symbol *message, void **attr, long *isget)
{
    *attr = nullptr;
    *isget = 0;
    if (!c || !message)
        return nullptr;
    symbol *name = named_attribute(message, isget);
    *attr = lookup(c->attributes, name);
    return *attr ? vorl::attr::accessor_of(*attr, *isget) : nullptr;
}

method object_attr_method(void *x, symbol *s, void **attr, long *isget)
{
    void *found = nullptr;
    long reads = 0;
    method accessor = nullptr;
    vorlclass *c = object_class(x);
    if (c && s && !(vorl::class_flags(c) & CLASS_FLAG_NOATTRIBUTES)) {
        accessor = class_attr_method(c, s, &found, &reads);
        if (!accessor) {
            symbol *name = named_attribute(s, &reads);
            if ((found = lookup(own_table(x), name)))
                accessor = vorl::attr::accessor_of(found, reads);
        }
    }
    if (attr)
        *attr = found;
    if (isget)
        *isget = reads;
    return accessor;
}
