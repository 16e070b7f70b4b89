// hashtab_entry.cpp: the entry objects of hash tables and the one rule by which a table frees the
// values it owns.
#include "kernel/containers/hashtab_internal.h"
#include "vorl/sysmem.h"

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
