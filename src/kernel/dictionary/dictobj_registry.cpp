// dictobj_registry.cpp: named dictionaries on top of the kernel's registry: the namespace
// "dictionary", fresh unique names for dictionaries registered without one, and reference counts.
#include "kernel/registry/registry_names.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

symbol *dictionary_namespace() { return _common_symbols->s_dictionary; }

}  // namespace

_dictionary *dictobj_register(_dictionary *d, symbol **name)
{
    if (!d)
        return nullptr;
    symbol *wanted = name && *name && *name != ps_ ? *name : symbol_unique();
    auto *registered = reinterpret_cast<_dictionary *>(object_register(dictionary_namespace(), wanted, &d->ob));
    if (registered && name)
        *name = wanted;
    return registered;
}

_dictionary *dictobj_findregistered_retain(symbol *name)
{
    object *x = object_findregistered_retain(dictionary_namespace(), name);
    if (x && object_classname(x) != _common_symbols->s_dictionary) {
        object_release(x);
        return nullptr;
    }
    return reinterpret_cast<_dictionary *>(x);
}

vorl_err dictobj_release(_dictionary *d)
{
    if (!d)
        return VORL_ERR_GENERIC;
    return object_release(&d->ob);
}

symbol *dictobj_namefromptr(object *x) { return vorl::registry::name_in(dictionary_namespace(), x); }

void dictobj_unregister(object *x) { object_unregister(x); }
