// dictionary_replaceargs.cpp: putting arguments into a stored value in place of its placeholders, as
// a patcher does with its arguments in saved attribute values, and telling whether the text changed.
#include <cstring>

#include "kernel/atoms/atom_internal.h"
#include "kernel/buffers/atombuf_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The text an atom shows: a string's text, a symbol's, else the one-atom text.
const char *text_of(const atom &a)
{
    if (atomisstring(&a))
        return vorl::string_textsym(a.value.obj)->name;
    return a.type == AT_SYMBOL ? a.value.sym->name : atom_string(&a);
}

// Shows each "string" object among the atoms as the symbol of its text, without freeing it.
void show_strings(long n, atom *atoms)
{
    for (long i = 0; i < n; ++i)
        if (atomisstring(&atoms[i]))
            atom_setsym(&atoms[i], vorl::string_textsym(atoms[i].value.obj));
}

}  // namespace

long dictionary_replaceargs(_dictionary *d, symbol *key, long argc, atom *argv, char prefix, char keepmissing,
                            long *oldcount, atom **oldatoms)
{
    const bool hand_out = oldcount && oldatoms;
    if (hand_out) {
        *oldcount = 0;
        *oldatoms = nullptr;
    }
    if (!d)
        return 0;
    vorl::dictionary::Lock lock(d);
    long n = 0;
    atom *stored = nullptr;
    if (dictionary_getatoms_ext(d, key, 0, &n, &stored) != VORL_ERR_NONE || n <= 0)
        return 0;
    atom *old = static_cast<atom *>(sysmem_newptr(n * static_cast<long>(sizeof(atom))));
    if (!old)
        return 0;
    std::memcpy(old, stored, n * sizeof(atom));
    long changed = 0;
    for (long i = 0; i < n; ++i) {
        if (!atom_replacearg(&stored[i], argc, argv, prefix, keepmissing, 1))
            continue;
        if (atomisstring(&old[i])) {
            // The stored atom holds its replacement now; the old string lives on as its text.
            object *was = old[i].value.obj;
            atom_setsym(&old[i], vorl::string_textsym(was));
            freeobject(was);
        }
        if (old[i].type != AT_SYMBOL || std::strcmp(text_of(stored[i]), old[i].value.sym->name) != 0)
            changed = 1;
    }
    if (!changed || !hand_out) {
        sysmem_freeptr(old);
        return changed;
    }
    show_strings(n, old);
    *oldcount = n;
    *oldatoms = old;
    return 1;
}
