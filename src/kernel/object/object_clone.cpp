// object_clone.cpp: copies of objects and references, objects that stand in for another object
// (a reference answers "decorator" with the referred object, so every message it does not know itself is
// passed on).
#include <atomic>
#include <cstring>

#include "kernel/class/class_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

// Cloning. The generic clone makes a new instance of the object's class with the
// object's bytes, its own (empty) chains and extension store, and clones of the object's own
// attributes; whatever the bytes point at (a referred object, a borrowed buffer) is shared, not
// copied. The tests say whether a class or an object can be cloned at all.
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

// References, objects that stand in for another object. A reference answers
// "decorator" with the referred object, so every message it does not know itself is passed on to
// that object; it does not own it, and a clone (the generic one) refers to the same object.
namespace {

struct object_reference {
    object ob;
    object *referred;
};

std::atomic<vorlclass *> s_reference_class{nullptr};

object_reference *body(object *x) { return reinterpret_cast<object_reference *>(x); }

}  // namespace

void object_reference_initclass()
{
    if (s_reference_class.load(std::memory_order_acquire))
        return;
    vorlclass *c = class_new("object_reference", vorl::as_method(object_reference_new),
                             vorl::as_method(object_reference_free), sizeof(object_reference), nullptr, AT_DIRECT, 0);
    if (!c)
        return;
    class_adddirectmethods(c, {{"decorator", vorl::as_method(object_reference_decorator)},
                               {"object_clone", vorl::as_method(object_clone_generic)}});
    class_register(_common_symbols->s_nobox, c);
    s_reference_class.store(c, std::memory_order_release);
}

object *object_reference_new(object *referred)
{
    auto *x = static_cast<object_reference *>(object_alloc(s_reference_class.load(std::memory_order_acquire)));
    if (!x)
        return nullptr;
    x->referred = referred;
    return &x->ob;
}

void object_reference_free(object *) {}

object *object_reference_decorator(object *x) { return x ? body(x)->referred : nullptr; }
