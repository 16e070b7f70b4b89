// dynamiccolor_load.cpp: dynamic colours of an object made from its saved dictionary: the saved
// attribute-attributes are given their per-object attributes first, and once the object is made each
// saved colour is compared with the theme colour it would follow: equal, it keeps following; different,
// it is switched off and the saved colour becomes its regular one.
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "patcher/interface/interface_parameters.h"
#include "prefs/dynamiccolor/dynamiccolor.h"
#include "prefs/fills/fill.h"
#include "prefs/styles/style_values.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jcolor.h"
#include "vorl/jgraphics_values.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::prefs::dynamic;

// Colours closer than this in every part are the same colour.
constexpr double k_tolerance = 1.0 / 8388608.0;  // 2^-23

// A patcher saves its unlocked background as "default_bgcolor" and its locked one as "bgcolor".
symbol *saved_key(object *x, symbol *attribute)
{
    if (vorl::prefs::is_patcher(x)) {
        if (attribute == _common_symbols->s_bgcolor)
            return gensym("default_bgcolor");
        if (attribute == gensym("locked_bgcolor"))
            return _common_symbols->s_bgcolor;
    }
    return attribute;
}

std::vector<double> numbers_under(_dictionary *d, symbol *key)
{
    long ac = 0;
    atom *av = nullptr;
    std::vector<double> values;
    if (dictionary_getatoms(d, key, &ac, &av) == 0)
        for (long i = 0; i < ac; ++i)
            values.push_back(atom_getfloat(av + i));
    return values;
}

bool same_colour(const std::vector<double> &v, const t_jrgba &c)
{
    const double parts[4] = {c.red, c.green, c.blue, c.alpha};
    for (size_t i = 0; i < 4; ++i)
        if (std::fabs((i < v.size() ? v[i] : (i == 3 ? 1.0 : 0.0)) - parts[i]) >= k_tolerance)
            return false;
    return true;
}

t_jrgba colour_of(const std::vector<double> &v)
{
    return {v.size() > 0 ? v[0] : 0.0, v.size() > 1 ? v[1] : 0.0, v.size() > 2 ? v[2] : 0.0,
            v.size() > 3 ? v[3] : 1.0};
}

// A host colour ("zarn_<name>") saved at the legacy colour the host kept for it still follows it.
bool legacy_host_colour(symbol *name, const std::vector<double> &v)
{
    constexpr std::string_view prefix = "zarn_";
    const std::string_view id = name ? name->name : "";
    t_jrgba legacy{};
    return id.starts_with(prefix) &&
           parameters_interface()->legacy_rgba(gensym(std::string(id.substr(prefix.size())).c_str()), &legacy) == 0 &&
           same_colour(v, legacy);
}

// A panel inside the host from a patcher saved before 8.2 keeps the gradient it had.
bool kept_gradient(object *x)
{
    static symbol *const panel = gensym("panel");
    static symbol *const appversion = gensym("##loader_appversion##");
    if (object_classname(x) != panel || !(object_class(x)->flags & k_class_host_only) || !in_host(x))
        return false;
    auto *version = static_cast<_dictionary *>(appversion->thing);
    if (!version)
        return false;
    long major = 0, minor = 0;
    if (dictionary_getlong(version, gensym("major"), &major) != 0 || dictionary_getlong(version, gensym("minor"), &minor) != 0)
        return true;
    return major < 8 || (major == 8 && minor < 2);
}

// The value the attribute was saved with, or none; false when the work on it is done.
bool saved_value(object *x, symbol *attribute, _dictionary *d, Entry &e, std::vector<double> &v)
{
    static symbol *const bgfillcolor = gensym("bgfillcolor");
    symbol *key = saved_key(x, attribute);
    if (dictionary_hasentry(d, key)) {
        v = numbers_under(d, key);
        return true;
    }
    bool keep_gradient = false;
    if (key == bgfillcolor) {
        if (dictionary_hasentry(d, _common_symbols->s_bgcolor)) {
            v = numbers_under(d, _common_symbols->s_bgcolor);
            return true;
        }
        if (dictionary_hasentry(d, gensym("proportion")) || dictionary_hasentry(d, gensym("grad1"))) {
            switch_on(x, attribute, e, false);
        } else if (kept_gradient(x)) {
            // Its fill, inherited until now, becomes its own.
            switch_on(x, attribute, e, false);
            if (_dictionary *fill = vorl::prefs::current_fill(x, attribute)) {
                atom a;
                atom_setobj(&a, fill);
                object_style_fill_setvalueof(x, attribute, 1, &a);
            }
            object_attr_setinherited(x, attribute, 0, 0);
            keep_gradient = true;
        }
    }
    if ((!e.name || !*e.name->name || !e.on) && object_attr_getfill(x, attribute)) {
        t_fillspec spec{};
        const bool gradient = object_attr_getfillspec(x, attribute, &spec) == 0 && spec.isgradient;
        if (gradient || keep_gradient) {
            switch_on(x, attribute, e, false);
            return false;
        }
        v = {spec.color.red, spec.color.green, spec.color.blue, spec.color.alpha};
        return true;
    }
    if (keep_gradient) {
        switch_on(x, attribute, e, false);
        return false;
    }
    return true;
}

}  // namespace

void object_dynamiccolor_postprocess(object *x, _dictionary *d)
{
    static symbol *const dynamiccolor = gensym("dynamiccolor");
    static symbol *const defaultname = gensym("defaultname");
    if (!x || !(object_class(x)->flags & k_class_dynamic))
        return;
    runtimelist_build(x, d);
    for (const Listed &item : listed(x)) {
        if (!item.entry)
            continue;
        Entry &e = *item.entry;
        const t_jrgba theme = theme_colour(e.name);
        std::vector<double> v;
        if (d && !saved_value(x, item.attribute, d, e, v))
            continue;
        symbol *own_default = has_attr_attrs(x, item.attribute)
                                  ? object_attr_attr_getsym(object_attr_get(x, item.attribute), dynamiccolor,
                                                            _common_symbols->s_default)
                                  : nullptr;
        if ((own_default && own_default != e.name) || v.size() < 3) {
            e.regular = theme;
        } else {
            e.regular = colour_of(v);
            symbol *key = saved_key(x, item.attribute);
            if (object_attr_attr_get(x, key, defaultname) && object_isdefaultattribute(x, key))
                e.regular = theme;
            else if (!same_colour(v, theme) && !legacy_host_colour(e.name, v))
                switch_on(x, item.attribute, e, false);
        }
        if (e.on)
            jcolor_linkcolor_fromdynamic(x, e.name, item.attribute);
    }
    for (const Listed &item : listed(x))
        if (item.entry && item.entry->on && item.entry->name != effective_default(x, item.attribute))
            apply_impl(x, item.attribute);
}

void dynamiccolor_process_saved_attr_attributes(object *x, _dictionary *d)
{
    if (!x || !d)
        return;
    // An object without dynamic colours inside an object box lends the box its saved colours.
    object *target = x;
    object *box = nullptr;
    if (!(object_class(x)->flags & k_class_dynamic) && object_obex_lookup(x, _common_symbols->s_pound_B, &box) == 0 &&
        box && object_classname(box) == _common_symbols->s_newobj)
        target = box;
    long count = 0;
    symbol **keys = nullptr;
    if (dictionary_getkeys(d, &count, &keys) != 0)
        return;
    const std::vector<symbol *> names(keys, keys + count);
    dictionary_freekeys(d, count, keys);
    for (symbol *name : names)
        if (object_attr_dynamiccolor_supported(target, name))
            attr_alloc(target, name);
}
