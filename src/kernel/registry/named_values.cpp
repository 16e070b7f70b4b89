// named_values.cpp: array and string values found by the names they are registered under, as the
// send loops need them to turn a value sent by name into plain atoms.
#include "vorl/namedvalue.h"

#include "kernel/registry/registry_names.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

symbol *array_namespace()
{
    static symbol *const s = gensym("array");
    return s;
}

symbol *string_namespace() { return _common_symbols->s_string; }

object *register_in(symbol *name_space, object *x, symbol **name)
{
    if (!*name || *name == ps_)
        *name = symbol_unique();
    return object_register(name_space, *name, x);
}

}  // namespace

long arrayobj_toatomlist(symbol *name, long *count, atom **atoms, char *found)
{
    *found = 0;
    *count = 0;
    *atoms = nullptr;
    auto *x = reinterpret_cast<_atomarray *>(object_findregistered(array_namespace(), name));
    if (!x)
        return -1;
    *found = 1;
    long n = 0;
    atom *held = nullptr;
    atomarray_getatoms(x, &n, &held);
    if (n <= 0)
        return 0;
    *atoms = static_cast<atom *>(sysmem_newptr(sizeof(atom) * n));
    if (!*atoms)
        return -1;
    for (long i = 0; i < n; ++i) {
        (*atoms)[i] = held[i];
        if (held[i].type == AT_OBJECT && held[i].value.obj)
            object_retain(held[i].value.obj);
    }
    *count = n;
    return 0;
}

long stringobj_toatomlist(symbol *name, long *count, atom **atoms, char *found)
{
    *found = 0;
    *count = 0;
    *atoms = nullptr;
    auto *x = reinterpret_cast<_string *>(object_findregistered(string_namespace(), name));
    if (!x)
        return -1;
    *found = 1;
    *atoms = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
    if (!*atoms)
        return -1;
    const char *text = string_getptr(x);
    atom_setsym(*atoms, text ? gensym(text) : ps_);
    *count = 1;
    return 0;
}

symbol *arrayobj_namefromptr(object *x) { return vorl::registry::name_in(array_namespace(), x); }
symbol *stringobj_namefromptr(object *x) { return vorl::registry::name_in(string_namespace(), x); }
object *arrayobj_register(object *x, symbol **name) { return register_in(array_namespace(), x, name); }
object *stringobj_register(object *x, symbol **name) { return register_in(string_namespace(), x, name); }
void arrayobj_unregister(object *x) { object_unregister(x); }
void stringobj_unregister(object *x) { object_unregister(x); }
