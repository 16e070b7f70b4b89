// attr_queries.cpp: yes-or-no questions about an object's attribute that the inspector, the patcher
// and saving ask: whether it is shown, numeric, a parameter, unique, an instance or box attribute, and
// whether it holds its default value, so that saving can leave it out.
#include <vector>

#include "kernel/attr/attr_default_rule.h"
#include "kernel/attr/attr_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "vorl/commonsyms.h"
#include "vorl/objectlist.h"
#include "vorl/symbol.h"

// Yes-or-no questions about an object's attribute that the inspector and the
// patcher ask: whether it is shown, numeric, a parameter, unique, an instance or box attribute,
// disabled or frozen.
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
    object *x = objectlist_getfirst(list);
    if (!x || !object_attr_get(x, name) || !object_attr_get(x, _common_symbols->s_parameter_enable))
        return 0;
    return is_parameter_attribute(x, name) ? 1 : 0;
}

long objectlist_params_purgeable(object *list, symbol *name)
{
    static symbol *const parameter_mappable = gensym("parameter_mappable");
    const auto *cs = _common_symbols;
    object *x = objectlist_getfirst(list);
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

// Whether an attribute of an object holds its default value, so that saving can
// leave it out: a value inherited from the object's style, one equal to the stored default of its
// "defaultname", or one equal to its own "default".
namespace {

bool inherited_from_style(void *x, symbol *name)
{
    auto *ob = static_cast<object *>(x);
    return vorlcore_object_attr_isstyleattr(ob, name) && vorlcore_object_attr_getinherited(ob, name);
}

// The object's value equals the atoms: what the getter handed out, none when it handed out nothing.
bool value_equals(void *x, symbol *name, const std::vector<atom> &expected)
{
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x, name, &ac, &av);
    if (!av)
        ac = 0;
    bool same = static_cast<size_t>(ac) == expected.size();
    for (long i = 0; same && i < ac; ++i)
        same = atom_equal(av + i, &expected[static_cast<size_t>(i)]) != 0;
    sysmem_freeptr(av);
    return same;
}

}  // namespace

vorl::attr::DefaultRule vorl::attr::default_rule(void *attr)
{
    static symbol *const stylealias = gensym("stylealias");
    DefaultRule rule;
    if (!attr)
        return rule;
    if (object_attr_get(attr, stylealias))
        if (symbol *alias = object_attr_getsym(attr, stylealias); alias && alias != ps_)
            rule.stylealias = alias;
    rule.stored = object_attr_get(attr, _common_symbols->s_defaultname) != nullptr;
    if (!rule.stored) {
        long ac = 0;
        atom *av = nullptr;
        rule.readable = object_attr_getvalueof(attr, _common_symbols->s_default, &ac, &av) == 0;
        rule.value.assign(av, av + (av ? ac : 0));
        sysmem_freeptr(av);
    }
    return rule;
}

long vorl::attr::holds_default(void *x, symbol *name, const DefaultRule &rule)
{
    if (inherited_from_style(x, name))
        return 1;
    if (rule.stylealias && vorlcore_object_attr_getinherited(static_cast<object *>(x), rule.stylealias))
        return 1;
    if (rule.stored)
        return vorlcore_defaults_comparevalue(static_cast<object *>(x), name);
    return rule.readable && value_equals(x, name, rule.value) ? 1 : 0;
}

long object_isdefaultattribute(void *x, symbol *name)
{
    void *attr = object_attr_get(x, name);
    return attr ? vorl::attr::holds_default(x, name, vorl::attr::default_rule(attr)) : 0;
}
