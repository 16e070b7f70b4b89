// atom.cpp: setting and reading atoms, with the conversions between their number types and the
// reading of numbers from a symbol's text.
#include "kernel/atoms/atom_internal.h"
#include "kernel/atoms/atom_number.h"
#include "kernel/object/post_internal.h"
#include "vorl/symbol.h"

namespace {

long symbol_long(const symbol *s)
{
    long value = 0;
    if (s && !vorl::scan_long(s->name, value)) {
        warn("%s: bad number", s->name);
        return 0;
    }
    return value;
}

double symbol_float(const symbol *s)
{
    float value = 0.0f;
    if (s && !vorl::scan_float(s->name, value)) {
        warn("%s: bad number", s->name);
        return 0.0;
    }
    return value;
}

// The argument getters' shared check: the atom at the index, or null when there is none.
const atom *argument(const void *target, long idx, long ac, const atom *av)
{
    if (!target || !av || idx < 0 || idx >= ac)
        return nullptr;
    return av + idx;
}

}  // namespace

vorl_err atom_setlong(atom *a, long value)
{
    if (!a)
        return VORL_ERR_INVALID_PTR;
    a->type = AT_LONG;
    a->value.longval = value;
    return VORL_ERR_NONE;
}

vorl_err atom_setfloat(atom *a, double value)
{
    if (!a)
        return VORL_ERR_INVALID_PTR;
    a->type = AT_FLOAT;
    a->value.floatval = value;
    return VORL_ERR_NONE;
}

vorl_err atom_setsym(atom *a, symbol *s)
{
    if (!a)
        return VORL_ERR_INVALID_PTR;
    a->type = AT_SYMBOL;
    a->value.sym = s;
    return VORL_ERR_NONE;
}

vorl_err atom_setobj(atom *a, void *o)
{
    if (!a)
        return VORL_ERR_INVALID_PTR;
    a->type = AT_OBJECT;
    a->value.obj = static_cast<object *>(o);
    return VORL_ERR_NONE;
}

long atom_gettype(const atom *a) { return a ? a->type : long{AT_NONE}; }

long atom_toint(const atom *a)
{
    switch (a->type) {
    case AT_LONG: return a->value.longval;
    case AT_FLOAT: return vorl::truncate_to_long(a->value.floatval);
    default: return 0;
    }
}

double atom_tofloat(const atom *a)
{
    switch (a->type) {
    case AT_LONG: return static_cast<double>(a->value.longval);
    case AT_FLOAT: return a->value.floatval;
    default: return 0.0;
    }
}

long atom_getlong(const atom *a)
{
    if (!a)
        return 0;
    return a->type == AT_SYMBOL ? symbol_long(a->value.sym) : atom_toint(a);
}

double atom_getfloat(const atom *a)
{
    if (!a)
        return 0.0;
    return a->type == AT_SYMBOL ? symbol_float(a->value.sym) : atom_tofloat(a);
}

symbol *atom_getsym(const atom *a)
{
    if (a && a->type == AT_SYMBOL && a->value.sym)
        return a->value.sym;
    return atomisstring(a) ? vorl::string_textsym(a->value.obj) : ps_;
}

void *atom_getobj(const atom *a) { return a && a->type == AT_OBJECT ? a->value.obj : nullptr; }

long atom_getcharfix(const atom *a)
{
    if (!a)
        return 0;
    long value = 0;
    if (a->type == AT_LONG)
        value = a->value.longval;
    else if (a->type == AT_FLOAT)
        value = vorl::truncate_to_long(a->value.floatval * 255.0);
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

vorl_err atom_arg_getlong(long *c, long idx, long ac, const atom *av)
{
    const atom *a = argument(c, idx, ac, av);
    if (!a)
        return VORL_ERR_GENERIC;
    *c = atom_getlong(a);
    return VORL_ERR_NONE;
}

vorl_err atom_arg_getfloat(float *c, long idx, long ac, const atom *av)
{
    const atom *a = argument(c, idx, ac, av);
    if (!a)
        return VORL_ERR_GENERIC;
    *c = static_cast<float>(atom_getfloat(a));
    return VORL_ERR_NONE;
}

vorl_err atom_arg_getdouble(double *c, long idx, long ac, const atom *av)
{
    const atom *a = argument(c, idx, ac, av);
    if (!a)
        return VORL_ERR_GENERIC;
    *c = atom_getfloat(a);
    return VORL_ERR_NONE;
}

vorl_err atom_arg_getsym(symbol **c, long idx, long ac, const atom *av)
{
    const atom *a = argument(c, idx, ac, av);
    if (!a)
        return VORL_ERR_GENERIC;
    *c = atom_getsym(a);
    return VORL_ERR_NONE;
}
