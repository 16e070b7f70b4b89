// param_object_values.cpp: the value side of the parameter record: clamping and stepping, writing the
// linear value to the owner, the conversions between the value domains, and the display and edit texts
// of every unit style.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/charset/utf8_cut.h"
#include "parameters/record/param_object.h"
#include "parameters/symbols/parameter_symbols.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

using vorl::parameters::innermost_setting_code;
using vorl::parameters::round_half_away;

namespace {

// Size of every text written here. The record's display_text must hold at least this many bytes,
// since the writers get this limit and not the real size.
constexpr std::size_t k_text_bytes = 256;

// The bounds of the linear value. min may lie above max, and the direction is kept: with min 10
// and max 0, the value 10 is at distance 0 and the value 0 at distance 1.
struct Range {
    double min;
    double max;
};

Range range_of(const _param_object *x)
{
    // An enum's value is an item index, so four items give 0 to 3 and mmin and mmax are not read.
    if (x->parameter_type == 2)
        return {0, static_cast<double>(x->enum_count - 1)};
    return {x->parameter_mmin, x->parameter_mmax};
}

// std::clamp needs its low bound first, so a reversed range is put in order here.
double clamp_to(const Range &r, double v) { return std::clamp(v, std::min(r.min, r.max), std::max(r.min, r.max)); }

// (v - min) / (max - min), 0 for an empty range (never a division by zero).
double distance_in(const Range &r, double v) { return r.max == r.min ? 0 : (v - r.min) / (r.max - r.min); }

// An empty range has no curve: its one value stays (a negative exponent would make it NaN).
double curve(const Range &r, double v, double exponent)
{
    if (exponent == 1.0 || r.max == r.min)
        return v;
    // With range 0 to 100 and exponent 2, 50 becomes 100 * 0.5^2 = 25. Callers clamp v first:
    // outside the range the distance could be negative, and pow with a fractional exponent would
    // give NaN.
    return r.min + (r.max - r.min) * std::pow(distance_in(r, v), exponent);
}

// Linear to real: the record stores the linear value, while the owner and the texts get the result
// of this curve.
double real_of(const _param_object *x, double linear)
{
    const Range r = range_of(x);
    return curve(r, clamp_to(r, linear), x->parameter_exponent);
}

// The style a value is formatted by: enum is native, and custom and native format by the type.
long effective_style(const _param_object *x)
{
    if (x->parameter_type == 2)
        return 10;
    const long style = x->parameter_unitstyle;
    // Float formats as style 1 and int as style 0. Types above 2 stay at 10, which ends in the
    // native error.
    if (style == 9 || style == 10)
        return x->parameter_type == 0 ? 1 : x->parameter_type == 1 ? 0 : 10;
    return style;
}

void put(char *out, const char *format, double value) { std::snprintf(out, k_text_bytes, format, value); }
void put_long(char *out, const char *format, long value) { std::snprintf(out, k_text_bytes, format, value); }

void native_error(_param_object *x) { object_error(x->owner, "error in native unit style resolution"); }

// The text of one style; false when the style cannot format this type (the text is then unchanged).
bool format_style(_param_object *x, long style, double m, char *out)
{
    const double a = std::fabs(m);
    switch (style) {
    case 0: put_long(out, "%ld", static_cast<long>(round_half_away(m))); break;
    case 1: put(out, "%.2f", m); break;
    case 2:
        // The magnitude picks decimals and unit, so negative values format alike: 250 gives "250
        // ms", 1500 gives "1.50 s".
        put(out, a < 10 ? "%.2f ms" : a < 100 ? "%.1f ms" : a < 1000 ? "%.0f ms" : a < 10000 ? "%.2f s" : "%.1f s",
            a < 1000 ? m : m * 0.001);
        break;
    case 3:
        put(out, a < 10 ? "%.2f Hz" : a < 100 ? "%.1f Hz" : a < 1000 ? "%.0f Hz" : a < 10000 ? "%.2f kHz" : "%.1f kHz",
            a < 1000 ? m : m * 0.001);
        break;
    case 4:
        // From 10 up in magnitude decimals are dropped, and -70 or below reads as "-inf dB".
        if (a < 10)
            put(out, "%.1f dB", m);
        else if (m > -70)
            put(out, "%.0f dB", m);
        else
            std::snprintf(out, k_text_bytes, "-inf dB");
        break;
    case 5:
        if (x->parameter_type == 1)
            put_long(out, "%ld %%", static_cast<long>(std::trunc(m)));
        else
            put(out, a < 10 ? "%.2f %%" : a < 100 ? "%.1f %%" : "%.0f %%", m);
        break;
    case 6: {
        // Rounds the magnitude, so -12.4 shows "12L" and 0.3 shows "C".
        const long p = static_cast<long>(std::trunc(a + 0.5));
        if (p == 0)
            std::snprintf(out, k_text_bytes, "C");
        else if (m < 0)
            put_long(out, "%ldL", p);
        else
            put_long(out, "%ldR", static_cast<long>(std::trunc(m + 0.5)));
        break;
    }
    case 7:
        // Subtracting 0.5 before truncation rounds halves away from zero: -1.5 gives "-2 st".
        if (m < 0)
            put_long(out, "%ld st", static_cast<long>(std::trunc(m - 0.5)));
        else if (m == 0)
            std::snprintf(out, k_text_bytes, "0 st");
        else
            put_long(out, "+%ld st", static_cast<long>(std::trunc(m + 0.5)));
        break;
    case 8:
        param_utils_parameter_cnote2str(static_cast<long>(round_half_away(m)), out, k_text_bytes, 0);
        break;
    default:
        if (x->parameter_type != 2) {
            native_error(x);
            return false;
        }
        const long item = static_cast<long>(round_half_away(m));
        // An index outside the items, or an item that is not a symbol, gives an empty text and
        // still counts as formatted.
        const bool named = item >= 0 && item < x->enum_count && atom_gettype(&x->enum_items[item]) == AT_SYMBOL;
        std::snprintf(out, k_text_bytes, "%s", named ? atom_getsym(&x->enum_items[item])->name : "");
        break;
    }
    return true;
}

// Custom units: the "sprintf" box made with the units formats the value; a format it refuses leaves
// the value's own text.
void apply_units(_param_object *x, double m, char *out)
{
    atom format;
    atom_setsym(&format, x->parameter_units);
    object *formatter = object_new_typed(_common_symbols->s_box, gensym("sprintf"), 1, &format);
    if (!formatter)
        return;
    // getargs fills both: the count and an array that is freed below.
    long ac = 0;
    atom *av = nullptr;
    object_method(formatter, gensym("getargs"), &ac, &av);
    // Units without a placeholder are appended: "50.00" with units "cents" gives "50.00 cents".
    // The cut leaves room for the terminator and does not split a UTF-8 character.
    if (ac == 0) {
        std::string text = std::string(out) + " " + x->parameter_units->name;
        text.resize(vorl::text::utf8_cut_length(text.data(), text.size(), k_text_bytes - 1));
        std::memcpy(out, text.c_str(), text.size() + 1);
    } else {
        const std::string formatted = out;
        symbol *formatted_symbol = gensym(formatted.c_str());
        for (long i = 0; i < ac; ++i) {
            // Each placeholder gets the same value in its own type: the formatted text, the float,
            // or the rounded integer.
            switch (atom_gettype(&av[i])) {
            case AT_SYMBOL: atom_setsym(&av[i], formatted_symbol); break;
            case AT_FLOAT: atom_setfloat(&av[i], m); break;
            default: atom_setlong(&av[i], static_cast<long>(round_half_away(m))); break;
            }
        }
        // A separate buffer, so that a failed eval (non-zero result) leaves out as it was.
        char written[k_text_bytes] = "";
        if (reinterpret_cast<intptr_t>(object_method(formatter, gensym("eval"), reinterpret_cast<void *>(ac), av,
                                                     written, reinterpret_cast<void *>(k_text_bytes)))
            == 0)
            std::memcpy(out, written, std::strlen(written) + 1);
    }
    if (av)
        sysmem_freeptr(av);
    object_free(formatter);
}

}  // namespace

