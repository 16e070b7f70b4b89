// dictionary_attribute.cpp: dictionaries meeting objects: class prototypes (a class's
// read-only dictionary of attribute defaults, kept in its extra table under "prototype"), setting an
// object's attribute from a stored value, arguments put into stored values in place of their placeholders
// as a patcher does with saved attribute values, and a dictionary handed to the system clipboard as
// patcher content through the class "clipboard" when it is there.
#include <cstring>
#include <mutex>

#include "kernel/atoms/atom_internal.h"
#include "kernel/buffers/atombuf_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Class prototypes (a class's read-only dictionary of attribute defaults,
// kept in its extra table under "prototype"), and setting an object's attribute from the value a
// dictionary holds under a key, or, when the dictionary lacks it, from the prototype of its class.
namespace {

symbol *prototype_key()
{
    static symbol *const prototype = gensym("prototype");
    return prototype;
}

// The setter's answer, or -1 when the dictionary does not hold the key.
long set_from(_dictionary *d, symbol *key, symbol *attr_name, object *x)
{
    long count = 0;
    atom *atoms = nullptr;
    if (!d || dictionary_getatoms(d, key, &count, &atoms) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    if (!vorl::attr::saved_values_fit(x, object_attr_get(x, attr_name), count, atoms))
        return VORL_ERR_GENERIC;
    return object_attr_setvalueof(x, attr_name, count, atoms);
}

}  // namespace

_dictionary *dictionary_prototypefromclass(vorlclass *c)
{
    if (!c)
        return nullptr;
    // Two first uses at once must not both make one: the second would free the first's.
    static std::mutex making;
    std::lock_guard hold(making);
    if (auto *made = static_cast<_dictionary *>(class_extra_lookup(c, prototype_key())))
        return made;
    _dictionary *d = dictionary_new();
    if (!d)
        return nullptr;
    dictionary_readonly(d, 1);
    if (class_extra_storeflags(c, prototype_key(), &d->ob, 0) != VORL_ERR_NONE) {
        freeobject(&d->ob);
        return nullptr;
    }
    return d;
}

long dictionary_getattribute(_dictionary *d, symbol *key, symbol *attr_name, object *x)
{
    if (!x)
        return VORL_ERR_GENERIC;
    if (d && dictionary_hasentry(d, key))
        return set_from(d, key, attr_name, x);
    return set_from(static_cast<_dictionary *>(class_extra_lookup(object_class(x), prototype_key())), key, attr_name, x);
}

// Putting arguments into a stored value in place of its placeholders, as
// a patcher does with its arguments in saved attribute values, and telling whether the text changed.
namespace {

// The text an atom shows: a string's text, a symbol's, else the one-atom text.
const char *text_of(const atom &a)
{
    if (atomisstring(&a))
        return vorl::dictionary::text_symbol(a.value.obj)->name;
    return a.type == AT_SYMBOL ? a.value.sym->name : atom_string(&a);
}

// Shows each "string" object among the atoms as the symbol of its text, without freeing it.
void show_strings(long n, atom *atoms)
{
    for (long i = 0; i < n; ++i)
        if (atomisstring(&atoms[i]))
            atom_setsym(&atoms[i], vorl::dictionary::text_symbol(atoms[i].value.obj));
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
    // Most values hold no placeholder: each atom is replaced into a copy first, and the old atoms are
    // kept only once one of them is replaced, and only when they are to be handed out.
    atom *old = nullptr;
    long changed = 0;
    for (long i = 0; i < n; ++i) {
        atom replaced = stored[i];
        if (!atom_replacearg(&replaced, argc, argv, prefix, keepmissing, 1))
            continue;
        if (hand_out && !old) {
            old = static_cast<atom *>(sysmem_newptr(n * static_cast<long>(sizeof(atom))));
            if (!old) {
                if (atomisstring(&replaced))
                    freeobject(replaced.value.obj);
                return 0;
            }
            std::memcpy(old, stored, n * sizeof(atom));
        }
        atom was = stored[i];
        stored[i] = replaced;
        if (atomisstring(&was)) {
            // The stored atom holds its replacement now; the old string lives on as its text.
            object *string = was.value.obj;
            atom_setsym(&was, vorl::dictionary::text_symbol(string));
            freeobject(string);
        }
        if (old)
            old[i] = was;
        if (was.type != AT_SYMBOL || std::strcmp(text_of(stored[i]), was.value.sym->name) != 0)
            changed = 1;
    }
    if (!changed || !old) {
        sysmem_freeptr(old);
        return changed;
    }
    show_strings(n, old);
    *oldcount = n;
    *oldatoms = old;
    return 1;
}

// A dictionary handed to the system clipboard as patcher content, through
// the class "clipboard" when it is there.
void dictionary_copytoclipboard(_dictionary *d)
{
    static symbol *const clipboard = gensym("clipboard");
    static symbol *const fromdictionary = gensym("fromdictionary");
    if (!d || !class_findbyname(_common_symbols->s_nobox, clipboard))
        return;
    object *x = static_cast<object *>(object_new(_common_symbols->s_nobox, clipboard));
    if (!x)
        return;
    object_method(x, fromdictionary, d);
    object_free(x);
}
