// named_values.cpp: arrays, strings and dictionaries shared by name. Every kind registers, finds, copies
// and releases its values the same way, each in its own namespace; arrays and strings are also read
// as plain atoms by name, as the send loops need them to turn a value sent by name into atoms.
#include "vorl/namedvalue.h"

#include <algorithm>

#include "kernel/containers/atomarray_lock.h"
#include "kernel/containers/string_object_internal.h"
#include "kernel/registry/registry_names.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::registry::ValueKind;

const ValueKind &array_kind()
{
    static const ValueKind kind{gensym("array"), gensym("atomarray")};
    return kind;
}

const ValueKind &string_kind()
{
    static const ValueKind kind{_common_symbols->s_string, _common_symbols->s_string};
    return kind;
}

}  // namespace

namespace vorl::registry {

object *register_value(const ValueKind &kind, object *x, symbol **name)
{
    if (!x || !name)
        return nullptr;
    if (!*name || *name == ps_)
        *name = symbol_unique();
    return object_register(kind.name_space, *name, x);
}

object *find_value_retain(const ValueKind &kind, symbol *name)
{
    if (!name)
        return nullptr;
    object *x = object_findregistered_retain(kind.name_space, name);
    if (x && object_classname(x) != kind.class_name) {
        object_release(x);
        return nullptr;
    }
    return x;
}

object *find_value_clone(const ValueKind &kind, symbol *name)
{
    object *x = find_value_retain(kind, name);
    if (!x)
        return nullptr;
    auto *copy = static_cast<object *>(object_clone(x));
    object_release(x);
    return copy;
}

}  // namespace vorl::registry

namespace {

// What an object held by an array leaves as when the array is read as plain atoms: a string as the
// symbol of its text; a nested array or dictionary as the reference symbol that names it, registered
// under a fresh unique name when it has none (the name goes with the value, so nothing is left
// behind); any other object as "<other-object>".
void reduce_held(atom *a)
{
    static symbol *const other = gensym("<other-object>");
    object *o = a->value.obj;
    if (atomisstring(a)) {
        const char *text = string_getptr(reinterpret_cast<_string *>(o));
        atom_setsym(a, text ? gensym(text) : ps_);
        return;
    }
    symbol *space = nullptr;
    symbol *name = nullptr;
    if (atomisatomarray(a)) {
        space = array_kind().name_space;
        if (!(name = arrayobj_namefromptr(o)))
            arrayobj_register(o, &name);
    } else if (atomisdictionary(a)) {
        space = _common_symbols->s_dictionary;
        if (!(name = dictobj_namefromptr(o)))
            dictobj_register(reinterpret_cast<_dictionary *>(o), &name);
    }
    symbol *reference = space && name ? reg_object_singlesym(space, name) : nullptr;
    atom_setsym(a, reference ? reference : other);
}

}  // namespace

long vorl::registry::array_to_atoms(symbol *name, long *count, atom **atoms, char *found, std::span<atom> room)
{
    *found = 0;
    *count = 0;
    *atoms = nullptr;
    object *held = find_value_retain(array_kind(), name);
    if (!held)
        return -1;
    *found = 1;
    auto *x = reinterpret_cast<_atomarray *>(held);
    long answer = 0;
    {
        vorl::atomarray::ReadLock hold(x);
        const long n = static_cast<long>(x->count);
        atom *copy = nullptr;
        if (n > 0)
            copy = static_cast<size_t>(n) <= room.size()
                       ? room.data()
                       : static_cast<atom *>(sysmem_newptr(sizeof(atom) * static_cast<size_t>(n)));
        if (copy) {
            std::copy_n(x->atoms, n, copy);
            for (atom *a = copy; a != copy + n; ++a)
                if (a->type == AT_OBJECT && a->value.obj)
                    reduce_held(a);
            *atoms = copy;
            *count = n;
        } else if (n > 0) {
            answer = -1;
        }
    }
    object_release(held);
    return answer;
}

long arrayobj_toatomlist(symbol *name, long *count, atom **atoms, char *found)
{
    return vorl::registry::array_to_atoms(name, count, atoms, found, {});
}

long stringobj_toatomlist(symbol *name, long *count, atom **atoms, char *found)
{
    *found = 0;
    // Retained while its text is copied: another holder may drop the last other reference meanwhile.
    object *held = vorl::registry::find_value_retain(string_kind(), name);
    if (!held)
        return -1;
    *found = 1;
    char alloc = 0;
    const long answer = atom_alloc(count, atoms, &alloc);
    if (answer == VORL_ERR_NONE) {
        char *copy = string_copycstr(reinterpret_cast<_string *>(held));
        atom_setsym(*atoms, copy ? gensym(copy) : ps_);
        *count = 1;
        if (copy)
            sysmem_freeptr(copy);
    }
    object_release(held);
    return answer;
}

object *arrayobj_register(object *x, symbol **name) { return vorl::registry::register_value(array_kind(), x, name); }
vorl_err arrayobj_unregister(object *x) { return object_unregister(x); }
object *arrayobj_findregistered_retain(symbol *name) { return vorl::registry::find_value_retain(array_kind(), name); }
object *arrayobj_findregistered_clone(symbol *name) { return vorl::registry::find_value_clone(array_kind(), name); }
vorl_err arrayobj_release(object *x) { return x ? object_release(x) : vorl_err{VORL_ERR_GENERIC}; }
symbol *arrayobj_namefromptr(object *x) { return vorl::registry::name_in(array_kind().name_space, x); }

object *stringobj_register(object *x, symbol **name) { return vorl::registry::register_value(string_kind(), x, name); }
vorl_err stringobj_unregister(object *x) { return object_unregister(x); }
object *stringobj_findregistered_retain(symbol *name) { return vorl::registry::find_value_retain(string_kind(), name); }
object *stringobj_findregistered_clone(symbol *name) { return vorl::registry::find_value_clone(string_kind(), name); }
vorl_err stringobj_release(object *x) { return x ? object_release(x) : vorl_err{VORL_ERR_GENERIC}; }
symbol *stringobj_namefromptr(object *x) { return vorl::registry::name_in(string_kind().name_space, x); }
