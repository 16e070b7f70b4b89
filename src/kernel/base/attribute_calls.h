// attribute_calls.h: reaching an attribute's getter and setter, its own flags and an object's own
// attribute table through the exported calls, for the attribute code and for the classes that copy and
// read the attributes of their method objects and of the "class_stack" attribute.
#pragma once

#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/obex.h"

namespace vorl::attr {

// The attribute's getter (reads) or setter with its filters, what it answers to "getmethod"; null
// when it has none.
method accessor_of(void *attr, bool reads);
inline long call_getter(method fn, void *owner, void *attr, long *ac, atom **av)
{
    return vorl::as_fn<attr_get_method>(fn)(owner, attr, ac, av);
}
inline long call_setter(method fn, void *owner, void *attr, long ac, atom *av)
{
    return vorl::as_fn<attr_set_method>(fn)(owner, attr, ac, av);
}

// An attribute's own attribute (its "save" flag, say) as a long, 0 when it has none. Most attributes
// carry few of these, so finding the attribute first spares the full read in the common case.
inline long attribute_flag(void *attr, symbol *flag)
{
    return attr && object_attr_get(attr, flag) ? object_attr_getlong(attr, flag) : 0;
}

// The object's own attribute table, or null.
_hashtab *own_table(void *x);

}  // namespace vorl::attr
