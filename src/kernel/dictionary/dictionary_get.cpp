// dictionary_get.cpp: reading values. Converting getters turn "string" objects among the atoms they
// hand back into symbols of their texts, in the stored value itself where they hand out the
// dictionary's own atoms; they free only strings the dictionary owns. Such a getter writes the value,
// so it does so only under locks no other reader shares: the dictionary's mutex (taken for values
// that hold objects even in read-only mode) and, for a list, the atom array's write lock.
#include <algorithm>
#include <atomic>
#include <string>

#include "kernel/containers/atomarray_internal.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

using namespace vorl::dictionary;

namespace {

// Whether a value may be asked for its class: memory blocks carry no object header.
bool is_object_value(const _dictionary_entry &e)
{
    return e.value.type == AT_OBJECT && e.value.value.obj && !(e.flags & DICTIONARY_ENTRY_MEMORY);
}

_atomarray *array_value(const _dictionary_entry &e) { return is_object_value(e) ? atomarray_of(e.value) : nullptr; }

// The entry's atoms: an atom array's own, else the entry's atom. The caller holds the array's lock.
void stored_atoms(_dictionary_entry &e, _atomarray *array, long &count, atom *&atoms)
{
    if (array) {
        count = static_cast<long>(array->count);
        atoms = array->atoms;
    } else {
        count = 1;
        atoms = &e.value;
    }
}

bool holds_string(const atom *from, const atom *to)
{
    return std::any_of(from, to, [](const atom &a) { return atomisstring(&a) != 0; });
}

// The entry's atoms, read under the array's read lock. Converted in place when asked: a list holding
// "string" objects is then read again and converted under the array's write lock.
void entry_atoms(_dictionary_entry &e, long convert, long &count, atom *&atoms)
{
    _atomarray *array = array_value(e);
    {
        vorl::atomarray::ReadLock hold(array);
        stored_atoms(e, array, count, atoms);
        if (!convert || !(array || is_object_value(e)) || !holds_string(atoms, atoms + count))
            return;
    }
    vorl::atomarray::WriteLock hold(array);
    stored_atoms(e, array, count, atoms);
    const bool owned = array ? (array->flags & ATOMARRAY_FLAG_FREECHILDREN) : owns_value(e.flags);
    convert_strings(atoms, atoms + count, owned);
}

// Holds the dictionary's mutex for a scope whatever its mode.
class MutexHold {
public:
    explicit MutexHold(_dictionary *d) : d_(d) { dictionary_transaction_lock(d_); }
    ~MutexHold() { dictionary_transaction_unlock(d_); }
    MutexHold(const MutexHold &) = delete;
    MutexHold &operator=(const MutexHold &) = delete;

private:
    _dictionary *d_;
};

// Runs read(entry) with the entry's value held still: -1 when the key is missing. In locking mode the
// dictionary's lock covers it. In read-only mode readers take no lock, but a value holding an object
// may be a "string" that a converting reader turns into a symbol and frees, so such a value is read
// under the mutex all the same; plain values (whose type the conversion publishes last) stay lock-free.
template <typename Read>
vorl_err with_entry(_dictionary *d, symbol *key, Read &&read)
{
    return with_found(d, key, [&](_dictionary_entry &e, Lock &hold) {
        if (hold.held() || std::atomic_ref(e.value.type).load(std::memory_order_acquire) != AT_OBJECT)
            return read(e);
        MutexHold hold_value(d);
        return read(e);
    });
}

vorl_err get_object_of_class(_dictionary *d, symbol *key, symbol *class_name, object **out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    return with_entry(d, key, [&](_dictionary_entry &e) {
        if (!is_object_value(e) || !holds_class(e.value, class_name))
            return VORL_ERR_GENERIC;
        *out = e.value.value.obj;
        return VORL_ERR_NONE;
    });
}

// The text of a value, by its stored tag; null for a tag without text.
const char *value_text(const _dictionary_entry &e)
{
    static symbol *const dollars[10] = {gensym("$0"), gensym("$1"), gensym("$2"), gensym("$3"), gensym("$4"),
                                        gensym("$5"), gensym("$6"), gensym("$7"), gensym("$8"), gensym("$9")};
    const atom &v = e.value;
    switch (v.type) {
    case AT_SYMBOL: return v.value.sym ? v.value.sym->name : "";
    case AT_OBJECT: {
        if (!is_object_value(e) || !atomisstring(&v))
            return "";
        const char *text = string_getptr(reinterpret_cast<_string *>(v.value.obj));
        return text ? text : "";
    }
    case AT_SEMICOLON: return ";";
    case AT_COMMA: return ",";
    case AT_DOLLAR: return dollars[v.value.longval >= 0 && v.value.longval <= 9 ? v.value.longval : 0]->name;
    case AT_DOLLAR_SYMBOL: {
        const std::string text = std::string("$") + (v.value.sym ? v.value.sym->name : "");
        return gensym(text.c_str())->name;
    }
    default: return "";
    }
}

}  // namespace

