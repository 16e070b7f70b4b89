// method_object.cpp: method objects, each one method-list entry wrapped in an object, so that a
// class's methods can be kept in a table and carry attributes of their own. The class is made on
// first need, since every class given a method needs it, the kernel's own containers included.
#include <atomic>
#include <cstdarg>
#include <mutex>

#include "kernel/object/class_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

std::atomic<vorlclass *> s_method_object_class{nullptr};

method_object *body(object *x) { return reinterpret_cast<method_object *>(x); }

// The class is published before its methods are added: adding them makes method objects of it.
vorlclass *method_object_class()
{
    if (vorlclass *c = s_method_object_class.load(std::memory_order_acquire))
        return c;
    static std::once_flag once;
    std::call_once(once, [] {
        vorlclass *c = class_new("method_object", vorl::as_method(method_object_new), vorl::as_method(method_object_free),
                                 sizeof(method_object), nullptr, AT_DIRECT, 0);
        if (!c)
            return;
        s_method_object_class.store(c, std::memory_order_release);
        class_adddirectmethods(c, {{"object_clone", vorl::as_method(object_clone_generic)},
                                   {"getname", vorl::as_method(method_object_getname)},
                                   {"setname", vorl::as_method(method_object_setname)},
                                   {"getmesslist", vorl::as_method(method_object_getmesslist)},
                                   {"setmesslist", vorl::as_method(method_object_setmesslist)}});
    });
    return s_method_object_class.load(std::memory_order_acquire);
}

}  // namespace

bool is_method_object(const object *x)
{
    return vorl::object_isvalid(x) && object_class(const_cast<object *>(x)) == method_object_class();
}

void method_object_initclass() { class_register(_common_symbols->s_nobox, method_object_class()); }

object *method_object_new_messlist(messlist *entry)
{
    auto *x = static_cast<method_object *>(object_alloc(method_object_class()));
    if (x && entry)
        x->entry = *entry;
    return x ? &x->ob : nullptr;
}

object *method_object_new(method fn, const char *selector, ...)
{
    messlist entry{};
    if (fn && selector) {
        va_list args;
        va_start(args, selector);
        messlist_init(&entry, fn, selector, args);
        va_end(args);
    }
    return method_object_new_messlist(&entry);
}

void method_object_free(object *) {}

symbol *method_object_getname(object *x) { return body(x)->entry.sym; }

void method_object_setname(object *x, symbol *selector) { body(x)->entry.sym = selector; }

messlist *method_object_getmesslist(object *x) { return &body(x)->entry; }

void method_object_setmesslist(object *x, messlist *entry) { body(x)->entry = *entry; }

method method_object_getmethod(object *x) { return body(x)->entry.fn; }

void method_object_setmethod(object *x, method fn) { body(x)->entry.fn = fn; }
