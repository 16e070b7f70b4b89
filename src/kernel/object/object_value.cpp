// object_value.cpp: the value of an object: asked for with "getvalueof" and set with "setvalueof"
// (preset and parameter layers use them on objects of any class), and the answer of an object that
// has no value of its own.
#include <cstdio>

#include "kernel/object/object_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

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
