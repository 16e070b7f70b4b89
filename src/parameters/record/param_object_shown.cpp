// param_object_shown.cpp: which of a parameter's properties the user may edit and see for its type:
// the properties of the owner's "valueof" attribute and their twins on the owner, disabled together
// when the type (or the unit style, or the modulation mode) leaves them nothing to mean; the enabled
// items of the menus of modulation mode, visibility and unit style; and what the inspector and the
// parameters window show of a record.
#include <algorithm>
#include <array>
#include <string>

#include "parameters/record/param_object.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/notify.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

using vorl::parameters::numeric;
using vorl::parameters::syms;

namespace {

// The owner's twin of a property: "_" and the property's name.
symbol *twin_of(symbol *property) { return gensym(("_" + std::string(property->name)).c_str()); }

// The owner's "valueof" attribute as it is now. The type is set while parameter mode is being switched
// on, before the owner's own "valueof" is in place: the record's cached lookup is left to be made later.
object *valueof_now(_param_object *x)
{
    if (x->valueof_cached)
        return x->valueof_attr;
    return x->owner ? static_cast<object *>(object_attr_get(x->owner, syms().valueof)) : nullptr;
}

// Sets the enabled items of a property's menu on "valueof" and on the owner's twin, and tells the
// owner's clients the twin changed.
void set_enabled_items(_param_object *x, object *valueof, symbol *property, const char *flags)
{
    std::array<atom, 11> items{};
    long count = 0;
    for (const char *c = flags; *c && count < static_cast<long>(items.size()); ++c)
        if (*c == '0' || *c == '1')
            atom_setlong(&items[static_cast<size_t>(count++)], *c - '0');
    object_attr_setenumenabled(valueof, property, count, items.data());
    if (!x->owner)
        return;
    symbol *twin = twin_of(property);
    if (void *attr = object_attr_get(x->owner, twin)) {
        object_attr_setenumenabled(x->owner, twin, count, items.data());
        object_notify(x->owner, _common_symbols->s_attr_modified, attr);
    }
}

// Whether the first atom of a property's value is an object (a dictionary, an atom array, a string):
// such a value has no text to edit.
bool holds_object(_param_object *x, symbol *property)
{
    long ac = 0;
    atom *av = nullptr;
    const bool object_value = object_attr_getvalueof(x, property, &ac, &av) == 0 && ac > 0 && av &&
                              atom_gettype(av) == AT_OBJECT;
    sysmem_freeptr(av);
    return object_value;
}

// Whether "valueof" keeps the property from the user: invisible, left out of the inspector, or disabled.
bool kept_from_user(object *valueof, symbol *property)
{
    if (!valueof)
        return false;
    if (object_attr_getinvisible(valueof, property) || object_attr_getdisabled(valueof, property))
        return true;
    long ac = 0;
    atom *av = nullptr;
    const bool left_out = object_attr_attr_getvalueof(valueof, property, gensym("inspector"), &ac, &av) == 0 &&
                          ac > 0 && av && atom_getlong(av) == 0;
    sysmem_freeptr(av);
    return left_out;
}

}  // namespace

