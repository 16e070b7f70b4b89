// param_hub.cpp: the hub object, where it is kept, and the parameters of its current list.
#include "parameters/hub/param_hub.h"

#include <algorithm>

#include "kernel/base/method_cast.h"
#include "parameters/mappings/parameter_map.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

vorlclass *g_class = nullptr;

symbol *hub_key()
{
    static symbol *const s = gensym("_parameter_hub");
    return s;
}

void *hub_new(object *patcher)
{
    if (!g_class || !patcher)
        return nullptr;
    auto *x = static_cast<_param_hub *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    x->patcher = patcher;
    x->parameters = new std::vector<object *>;
    x->banks = new std::vector<param_bank>;
    return x;
}

void hub_free(_param_hub *x)
{
    delete x->parameters;
    delete x->banks;
}

}  // namespace

void param_hub_initclass()
{
    static vorlclass *const made = [] {
        vorlclass *c = class_new("param_hub", vorl::as_method(hub_new), vorl::as_method(hub_free), sizeof(_param_hub),
                                 nullptr, AT_OBJECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    g_class = made;
}

object *parameter_get_hub_for_patcher(object *patcher, long create)
{
    if (!patcher)
        return nullptr;
    object *hub = nullptr;
    if (object_obex_lookup(patcher, hub_key(), &hub) == 0 && hub)
        return hub;
    if (!create)
        return nullptr;
    param_hub_initclass();
    hub = static_cast<object *>(hub_new(patcher));
    if (!hub)
        return nullptr;
    object_obex_store(patcher, hub_key(), hub);
    // The hosted edition's host maps its parameters itself.
    if (!(vorl_target_flags_get() & VORL_TARGET_HOSTED))
        parameter_map_initpatcher(patcher);
    return hub;
}

object *object_parameter_get_hub(object *x)
{
    static symbol *const gethubholder = gensym("gethubholder");
    if (!x)
        return nullptr;
    auto *holder = zgetfn(x, gethubholder) ? static_cast<object *>(object_method(x, gethubholder)) : nullptr;
    return parameter_get_hub_for_patcher(holder ? holder : x, 0);
}

object *object_parameter_get_param_object(object *x, symbol *longname)
{
    static symbol *const longname_attr = gensym("parameter_longname");
    auto *hub = reinterpret_cast<_param_hub *>(object_parameter_get_hub(x));
    if (!hub || !longname)
        return nullptr;
    for (object *parameter : *hub->parameters)
        if (object_attr_getsym(parameter, longname_attr) == longname)
            return parameter;
    return nullptr;
}

void param_hub_addparameter(object *hub, object *parameter)
{
    auto *x = reinterpret_cast<_param_hub *>(hub);
    if (x && parameter && std::find(x->parameters->begin(), x->parameters->end(), parameter) == x->parameters->end())
        x->parameters->push_back(parameter);
}

void param_hub_removeparameter(object *hub, object *parameter)
{
    if (auto *x = reinterpret_cast<_param_hub *>(hub))
        std::erase(*x->parameters, parameter);
}