// Brings a linear value into range and onto the nearest step; types above 2 pass through
// unchanged.
double param_object_clip_and_step(_param_object *x, double v)
{
    if (x->parameter_type > 2)
        return v;
    const Range r = range_of(x);
    v = clamp_to(r, v);
    // The step count includes both ends: 5 steps over 0 to 100 lie 25 apart, so 40 becomes 50. One
    // step or an empty range would lead to a division by zero.
    if (x->parameter_type != 2 && x->parameter_steps >= 2 && r.max != r.min) {
        const double step = (r.max - r.min) / static_cast<double>(x->parameter_steps - 1);
        v = r.min + round_half_away((v - r.min) / step) * step;
    }
    return v;
}

// Only the int type can suppress a write, when the new value rounds to the stored one: with 3
// stored, 3.2 changes nothing.
long param_object_parameter_needs_update(_param_object *x, double v)
{
    if (x->parameter_type != 1)
        return 1;
    // The low sixteen bits hold the context's code. In these contexts an equal value still counts
    // as an update.
    const int64_t code = innermost_setting_code(x) & 0xFFFF;
    if (code == k_param_set || code == k_param_state || code == k_param_write || code == k_param_convert)
        return 1;
    return round_half_away(x->parameter_zarnval) != round_half_away(param_object_clip_and_step(x, v));
}

