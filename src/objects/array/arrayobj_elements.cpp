// arrayobj_elements.cpp: single elements of array values: made fit to leave in a message (a nested
// value leaves as the reference symbol that names it, so a receiver can resolve it while the output
// lasts), and compared, by value, with nested values compared by content and floats within a
// relative tolerance of 1e-6.
#include <cstring>

#include "kernel/dictionary/dictionary_compare.h"
#include "objects/array/arrayobj.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/fuzzy_floatcmp.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

constexpr double float_tolerance = 1e-6;
// Counted in bytes without the terminator: a text of exactly 32767 still becomes a symbol, while
// one of 32768 leaves as a reference symbol instead.
constexpr size_t longest_symbol_text = 32767;

// The three class tests accept null and answer false, so callers may pass an atom's object
// unchecked.
bool is_array(object *x) { return x && object_classname(x) == _common_symbols->s_atomarray; }
bool is_string(object *x) { return x && object_classname(x) == _common_symbols->s_string; }
bool is_dictionary(object *x) { return x && object_classname(x) == _common_symbols->s_dictionary; }

// x must already be known to be a string, as the cast is unchecked. A null text reads as "", which
// keeps strcmp and strlen valid.
const char *text_of(object *x)
{
    const char *text = string_getptr(reinterpret_cast<_string *>(x));
    return text ? text : "";
}

// An object compared with a symbol: the words for empty values, or a string's text.
long compare_object_symbol(object *x, symbol *s)
{
    if (s == arrayobj_sym_emptyarray() && is_array(x) && atomarray_getsize(reinterpret_cast<_atomarray *>(x)) == 0)
        return 0;
    // Must come before the general text test: there "" against "emptystring" would count as
    // different.
    if (s == arrayobj_sym_emptystring() && is_string(x) && !*text_of(x))
        return 0;
    if (s == arrayobj_sym_emptydict() && is_dictionary(x) && dictionary_getentrycount(reinterpret_cast<_dictionary *>(x)) == 0)
        return 0;
    if (is_string(x))
        return std::strcmp(text_of(x), s->name) != 0 ? 1 : 0;
    return 1;
}

// The registered object a reference symbol "obj:<namespace>:<name>" names, retained, with its namespace.
object *resolve_reference(symbol *s, symbol **space)
{
    *space = nullptr;
    // Ordinary symbols stop here, before the registry is asked.
    if (std::strncmp(s->name, "obj:", 4) != 0)
        return nullptr;
    symbol *name = nullptr;
    object *x = nullptr;
    if (reg_object_singlesym_split_resolve(s, space, &name, &x) != VORL_ERR_NONE || !x)
        return nullptr;
    // This reference belongs to the caller, who must release it.
    object_retain(x);
    return x;
}

}  // namespace

// The object is read from a before out is written, so both may be the same atom. *holder is set
// only when a reference was taken; the caller drops it once the output is done. Plain atoms and
// texts sent as symbols leave it null.
void arrayobj_prep_atom_for_output(const atom *a, atom *out, object **holder, long prefersym)
{
    if (holder)
        *holder = nullptr;
    if (a->type != AT_OBJECT || !a->value.obj) {
        *out = *a;
        return;
    }
    object *x = a->value.obj;
    if (prefersym && is_string(x) && std::strlen(text_of(x)) <= longest_symbol_text) {
        atom_setsym(out, gensym(text_of(x)));
        return;
    }
    *out = *a;
    if (is_array(x) || is_string(x) || is_dictionary(x)) {
        dictobj_atom_safety_flags(out, 1);  // registers when unnamed; retains
    } else {
        object_retain(x);
        symbol *name = object_classname(x);
        // Other classes leave as their bare class name, not as a reference to the object.
        atom_setsym(out, name ? name : gensym("<unknown>"));
    }
    if (holder)
        *holder = x;
}

// Takes no lock, and a null array is accepted. The atoms keep their pointers, which may dangle
// afterwards if these were the last references.
void arrayobj_atomarray_releaseatoms_nolock(_atomarray *x)
{
    for (long i = 0; x && i < x->count; ++i)
        if (x->atoms[i].type == AT_OBJECT && x->atoms[i].value.obj)
            object_release(x->atoms[i].value.obj);
}

void arrayobj_retain_atoms(long count, const atom *atoms)
{
    for (long i = 0; i < count; ++i)
        if (atoms[i].type == AT_OBJECT && atoms[i].value.obj)
            object_retain(atoms[i].value.obj);
}

