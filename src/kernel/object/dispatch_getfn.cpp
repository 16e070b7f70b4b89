// dispatch_getfn.cpp: answering "which function would this message call" for callers that keep the
// function and call it themselves (outlets, inlets, the registry).
#include "kernel/object/class_internal.h"
#include "kernel/object/message_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/post/post.h"
#include "vorl/commonsyms.h"

using namespace vorl::dispatch;

namespace {

// The values differ only in the answer when a valid object lacks the method: getfn reports an
// object error and gives nullfn, egetfn gives nullfn silently, and zgetfn gives null.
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

// Stands in for a missing function: it ignores its arguments and returns null, so a caller can
// keep it and call it without a test.
void *nullfn(void *, ...) { return nullptr; }

method getfn(void *x, symbol *s) { return find_function(x, s, "getfn (%s): corrupt object", Missing::report); }

method egetfn(void *x, symbol *s) { return find_function(x, s, "egetfn (%s): corrupt object", Missing::nullfn); }

// Null means that a valid object lacks the method. A null or corrupt object still answers nullfn,
// so a null test does not catch it.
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
    // An entry holding method_false counts as missing, so the search goes on to the attribute
    // accessors and the decorator.
    if (messlist *m = class_lookup_entry(c, s); m && m->fn != as_method(method_false))
        return m->fn;
    if (method accessor = object_attr_method(ob, s, nullptr, nullptr))
        return accessor;
    // The message is handed on once only: egetfn tries the decorated object's method entries, not
    // its attributes or its own decorator, and a miss there gives nullfn instead of method_false.
    if (object *decorated = decorated_object(ob, s))
        return egetfn(decorated, s);
    return as_method(method_false);
}

// Never answers null: every failure gives nullfn, so the result can be called at once.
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
    // An accessor expects the attribute as its second argument, as call_new_style passes it, so
    // the bare function would misread a plain message's arguments.
    if (object_attr_method(ob, s, nullptr, nullptr)) {
        object_warn(ob, "not allowed to get attr method %s with object_method_get", s->name);
        return nullfn;
    }
    if (object *decorated = decorated_object(ob, s))
        return egetfn(decorated, s);
    // An untyped call can answer getvalueof through object_getvalueof_default without any method
    // entry, so there is no function to hand out here.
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
    // A decorator that answered null gives null here; only an object without a decorator stands
    // for itself.
    return has_decorator ? decorated : ob;
}