// Stores the linear value and writes the real one to the owner. The ramp ticks output through here
// too. The result is 0 on every path, so it does not tell whether anything was written.
long param_object_parameter_zarnval_setter(_param_object *x, double v)
{
    if (x->parameter_type > 2 || !x->owner)
        return 0;
    const int64_t context = innermost_setting_code(x);
    const int64_t code = context & 0xFFFF;
    // Inside a write or convert context the call changes neither the record nor the owner.
    if (code == k_param_write || code == k_param_convert)
        return 0;
    if (!param_object_parameter_needs_update(x, v))
        return 0;
    v = param_object_clip_and_step(x, v);
    // Stepping can land between whole numbers: 4 steps over 0 to 10 put 3 at 3.33, which an int
    // stores as 3.
    if (x->parameter_type != 0)
        v = round_half_away(v);
    x->parameter_zarnval = v;
    // Taken from the context read before the new state begins: notify when there was no context,
    // or when it carried the notify flag.
    const long notify = context == 0 || (context & k_param_notify) ? 1 : 0;
    // The lock spans the setting state and the attribute write. Begin and end must stay paired
    // inside it.
    critical_enter(x->value_lock);
    param_begin_setting_state(x, 3, notify);
    object_attr_setfloat(x->owner, g_parameter_symbols.valueof, real_of(x, v));
    param_end_setting_state(x);
    critical_exit(x->value_lock);
    return 0;
}

// Needs an owner and a registered record. The values are updated even when the setter wrote
// nothing.
void param_object_parameter_setzarnval(_param_object *x, double v)
{
    if (!x->owner || !x->registered)
        return;
    param_object_parameter_zarnval_setter(x, v);
    param_object_update_values(x);
}

// With out null the text goes into the record's display_text, which the next such call or an edit
// text overwrites. Otherwise the caller receives a new buffer and has to free it.
const char *param_object_parameter_string_get(_param_object *x, char **out, double v)
{
    char *text = x->display_text;
    if (out) {
        *out = static_cast<char *>(sysmem_newptrclear(k_text_bytes));
        if (!*out)
            return "";
        text = *out;
    }
    // By now *out may already hold the cleared buffer, which the caller still owns although the
    // returned text is a literal.
    if (!x->owner)
        return "";
    const double m = real_of(x, v);
    // Units are applied last because they build on the finished text, and only for style 9 with a
    // non-empty units name.
    if (format_style(x, effective_style(x), m, text) && x->parameter_unitstyle == 9
        && x->parameter_units && *x->parameter_units->name)
        apply_units(x, m, text);
    return text;
}

