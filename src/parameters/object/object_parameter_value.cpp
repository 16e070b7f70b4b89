// object_parameter_value.cpp: how a box object and the parameter system hand values to each other once
// the object is in parameter mode: setting and reading the value in normalised or real form, setting it
// from atoms, telling the parameter the object's own value changed, copying the current value into the
// initial value, and the display text of a value and the value of a display text. Every change runs
// inside a parameter-setting context; a set arriving while the record writes into its object is refused.
#include <cmath>
#include <cstring>
#include <string>

#include "kernel/utils/strutil.h"
#include "parameters/hub/param_hub.h"
#include "parameters/object/object_parameter.h"
#include "parameters/object/object_valueof.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/notify.h"
#include "vorl/parameter.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

using vorl::parameters::record_of;
using vorl::parameters::syms;
using vorl::parameters::numeric;

namespace {

// The entry points that need parameter mode to be on get their record here, and a missing record
// counts the same as a disabled one. object_parameter_value_set does not use it: it takes the
// record directly and tests registered instead.
_param_object *enabled_record(object *x)
{
    _param_object *r = record_of(x);
    return r && r->enabled ? r : nullptr;
}

// The sub-code (code less 0x900) of the record's innermost parameter context on this thread, or -1
// without one.
int64_t open_subcode(const _param_object *r)
{
    const vorl::parameters::setting_context c = vorl::parameters::innermost_setting_context(r);
    return c.open ? c.code - k_param_set : -1;
}

// Yields 0 when the object gives no value. Inside a context opened without notification, a numeric
// record answers from valueof_cache and the object itself is not asked.
double valueof_float(object *x, _param_object *r)
{
    // Every set reads the value back: the attribute's own getter is asked directly, with room for the
    // one number it answers, which is what the attribute would answer without its lookup and block.
    if (r && param_object_get_valueof(r)) {
        atom one;
        atom *av = &one;
        long ac = 1;
        double v = 0;
        if (vorl::parameters::valueof_get_for(x, r, &ac, &av) == 0 && ac > 0 && av)
            v = atom_getfloat(av);
        // The getter may have put a block in place of the local atom; that block is freed here,
        // while the local atom must never be.
        if (av != &one)
            sysmem_freeptr(av);
        return v;
    }
    long ac = 0;
    atom *av = nullptr;
    double v = 0;
    if (object_attr_getvalueof(x, syms().valueof, &ac, &av) == 0 && ac > 0)
        v = atom_getfloat(av);
    sysmem_freeptr(av);
    return v;
}

struct Range {
    double min;
    double max;
};

// The limits come from the record's getters, which take a non-const record, hence the casts.
Range range_of(const _param_object *r)
{
    return {param_object_parameter_do_mmin_get(const_cast<_param_object *>(r)),
            param_object_parameter_do_mmax_get(const_cast<_param_object *>(r))};
}

// Ops 0 and 3 take *normalized as input, ops 1 and 4 take *real. The other one is computed, and
// after a real set both are overwritten with what the parameter ended up holding.
long set_numeric(object *x, _param_object *r, long op, double *normalized, double *real, int64_t subcode)
{
    if (op == 0 || op == 3) {
        const double from_distance = param_object_distance2real(r, *normalized);
        // In sub-code 4 the value is converted and -1 returned, with nothing stored.
        // object_valueof_set opens that context around the object's own setter, so a set the
        // object makes from there cannot start another round of writes.
        if (subcode == 4) {
            *real = from_distance;
            return -1;
        }
        *real = from_distance;
    } else if (subcode == 4) {
        *normalized = param_object_real2distance(r, *real);
        return -1;
    }
    // The automation value is held in the linear domain, so the real value is converted before it
    // is stored. The read-back has to come after this, since storing may change the value.
    param_object_set_automation_value(r, param_object_real2linear(r, *real));
    *real = valueof_float(x, r);
    // An empty range gives 0 instead of a division by zero. With a range of 0 to 128 and a
    // parameter_zarnval of 32, *normalized becomes 0.25.
    const Range range = range_of(r);
    *normalized = range.max == range.min ? 0 : (r->parameter_zarnval - range.min) / (range.max - range.min);
    if (r->parameter_invisible != 0 && r->notify_on_change)
        object_attr_touch(r, syms().parameter_zarnval);
    return 0;
}

// For records that are not numeric there is no normalised form: ops 0 and 3 fail with -1, and the
// other ops report *normalized as 0.
long set_other(object *x, _param_object *r, long op, double *normalized, double *real, int64_t subcode)
{
    if (op == 0 || op == 3)
        return -1;
    *normalized = 0;
    if (op == 2) {
        *real = valueof_float(x, r);
        return 0;
    }
    // In sub-code 4 the write is skipped as in set_numeric, but the result here is 0, not -1.
    if (subcode != 4) {
        atom a;
        atom_setfloat(&a, *real);
        object_attr_setvalueof(x, syms().valueof, 1, &a);
    }
    return 0;
}

// Returns 0 without doing anything when parameter mode is off. The silent form wraps the set in an
// outer context with notification off; object_parameter_value_set then finds that context open and
// begins no gesture.
long set_from_atoms(object *x, long ac, atom *av, long notify, bool silent)
{
    _param_object *r = enabled_record(x);
    if (!r)
        return 0;
    r->notify_on_change = static_cast<char>(notify ? 1 : 0);
    long result = 0;
    if (silent) {
        const int64_t open = open_subcode(r);
        // A sub-code from 1 to 4 is carried into the new context, so that the rules for 3 and 4
        // still hold inside it; anything else becomes 0.
        const int64_t subcode = open >= 1 && open <= 4 ? open : 0;
        param_begin_setting_state(r, static_cast<long>(subcode), 0);
    }
    // A numeric record uses just the first atom. Other records, and calls without atoms, go
    // through the valueof attribute with the list as it is.
    if (numeric(r) && ac >= 1 && av) {
        double normalized = 0;
        double real = atom_getfloat(av);
        result = object_parameter_value_set(x, silent ? 4 : 1, &normalized, &real, notify);
    } else {
        result = object_attr_setvalueof(x, syms().valueof, ac, av);
    }
    if (silent)
        param_end_setting_state(r);
    return result;
}

// Walks the whole chain of open contexts, so a preset end further out is found too. The low 16
// bits of the context's value are compared and the rest ignored.
bool in_preset_end_for(const void *device)
{
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (c->kind == k_param_context_kind && (c->value & 0xFFFF) == k_param_preset_end && c->object == device)
            return true;
    return false;
}

// The object already holds the new value, so it is read through valueof and handed to
// set_from_atoms, which brings the record into line with it.
long value_changed(object *x, long notify, bool silent)
{
    _param_object *r = enabled_record(x);
    if (!r)
        return 0;
    // These types send a notification carrying the valueof attribute and stop there; no value is
    // read or set.
    if (r->parameter_type > 4 || (r->parameter_type == 4 && object_parameter_is_in_Zarn(x))) {
        r->notify_on_change = static_cast<char>(notify ? 1 : 0);
        object_notify(r, _common_symbols->s_attr_modified, object_attr_get(x, syms().valueof));
        return 0;
    }
    long ac = 0;
    atom *av = nullptr;
    if (object_attr_getvalueof(x, syms().valueof, &ac, &av) != 0 || ac <= 0) {
        sysmem_freeptr(av);
        return 0;
    }
    // No gesture is begun here while the record's own device is finishing a preset restore; a
    // preset end for another device does not count.
    if (r->registered) {
        if (param_object_get_plugdevice(r) && !in_preset_end_for(r->plug_device))
            param_object_zarn_gesture_begin(r);
    }
    set_from_atoms(x, ac, av, notify, silent);
    sysmem_freeptr(av);
    return 0;
}

// Strips spaces and tabs at both ends; a text of nothing else gives an empty string.
std::string trimmed(std::string s)
{
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

}  // namespace

// An object without a valueof attribute is accepted with 0 and its outputs stay untouched. Op 2
// reads; the others set, and ops 3 and 4 do so with notification off. Once the setting context is
// open, every path must reach its end call.
long object_parameter_value_set(object *x, long op, double *normalized, double *real, char notify)
{
    if (!x || !object_attr_get(x, syms().valueof))
        return 0;
    _param_object *r = record_of(x);
    if (!r || !r->registered || !normalized || !real)
        return -1;
    const int64_t open = open_subcode(r);
    if (open == 3)
        return -1;
    int64_t subcode = 0;
    // A set nested in one of these contexts keeps its sub-code and is part of a change already
    // under way. Otherwise this is a new change, and a gesture is begun for it.
    if (open == 0 || open == 1 || open == 2 || open == 4)
        subcode = open;
    else
        param_object_zarn_gesture_begin(r);
    param_begin_setting_state(r, static_cast<long>(subcode), op == 3 || op == 4 ? 0 : 1);
    r->notify_on_change = static_cast<char>(notify ? 1 : 0);
    long result = 0;
    if (op < 0 || op > 4) {
        result = -1;
    } else if (!numeric(r)) {
        result = set_other(x, r, op, normalized, real, subcode);
    } else if (op == 2) {
        *real = valueof_float(x, r);
        *normalized = param_object_real2distance(r, *real);
    } else {
        result = set_numeric(x, r, op, normalized, real, subcode);
    }
    param_end_setting_state(r);
    return result;
}

// Source 1 reads the automation value, any other source parameter_zarnval, or 0 without a valueof
// attribute. Form 0 normalises, form 2 applies the exponent, and other forms give the value as
// stored. With no enabled record the result is still 0 and *out is not written.
long object_parameter_value_get(object *x, long source, long form, double *out)
{
    _param_object *r = enabled_record(x);
    if (!r || !out)
        return 0;
    double v = 0;
    if (source == 1)
        v = r->parameter_type == 1 ? vorl::parameters::round_half_away(r->parameter_automation_value)
                                   : r->parameter_automation_value;
    else if (object_attr_get(x, syms().valueof))
        v = r->parameter_zarnval;
    const Range range = range_of(r);
    if (form == 0) {
        v = range.max == range.min ? 0 : (v - range.min) / (range.max - range.min);
    } else if (form == 2) {
        // Clamping first keeps the base of the power between 0 and 1. With a range of 0 to 100 and
        // an exponent of 2, a value of 50 becomes 0.25 * 100 = 25.
        v = v <= range.min ? range.min : std::min(v, range.max);
        const double e = r->parameter_exponent;
        if ((e != 1.0 || std::isnan(e)) && range.max != range.min)
            v = std::pow((v - range.min) / (range.max - range.min), e) * (range.max - range.min) + range.min;
    }
    *out = v;
    return 0;
}

long object_parameter_value_getvalueof(object *x, long *ac, atom **av)
{
    return object_attr_getvalueof(x, syms().valueof, ac, av);
}

long object_parameter_value_setvalueof(object *x, long ac, atom *av, char notify)
{
    return set_from_atoms(x, ac, av, notify, false);
}

long object_parameter_value_setvalueof_nonotify(object *x, long ac, atom *av, char notify)
{
    return set_from_atoms(x, ac, av, notify, true);
}

long object_parameter_value_changed(object *x, char notify) { return value_changed(x, notify, false); }

long object_parameter_value_changed_nonotify(object *x, char notify) { return value_changed(x, notify, true); }

// The initial value is an attribute of the valueof attribute, not of the object, so it is set
// there and the object's own attribute is touched afterwards.
long object_parameter_current_to_initial(object *x)
{
    if (!x)
        return 0;
    if (!enabled_record(x))
        return -1;
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x, syms().valueof, &ac, &av);
    if (void *valueof = object_attr_get(x, syms().valueof))
        object_attr_setvalueof(valueof, syms().parameter_initial, ac, av);
    object_attr_touch(x, syms().u_parameter_initial);
    sysmem_freeptr(av);
    return 0;
}

