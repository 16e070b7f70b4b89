// message_super.cpp: calls to the method of a superclass, or of the class whose method is running on
// the object. While a superclass's method runs on an object, the object's "class_stack" attribute
// names that superclass on the calling thread, so that a method calling its own superclass's reaches
// the next class up instead of itself.
#include "kernel/object/class_internal.h"
#include "kernel/object/message_internal.h"
#include "kernel/post/post.h"

using namespace vorl::dispatch;

namespace {

// The method of class c for s, or null.
method class_function(vorlclass *c, symbol *s)
{
    auto *mo = c ? reinterpret_cast<method_object *>(class_getmethod_object(c, s)) : nullptr;
    return mo ? mo->entry.fn : nullptr;
}

vorlclass *superclass_of(object *x)
{
    vorlclass *c = vorl::current_class(x);
    return c ? c->superclass : nullptr;
}

void report_no_super(object *x, symbol *s)
{
    object_error(x, "object_super_method: no super class or method for %s", name_of(s));
}

void *super_call(void *x, symbol *s, const Words &p)
{
    auto *ob = static_cast<object *>(x);
    vorlclass *super = superclass_of(ob);
    method fn = class_function(super, s);
    if (!fn) {
        report_no_super(ob, s);
        return nullptr;
    }
    // An object that cannot note the running class would call the same method again from within it.
    const long outer = vorl::class_stack_value(ob);
    if (object_class_stack_set(ob, reinterpret_cast<long>(super)) != 0) {
        report_no_super(ob, s);
        return nullptr;
    }
    void *result = call_words(fn, ob, p);
    object_class_stack_set(ob, outer);
    return result;
}

void *this_call(void *x, symbol *s, const Words &p)
{
    auto *ob = static_cast<object *>(x);
    method fn = class_function(vorl::current_class(ob), s);
    if (!fn) {
        object_error(ob, "object_this_method: no method for %s", name_of(s));
        return nullptr;
    }
    return call_words(fn, ob, p);
}

}  // namespace

void *object_super_method_imp(void *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                              void *p7, void *p8)
{
    return super_call(x, s, {p1, p2, p3, p4, p5, p6, p7, p8});
}

void *object_super_method(void *x, symbol *s, ...)
{
    Words p;
    va_list args;
    va_start(args, s);
    read_words(args, p);
    va_end(args);
    return super_call(x, s, p);
}

method object_super_getmethod(void *x, symbol *s)
{
    auto *ob = static_cast<object *>(x);
    if (method fn = class_function(superclass_of(ob), s))
        return fn;
    report_no_super(ob, s);
    return as_method(method_false);
}

void *object_this_method_imp(void *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6,
                             void *p7, void *p8)
{
    return this_call(x, s, {p1, p2, p3, p4, p5, p6, p7, p8});
}

void *object_this_method(void *x, symbol *s, ...)
{
    Words p;
    va_list args;
    va_start(args, s);
    read_words(args, p);
    va_end(args);
    return this_call(x, s, p);
}
