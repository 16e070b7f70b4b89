// dictobj_registry.cpp: named dictionaries, the registry of the namespace "dictionary" made the way
// every kind of named value is (kernel/registry/registry_names.h).
#include "kernel/registry/registry_names.h"
#include "vorl/commonsyms.h"
#include "vorl/dictobj.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace {

// Registers, finds and releases named dictionaries by passing each call on to the shared registry
// and object calls. The kind used for registering, both finds and the name lookup is built once,
// on the first call that needs it, so _common_symbols must be filled by then.
const vorl::registry::ValueKind &dictionary_kind()
{
    static const vorl::registry::ValueKind kind{_common_symbols->s_dictionary, _common_symbols->s_dictionary};
    return kind;
}

}  // namespace

_dictionary *dictobj_register(_dictionary *d, symbol **name)
{
    // Without a name pointer the registry gets this null local's address instead, and whatever it
    // writes there is lost to the caller.
    symbol *none = nullptr;
    return reinterpret_cast<_dictionary *>(
        vorl::registry::register_value(dictionary_kind(), d ? &d->ob : nullptr, name ? name : &none));
}

_dictionary *dictobj_findregistered_retain(symbol *name)
{
    return reinterpret_cast<_dictionary *>(vorl::registry::find_value_retain(dictionary_kind(), name));
}

_dictionary *dictobj_findregistered_clone(symbol *name)
{
    return reinterpret_cast<_dictionary *>(vorl::registry::find_value_clone(dictionary_kind(), name));
}

vorl_err dictobj_release(_dictionary *d)
{
    if (!d)
        return VORL_ERR_GENERIC;
    return object_release(&d->ob);
}

symbol *dictobj_namefromptr(object *x) { return vorl::registry::name_in(dictionary_kind().name_space, x); }

vorl_err dictobj_unregister(object *x) { return object_unregister(x); }
