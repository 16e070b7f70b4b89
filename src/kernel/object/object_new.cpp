// object_new.cpp: making objects by class name. The class is found (and loaded when it is missing
// and may be), then its constructor is called with the arguments as they are, or, for typed
// arguments, as a message to the old-style constructor object so that they are checked and
// converted against the constructor's argument types first.
#include <cstdarg>

#include "kernel/object/object_internal.h"
#include "kernel/object/qnew.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace {

// The class of that name with a constructor entry, or null.
vorlclass *constructible_class(symbol *name_space, symbol *name)
{
    if (!name)
        return nullptr;
    vorlclass *c = class_findbyname(name_space, name);
    return c && c->ctor_entry ? c : nullptr;
}

}  // namespace

void *object_new_imp(symbol *name_space, symbol *name, void *a1, void *a2, void *a3, void *a4, void *a5, void *a6,
                     void *a7, void *a8)
{
    vorlclass *c = constructible_class(name_space, name);
    if (!c || !c->ctor_entry->fn)
        return nullptr;
    return c->ctor_entry->fn(a1, a2, a3, a4, a5, a6, a7, a8);
}

void *object_new(symbol *name_space, symbol *name, ...)
{
    void *a[8];
    va_list args;
    va_start(args, name);
    for (void *&arg : a)
        arg = va_arg(args, void *);
    va_end(args);
    return object_new_imp(name_space, name, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
}

object *object_new_typed_flags(symbol *name_space, symbol *name, long ac, atom *av, long)
{
    vorlclass *c = constructible_class(name_space, name);
    if (!c)
        return nullptr;
    messlist *entry = c->ctor_entry;
    if (entry->type[0] == AT_DIRECT)
        if (messlist *wrapper = class_typedwrapper_get(c, _common_symbols->s_new))
            entry = wrapper;
    // Constructors that take a dictionary of the object's initial state need dictionaries, which do
    // not exist yet; such classes cannot be made by name until they do.
    if (c->flags & CLASS_FLAG_NEWDICTIONARY)
        return nullptr;
    object *qnew = g_vorl_qnewobj.load(std::memory_order_acquire);
    if (!qnew)
        return nullptr;
    return static_cast<object *>(typedmess_fun(qnew, entry, name, ac, av));
}

object *object_new_typed(symbol *name_space, symbol *name, long ac, atom *av)
{
    return object_new_typed_flags(name_space, name, ac, av, 0);
}

object *object_dictionaryarg(long ac, atom *av)
{
    if (ac < 1 || !av || atom_gettype(av) != AT_OBJECT)
        return nullptr;
    auto *x = static_cast<object *>(atom_getobj(av));
    return object_classname(x) == _common_symbols->s_dictionary ? x : nullptr;
}

void *object_clone(object *x)
{
    static symbol *const s_object_clone = gensym("object_clone");
    return object_method(x, s_object_clone);
}