long arrayobj_compare_objects(object *a, object *b)
{
    // Identity also makes two nulls equal; a single null differs from everything.
    if (a == b)
        return 0;
    if (!a || !b || object_classname(a) != object_classname(b))
        return 1;
    if (is_array(a)) {
        auto *x = reinterpret_cast<_atomarray *>(a);
        auto *y = reinterpret_cast<_atomarray *>(b);
        return dictionary_atoms_compare(static_cast<long>(x->count), x->atoms, static_cast<long>(y->count), y->atoms, 0) ? 1 : 0;
    }
    if (is_string(a))
        return std::strcmp(text_of(a), text_of(b)) != 0 ? 1 : 0;
    if (is_dictionary(a))
        return dictionary_compare(reinterpret_cast<_dictionary *>(a), reinterpret_cast<_dictionary *>(b), 0) ? 1 : 0;
    // Two distinct objects of any other class differ, whatever they contain.
    return 1;
}

long arrayobj_compare_atoms(const atom *a, const atom *b)
{
    if (a->type == AT_OBJECT && b->type == AT_OBJECT)
        return arrayobj_compare_objects(a->value.obj, b->value.obj);
    // Mixed object and symbol pairs must be handled before the type check below, which would call
    // them different.
    if (a->type == AT_OBJECT && b->type == AT_SYMBOL && a->value.obj && b->value.sym)
        return compare_object_symbol(a->value.obj, b->value.sym);
    if (a->type == AT_SYMBOL && b->type == AT_OBJECT && b->value.obj && a->value.sym)
        return compare_object_symbol(b->value.obj, a->value.sym);
    if (a->type != b->type)
        return 1;
    if (a->type == AT_FLOAT)
        return a->value.floatval == b->value.floatval ||
                       fuzzy_floatcmp(a->value.floatval, b->value.floatval, float_tolerance)
                   ? 0
                   : 1;
    if (a->type == AT_LONG)
        return a->value.longval == b->value.longval ? 0 : 1;
    // Symbols are unique per text, so comparing the pointers compares the names.
    return a->value.obj == b->value.obj ? 0 : 1;
}

// Adds reference resolution for two symbols; all other pairs take the simple comparison.
long arrayobj_compare_atoms_complex(const atom *a, const atom *b)
{
    if (a->type != AT_SYMBOL || b->type != AT_SYMBOL)
        return arrayobj_compare_atoms(a, b);
    symbol *space_a = nullptr;
    symbol *space_b = nullptr;
    object *x = resolve_reference(a->value.sym, &space_a);
    object *y = resolve_reference(b->value.sym, &space_b);
    long answer = 1;
    if (!x && !y) {
        answer = a->value.sym == b->value.sym ? 0 : 1;
    } else if (x && y && space_a == space_b) {
        answer = arrayobj_compare_objects(x, y);
    } else {
        // One reference (or two in different namespaces, the second read as a plain symbol).
        object *ref = x ? x : y;
        symbol *space = x ? space_a : space_b;
        symbol *plain = x ? b->value.sym : a->value.sym;
        // Only a string can match a plain symbol: if "obj:string:u1" names a string holding "foo",
        // it equals the symbol foo. An array reference differs even from "emptyarray", as the
        // words for empty values aren't consulted here.
        answer = space == _common_symbols->s_string && is_string(ref) && std::strcmp(text_of(ref), plain->name) == 0 ? 0 : 1;
    }
    if (x)
        object_release(x);
    if (y)
        object_release(y);
    return answer;
}

_atomarray *arrayobj_element_array_retain(const atom *a)
{
    if (a->type == AT_OBJECT && is_array(a->value.obj)) {
        object_retain(a->value.obj);
        return reinterpret_cast<_atomarray *>(a->value.obj);
    }
    if (a->type != AT_SYMBOL || !a->value.sym)
        return nullptr;
    symbol *space = nullptr;
    object *x = resolve_reference(a->value.sym, &space);
    // Success passes the reference taken by resolve_reference on to the caller. Namespace and
    // class must both fit; anything else resolved, such as a string, is released below.
    if (x && space == arrayobj_sym_array() && is_array(x))
        return reinterpret_cast<_atomarray *>(x);
    if (x)
        object_release(x);
    return nullptr;
}
