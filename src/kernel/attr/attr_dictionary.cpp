// attr_dictionary.cpp: attribute values kept in dictionaries: "@name value ..." arguments written into
// one, an object's attributes set from the saved values of one (skipping what is not restored), and
// the report of keys that name no settable attribute.
#include <vector>

#include "kernel/atoms/atom_internal.h"
#include "kernel/attr/attr_internal.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

bool restorable(void *attr) { return attr && !(vorl::attr::flags_of(static_cast<_attr *>(attr)) & ATTR_NOT_RESTORED); }

long attribute_flag(void *attr, const char *name) { return object_attr_getlong(attr, gensym(name)); }

// A saved atom as the setter takes it: a null symbol is the empty one, a string its symbol. The string
// object stays the dictionary's, which frees it with the entry.
atom single_value(const atom &saved)
{
    atom a = saved;
    if (a.type == AT_SYMBOL && !a.value.sym)
        a.value.sym = ps_;
    else if (atomisstring(&a))
        atom_setsym(&a, atom_getsym(&saved));
    return a;
}

// The atoms of a saved atom array, each as the setter takes it.
std::vector<atom> array_values(_atomarray *array)
{
    long count = 0;
    atom *atoms = nullptr;
    if (!array || atomarray_copyatoms(array, &count, &atoms) != VORL_ERR_NONE)
        return {};
    std::vector<atom> values(atoms, atoms + count);
    sysmem_freeptr(atoms);
    for (atom &a : values)
        a = single_value(a);
    return values;
}

bool fits(vorl::attr::value_type type, const atom &a)
{
    using vorl::attr::value_type;
    switch (type) {
    case value_type::float32:
    case value_type::float64: return a.type == AT_LONG || a.type == AT_FLOAT;
    case value_type::char8:
    case value_type::int32:
    case value_type::int64: return a.type == AT_LONG || a.type == AT_FLOAT || a.type == AT_SYMBOL;
    case value_type::symbol_ptr:
    case value_type::filepath: return a.type != AT_OBJECT || atomisstring(&a);
    default: return true;
    }
}

}  // namespace

bool vorl::attr::saved_values_fit(void *x, void *attr, long ac, const atom *av)
{
    if (!attr || !av)
        return true;
    const auto *a = static_cast<_attr *>(attr);
    const value_type type = type_of(a->type);
    for (long i = 0; i < ac; ++i) {
        if (!fits(type, av[i])) {
            object_warn(static_cast<object *>(x), "attribute %s: saved value of the wrong type, value kept",
                        a->name ? a->name->name : "");
            return false;
        }
    }
    return true;
}

void attr_args_dictionary(_dictionary *d, short ac, atom *av)
{
    if (!av)
        return;
    // Only symbols name attributes here, not string objects.
    for (long i = vorl::attr::next_argument(0, ac, av, false); i < ac;) {
        symbol *key = vorl::attr::argument_name(av[i], false);
        const long end = vorl::attr::next_argument(i + 1, ac, av, false);
        const long count = end - i - 1;
        if (count >= 2)
            dictionary_appendatoms_flags(d, key, count, av + i + 1, 0);
        else if (count == 1)
            dictionary_appendatom_flags(d, key, av + i + 1, 0);
        i = end;
    }
}

long attr_dictionary_process_cb(_dictionary_entry *entry, void *x)
{
    const auto *cs = _common_symbols;
    if (entry->key == cs->s_style || entry->key == cs->s_parameter_enable)
        return 0;
    void *attr = object_attr_get(x, entry->key);
    if (!restorable(attr))
        return 0;
    if (atomisatomarray(&entry->value)) {
        if (attribute_flag(attr, "atomarray")) {
            atom whole = entry->value;
            return object_attr_setvalueof_imp(x, entry->key, 1, &whole, 0);
        }
        std::vector<atom> values = array_values(reinterpret_cast<_atomarray *>(entry->value.value.obj));
        if (!vorl::attr::saved_values_fit(x, attr, long(values.size()), values.data()))
            return VORL_ERR_GENERIC;
        return object_attr_setvalueof_imp(x, entry->key, long(values.size()), values.data(), 0);
    }
    atom value = single_value(entry->value);
    if (!vorl::attr::saved_values_fit(x, attr, 1, &value))
        return VORL_ERR_GENERIC;
    return object_attr_setvalueof_imp(x, entry->key, 1, &value, 0);
}

long object_attr_parameter_process(void *x, _dictionary *d)
{
    symbol *enable = _common_symbols->s_parameter_enable;
    if (!object_attr_get(x, enable))
        return 0;
    bool present = false;
    {
        vorl::dictionary::Lock hold(d);
        present = vorl::dictionary::find(d, enable) != nullptr;
    }
    return present ? dictionary_getattribute(d, enable, enable, static_cast<object *>(x)) : 0;
}

long attr_dictionary_process(void *x, _dictionary *d)
{
    if (!x || !d)
        return 0;
    vorl::dictionary::for_each_entry(d, [x](_dictionary_entry *entry) { attr_dictionary_process_cb(entry, x); });
    vorlcore_object_dynamiccolor_postprocess(static_cast<object *>(x), d);
    object_attr_parameter_process(x, d);
    object_attr_cleanall(x);
    return 0;
}

long attr_dictionary_check_cb(_dictionary_entry *entry, void *x)
{
    static symbol *const parameter_prototype = gensym("##parameter_prototype##");
    if (entry->key == _common_symbols->s_pound_P || entry->key == parameter_prototype)
        return 0;
    if (!restorable(object_attr_get(x, entry->key)))
        object_error(static_cast<object *>(x), "invalid attribute %s", entry->key->name);
    return 0;
}

long attr_dictionary_check(void *x, _dictionary *d)
{
    if (x && d)
        vorl::dictionary::for_each_entry(d, [x](_dictionary_entry *entry) { attr_dictionary_check_cb(entry, x); });
    return 0;
}
