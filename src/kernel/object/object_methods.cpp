// object_methods.cpp: what any object answers: whether it is one, its class and names, its
// methods of its own, its value ("getvalueof", "setvalueof"), the top-level patcher it sits in and
// the "sendbox" method every box class gets at registration.
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "kernel/base/object_valid.h"
#include "kernel/class/class_internal.h"
#include "kernel/interface/interface_jpatcher.h"
#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/object/object_internal.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Asking an object whether it is one, for its class and for the names it goes by.
// The class is found through the method-list pointer alone: the entry before the one the object
// points at holds it.
long object_isnogood(void *x) { return vorl::object_isvalid(static_cast<object *>(x)) ? 0 : 1; }

vorlclass *object_class(void *x)
{
    if (!x || !static_cast<object *>(x)->method_ptr)
        return nullptr;
    return vorl::class_of_listed(static_cast<object *>(x));
}

symbol *object_classname(void *x)
{
    if (!x)
        return ps_;
    vorlclass *c = vorl::object_class_checked(x);
    return c && c->name ? c->name : ps_;
}

symbol *object_namespace(void *x)
{
    if (!x)
        return ps_;
    vorlclass *c = vorl::object_class_checked(x);
    return c ? class_namespace(c) : ps_;
}

symbol *object_boxclassname(void *x, long decorate)
{
    if (!x)
        return ps_;
    symbol *classname = object_classname(x);
    symbol *name = classname;
    if (object *box = vorl::object_box(static_cast<object *>(x))) {
        static symbol *const s_firstname = gensym("firstname");
        if (method firstname = zgetfn(box, s_firstname))
            if (auto *answer = reinterpret_cast<symbol *>(firstname(box)))
                name = answer;
    }
    if (!decorate || name == classname)
        return name;
    char text[1024];
    std::snprintf(text, sizeof text, "%s [%s]", name->name, classname->name);
    return gensym(text);
}

// Methods of one object, kept in its extension store under "methods" and looked up
// before its class's; a class with such an object is marked so that dispatch looks there first. Each
// new method carries clones of the object's "sticky_method" group of attributes.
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
    vorl::class_flags_add(c, CLASS_FLAG_OBJECT_METHODS);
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

// The value of an object: asked for with "getvalueof" and set with "setvalueof"
// (preset and parameter layers use them on objects of any class), and the answer of an object that
// has no value of its own.
namespace {

// The object's method for the extended form of a value message, or null. Invalid objects are left to
// the plain form, which reports them.
method extended_method(void *x, symbol *selector)
{
    return vorl::object_isvalid(static_cast<object *>(x)) ? zgetfn(static_cast<object *>(x), selector) : nullptr;
}

}  // namespace

vorl_err object_getvalueof(void *x, long *ac, atom **av)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    return reinterpret_cast<vorl_err>(object_method(x, _common_symbols->s_getvalueof, ac, av));
}

vorl_err object_getvalueof_ext(void *x, long *ac, atom **av, void *ext)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    static symbol *const s_getvalueof_ext = gensym("getvalueof_ext");
    if (method fn = extended_method(x, s_getvalueof_ext))
        return reinterpret_cast<vorl_err>(fn(x, ac, av, ext));
    return object_getvalueof(x, ac, av);
}

// Clients of the object are told "setvalueof" once notification exists.
vorl_err object_setvalueof(void *x, long ac, atom *av)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    return reinterpret_cast<vorl_err>(object_method(x, _common_symbols->s_setvalueof, ac, av));
}

vorl_err object_setvalueof_ext(void *x, long ac, atom *av, void *ext)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    static symbol *const s_setvalueof_ext = gensym("setvalueof_ext");
    if (method fn = extended_method(x, s_setvalueof_ext))
        return reinterpret_cast<vorl_err>(fn(x, ac, av, ext));
    return object_setvalueof(x, ac, av);
}

vorl_err object_getvalueof_default(void *x, long *ac, atom **av)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    if (!*ac || !*av) {
        *av = static_cast<atom *>(sysmem_newptr(sizeof(atom)));
        if (!*av) {
            *ac = 0;
            return VORL_ERR_OUT_OF_MEM;
        }
    }
    char text[255];
    std::snprintf(text, sizeof text, "object (%s)", object_classname(x)->name);
    atom_setsym(*av, gensym(text));
    *ac = 1;
    return VORL_ERR_NONE;
}

// Where an object sits: the top-level patcher above the box and the patcher it was made in.
object *object_top_patcher(void *x)
{
    if (!x)
        return nullptr;
    object *patcher = vorl::object_patcher(static_cast<object *>(x));
    if (!patcher && object_classname(x) == _common_symbols->s_jpatcher)
        patcher = static_cast<object *>(x);
    return patcher ? interface_jpatcher_get_toppatcher(patcher) : nullptr;
}

object *object_top_patcher_with_fallback(void *x)
{
    if (!x)
        return nullptr;
    if (object *top = object_top_patcher(x))
        return top;
    // An object outside any patcher takes the patcher of whatever its first outlet feeds.
    auto *first = static_cast<outlet *>(static_cast<object *>(x)->outlets);
    dll *node = first ? vorl::inout::first(first) : nullptr;
    void *fed = node ? node->target : nullptr;
    if (!fed)
        return nullptr;
    if (is_inlet(fed))
        fed = static_cast<inlet *>(fed)->owner;
    else if (vorl::inout::is_outlet(fed))
        fed = static_cast<outlet *>(fed)->owner;
    return fed ? object_top_patcher(fed) : nullptr;
}

// The "sendbox" method every box class gets at registration: the first atom names
// a message that is passed, with the atoms after it, to the box the object sits in.
using box_varargs_fn = void *(*)(object *, symbol *, long, atom *, atom *);

vorl_err object_sendbox(void *x, symbol *, long ac, atom *av)
{
    object *box = vorl::object_box(static_cast<object *>(x));
    if (!box || !ac || !av || atom_gettype(av) != AT_SYMBOL)
        return VORL_ERR_GENERIC;
    symbol *selector = atom_getsym(av);
    if (!selector || selector == ps_)
        return VORL_ERR_GENERIC;
    if (!box->method_ptr) {
        object_warn(static_cast<object *>(x), "method %s called on invalid object", selector->name);
        return VORL_ERR_GENERIC;
    }
    messlist *entry = typedmess_lookup(box, selector, 0);
    if (!entry)
        return VORL_ERR_GENERIC;
    switch (entry->type[0]) {
    case AT_VARARGS:
    case 65:
    case 66:
    case 67:
    case 68:
        reinterpret_cast<box_varargs_fn>(entry->fn)(box, selector, ac - 1, av + 1, nullptr);
        return VORL_ERR_NONE;
    case AT_DIRECT:
    case AT_VARARGS_RESULT:
        return VORL_ERR_GENERIC;
    default:
        typedmess_fun(box, entry, selector, ac - 1, av + 1);
        return VORL_ERR_NONE;
    }
}
