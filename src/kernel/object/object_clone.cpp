// object_clone.cpp: cloning. The generic clone makes a new instance of the object's class with the
// object's bytes, its own (empty) chains and extension store, and clones of the object's own
// attributes; whatever the bytes point at (a referred object, a borrowed buffer) is shared, not
// copied. The tests say whether a class or an object can be cloned at all.
#include <cstring>

#include "kernel/object/class_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

long class_clonable(vorlclass *c)
{
    if (!c)
        return 0;
    static symbol *const object_clone = gensym("object_clone");
    const messlist *m = class_lookup_entry(c, object_clone);
    return m && m->fn && m->fn != vorl::as_method(method_false) ? 1 : 0;
}

long object_clonable(object *x)
{
    return x ? class_clonable(vorl::object_class_checked(x)) : 0;
}

long object_clone_attr_fun(_hashtab_entry *entry, void *clone)
{
    if (!entry || !entry->value)
        return -1;
    return object_attrhash_apply_cb(entry, clone);
}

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
        hashtab_funall(reinterpret_cast<_hashtab *>(own), reinterpret_cast<linklist_item_fn>(object_clone_attr_fun),
                       copy);
    return copy;
}
