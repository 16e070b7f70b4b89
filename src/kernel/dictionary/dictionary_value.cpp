// dictionary_value.cpp: what the dictionary's operations share about values (ownership and freeing,
// the kind of a value, turning "string" objects into symbols), and the getters with a default, which
// answer -1 and give the default when the key is missing (or, for symbols, when the value is no symbol).
#include <atomic>

#include "kernel/containers/held_objects.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

// What the dictionary's operations share about values: ownership and freeing, the kind of a value, and turning "string" objects into symbols.
namespace vorl::dictionary {

bool owns_value(uint64_t flags) { return !(flags & (DICTIONARY_ENTRY_BORROWED | DICTIONARY_ENTRY_BORROWED_TOO)); }

void release_value(const atom &value, uint64_t flags)
{
    if (value.type != AT_OBJECT || !value.value.obj || !owns_value(flags))
        return;
    if (flags & DICTIONARY_ENTRY_MEMORY)
        sysmem_freeptr(value.value.obj);
    else
        vorl::containers::free_held(static_cast<object *>(value.value.obj));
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
        a->value.sym = text_symbol(text);
        std::atomic_ref(a->type).store(AT_SYMBOL, std::memory_order_release);
        if (owned)
            freeobject(text);
    }
}

}  // namespace vorl::dictionary

// The getters with a default, which answer -1 and give the default when the
// key is missing (or, for symbols, when the value is no symbol).
vorl_err dictionary_getdeflong(_dictionary *d, symbol *key, long *out, long def)
{
    if (!out)
        return VORL_ERR_GENERIC;
    if (dictionary_getlong(d, key, out) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    *out = def;
    return VORL_ERR_GENERIC;
}

vorl_err dictionary_getdeffloat(_dictionary *d, symbol *key, double *out, double def)
{
    if (!out)
        return VORL_ERR_GENERIC;
    if (dictionary_getfloat(d, key, out) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    *out = def;
    return VORL_ERR_GENERIC;
}

vorl_err dictionary_getdefsym(_dictionary *d, symbol *key, symbol **out, symbol *def)
{
    if (!out)
        return VORL_ERR_GENERIC;
    if (dictionary_getsym(d, key, out) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    *out = def;
    return VORL_ERR_GENERIC;
}

vorl_err dictionary_getdefatom(_dictionary *d, symbol *key, atom *out, atom *def)
{
    if (!out)
        return VORL_ERR_GENERIC;
    if (dictionary_getatom(d, key, out) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    if (def)
        *out = *def;
    return VORL_ERR_GENERIC;
}

vorl_err dictionary_getdefstring(_dictionary *d, symbol *key, const char **out, const char *def)
{
    if (!out)
        return VORL_ERR_GENERIC;
    if (dictionary_getstring(d, key, out) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    *out = def;
    return VORL_ERR_GENERIC;
}

vorl_err dictionary_getdefatoms(_dictionary *d, symbol *key, long *count, atom **atoms, atom *def)
{
    if (!count || !atoms)
        return VORL_ERR_GENERIC;
    if (dictionary_getatoms(d, key, count, atoms) == VORL_ERR_NONE)
        return VORL_ERR_NONE;
    *atoms = def;
    return VORL_ERR_GENERIC;
}

vorl_err dictionary_copydefatoms(_dictionary *d, symbol *key, long *count, atom **atoms, atom *def)
{
    if (!count || !atoms)
        return VORL_ERR_GENERIC;
    if (dictionary_hasentry(d, key))
        return dictionary_copyatoms(d, key, count, atoms);
    if (!def || copyatoms(1, def, count, atoms) != VORL_ERR_NONE) {
        *count = 0;
        *atoms = nullptr;
    }
    return VORL_ERR_GENERIC;
}
