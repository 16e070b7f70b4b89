// message.cpp: untyped calls: the caller's eight pointer-sized values go to the method as they are.
// Objects of classes made by class_new may hand a message they lack to an attribute accessor or to
// the object their decorator names; objects of the old installer may be boxes holding the object
// that has the method.
#include <cstdarg>

#include "kernel/core/vorlcore_interface.h"
#include "kernel/object/message_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/post/post.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"

namespace {

using vorl::dispatch::call_words;
using vorl::dispatch::Words;

// What a class made by class_new does with an untyped message. *next receives the object a decorator
// hands the message on to, or stays null when the answer is final.
void *call_new_style(object *x, symbol *s, const Words &p, object **next)
{
    messlist *m = object_mess(x, s);
    if (m && m->fn)
        return call_words(m->fn, x, p);
    void *attr = nullptr;
    long isget = 0;
    if (method accessor = object_attr_method(x, s, &attr, &isget)) {
        void *result = reinterpret_cast<void *(*)(void *, void *, void *, void *, void *, void *, void *, void *,
                                                  void *, void *)>(accessor)(x, attr, p[0], p[1], p[2], p[3], p[4],
                                                                             p[5], p[6], p[7]);
        if (!isget)
            object_notify(x, _common_symbols->s_attr_modified, attr);
        return result;
    }
    bool has_decorator = false;
    object *decorated = vorl::dispatch::decorated_object(x, s, &has_decorator);
    if (has_decorator) {
        // A decorator naming its own object would hand the message round for ever.
        if (decorated != x)
            *next = decorated;
        return nullptr;
    }
    if (s == _common_symbols->s_getvalueof && p[0] && p[1])
        return reinterpret_cast<void *>(
            object_getvalueof_default(x, static_cast<long *>(p[0]), static_cast<atom **>(p[1])));
    return nullptr;
}

// What a class of the old installer does with an untyped message; *next as above, for the object a
// box holds.
void *call_old_style(object *x, symbol *s, const Words &p, object **next)
{
    if (s == _common_symbols->s_free) {
        freeobject(x);
        return nullptr;
    }
    if (!vorl::object_isvalid(x)) {
        bug("zgetfn (%s): corrupt object", vorl::dispatch::name_of(s));
        return nullptr;
    }
    messlist *m = vorl::dispatch::own_entry(x, vorl::dispatch::class_of(x), s);
    if (m && m->fn)
        return call_words(m->fn, x, p);
    if (vorlcore_isnewex(x) & 0xFFFF)
        if (object *inner = vorlcore_jbox_get_object(x); inner != x)
            *next = inner;
    return nullptr;
}

}  // namespace

void *object_method_imp(void *x, symbol *s, void *p1, void *p2, void *p3, void *p4, void *p5, void *p6, void *p7,
                        void *p8)
{
    if (!s) {
        object_warn(static_cast<object *>(x), "trying to call NULL method");
        return nullptr;
    }
    const Words p = {p1, p2, p3, p4, p5, p6, p7, p8};
    for (auto *ob = static_cast<object *>(x);;) {
        if (!ob || !ob->method_ptr) {
            object_warn(nullptr, "method %s called on invalid object", s->name);
            return nullptr;
        }
        object *next = nullptr;
        void *result = vorl::dispatch::made_by_class_new(ob) ? call_new_style(ob, s, p, &next)
                                                             : call_old_style(ob, s, p, &next);
        if (!next)
            return result;
        ob = next;
    }
}

void *object_method(void *x, symbol *s, ...)
{
    Words p;
    va_list args;
    va_start(args, s);
    vorl::dispatch::read_words(args, p);
    va_end(args);
    return object_method_imp(x, s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}