namespace vorl::parameters {

void set_property_disabled(_param_object *x, symbol *property, bool disabled)
{
    if (!x->owner)
        return;
    symbol *twin = twin_of(property);
    object *valueof = valueof_now(x);
    // The pair changes only when the twin (or, for a property without one, "valueof") says otherwise,
    // so a repeated type leaves no trace.
    const bool has_twin = object_attr_get(x->owner, twin) != nullptr;
    const long now = has_twin  ? object_attr_getdisabled(x->owner, twin)
                     : valueof ? object_attr_getdisabled(valueof, property)
                               : 0;
    if ((now != 0) == disabled)
        return;
    if (valueof)
        object_attr_setdisabled(valueof, property, disabled ? 1 : 0);
    if (has_twin)
        object_attr_setdisabled(x->owner, twin, disabled ? 1 : 0);
}

char clamped_visibility(const _param_object *x, long v)
{
    return static_cast<char>(numeric(x) ? std::clamp<long>(v, 0, 2) : (v < 2 ? 1 : 2));
}

bool units_disabled(const _param_object *x)
{
    return x->parameter_type == 2 ? x->parameter_unitstyle != 9 : x->parameter_type > 2;
}

void apply_type_to_properties(_param_object *x, long t0)
{
    const long t = x->parameter_type;
    // A blob or file value is always stored: its visibility answers so for the new type (the getter)
    // while the number stays as it was, so that a parameter that was a blob for a moment (its class's
    // type while parameter mode is being switched on) is automated again as a number.

    // An int parameter has no modulation range to scale: a mode other than none becomes absolute (before
    // the modulation range is judged, so that an absolute mode keeps its range editable).
    if (t == 1 && t0 != 1 && x->parameter_modmode != 0 && valueof_now(x))
        x->parameter_modmode = 4;
    if (x->owner) {
        if (object_attr_get(x->owner, syms().parameter_mappable))
            object_attr_setdisabled(x->owner, syms().parameter_mappable, t > 2 ? 1 : 0);
        const auto &s = syms();
        for (symbol *property : {s.parameter_range, s.parameter_exponent, s.parameter_steps, s.parameter_speedlim,
                                 s.parameter_defer, s.parameter_unitstyle, s.parameter_info})
            set_property_disabled(x, property, t > 2);
        set_property_disabled(x, s.parameter_units, units_disabled(x));
        set_property_disabled(x, s.parameter_modmode, t > 1);
        set_property_disabled(x, s.parameter_modrange, t >= 2 || x->parameter_modmode != 4);
        set_property_disabled(x, s.parameter_enum_icons, t != 2);
    }
    object *valueof = valueof_now(x);
    if (!valueof)
        return;
    static constexpr const char *modmodes[] = {"1 1 1 1 1", "1 0 0 0 1", "1 0 0 0 0", "0 0 0 0 0", "0 0 0 0 0"};
    set_enabled_items(x, valueof, syms().parameter_modmode, modmodes[t]);
    set_enabled_items(x, valueof, syms().parameter_invisible, numeric(x) ? "1 1 1" : "0 1 1");
    set_enabled_items(x, valueof, syms().parameter_unitstyle,
                      t <= 1   ? "1 1 1 1 1 1 1 1 1 1 1"
                      : t == 2 ? "0 0 0 0 0 0 0 0 0 1 1"
                               : "0 0 0 0 0 0 0 0 0 0 1");
}

}  // namespace vorl::parameters

long param_object_display_enabled(_param_object *x, symbol *name)
{
    const auto &s = syms();
    if (!x || !name || x->parameter_bogus != 0 || name == s.parameter_mapping_index)
        return 0;
    const long t = x->parameter_type;
    if (name == s.parameter_type)
        return x->parameter_type_enable != 0 && x->parameter_type_enable != 3;
    if (name == s.parameter_modmode)
        return t <= 1;
    if (name == s.parameter_info || name == s.parameter_annotation_name)
        return numeric(x);
    if (name == s.parameter_units)
        return t <= 1 || (t == 2 && x->parameter_unitstyle == 9);
    if (kept_from_user(param_object_get_valueof(x), name))
        return 0;
    if ((name == s.parameter_initial || name == s.parameter_vorlval) && holds_object(x, name))
        return 0;
    if (numeric(x))
        return 1;
    for (symbol *shown : {s.parameter_longname, s.parameter_order, s.parameter_linknames, s.parameter_vorlval,
                          s.parameter_initial_enable, s.parameter_initial})
        if (name == shown)
            return 1;
    if (t == 3)
        for (symbol *shown : {s.parameter_shortname, s.parameter_invisible, s.parameter_path})
            if (name == shown)
                return 1;
    return 0;
}

long param_object_is_visible(_param_object *x) { return x && x->parameter_invisible != 2; }

long param_object_is_automated(_param_object *x)
{
    return x && numeric(x) && x->parameter_index >= 0 && x->parameter_invisible == 0;
}
