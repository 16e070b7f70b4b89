// dictionary_append_value.cpp: storing values that are not atoms yet: a message buffer's atoms, and an
// object's attribute value (cloned, so that the dictionary owns what it holds).
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/sysmem.h"

vorl_err dictionary_appendbinbuf(_dictionary *d, symbol *key, binbuf *b)
{
    long ac = 0;
    atom *av = nullptr;
    if (atom_setbinbuf(&ac, &av, b) != VORL_ERR_NONE || ac <= 0) {
        sysmem_freeptr(av);
        return VORL_ERR_GENERIC;
    }
    const vorl_err result = dictionary_appendatoms_flags(d, key, ac, av, 0);
    sysmem_freeptr(av);
    return result;
}

long dictionary_appendattribute_frozen(_dictionary *d, symbol *key, symbol *attr_name, long frozen, object *x)
{
    void *attr = object_attr_get(x, attr_name);
    if (!attr)
        return VORL_ERR_GENERIC;
    long ac = 0;
    atom *av = nullptr;
    const long result = object_attr_getvalueof_frozen(x, attr_name, frozen, &ac, &av);
    if (result == 0 && ac > 0 && av) {
        // An offset array stays a list even with one value, so that it reads back as one.
        if (ac >= 2 || object_classname(attr) == _common_symbols->s_attr_offset_array)
            dictionary_appendatoms_flags(d, key, ac, av, DICTIONARY_ENTRY_CLONE);
        else
            dictionary_appendatom_flags(d, key, av, DICTIONARY_ENTRY_CLONE);
    }
    sysmem_freeptr(av);
    return result;
}

long dictionary_appendattribute(_dictionary *d, symbol *key, symbol *attr_name, object *x)
{
    return dictionary_appendattribute_frozen(d, key, attr_name, 0, x);
}
