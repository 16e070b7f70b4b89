// parameter_api.cpp: parameters by long name through the hub of a patcher's hub holder, and the
// parameter and mapping queries of the views, the mappings answered by the top patcher's mapping table.
#include "parameters/api/parameter_api.h"

#include <cmath>

#include "parameters/hub/param_hub.h"
#include "parameters/object/object_parameter.h"
#include "parameters/record/param_object.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/parameter.h"
#include "vorl/sysmem.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"

namespace vorl::parameters {

namespace {

MappingService &own_service()
{
    static MappingService service;
    return service;
}

MappingService *g_service = nullptr;

MappingService &service() { return g_service ? *g_service : own_service(); }

const MappingStore *g_store = nullptr;

object *object_of(object *box) { return box ? jbox_get_object(reinterpret_cast<t_jbox *>(box)) : nullptr; }

bool has_minmax(object *o)
{
    static symbol *const hasminmax = gensym("##parameter_hasminmax##");
    return object_attr_getlong(o, hasminmax) != 0;
}

// An object that could be switched to parameter mode: it has the attribute, off, and a range.
bool could_become(object *o)
{
    return object_attr_get(o, _common_symbols->s_parameter_enable) &&
           object_attr_getlong(o, _common_symbols->s_parameter_enable) == 0 && has_minmax(o);
}

// The parameter record of the object, or of the box's object, when it is a working numeric parameter.
// Only a box (which names itself its box) is looked into for its object: another object has no box's
// fields to read.
_param_object *working_numeric_record(object *x)
{
    if (!x)
        return nullptr;
    auto *r = reinterpret_cast<_param_object *>(object_parameter_getparameter(x));
    if (!r && box_of(x) == x) {
        object *o = jbox_get_object(reinterpret_cast<t_jbox *>(x));
        if (o && o != x)
            r = reinterpret_cast<_param_object *>(object_parameter_getparameter(o));
    }
    return r && r->parameter_type <= 2 && r->parameter_bogus == 0 ? r : nullptr;
}

bool working_numeric(object *x) { return working_numeric_record(x) != nullptr; }

}  // namespace

long MappingService::objectismappable(object *patcher, object *box, long flag)
{
    object *o = object_of(box);
    if (!o)
        return 0;
    static symbol *const mappable_key = gensym("parameter_mappable");
    long mappable = 1;
    if (object_obex_lookuplong(o, mappable_key, &mappable) == 0 && mappable == 0)
        return 0;
    if (patcher && working_numeric(box))
        return 1;
    return flag && could_become(o) ? 1 : 0;
}

long MappingService::getparameterenablestate(object *, object *box)
{
    object *o = object_of(box);
    if (!o)
        return 0;
    if (working_numeric(box))
        return object_attr_getinvisible(o, _common_symbols->s_parameter_enable) ? 1 : 3;
    return object_attr_get(o, _common_symbols->s_parameter_enable) && has_minmax(o) ? 2 : 0;
}

long MappingService::ismapped(object *patcher, symbol *mode, symbol *name)
{
    return g_store ? g_store->ismapped(patcher, mode, name) : 0;
}

long MappingService::ismapping(object *patcher, symbol **mode)
{
    if (g_store)
        return g_store->ismapping(patcher, mode);
    if (mode)
        *mode = _common_symbols->s_empty;
    return 0;
}

// One mode at a time: turning one on ends another, and turning off a mode that is not on changes
// nothing. Every view of the patcher's tree hears the change.
void MappingService::mappingenabled(object *patcher, symbol *mode, long on)
{
    if (!patcher || !mode)
        return;
    symbol *current = nullptr;
    ismapping(patcher, &current);
    if ((!on && current != mode) || !g_store)
        return;
    g_store->mappingenabled(patcher, mode, on);
}

void MappingService::deletemap_forsource(object *patcher, symbol *mode, symbol *name)
{
    if (g_store)
        g_store->deletemap_forsource(patcher, mode, name);
}

void set_mapping_store(const MappingStore *store) { g_store = store; }

MappingService *set_mapping_service(MappingService *replacement)
{
    MappingService *previous = g_service;
    g_service = replacement;
    return previous;
}

}  // namespace vorl::parameters

using vorl::parameters::service;
using vorl::parameters::working_numeric_record;