long object_parameter_string_get(object *x, char **out, double value)
{
    _param_object *r = enabled_record(x);
    if (!r)
        return -1;
    param_object_parameter_string_get(r, out, value);
    return 0;
}

// Returns -1 when parameter mode is off. A text that matches no enum item still returns 0, with -1
// in *out.
long object_parameter_stringtovalue(object *x, double *out, const char *text)
{
    _param_object *r = enabled_record(x);
    if (!r)
        return -1;
    if (!out)
        return 0;
    if (r->parameter_type == 2) {
        *out = -1.0;
        // The match is exact, including case, and the first one wins. Items that are not symbols
        // are skipped but keep their index: with "off" and "on", the text "on" gives 1.
        for (long i = 0; text && i < r->enum_count; ++i)
            if (atom_gettype(&r->enum_items[i]) == AT_SYMBOL && std::strcmp(atom_getsym(&r->enum_items[i])->name, text) == 0) {
                *out = static_cast<double>(i);
                break;
            }
        return 0;
    }
    double number = 0;
    char unit[8] = "";
    param_utils_get_value_and_unit(text ? text : "", &number, unit);
    long style = r->parameter_unitstyle;
    // Styles 9 and 10 are resolved by type: type 0 keeps the number as read, type 1 truncates it,
    // and other types post the error below.
    if (style == 9 || style == 10)
        style = r->parameter_type == 0 ? -1 : r->parameter_type == 1 ? 0 : 10;
    const std::string units = unit;  // the reader gives it upper-cased
    switch (style) {
    case -1: break;
    case 8: number = static_cast<double>(param_utils_parameter_note2num(text ? text : "")); break;
    case 0: number = std::trunc(number); break;
    case 2:
        // Seconds are brought to the style's thousandths: 1.5 with unit S gives 1500. Without that
        // unit the number stays as typed.
        if (units == "S")
            number *= 1000;
        break;
    case 3:
        if (units == "KHZ")
            number *= 1000;
        break;
    case 6:
        // A lone "c" in either case is the centre, 0. Otherwise the unit sets the sign: 30 with L
        // gives -30, 30 with R gives 30.
        if (vorl::casefree_compare(trimmed(text ? text : "").c_str(), "c") == 0)
            number = 0;
        else if (units == "L")
            number = -std::fabs(vorl::parameters::round_half_away(number));
        else if (units == "R")
            number = std::fabs(number);
        break;
    case 10: object_error(r->owner, "error in native unit style resolution"); break;
    default: break;
    }
    *out = number;
    return 0;
}

// The pointer is compared with the context's object and not dereferenced.
long object_parameter_is_in_endrestorepreset(void *pointer) { return in_preset_end_for(pointer) ? 1 : 0; }
