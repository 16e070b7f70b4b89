// attr_queries.cpp: yes-or-no questions about an object's attribute that the inspector and the
// patcher ask: whether it is shown, numeric, a parameter, unique, an instance or box attribute,
// disabled or frozen.
#include "kernel/attr/attr_internal.h"
#include "kernel/core/vorlcore_interface.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

long property_set(void *x, symbol *name, symbol *property)
{
    return object_attr_attr_getlong(x, name, property) ? 1 : 0;
}

bool is_parameter_attribute(void *x, symbol *name)
{
    static symbol *const parameter = gensym("Parameter");
    return object_attr_attr_getsym(x, name, _common_symbols->s_category) == parameter;
}

}  // namespace

long object_attr_inspectable(void *x, symbol *name)
{
    static symbol *const dynamicattr = gensym("dynamicattr");
    if (!object_attr_get(x, name) || !object_attr_usercanget(x, name))
        return 0;
    if (object_attr_attr_getsym(x, name, _common_symbols->s_alias) || object_attr_getinvisible(x, name))
        return 0;
    return property_set(x, name, dynamicattr) ? 0 : 1;
}

long objectlist_attr_isparam(object *list, symbol *name)
{
    object *x = vorlcore_objectlist_getfirst(list);
    if (!x || !object_attr_get(x, name) || !object_attr_get(x, _common_symbols->s_parameter_enable))
        return 0;
    return is_parameter_attribute(x, name) ? 1 : 0;
}

long objectlist_params_purgeable(object *list, symbol *name)
{
    static symbol *const parameter_mappable = gensym("parameter_mappable");
    const auto *cs = _common_symbols;
    object *x = vorlcore_objectlist_getfirst(list);
    if (!x || !object_attr_get(x, name) || name == cs->s_parameter_enable || name == parameter_mappable)
        return 0;
    if (!object_attr_get(x, cs->s_parameter_enable) || object_attr_getlong(x, cs->s_parameter_enable) != 0)
        return 0;
    return is_parameter_attribute(x, name) ? 1 : 0;
}

long object_attr_numeric(void *x, symbol *name)
{
    static symbol *const atom_float = gensym("atom_float");
    static symbol *const atom_long = gensym("atom_long");
    const auto *cs = _common_symbols;
    void *attr = object_attr_get(x, name);
    if (!attr || reinterpret_cast<long>(object_method(attr, cs->s_getsize)) > 1)
        return 0;
    symbol *type = static_cast<symbol *>(object_method(attr, cs->s_gettype));
    if (type == cs->s_float64 || type == cs->s_float32 || type == atom_float)
        return 2;
    if (type == cs->s_char || type == cs->s_long || type == atom_long)
        return 1;
    return 0;
}

long object_attr_unique(void *x, symbol *name) { return property_set(x, name, _common_symbols->s_unique); }

long object_attr_instanceattr(void *x, symbol *name) { return property_set(x, name, _common_symbols->s_instanceattr); }

long object_attr_jboxattr(void *x, symbol *name) { return property_set(x, name, _common_symbols->s_jboxattr); }

long object_attr_disabled(void *x, symbol *name) { return object_attr_getdisabled(x, name); }

long object_attr_frozen(void *x, symbol *name) { return property_set(x, name, _common_symbols->s_frozen); }
