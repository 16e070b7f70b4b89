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
    // The copy keeps the header and the extension store it was made with: the store's pointer, at
    // the class's offset or in the head of the inlet chain, is never shared with the source.
    messlist *const method_ptr = copy->method_ptr;
    const int64_t magic = copy->magic;
    void *const inlets = c->small_header ? nullptr : copy->inlets;
    void **store_word = c->obex_offset > 0 ? reinterpret_cast<void **>(reinterpret_cast<char *>(copy) + c->obex_offset)
                                           : nullptr;
    void *const store = store_word ? *store_word : nullptr;
    std::memcpy(static_cast<void *>(copy), x, static_cast<size_t>(c->instance_size));
    copy->method_ptr = method_ptr;
    copy->magic = magic;
    if (!c->small_header) {
        copy->inlets = inlets;
        copy->outlets = nullptr;
    }
    if (store_word)
        *store_word = store;
    object *own = nullptr;
    if (object_obex_lookup(x, _common_symbols->s_attributes, &own) == 0 && own)
        object_attrhash_apply(copy, reinterpret_cast<_hashtab *>(own));
    return copy;
}
