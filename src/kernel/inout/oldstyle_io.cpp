// oldstyle_io.cpp: the older calls that give an object inlets and outlets, and the send that picks a
// message form from the atoms it is given.
#include <cstdio>
#include <cstring>

#include "kernel/inout/inlet.h"
#include "kernel/inout/outlet.h"
#include "vorl/atomarray.h"
#include "vorl/dictobj.h"
#include "vorl/namedvalue.h"
#include "vorl/obex.h"
#include "vorl/oldstyle.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

symbol *symbol_or_null(const char *text) { return text ? gensym(text) : nullptr; }

// An inlet that turns one number type into the owner's numbered method for it.
inlet *numbered_inlet(void *x, short n, symbol *type, const char *prefix)
{
    if (n < 1 || n > 9) {
        error("- external object error:");
        error("inlet %ld out of range", static_cast<long>(n));
        return nullptr;
    }
    char name[4];
    std::snprintf(name, sizeof name, "%s%d", prefix, n);
    return c_inlet_new(x, x, type, gensym(name));
}

// Sends an array, string or dictionary object by its registered name ("array" and "string" through
// outlet_object, "dictionary" as a message), registering it under a fresh name for the send when it
// has none.
void *send_by_name(outlet *x, object *o, const char *kind, symbol *(*name_of)(object *),
                   object *(*register_fn)(object *, symbol **), vorl_err (*unregister_fn)(object *))
{
    symbol *name = name_of(o);
    const bool for_this_send = !name;
    object_retain(o);
    if (for_this_send)
        register_fn(o, &name);
    void *result = nullptr;
    if (std::strcmp(kind, "dictionary") == 0) {
        atom a;
        atom_setsym(&a, name);
        result = outlet_anything(x, gensym(kind), 1, &a);
    } else {
        result = outlet_object(x, gensym(kind), name);
    }
    if (for_this_send)
        unregister_fn(o);
    object_release(o);
    return result;
}

object *register_dictionary(object *d, symbol **name)
{
    return reinterpret_cast<object *>(dictobj_register(reinterpret_cast<_dictionary *>(d), name));
}

}  // namespace

inlet *inlet_new(void *x, const char *message)
{
    symbol *s = symbol_or_null(message);
    return c_inlet_new(x, x, s, s);
}

inlet *inlet4(void *owner, void *target, const char *selector, const char *method_name)
{
    return c_inlet_new(owner, target, symbol_or_null(selector), symbol_or_null(method_name));
}

inlet *intin(void *x, short n) { return numbered_inlet(x, n, ps_int, "in"); }
inlet *floatin(void *x, short n) { return numbered_inlet(x, n, ps_float, "ft"); }

outlet *bangout(void *x) { return c_outlet_new(x, ps_bang); }
outlet *floatout(void *x) { return c_outlet_new(x, ps_float); }
outlet *listout(void *x) { return c_outlet_new(x, ps_list); }

void *outlet_atoms_ext(void *o, short ac, atom *av, char objects)
{
    auto *x = static_cast<outlet *>(o);
    if (ac <= 0)
        return nullptr;
    switch (av[0].type) {
    case AT_SYMBOL:
        return outlet_anything(x, av[0].value.sym, static_cast<short>(ac - 1), ac > 1 ? av + 1 : nullptr);
    case AT_LONG:
        return ac == 1 ? outlet_int(x, av[0].value.longval) : outlet_list(x, ps_list, ac, av);
    case AT_FLOAT:
        return ac == 1 ? outlet_float(x, av[0].value.floatval) : outlet_list(x, ps_list, ac, av);
    case AT_OBJECT:
        if (ac != 1 || !objects)
            return nullptr;
        if (atomisatomarray(av))
            return send_by_name(x, av[0].value.obj, "array", arrayobj_namefromptr, arrayobj_register,
                                arrayobj_unregister);
        if (atomisstring(av))
            return send_by_name(x, av[0].value.obj, "string", stringobj_namefromptr, stringobj_register,
                                stringobj_unregister);
        if (atomisdictionary(av))
            return send_by_name(x, av[0].value.obj, "dictionary", dictobj_namefromptr, register_dictionary,
                                dictobj_unregister);
        return nullptr;
    default:
        return nullptr;
    }
}

void *outlet_atoms(void *o, short ac, atom *av) { return outlet_atoms_ext(o, ac, av, 0); }
