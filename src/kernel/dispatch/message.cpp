// message.cpp: untyped messages: calls by selector with up to eight pointer-sized values, calls
// to the method of a superclass or of the class whose method is running on the object, and typed calls
// that tell whether the method was called and may fill a result atom.
#include <cstdarg>

#include "kernel/class/class_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/dispatch/message_internal.h"
#include "kernel/base/object_valid.h"
#include "kernel/post/post.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"

using namespace vorl::dispatch;

// Untyped calls: the caller's eight pointer-sized values go to the method as they are.
// Objects of classes made by class_new may hand a message they lack to an attribute accessor or to
// the object their decorator names; objects of the old installer may be boxes holding the object
// that has the method.
namespace {

using vorl::call_words;
using vorl::read_words;
using vorl::Words;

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
    vorl::read_words(args, p);
    va_end(args);
    return object_method_imp(x, s, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
}

// Calls to the method of a superclass, or of the class whose method is running on
// the object. While a superclass's method runs on an object, the object's "class_stack" attribute
// names that superclass on the calling thread, so that a method calling its own superclass's reaches
// the next class up instead of itself.
namespace {

// The method of class c for s, or null.
method class_function(vorlclass *c, symbol *s)
{
    auto *mo = c ? reinterpret_cast<method_object *>(class_getmethod_object(c, s)) : nullptr;
    return mo ? mo->entry.fn : nullptr;
}

vorlclass *superclass_of(vorlclass *running) { return running ? running->superclass : nullptr; }

void report_no_super(object *x, symbol *s)
{
    object_error(x, "object_super_method: no super class or method for %s", name_of(s));
}

void *super_call(void *x, symbol *s, const Words &p)
{
    auto *ob = static_cast<object *>(x);
    const long outer = vorl::class_stack_value(ob);
    vorlclass *super = superclass_of(vorl::current_class(ob, outer));
    method fn = class_function(super, s);
    if (!fn) {
        report_no_super(ob, s);
        return nullptr;
    }
    // An object that cannot note the running class would call the same method again from within it.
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
    if (method fn = class_function(superclass_of(vorl::current_class(ob)), s))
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

// Typed calls that tell whether the method was called and may fill a result atom:
// whole-message methods get the atoms as they came (and the result atom), the rest go through the
// typed-message path.
namespace {

using WholeMessage = void *(*)(void *, symbol *, long, atom *, atom *);

// The codes that other layers pass the whole message under, like AT_VARARGS.
bool takes_whole_message(unsigned char code) { return code == AT_VARARGS || (code >= 65 && code <= 68); }

// Calls the entry as its first type code says; 0 when it was called.
vorl_err call_typed(void *x, messlist *m, symbol *s, long ac, atom *av, atom *rv)
{
    if (!m->fn)
        return VORL_ERR_GENERIC;
    const auto code = static_cast<unsigned char>(m->type[0]);
    if (takes_whole_message(code)) {
        reinterpret_cast<WholeMessage>(m->fn)(x, s, ac, av, rv);
        return VORL_ERR_NONE;
    }
    if (code == AT_DIRECT)
        return VORL_ERR_GENERIC;
    if (code == AT_VARARGS_RESULT)
        return rv ? reinterpret_cast<vorl_err>(reinterpret_cast<WholeMessage>(m->fn)(x, s, ac, av, rv))
                  : vorl_err{VORL_ERR_GENERIC};
    typedmess_fun(x, m, s, ac, av);
    return VORL_ERR_NONE;
}

void clear(atom *rv)
{
    if (rv)
        *rv = atom{};
}

}  // namespace

vorl_err object_method_typed(void *x, symbol *s, long ac, atom *av, atom *rv)
{
    if (!s) {
        if (ac > 0 && av && av[0].type == AT_SYMBOL && av[0].value.sym) {
            s = av[0].value.sym;
            ++av;
            --ac;
        } else {
            s = _common_symbols->s_list;
        }
    }
    auto *ob = static_cast<object *>(x);
    if (!ob || !ob->method_ptr) {
        object_warn(nullptr, "method %s called on invalid object", s->name);
        return VORL_ERR_GENERIC;
    }
    messlist *m = typedmess_lookup(ob, s, 0);
    clear(rv);
    return m ? call_typed(ob, m, s, ac, av, rv) : vorl_err{VORL_ERR_GENERIC};
}

vorl_err object_method_typedfun(void *x, messlist *m, symbol *s, long ac, atom *av, atom *rv)
{
    clear(rv);
    return m ? call_typed(x, m, s, ac, av, rv) : vorl_err{VORL_ERR_GENERIC};
}
