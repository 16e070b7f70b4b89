// dictobj_queries.cpp: the messages of the box "dict" that read its dictionary without changing it:
// "get", "contains", "getsize", "gettype", "getkeys" and "getnames", and the key-path resolution that
// every message of the box shares.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel/base/method_cast.h"
#include "objects/dictobj/dictobj_box.h"
#include "objects/dictobj/dictobj_internal.h"
#include "vorl/atomarray.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary_path.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::dictobj {

// For callers that choose the quiet setting themselves: it never asks for missing parts to be
// created, and it expects a key to be present, as there is no argument count to check.
bool resolve_quietly(DictBox *x, const atom *key, bool with_index, long quiet, Place &p)
{
    QuietScope scope(quiet);
    // A null index pointer tells the parser that the caller wants no index; p.index then keeps the
    // value Place starts with.
    return dictobj_key_parse(&x->ob, x->dictionary, key, 0, &p.d, &p.key, with_index ? &p.index : nullptr) ==
           VORL_ERR_NONE;
}

// On success p.d is the dictionary that directly holds the last key of the path, which may be
// nested in the box's, and p.key is that key. The argument least counts the key itself: 1 for a
// key alone, 2 for a key and a value. Too few atoms fail without a message.
bool resolve(DictBox *x, long argc, const atom *argv, long least, bool create, bool with_index, Place &p)
{
    if (argc < least)
        return false;
    // The scope must last through the parse, so the box's quiet setting covers messages posted
    // there.
    QuietScope scope(x->quiet);
    return dictobj_key_parse(&x->ob, x->dictionary, argv, create, &p.d, &p.key, with_index ? &p.index : nullptr) ==
           VORL_ERR_NONE;
}

}  // namespace vorl::dictobj

namespace {

using vorl::dictobj::DictBox;
using vorl::dictobj::Place;
using vorl::dictobj::resolve_quietly;

// Atoms copied out of the dictionary, freed with the scope.
struct Copied {
    long count = 0;
    atom *atoms = nullptr;
    ~Copied() { sysmem_freeptr(atoms); }
};

void dict_get(DictBox *x, symbol *, long argc, atom *argv)
{
    if (argc < 1)
        return;
    symbol *key = vorl::dictobj::atom_to_key(argv);
    if (!key)
        return;
    Copied value;
    char error[DICTIONARY_PATH_ERROR_SIZE] = "";
    // Success with no atoms is treated like a failure, so the code below can count on at least one
    // value.
    if (dictionary_getatoms_direct(x->dictionary, key, &value.count, &value.atoms, error, 1, 1) != VORL_ERR_NONE ||
        value.count < 1) {
        if (!x->quiet) {
            // The path error is preferred when the lookup wrote one; the general message covers
            // the other failures.
            if (error[0])
                object_error(&x->ob, "%s", error);
            else
                object_error(&x->ob, "could not retrieve key %s", key->name);
        }
        return;
    }
    // Empty atoms go out as the number 0. The change is made to the copies, so the dictionary
    // keeps what it had.
    for (long i = 0; i < value.count; ++i)
        if (value.atoms[i].type == AT_NONE)
            atom_setlong(value.atoms + i, 0);
    // The key leaves as the selector. The legacy flag matters for several values starting with an
    // object: with it they go out as separate atoms, without it as one array.
    dictobj_outlet_atoms_prefix_ext(x->value_out, key, value.count, value.atoms, x->legacy);
}

// Answers 0 for a path that does not resolve as well as for a missing key; without a usable key it
// sends nothing.
void dict_contains(DictBox *x, symbol *, long argc, atom *argv)
{
    if (argc < 1 || !vorl::dictobj::atom_to_key(argv))
        return;
    outlet_int(x->keys_out, vorl::dictobj::contains(x, argv) ? 1 : 0);
}

// Outlet 1: the key as received, then the answer.
void answer(DictBox *x, symbol *key, const atom &value)
{
    atom out = value;
    outlet_anything(x->value_out, key, 1, &out);
}

// A key that cannot be found gives no output at all, so a receiver can tell it from a size of 0.
void dict_getsize(DictBox *x, symbol *key)
{
    long size = 0;
    if (!vorl::dictobj::size_of(x, key, size))
        return;
    atom a;
    atom_setlong(&a, size);
    answer(x, key, a);
}

void dict_gettype(DictBox *x, symbol *key)
{
    symbol *type = nullptr;
    if (!vorl::dictobj::type_of(x, key, type))
        return;
    atom a;
    atom_setsym(&a, type);
    answer(x, key, a);
}

// Sends the symbols as one message whose first symbol is the selector.
void send_symbols(outlet *out, const std::vector<symbol *> &symbols)
{
    _atomarray *array = vorl::dictobj::symbols_array(symbols);
    if (!array)
        return;
    // The first symbol becomes the message name and the others its arguments: a b c leaves as
    // message a with b c. The array is freed once the output has returned.
    outlet_atomarray(out, array);
    object_free(&array->ob);
}

void dict_getkeys(DictBox *x, long sorted)
{
    const std::vector<symbol *> keys = vorl::dictobj::keys_of(x, sorted != 0);
    if (!keys.empty())
        send_symbols(x->keys_out, keys);
}

void dict_getnames(DictBox *x, long with_unique)
{
    const std::vector<symbol *> names = vorl::dictobj::registered_names(with_unique != 0);
    if (!names.empty())
        send_symbols(x->names_out, names);
}

void sort_by_name(std::vector<symbol *> &symbols)
{
    // Compares bytes, not letters by language, so in ASCII capitals come first: "Zed" sorts before
    // "apple".
    std::sort(symbols.begin(), symbols.end(), [](symbol *a, symbol *b) { return std::strcmp(a->name, b->name) < 0; });
}

// The atoms stored under the key path (with its index): false when the path fails or holds nothing.
bool stored(DictBox *x, symbol *key, Place &p, long &count, atom *&atoms)
{
    atom a;
    atom_setsym(&a, key);
    return resolve_quietly(x, &a, true, x->quiet, p) &&
           dictionary_getatoms(p.d, p.key, &count, &atoms) == VORL_ERR_NONE && count > 0;
}

}  // namespace