void dictionary_entry_getvalues_ext(_dictionary_entry *x, long convert, long *count, atom **atoms)
{
    if (!x || !count || !atoms)
        return;
    entry_atoms(*x, convert, *count, *atoms);
}

void dictionary_entry_getvalues(_dictionary_entry *x, long *count, atom **atoms)
{
    dictionary_entry_getvalues_ext(x, 1, count, atoms);
}

vorl_err dictionary_getatom_impl(_dictionary *d, symbol *key, long convert, atom *out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    return with_entry(d, key, [&](_dictionary_entry &e) {
        if (convert && is_object_value(e))
            convert_strings(&e.value, &e.value + 1, owns_value(e.flags));
        *out = e.value;
        return VORL_ERR_NONE;
    });
}

vorl_err dictionary_getatom_ext(_dictionary *d, symbol *key, long convert, atom *out)
{
    return dictionary_getatom_impl(d, key, convert, out);
}

vorl_err dictionary_getatom(_dictionary *d, symbol *key, atom *out) { return dictionary_getatom_impl(d, key, 1, out); }

vorl_err dictionary_getatom_unchanged(_dictionary *d, symbol *key, atom *out)
{
    return dictionary_getatom_impl(d, key, 0, out);
}

vorl_err dictionary_getlong(_dictionary *d, symbol *key, long *out)
{
    atom a;
    if (!out || dictionary_getatom(d, key, &a) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    *out = a.type == AT_OBJECT ? 0 : atom_getlong(&a);
    return VORL_ERR_NONE;
}

vorl_err dictionary_getfloat(_dictionary *d, symbol *key, double *out)
{
    atom a;
    if (!out || dictionary_getatom(d, key, &a) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    *out = a.type == AT_OBJECT ? 0.0 : atom_getfloat(&a);
    return VORL_ERR_NONE;
}

vorl_err dictionary_getsym(_dictionary *d, symbol *key, symbol **out)
{
    atom a;
    if (!out || dictionary_getatom(d, key, &a) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    if (a.type != AT_SYMBOL) {
        *out = ps_;
        return VORL_ERR_GENERIC;
    }
    *out = a.value.sym;
    return VORL_ERR_NONE;
}

vorl_err dictionary_getobject_ext(_dictionary *d, symbol *key, long convert, object **out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    *out = nullptr;
    atom a;
    if (dictionary_getatom_impl(d, key, convert, &a) != VORL_ERR_NONE || a.type != AT_OBJECT)
        return VORL_ERR_GENERIC;
    *out = a.value.obj;
    return VORL_ERR_NONE;
}

vorl_err dictionary_getobject(_dictionary *d, symbol *key, object **out)
{
    return dictionary_getobject_ext(d, key, 1, out);
}

vorl_err dictionary_getatoms_ext(_dictionary *d, symbol *key, long convert, long *count, atom **atoms)
{
    if (!count || !atoms)
        return VORL_ERR_GENERIC;
    return with_entry(d, key, [&](_dictionary_entry &e) {
        entry_atoms(e, convert, *count, *atoms);
        return VORL_ERR_NONE;
    });
}

vorl_err dictionary_getatoms(_dictionary *d, symbol *key, long *count, atom **atoms)
{
    return dictionary_getatoms_ext(d, key, 1, count, atoms);
}

vorl_err dictionary_copyatoms_ext(_dictionary *d, symbol *key, long convert, long *count, atom **atoms)
{
    if (!count || !atoms)
        return VORL_ERR_GENERIC;
    return with_entry(d, key, [&](_dictionary_entry &e) {
        long n = 0;
        atom *stored = nullptr;
        _atomarray *array = array_value(e);
        vorl::atomarray::ReadLock hold(array);
        stored_atoms(e, array, n, stored);
        const bool into_callers = *count && *atoms;
        const vorl_err err = copyatoms(n, stored, count, atoms);
        if (err != VORL_ERR_NONE && !into_callers) {
            *atoms = nullptr;
            *count = 0;
            return VORL_ERR_GENERIC;
        }
        if (convert)
            convert_strings(*atoms, *atoms + *count, false);
        return VORL_ERR_NONE;
    });
}

vorl_err dictionary_copyatoms(_dictionary *d, symbol *key, long *count, atom **atoms)
{
    return dictionary_copyatoms_ext(d, key, 1, count, atoms);
}

vorl_err dictionary_getatomarray(_dictionary *d, symbol *key, object **out)
{
    return get_object_of_class(d, key, _common_symbols->s_atomarray, out);
}

vorl_err dictionary_getdictionary(_dictionary *d, symbol *key, object **out)
{
    return get_object_of_class(d, key, _common_symbols->s_dictionary, out);
}

vorl_err dictionary_getstring(_dictionary *d, symbol *key, const char **out)
{
    if (!out)
        return VORL_ERR_GENERIC;
    return with_entry(d, key, [&](_dictionary_entry &e) {
        *out = value_text(e);
        return VORL_ERR_NONE;
    });
}

vorl_err dictionary_getatoms_ext2(_dictionary *d, symbol *key, long convert, long *count, atom **atoms, long expand)
{
    if (expand)
        return dictionary_getatoms_ext(d, key, convert, count, atoms);
    if (!count || !atoms)
        return VORL_ERR_GENERIC;
    return with_entry(d, key, [&](_dictionary_entry &e) {
        if (convert && is_object_value(e))
            convert_strings(&e.value, &e.value + 1, owns_value(e.flags));
        *count = 1;
        *atoms = &e.value;
        return VORL_ERR_NONE;
    });
}

vorl_err dictionary_copyatoms_ext2(_dictionary *d, symbol *key, long convert, long *count, atom **atoms,
                                   long expand)
{
    if (expand)
        return dictionary_copyatoms_ext(d, key, convert, count, atoms);
    if (!count || !atoms)
        return VORL_ERR_GENERIC;
    // A "string" in the copy is read while the value is held: another reader may convert and free it.
    return with_entry(d, key, [&](_dictionary_entry &e) {
        if (copyatoms(1, &e.value, count, atoms) != VORL_ERR_NONE)
            return VORL_ERR_GENERIC;
        if (convert)
            convert_strings(*atoms, *atoms + *count, false);
        return VORL_ERR_NONE;
    });
}

// The tests of a value's kind look at the object a value holds while it is held still, since a
// converting reader may turn a "string" into a symbol and free it meanwhile.
long dictionary_entryisstring(_dictionary *d, symbol *key)
{
    return with_entry(d, key, [](_dictionary_entry &e) {
               return is_object_value(e) && atomisstring(&e.value) ? VORL_ERR_NONE : VORL_ERR_GENERIC;
           }) == VORL_ERR_NONE;
}

long dictionary_entryisatomarray(_dictionary *d, symbol *key)
{
    object *found = nullptr;
    return get_object_of_class(d, key, _common_symbols->s_atomarray, &found) == VORL_ERR_NONE;
}

long dictionary_entryisdictionary(_dictionary *d, symbol *key)
{
    object *found = nullptr;
    return get_object_of_class(d, key, _common_symbols->s_dictionary, &found) == VORL_ERR_NONE;
}
