// dispatch_lookup.cpp: turning a selector into the method-list entry of an object or a class: the
// special cases of null and bad objects and of "free", per-object methods before the class's, and the
// typed faces of methods that take no atoms.
#include "kernel/object/class_internal.h"
#include "kernel/object/message_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/hashtab.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

// object_mess and class_mess return the addresses of the first two entries in place of a list
// entry, so writing through their result would change the answer for every object and class.
messlist mess_nonmethod{};
messlist mess_freemethod{};
messlist g_mess_attr_getdump{};
messlist g_mess_attr_setvalueof{};

// Needs _common_symbols filled in first, since s_free is copied from it. Until this has run, the
// four entries have null functions and count as no method for callers that test fn.
void mess_fixed_init()
{
    mess_nonmethod.sym = gensym("nonmethod");
    mess_nonmethod.fn = vorl::as_method(method_false);
    mess_freemethod.sym = _common_symbols->s_free;
    mess_freemethod.fn = vorl::as_method(object_free);
    // AT_VARARGS as the first type code makes call_typed pass the selector and all atoms
    // unconverted.
    g_mess_attr_getdump = {gensym("g_mess_attr_getdump"), vorl::as_method(object_attr_getdump), {AT_VARARGS}};
    g_mess_attr_setvalueof = {gensym("g_mess_attr_setvalueof"), vorl::as_method(object_attr_setvalueof),
                              {AT_VARARGS}};
}

namespace vorl::dispatch {

// The decorator method is called with the selector, so it can choose another object for each
// message. A null result means either no decorator or one that named no object; has_decorator
// tells the two apart.
object *decorated_object(object *x, symbol *s, bool *has_decorator)
{
    messlist *decorator = object_mess(x, _common_symbols->s_decorator);
    const bool has = decorator && decorator->fn;
    if (has_decorator)
        *has_decorator = has;
    return has ? static_cast<object *>(decorator->fn(x, s)) : nullptr;
}

}  // namespace vorl::dispatch

using namespace vorl::dispatch;

messlist *object_mess(void *x, symbol *s)
{
    auto *ob = static_cast<object *>(x);
    if (!ob)
        return &mess_nonmethod;
    // The class is checked before "free" is, so a bad object asked for "free" gets mess_nonmethod
    // and never object_free. Its function is method_false, not null, so callers testing m->fn take
    // it as found.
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

// Uses none of the fixed entries: a null class gives null, and "free" is looked up like any other
// selector.
messlist *class_fastmess(vorlclass *c, symbol *s) { return c ? class_lookup_entry(c, s) : nullptr; }

method class_method(vorlclass *c, symbol *s)
{
    if (c && s == _common_symbols->s_free)
        return as_method(object_free);
    messlist *m = c ? class_lookup_entry(c, s) : nullptr;
    // method_false answers only a missing entry; an entry without a function gives null.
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
    // The table's values are typed as objects but are messlist entries here, hence the cast on
    // return; they must not be used as objects.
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
    // Only objects flagged as having methods of their own are searched for their own wrappers; a
    // miss there falls back to the class's table, so an object's wrapper hides the class's for the
    // same selector.
    if (c && (c->flags & CLASS_FLAG_OBJECT_METHODS)) {
        object *wrappers = nullptr;
        object_obex_lookup(x, _common_symbols->s_typedwrapper, &wrappers);
        object *entry = nullptr;
        if (hashtab_lookup(reinterpret_cast<_hashtab *>(wrappers), s, &entry) == 0)
            return reinterpret_cast<messlist *>(entry);
    }
    return class_typedwrapper_get(c, s);
}
