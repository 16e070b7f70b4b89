// inlet_forward.cpp: what an inlet does with what arrives. A typed inlet calls the method it looked up
// when it was made, converting between int and float; an untyped inlet hands the message to its
// target by name. Anything else is refused on behalf of the inlet's owner.
#include "kernel/inout/inlet.h"
#include "kernel/object/method_cast.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using LongFn = void *(*)(object *, int64_t);
using FloatFn = void *(*)(object *, double);
using TwoLongFn = void *(*)(object *, int64_t, int64_t);
using MessageFn = void *(*)(object *, symbol *, short, atom *);

const char *selector_text(const inlet *x) { return x->selector ? x->selector->name : ""; }

// An untyped inlet's message goes through the target's full dispatch.
void dispatch(inlet *x, symbol *s, short ac, atom *av)
{
    if (messlist *m = typedmess_lookup(x->target, s, 0))
        typedmess_fun(x->target, m, s, ac, av);
}

}  // namespace

void inlet_bang(inlet *x)
{
    if (x->selector == ps_bang)
        x->method_fn(x->target);
    else if (x->selector)
        object_error(x->owner, "inlet: bang: wrong message %s", selector_text(x));
    else if (x->target)
        getfn(x->target, ps_bang)(x->target);
}

void inlet_int(inlet *x, int64_t n)
{
    if (x->selector == ps_int)
        vorl::as_fn<LongFn>(x->method_fn)(x->target, n);
    else if (x->selector == ps_float)
        vorl::as_fn<FloatFn>(x->method_fn)(x->target, static_cast<double>(n));
    else if (x->selector)
        object_error(x->owner, "inlet: int: wrong message or type %s", selector_text(x));
    else if (x->target)
        vorl::as_fn<LongFn>(getfn(x->target, ps_int))(x->target, n);
}

void inlet_float(inlet *x, double f)
{
    if (x->selector == ps_float)
        vorl::as_fn<FloatFn>(x->method_fn)(x->target, f);
    else if (x->selector == ps_int)
        vorl::as_fn<LongFn>(x->method_fn)(x->target, static_cast<int64_t>(f));
    else if (x->selector)
        object_error(x->owner, "inlet: float: wrong message or type %s", selector_text(x));
    else if (x->target)
        vorl::as_fn<FloatFn>(getfn(x->target, ps_float))(x->target, f);
}

void inlet_fixfix(inlet *x, int64_t a, int64_t b)
{
    static symbol *const fixfix = gensym("fixfix");
    if (x->selector == fixfix)
        vorl::as_fn<TwoLongFn>(x->method_fn)(x->target, a, b);
    else if (x->selector)
        object_error(x->owner, "inlet: fixfix: wrong message or type %s", selector_text(x));
    else if (x->target)
        vorl::as_fn<TwoLongFn>(getfn(x->target, fixfix))(x->target, a, b);
}

void inlet_list(inlet *x, symbol *, short ac, atom *av)
{
    if (x->selector == ps_list)
        vorl::as_fn<MessageFn>(x->method_fn)(x->target, ps_list, ac, av);
    else if (x->selector)
        object_error(x->owner, "inlet: list: wrong message or type");
    else if (x->target)
        dispatch(x, ps_list, ac, av);
}

void inlet_anything(inlet *x, symbol *s, short ac, atom *av)
{
    if (x->selector && x->selector == s)
        vorl::as_fn<MessageFn>(x->method_fn)(x->target, s, ac, av);
    else if (x->selector)
        object_error(x->owner, "inlet: wrong message or type");
    else if (x->target)
        dispatch(x, s, ac, av);
}
