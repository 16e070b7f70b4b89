// class_lookup.cpp: the method lookup on a class that every dispatch path uses. Short lists are
// scanned; long lists of registered classes are looked up in the method table, whose slot is the
// selector's address modulo the slot count.
#include "kernel/containers/hashtab_internal.h"
#include "kernel/object/class_internal.h"

messlist *class_lookup_entry(const vorlclass *c, const symbol *selector)
{
    if (!c || !c->method_list)
        return nullptr;
    if (c->method_table && c->method_count > class_hashed_lookup_threshold) {
        // Registration made the table read-only, so its slot lists are walked without their locks.
        const _hashtab *table = c->method_table;
        const _linklist *list = vorl::hashtab::slot_list(table, vorl::hashtab::slot_of(table, selector));
        for (const linklistelem *e = list ? list->head : nullptr; e; e = e->next) {
            const auto *entry = static_cast<const _hashtab_entry *>(e->obj);
            if (entry && entry->key == selector)
                return entry->value ? &reinterpret_cast<method_object *>(entry->value)->entry : nullptr;
        }
        return nullptr;
    }
    for (messlist *m = c->method_list + 1; m->sym; ++m)
        if (m->sym == selector)
            return m;
    return nullptr;
}
