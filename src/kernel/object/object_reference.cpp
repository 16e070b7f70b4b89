// object_reference.cpp: references, objects that stand in for another object. A reference answers
// "decorator" with the referred object, so every message it does not know itself is passed on to
// that object; it does not own it, and a clone (the generic one) refers to the same object.
#include <atomic>

#include "kernel/object/class_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/commonsyms.h"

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
