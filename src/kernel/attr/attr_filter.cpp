// attr_filter.cpp: running an attribute's filters: the "get" and "set" messages and the wrappers that
// "getmethod" answers while filters are installed, and installing filters. A set filter works on a
// private copy of at most 256 atoms on the stack, so the caller's atoms are never changed.
#include <algorithm>
#include <array>

#include "kernel/attr/attr_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace {

long run_filter(object *filter, void *owner, _attr *x, long ac, atom *av)
{
    return reinterpret_cast<long>(vorl::call_method(filter, _common_symbols->s_filter, ac, av, owner, x));
}

// Getter, then the get filter over what it produced: the getter's answer.
long get_filtered(void *owner, _attr *x, long *ac, atom **av)
{
    const long err = vorl::attr::call_getter(x->getter, owner, x, ac, av);
    if (x->get_filter)
        run_filter(x->get_filter, owner, x, *ac, *av);
    return err;
}

// The set filter over a private copy, then the setter with it: the setter's answer.
long set_filtered(void *owner, _attr *x, long ac, const atom *av, method setter)
{
    std::array<atom, ATTR_FILTER_MAX_ATOMS> copy;
    const long n = std::clamp(ac, 0L, static_cast<long>(ATTR_FILTER_MAX_ATOMS));
    std::copy_n(av, av ? n : 0, copy.begin());
    run_filter(x->set_filter, owner, x, n, copy.data());
    return vorl::attr::call_setter(setter, owner, x, n, copy.data());
}

long install(_attr *x, object **slot, object *filter)
{
    if (!x)
        return VORL_ERR_INVALID_PTR;
    if (filter && object_getmethod(filter, _common_symbols->s_filter) == vorl::as_method(method_false))
        return VORL_ERR_GENERIC;
    if (*slot)
        object_free(*slot);
    *slot = filter;
    return 0;
}

}  // namespace

long attr_getter(_attr *x, void *owner, long *ac, atom **av)
{
    if (x)
        get_filtered(owner, x, ac, av);
    return 0;
}

long attr_setter(_attr *x, void *owner, long ac, atom *av)
{
    if (!x)
        return 0;
    if (x->set_filter)
        set_filtered(owner, x, ac, av, x->setter);
    else
        vorl::attr::call_setter(x->setter, owner, x, ac, av);
    return 0;
}

long attr_filterget_wrap(void *owner, _attr *x, long *ac, atom **av)
{
    return x && x->get_filter ? get_filtered(owner, x, ac, av) : long{VORL_ERR_INVALID_PTR};
}

long attr_filterset_wrap(void *owner, _attr *x, long ac, atom *av)
{
    return x && x->set_filter ? set_filtered(owner, x, ac, av, x->setter) : long{VORL_ERR_INVALID_PTR};
}

long attr_filterset_wrap_method(void *owner, _attr *x, long ac, atom *av, method setter)
{
    return x && x->set_filter ? set_filtered(owner, x, ac, av, setter) : long{VORL_ERR_INVALID_PTR};
}

long attr_filterget(_attr *x, object *filter) { return install(x, x ? &x->get_filter : nullptr, filter); }

long attr_filterset(_attr *x, object *filter) { return install(x, x ? &x->set_filter : nullptr, filter); }

object *attr_get_filterset(_attr *x) { return x ? x->set_filter : nullptr; }
