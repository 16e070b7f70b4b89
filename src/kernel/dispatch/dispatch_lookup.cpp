// dispatch_lookup.cpp: turning a selector into the method of one object, and answering which
// function a message would call for callers that keep the function and call it themselves (outlets,
// inlets, the registry).
#include "kernel/class/class_internal.h"
#include "kernel/dispatch/message_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/post/post.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

using namespace vorl::dispatch;

// Turning a selector into the method-list entry of an object or a class: the
// special cases of null and bad objects and of "free", per-object methods before the class's, and the
// typed faces of methods that take no atoms.
messlist mess_nonmethod{};
messlist mess_freemethod{};
messlist g_mess_attr_getdump{};
messlist g_mess_attr_setvalueof{};

void mess_fixed_init()
{
    mess_nonmethod.sym = gensym("nonmethod");
    mess_nonmethod.fn = vorl::as_method(method_false);
    mess_freemethod.sym = _common_symbols->s_free;
    mess_freemethod.fn = vorl::as_method(object_free);
    g_mess_attr_getdump = {gensym("g_mess_attr_getdump"), vorl::as_method(object_attr_getdump), {AT_VARARGS}};
    g_mess_attr_setvalueof = {gensym("g_mess_attr_setvalueof"), vorl::as_method(object_attr_setvalueof),
                              {AT_VARARGS}};
}

namespace vorl::dispatch {

object *decorated_object(object *x, symbol *s, bool *has_decorator)
{
    messlist *decorator = object_mess(x, _common_symbols->s_decorator);
    const bool has = decorator && decorator->fn;
    if (has_decorator)
        *has_decorator = has;
    return has ? static_cast<object *>(decorator->fn(x, s)) : nullptr;
}

}  // namespace vorl::dispatch


messlist *object_mess(void *x, symbol *s)
{
    auto *ob = static_cast<object *>(x);
    if (!ob)
        return &mess_nonmethod;
    vorlclass *c = vorl::object_class_checked(ob);
    if (!c || !c->method_list)
        return &mess_nonmethod;
    if (s == _common_symbols->s_free)
        return &mess_freemethod;
    return own_entry(ob, c, s);
}

messlist *class_mess(vorlclass *c, symbol *s)
{
    if (!c || !c->method_list)
        return &mess_nonmethod;
    if (s == _common_symbols->s_free)
        return &mess_freemethod;
    return class_lookup_entry(c, s);
}

messlist *class_fastmess(vorlclass *c, symbol *s) { return c ? class_lookup_entry(c, s) : nullptr; }

method class_method(vorlclass *c, symbol *s)
{
    if (c && s == _common_symbols->s_free)
        return as_method(object_free);
    messlist *m = c ? class_lookup_entry(c, s) : nullptr;
    return m ? m->fn : as_method(method_false);
}

void *object_getmethod_object(void *x, symbol *s)
{
    if (!x)
        return nullptr;
    if (object *own = object_ownmethod_object(x, s))
        return own;
    return class_getmethod_object(object_class(x), s);
}

messlist *class_typedwrapper_get(vorlclass *c, symbol *s)
{
    if (!c)
        return nullptr;
    auto *wrappers = static_cast<_hashtab *>(class_extra_lookup(c, _common_symbols->s_typedwrapper));
    object *entry = nullptr;
    hashtab_lookup(wrappers, s, &entry);
    return reinterpret_cast<messlist *>(entry);
}

messlist *object_typedwrapper_get(void *x, symbol *s)
{
    if (!x)
        return nullptr;
    vorlclass *c = object_class(x);
    if (c && (vorl::class_flags(c) & CLASS_FLAG_OBJECT_METHODS)) {
        object *wrappers = nullptr;
        object_obex_lookup(x, _common_symbols->s_typedwrapper, &wrappers);
        object *entry = nullptr;
        if (hashtab_lookup(reinterpret_cast<_hashtab *>(wrappers), s, &entry) == 0)
            return reinterpret_cast<messlist *>(entry);
    }
    return class_typedwrapper_get(c, s);
}

// Answering "which function would this message call" for callers that keep the
// function and call it themselves (outlets, inlets, the registry).
namespace {

enum class Missing { report, nullfn, null };

// The function of the object's own entry for s. A null or bad object is reported with the caller's
// text and answers nullfn; a missing method (or one without a function) answers as `missing` says.
method find_function(void *x, symbol *s, const char *corrupt_format, Missing missing)
{
    auto *ob = static_cast<object *>(x);
    if (!vorl::object_isvalid(ob)) {
        bug(corrupt_format, name_of(s));
        return nullfn;
    }
    messlist *m = own_entry(ob, class_of(ob), s);
    if (m && (m->fn || missing == Missing::null))
        return m->fn;
    switch (missing) {
    case Missing::report:
        object_error(ob, "doesn't understand \"%s\"", name_of(s));
        return nullfn;
    case Missing::nullfn:
        return nullfn;
    case Missing::null:
        break;
    }
    return nullptr;
}

}  // namespace

void *nullfn(void *, ...) { return nullptr; }

method getfn(void *x, symbol *s) { return find_function(x, s, "getfn (%s): corrupt object", Missing::report); }

method egetfn(void *x, symbol *s) { return find_function(x, s, "egetfn (%s): corrupt object", Missing::nullfn); }

method zgetfn(void *x, symbol *s) { return find_function(x, s, "zgetfn (%s): corrupt object", Missing::null); }

method object_getmethod(void *x, symbol *s)
{
    auto *ob = static_cast<object *>(x);
    if (!ob)
        return as_method(method_false);
    if (!made_by_class_new(ob)) {
        if (s == _common_symbols->s_free)
            return as_method(freeobject);
        return zgetfn(ob, s);
    }
    if (s == _common_symbols->s_free)
        return as_method(object_free);
    vorlclass *c = vorl::object_class_checked(ob);
    if (!c)
        return as_method(method_false);
    if (messlist *m = class_lookup_entry(c, s); m && m->fn != as_method(method_false))
        return m->fn;
    if (method accessor = object_attr_method(ob, s, nullptr, nullptr))
        return accessor;
    if (object *decorated = decorated_object(ob, s))
        return egetfn(decorated, s);
    return as_method(method_false);
}

method object_method_direct_getmethod(void *x, symbol *s)
{
    auto *ob = static_cast<object *>(x);
    if (!s) {
        object_warn(ob, "trying to call NULL method");
        return nullfn;
    }
    if (!ob || !ob->method_ptr) {
        object_warn(nullptr, "method %s called on invalid object", s->name);
        return nullfn;
    }
    if (!made_by_class_new(ob))
        return egetfn(ob, s);
    if (messlist *m = object_mess(ob, s); m && m->fn)
        return m->fn;
    if (object_attr_method(ob, s, nullptr, nullptr)) {
        object_warn(ob, "not allowed to get attr method %s with object_method_get", s->name);
        return nullfn;
    }
    if (object *decorated = decorated_object(ob, s))
        return egetfn(decorated, s);
    if (s == _common_symbols->s_getvalueof)
        object_warn(ob, "not allowed to get getvalueof method %s with object_method_get", s->name);
    return nullfn;
}

void *object_method_direct_getobject(void *x, symbol *s)
{
    auto *ob = static_cast<object *>(x);
    messlist *m = object_mess(ob, s);
    if (!ob || (m && m->fn) || object_attr_method(ob, s, nullptr, nullptr))
        return ob;
    bool has_decorator = false;
    object *decorated = decorated_object(ob, s, &has_decorator);
    return has_decorator ? decorated : ob;
}