namespace {

object *hub_of(object *patcher) { return patcher ? object_parameter_get_hub(patcher) : nullptr; }

symbol *s_api_getinfo() { static symbol *const s = gensym("api_getinfo"); return s; }

// The owner of the named working parameter, or null.
object *owner_named(object *patcher, symbol *name)
{
    parameter_api_info info{};
    return parameter_api_getinfo(patcher, name, &info) == 0 ? info.owner : nullptr;
}

// One float into the caller's atom, or a new one.
long one_float(double value, long *ac, atom **av)
{
    if (!ac || !av)
        return -1;
    char allocated = 0;
    if (atom_alloc(ac, av, &allocated) != 0)
        return -4;
    atom_setfloat(*av, value);
    *ac = 1;
    return 0;
}

}  // namespace

long parameter_api_getinfo(object *patcher, symbol *name, parameter_api_info *info)
{
    object *hub = hub_of(patcher);
    if (!hub || !name || !info)
        return -1;
    return reinterpret_cast<long>(object_method(hub, s_api_getinfo(), name, info));
}

long parameter_api_verify_paramname(object *patcher, symbol *name)
{
    static symbol *const verify = gensym("api_verify_paramname");
    object *hub = hub_of(patcher);
    return hub && name && object_method(hub, verify, name) ? 1 : 0;
}

object *parameter_api_box_fromparamname(object *patcher, symbol *name)
{
    static symbol *const box_from = gensym("api_box_fromparamname");
    object *hub = hub_of(patcher);
    return hub && name ? static_cast<object *>(object_method(hub, box_from, name)) : nullptr;
}

long parameter_api_setvalue(object *patcher, symbol *name, long ac, atom *av)
{
    object *owner = owner_named(patcher, name);
    if (!owner || ac < 1 || !av)
        return -1;
    const double x = atom_getfloat(av);
    // Half away from zero, with the largest double below one half so that 0.5 - ulp stays below.
    const double rounded = std::trunc(x + std::copysign(0.49999999999999994, x));
    double real = std::fabs(rounded - x) < 1.1920928955078125e-7 ? rounded : x;
    double normalized = 0;
    object_parameter_value_set(owner, 1, &normalized, &real, 0);
    return 0;
}

long parameter_api_setvalue_ext(object *patcher, symbol *name, long ac, atom *av)
{
    object *owner = owner_named(patcher, name);
    return owner ? object_parameter_value_setvalueof(owner, ac, av, 0) : -1;
}

long parameter_api_getvalue(object *patcher, symbol *name, long *ac, atom **av)
{
    object *owner = owner_named(patcher, name);
    double normalized = 0;
    double real = 0;
    if (!owner || object_parameter_value_set(owner, 2, &normalized, &real, 0) != 0)
        return -1;
    return one_float(real, ac, av);
}

long parameter_api_getnormalizedvalue(object *patcher, symbol *name, long *ac, atom **av)
{
    object *owner = owner_named(patcher, name);
    _param_object *r = working_numeric_record(owner);
    if (!r)
        return -1;
    return one_float(param_object_linear2distance(r, r->parameter_automation_value), ac, av);
}

long parameter_api_getvalue_ext(object *patcher, symbol *name, long *ac, atom **av)
{
    static symbol *const from_name = gensym("api_param_object_fromparamname");
    object *owner = owner_named(patcher, name);
    if (!owner || !ac || !av)
        return -1;
    if (object_attr_getvalueof(owner, g_parameter_symbols.valueof, ac, av) == 0)
        return 0;
    void *record = object_method(hub_of(patcher), from_name, name);
    return object_getvalueof_ext(owner, ac, av, record) == 0 ? 0 : -1;
}

long parameter_api_objectisparameter(object *, object *obj) { return working_numeric_record(obj) ? 1 : 0; }

symbol *parameter_api_getparamname(object *, object *box)
{
    _param_object *r = working_numeric_record(box);
    return r ? r->parameter_longname : _common_symbols->s_empty;
}

long parameter_api_objectismappable(object *patcher, object *box, long flag)
{
    return service().objectismappable(patcher, box, flag);
}

long parameter_api_getparameterenablestate(object *patcher, object *box)
{
    return service().getparameterenablestate(patcher, box);
}

long parameter_map_ismapped(object *patcher, symbol *mode, symbol *name)
{
    return service().ismapped(patcher, mode, name);
}

long parameter_map_ismapping(object *patcher, symbol **mode) { return service().ismapping(patcher, mode); }

void parameter_map_mappingenabled(object *patcher, symbol *mode, long on) { service().mappingenabled(patcher, mode, on); }

void parameter_map_deletemap_forsource(object *patcher, symbol *mode, symbol *name)
{
    service().deletemap_forsource(patcher, mode, name);
}