namespace vorl::dictobj {

// Asks quietly whatever the box's own setting, because a missing key is a normal answer here and
// not an error. The index is not requested: the test is about the entry.
bool contains(DictBox *x, const atom *key)
{
    Place p;
    return resolve_quietly(x, key, false, 1, p) && dictionary_hasentry(p.d, p.key);
}

bool size_of(DictBox *x, symbol *key, long &size)
{
    Place p;
    long count = 0;
    atom *atoms = nullptr;
    if (!stored(x, key, p, count, atoms))
        return false;
    size = count;
    // Without an index the size is the number of values, so three values give 3 and a lone
    // dictionary gives 1. With an index it is the entry count of the dictionary at that place, or
    // 0 when the element is something else or out of range.
    if (p.index >= 0) {
        const bool nested = p.index < count && atomisdictionary(atoms + p.index);
        size = nested ? dictionary_getentrycount(reinterpret_cast<_dictionary *>(atoms[p.index].value.obj)) : 0;
    }
    return true;
}

bool type_of(DictBox *x, symbol *key, symbol *&type)
{
    static symbol *const array = gensym("array");
    Place p;
    long count = 0;
    atom *atoms = nullptr;
    // An index past the end gives no type, unlike size_of, which answers 0. A missing index is
    // negative and passes this test.
    if (!stored(x, key, p, count, atoms) || p.index >= count)
        return false;
    // Checked in this order: the element's type when an index was given, the type of a lone value,
    // and "array" for two or more values.
    type = p.index >= 0 ? dictobj_atomtotype(atoms + p.index) : count == 1 ? dictobj_atomtotype(atoms) : array;
    return true;
}

std::vector<symbol *> keys_of(DictBox *x, bool sorted)
{
    long count = 0;
    symbol **keys = nullptr;
    // An empty dictionary and a failed call both end in an empty list; the key list is handed back
    // on this path too.
    if (dictionary_getkeys_ordered(x->dictionary, &count, &keys) != VORL_ERR_NONE || count < 1) {
        dictionary_freekeys(x->dictionary, count, keys);
        return {};
    }
    // The symbols are copied out before the key list is given back, so the result does not depend
    // on it.
    std::vector<symbol *> list(keys, keys + count);
    dictionary_freekeys(x->dictionary, count, keys);
    if (sorted)
        sort_by_name(list);
    return list;
}

// Names made by the system are left out unless asked for. The result is sorted in every case,
// whereas keys_of sorts on request and otherwise keeps the dictionary's order.
std::vector<symbol *> registered_names(bool with_unique)
{
    long count = 0;
    symbol **names = nullptr;
    if (object_register_getnames(_common_symbols->s_dictionary, &count, &names) != VORL_ERR_NONE)
        return {};
    std::vector<symbol *> list;
    for (long i = 0; i < count; ++i)
        if (with_unique || !symbol_is_unique(names[i]))
            list.push_back(names[i]);
    sysmem_freeptr(names);
    sort_by_name(list);
    return list;
}

// The caller owns the array and frees it, and must be ready for null.
_atomarray *symbols_array(const std::vector<symbol *> &symbols)
{
    std::vector<atom> atoms(symbols.size());
    for (std::size_t i = 0; i < symbols.size(); ++i)
        atom_setsym(&atoms[i], symbols[i]);
    return atomarray_new(static_cast<long>(atoms.size()), atoms.data());
}

}  // namespace vorl::dictobj

void vorl::dictobj::add_query_methods(vorlclass *c)
{
    using vorl::as_method;
    class_addmethod(c, as_method(dict_get), "get", AT_VARARGS, 0);
    class_addmethod(c, as_method(dict_contains), "contains", AT_VARARGS, 0);
    class_addmethod(c, as_method(dict_getkeys), "getkeys", AT_LONG_OPT, 0);
    class_addmethod(c, as_method(dict_getnames), "getnames", AT_LONG_OPT, 0);
    class_addmethod(c, as_method(dict_getsize), "getsize", AT_SYMBOL, 0);
    class_addmethod(c, as_method(dict_gettype), "gettype", AT_SYMBOL, 0);
}
