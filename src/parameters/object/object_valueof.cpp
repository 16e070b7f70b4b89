// object_valueof.cpp: the "valueof" accessors. A value the record writes into its object reaches the
// object's own setter once, without coming back as a change; a value from outside the parameter system
// becomes the parameter's automation value, in the parameter's linear domain.
#include "parameters/object/object_valueof.h"

#include <cmath>

#include "parameters/hub/param_hub.h"
#include "parameters/object/object_parameter.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/sysmem.h"

using vorl::parameters::record_of;
using vorl::parameters::innermost_setting_context;
using vorl::parameters::numeric;
using vorl::parameters::setting_context;

namespace {

double floored(const _param_object *r, double v) { return r->parameter_type == 0 ? v : std::floor(v); }

long answer_float(long *ac, atom **av, double v)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setfloat(*av, v);
    *ac = 1;
    return 0;
}

// The object's own setter with the atoms, the record marked busy meanwhile.
long direct(object *x, _param_object *r, void *attr, long ac, atom *av, const setting_context &c)
{
    if (!r->registered)
        return 0;
    param_object_parameter_setblobval(r, ac, av);
    if (r->parameter_type == 4) {
        if (atom_gettype(av) != AT_SYMBOL)
            return 0;
        ac = 1;
    }
    if (c.open && !c.notify)
        return 0;
    r->busy.fetch_add(1);
    const long result = object_setvalueof_ext(x, ac, av, r);
    r->busy.fetch_sub(1);
    object_notify(r, _common_symbols->s_attr_modified, attr);
    return result;
}

// A number from outside: into the linear domain, as the automation value the hub sets and ticks out.
long from_outside(_param_object *r, void *attr, long ac, atom *av, const setting_context &c)
{
    param_begin_setting_state(r, 2, c.open ? c.notify : 1);
    param_object_set_automation_value(r, param_object_real2linear(r, atom_getfloat(av)));
    param_end_setting_state(r);
    param_object_parameter_setblobval(r, ac, av);
    object_notify(r, _common_symbols->s_attr_modified, attr);
    return 0;
}

}  // namespace

long object_valueof_get(object *x, void *, long *ac, atom **av)
{
    return vorl::parameters::valueof_get_for(x, ac && av ? record_of(x) : nullptr, ac, av);
}

long vorl::parameters::valueof_get_for(object *x, _param_object *r, long *ac, atom **av)
{
    if (!ac || !av)
        return 0;
    if (!r || !numeric(r))
        return object_getvalueof_ext(x, ac, av, r);
    const setting_context c = innermost_setting_context(r);
    if (c.open && !c.notify)
        return answer_float(ac, av, floored(r, r->valueof_cache));
    // The owner is given room for a few atoms, so that the usual one-number answer needs no block; an
    // owner that wants more refuses the room and is asked again to make its own.
    atom room[4];
    long count = 4;
    atom *atoms = room;
    double v = 0;
    long got = object_getvalueof_ext(x, &count, &atoms, r);
    if (got != 0 && atoms == room) {
        count = 0;
        atoms = nullptr;
        got = object_getvalueof_ext(x, &count, &atoms, r);
    }
    if (got == 0 && count > 0 && atoms)
        v = floored(r, atom_getfloat(atoms));
    if (atoms != room)
        sysmem_freeptr(atoms);
    return answer_float(ac, av, v);
}

long object_valueof_set(object *x, void *attr, long ac, atom *av)
{
    _param_object *r = record_of(x);
    if (ac <= 0 || !av || !r)
        return 0;
    const setting_context c = innermost_setting_context(r);
    switch (c.open ? c.code : 0) {
    case k_param_tick:
        return direct(x, r, attr, ac, av, c);
    case k_param_state:
        return numeric(r) ? 0 : direct(x, r, attr, ac, av, c);
    case k_param_write: {
        if (!numeric(r))
            return direct(x, r, attr, ac, av, c);
        atom value;
        atom_setfloat(&value, atom_getfloat(av));
        r->valueof_cache = atom_getfloat(av);
        if (c.notify) {
            param_begin_setting_state(r, 4, 1);
            object_setvalueof_ext(x, 1, &value, r);
            param_end_setting_state(r);
        }
        param_object_parameter_setblobval(r, ac, av);
        return 0;
    }
    case k_param_convert:
        return 0;
    default:
        return numeric(r) ? from_outside(r, attr, ac, av, c) : direct(x, r, attr, ac, av, c);
    }
}
