// dictionary_attribute.cpp: class prototypes (a class's read-only dictionary of attribute defaults,
// kept in its extra table under "prototype"), and setting an object's attribute from the value a
// dictionary holds under a key, or, when the dictionary lacks it, from the prototype of its class.
#include <mutex>

#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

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
