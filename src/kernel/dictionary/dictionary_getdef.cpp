// dictionary_getdef.cpp: the getters with a default, which answer -1 and give the default when the
// key is missing (or, for symbols, when the value is no symbol).
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/sysmem.h"

// The typed getter runs first and the default is stored only if it fails, whatever the failure.
// The result tells the two apart: with def 5, a stored 5 answers 0 and a fallback 5 answers -1.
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
    // With a null def nothing is written here, so *out stays as the failed lookup left it.
    if (def)
        *out = *def;
    return VORL_ERR_GENERIC;
}

// On fallback *out is def itself, not a copy, so def must live as long as the caller reads it.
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
    // Presence alone decides: a key that is there but fails to copy answers that error, without
    // trying def. A null dictionary counts as having no entry.
    if (dictionary_hasentry(d, key))
        return dictionary_copyatoms(d, key, count, atoms);
    // The default is a single atom, copied rather than lent as in dictionary_getdefatoms. Without
    // one, the caller gets 0 and null.
    if (!def || copyatoms(1, def, count, atoms) != VORL_ERR_NONE) {
        *count = 0;
        *atoms = nullptr;
    }
    // Answered even when def was copied, so -1 does not mean *atoms is null.
    return VORL_ERR_GENERIC;
}
