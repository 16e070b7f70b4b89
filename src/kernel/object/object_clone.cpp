// object_clone.cpp: the generic clone: a new instance of the object's class with the object's bytes,
// its own (empty) chains and extension store, and clones of the object's own attributes.
#include <cstring>

#include "kernel/object/object_internal.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"

void *object_clone_generic(object *x)
{
    vorlclass *c = x ? vorl::object_class_checked(x) : nullptr;
    if (!c)
        return nullptr;
    auto *copy = static_cast<object *>(object_alloc(c));
    if (!copy)
        return nullptr;
    const messlist *method_ptr = copy->method_ptr;
    const int64_t magic = copy->magic;
    std::memcpy(static_cast<void *>(copy), x, static_cast<size_t>(c->instance_size));
    copy->method_ptr = const_cast<messlist *>(method_ptr);
    copy->magic = magic;
    if (!c->small_header) {
        copy->inlets = nullptr;
        copy->outlets = nullptr;
    }
    // The store's pointer must never be shared between the two.
    if (c->obex_offset > 0)
        *reinterpret_cast<void **>(reinterpret_cast<char *>(copy) + c->obex_offset) = nullptr;
    object *own = nullptr;
    if (object_obex_lookup(x, _common_symbols->s_attributes, &own) == 0 && own)
        object_attrhash_apply(copy, reinterpret_cast<_hashtab *>(own));
    return copy;
}
