// dictionary_value.cpp: what the dictionary's operations share about values: finding an entry,
// ownership and freeing, the kind of a value, and turning "string" objects into symbols.
#include <atomic>

#include "kernel/atoms/atom_internal.h"
#include "kernel/containers/hashtab_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace vorl::dictionary {

_dictionary_entry *find(_dictionary *d, symbol *key)
{
    _hashtab_entry *slot_entry = vorl::hashtab::find_entry(d->keys, key);
    return slot_entry ? reinterpret_cast<_dictionary_entry *>(slot_entry->value) : nullptr;
}

bool owns_value(uint64_t flags) { return !(flags & (DICTIONARY_ENTRY_BORROWED | DICTIONARY_ENTRY_BORROWED_TOO)); }

void release_value(const atom &value, uint64_t flags)
{
    if (value.type != AT_OBJECT || !value.value.obj || !owns_value(flags))
        return;
    if (flags & DICTIONARY_ENTRY_MEMORY)
        sysmem_freeptr(value.value.obj);
    else
        freeobject(value.value.obj);
}

bool holds_class(const atom &value, symbol *class_name)
{
    return value.type == AT_OBJECT && value.value.obj && object_classname(value.value.obj) == class_name;
}

_atomarray *atomarray_of(const atom &value)
{
    return holds_class(value, _common_symbols->s_atomarray) ? reinterpret_cast<_atomarray *>(value.value.obj)
                                                             : nullptr;
}

void convert_strings(atom *from, atom *to, bool owned)
{
    for (atom *a = from; a != to; ++a) {
        if (!atomisstring(a))
            continue;
        object *text = a->value.obj;
        // The symbol first, then the type: readers of a read-only dictionary look at the type without
        // the mutex and read a value that is no object only once its type says so.
        a->value.sym = vorl::string_textsym(text);
        std::atomic_ref(a->type).store(AT_SYMBOL, std::memory_order_release);
        if (owned)
            freeobject(text);
    }
}

}  // namespace vorl::dictionary
