// stdlist.cpp: how a list reaches an object that may have no "list" method: the atoms are spread over
// its inlets, atom n into inlet n, and the first atom goes last, to the object itself.
#include "kernel/inout/inlet.h"
#include "kernel/inout/send.h"
#include "kernel/object/method_cast.h"
#include "kernel/object/obex_internal.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using ListFn = void *(*)(void *, symbol *, short, atom *);
using LongFn = void *(*)(void *, int64_t);
using FloatFn = void *(*)(void *, double);

void spread_over_inlets(object *o, short ac, atom *av)
{
    inlet *in = inlet_chain_head(o);
    if (vorl::obex::is_container(in))
        return;
    for (short i = 1; i < ac && in; ++i, in = in->next) {
        if (av[i].type == AT_FLOAT)
            inlet_float(in, av[i].value.floatval);
        else if (av[i].type == AT_LONG)
            inlet_int(in, av[i].value.longval);
    }
}

}  // namespace

void stdlist(void *x, symbol *s, short ac, atom *av)
{
    auto *o = static_cast<object *>(x);
    if (ac == 0)
        return;
    if (object_class(o)->small_header) {
        vorl::as_fn<ListFn>(getfn(o, ps_list))(o, s, ac, av);
        return;
    }
    if (method fn = zgetfn(o, ps_list)) {
        vorl::as_fn<ListFn>(fn)(o, s, ac, av);
        return;
    }
    if (ac > 1 && o->inlets)
        spread_over_inlets(o, ac, av);
    if (av[0].type == AT_FLOAT)
        vorl::as_fn<FloatFn>(getfn(o, ps_float))(o, av[0].value.floatval);
    else if (av[0].type == AT_LONG)
        vorl::as_fn<LongFn>(getfn(o, ps_int))(o, av[0].value.longval);
}

void *stdfloat(void *x, double f)
{
    return vorl::as_fn<LongFn>(egetfn(x, ps_int))(x, static_cast<int64_t>(f));
}