// The text for editing: a number without unit, sign letter or note name, so that it can be parsed
// back.
const char *param_object_parameter_editstring_get(_param_object *x, double v)
{
    char *out = x->display_text;
    if (x->owner) {
        // The owner's own method takes precedence and gets the linear value, not the real one.
        if (method edit = zgetfn(x->owner, gensym("valuetoeditstring"))) {
            vorl::as_fn<void (*)(object *, char *, long, double)>(edit)(x->owner, out, k_text_bytes, v);
            return out;
        }
    }
    const double m = real_of(x, v);
    const double a = std::fabs(m);
    const long rounded = static_cast<long>(round_half_away(m));
    const bool is_float = x->parameter_type == 0;
    switch (effective_style(x)) {
    case 4:
        // Where the display says "-inf dB" the edit text stays an ordinary number, which is
        // clamped to the range when read back.
        if (a < 10)
            put(out, "%.1f", m);
        else if (m <= -70)
            std::snprintf(out, k_text_bytes, "-140");
        else
            put_long(out, "%ld", rounded);
        break;
    case 2:
    case 3:
    case 5:
        // Int percents truncate as in the display. Time and frequency keep their base unit: 1500
        // ms edits as "1500", not "1.50".
        if (!is_float && effective_style(x) == 5)
            put_long(out, "%ld", static_cast<long>(std::trunc(m)));
        else if (a < 10)
            put(out, "%.2f", m);
        else if (a < 100)
            put(out, "%.1f", m);
        else
            put_long(out, "%ld", rounded);
        break;
    case 1: put(out, "%.2f", m); break;
    case 10:
        // An enum edits as its item index, not its name.
        if (x->parameter_type == 2)
            put_long(out, "%ld", rounded);
        else
            native_error(x);
        break;
    default: put_long(out, "%ld", rounded); break;
    }
    return out;
}

// Turns edited text, a real value, into a linear one. sscanf takes the leading number, so "12 Hz"
// reads as 12; text without one gives 0, even if 0 is out of range.
double param_object_parameter_value_get_editstring(_param_object *x, const char *text)
{
    double number = 0;
    if (!x->owner || !text || std::sscanf(text, "%lf", &number) != 1)
        return 0;
    const Range r = range_of(x);
    number = clamp_to(r, number);
    // The reciprocal exponent undoes the curve: with range 0 to 100 and exponent 2, 25 becomes 50.
    // Rounding has to follow, since the root is rarely whole.
    if (x->parameter_exponent != 1.0)
        number = curve(r, number, 1.0 / x->parameter_exponent);
    if (x->parameter_type == 1 || x->parameter_type == 2)
        number = round_half_away(number);
    return number;
}

// The inverse of real_of, clamped but neither stepped nor rounded.
double param_object_real2linear(_param_object *x, double v)
{
    const Range r = range_of(x);
    return x->parameter_exponent == 1.0 ? clamp_to(r, v) : curve(r, clamp_to(r, v), 1.0 / x->parameter_exponent);
}

// The position in the range from 0 to 1: 50 in 0 to 200 gives 0.25.
double param_object_linear2distance(_param_object *x, double v)
{
    const Range r = range_of(x);
    return distance_in(r, clamp_to(r, v));
}

double param_object_distance2real(_param_object *x, double v)
{
    const Range r = range_of(x);
    // Limits the distance first, then the product, so floating-point error cannot pass the range's
    // end.
    const double linear = clamp_to(r, r.min + (r.max - r.min) * std::clamp(v, 0.0, 1.0));
    const double real = curve(r, linear, x->parameter_exponent);
    // Rounding comes after the curve: an int over 0 to 127 with exponent 1 turns distance 0.5 from
    // 63.5 into 64.
    return x->parameter_type == 0 ? real : round_half_away(real);
}

// Distance is measured on the linear scale, so the curve is undone first: with range 0 to 100 and
// exponent 2, 25 gives 0.5, not 0.25.
double param_object_real2distance(_param_object *x, double v)
{
    return param_object_linear2distance(x, param_object_real2linear(x, v));
}
