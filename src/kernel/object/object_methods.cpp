// object_methods.cpp: methods of one object, kept in its extension store under "methods" and looked up
// before its class's; a class with such an object is marked so that dispatch looks there first. Each
// new method carries clones of the object's "sticky_method" group of attributes.
#include <cstdarg>

#include "kernel/object/class_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

constexpr long methods_slots = 7;

// The object's own table of method objects, made when asked and missing.
_hashtab *own_methods(void *x, bool make)
{
    object *table = nullptr;
    if (object_obex_lookup(x, _common_symbols->s_methods, &table) == 0 && table)
        return reinterpret_cast<_hashtab *>(table);
    if (!make)
        return nullptr;
    _hashtab *made = hashtab_new(methods_slots);
    if (made && object_obex_store(x, _common_symbols->s_methods, &made->ob) != VORL_ERR_NONE) {
        freeobject(&made->ob);
        made = nullptr;
    }
    return made;
}

vorl_err remove_method(void *x, symbol *selector, long (*remove)(_hashtab *, symbol *))
{
    if (!x || !selector)
        return VORL_ERR_INVALID_PTR;
    if (!vorl::object_isvalid(static_cast<object *>(x)))
        return VORL_ERR_GENERIC;
    _hashtab *methods = own_methods(x, false);
    return methods ? remove(methods, selector) : vorl_err{VORL_ERR_GENERIC};
}

}  // namespace

vorl_err object_addmethod(void *x, method fn, const char *selector, ...)
{
    vorlclass *c = x ? vorl::object_class_checked(x) : nullptr;
    if (!c)
        return VORL_ERR_INVALID_PTR;
    c->flags |= CLASS_FLAG_OBJECT_METHODS;
    messlist entry{};
    va_list args;
    va_start(args, selector);
    messlist_init(&entry, fn, selector, args);
    va_end(args);
    _hashtab *methods = own_methods(x, true);
    object *method_object = methods ? method_object_new_messlist(&entry) : nullptr;
    if (!method_object)
        return VORL_ERR_GENERIC;
    object *sticky = nullptr;
    object_obex_lookup(x, _common_symbols->s_sticky_method, &sticky);
    object_attrhash_apply(method_object, reinterpret_cast<_hashtab *>(sticky));
    const vorl_err err = hashtab_store(methods, entry.sym, method_object);
    if (err)
        freeobject(method_object);
    return err;
}

vorl_err object_deletemethod(void *x, symbol *selector) { return remove_method(x, selector, hashtab_delete); }

vorl_err object_chuckmethod(void *x, symbol *selector) { return remove_method(x, selector, hashtab_chuckkey); }

object *object_ownmethod_object(void *x, symbol *selector)
{
    object *value = nullptr;
    hashtab_lookup(own_methods(x, false), selector, &value);
    return value;
}
