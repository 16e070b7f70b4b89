// dictionary_attribute.cpp: setting an object's attribute from the value a dictionary holds under a
// key, or, when the dictionary lacks it, from the prototype dictionary of the object's class.
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/dictionary.h"
#include "vorl/symbol.h"

namespace {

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

long dictionary_getattribute(_dictionary *d, symbol *key, symbol *attr_name, object *x)
{
    if (!x)
        return VORL_ERR_GENERIC;
    if (d && dictionary_hasentry(d, key))
        return set_from(d, key, attr_name, x);
    static symbol *const prototype = gensym("prototype");
    return set_from(static_cast<_dictionary *>(class_extra_lookup(object_class(x), prototype)), key, attr_name, x);
}
