// jsonwriter_values.cpp: single values as JSON: numbers, symbols, texts and objects, and the
// escaping of JSON strings. Floats are written with 15 decimals, trailing zeros trimmed down to one.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/json/jsonwriter_internal.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

void write_long(t_jsonwriter *x, int64_t value, const char *prefix = "")
{
    std::array<char, 32> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
    jsonwriter_write(x, prefix);
    jsonwriter_write(x, std::string_view(text.data(), static_cast<size_t>(end - text.data())));
}

// Writes a float that is a whole number of 256ths (as most coordinates and values are): its decimals
// end within 8 places, so they come from integer arithmetic, exactly as the general way gives them.
bool write_short_float(t_jsonwriter *x, double value)
{
    // Below this many 256ths the count of 10^-8 steps fits 64 bits.
    constexpr double largest_scaled = 4.0e13;
    const double scaled = std::fabs(value) * 256.0;
    if (!(scaled < largest_scaled) || scaled != std::trunc(scaled))
        return false;
    constexpr uint64_t per_256th = 390625;  // 10^8 / 256
    constexpr uint64_t places = 100000000;
    const uint64_t decimal = static_cast<uint64_t>(scaled) * per_256th;
    constexpr int64_t longest = 32;  // sign, 20 digits, point, 8 decimals
    char *const start = vorl::json::output_room(x, longest);
    if (!start)
        return true;
    char *out = start;
    if (std::signbit(value))
        *out++ = '-';
    out = std::to_chars(out, start + longest, decimal / places).ptr;
    *out++ = '.';
    uint64_t fraction = decimal % places;
    if (!fraction) {
        *out++ = '0';
    } else {
        int kept = 8;
        for (; fraction % 10 == 0; fraction /= 10)
            --kept;
        for (int i = kept - 1; i >= 0; --i, fraction /= 10)
            out[i] = static_cast<char>('0' + fraction % 10);
        out += kept;
    }
    vorl::json::output_done(x, out - start);
    return true;
}

void write_float(t_jsonwriter *x, double value)
{
    if (illegalfloat(value)) {
        object_warn(nullptr, "detected out-of-range float value (inf or nan) when writing JSON file, replacing with 0");
        value = 0.0;
    }
    if (write_short_float(x, value))
        return;
    constexpr int decimals = 15;
    std::array<char, 400> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals).ptr;
    std::string_view written(text.data(), static_cast<size_t>(end - text.data()));
    const std::size_t point = written.size() - decimals - 1;
    while (written.size() > point + 2 && written.back() == '0')
        written.remove_suffix(1);
    jsonwriter_write(x, written);
}

void write_quoted(t_jsonwriter *x, const char *prefix, const char *text)
{
    std::string whole(prefix);
    whole += text;
    jsonwriter_writestring(x, whole.c_str());
}

// One-character symbols that read back as separators are written as \u escapes.
bool write_separator_symbol(t_jsonwriter *x, const char *name)
{
    if (!name || !name[0] || name[1] || !std::strchr(";,$", name[0]))
        return false;
    char escaped[16];
    std::snprintf(escaped, sizeof escaped, "\"\\u%.4x\"", static_cast<unsigned>(static_cast<unsigned char>(name[0])));
    jsonwriter_write(x, escaped);
    return true;
}

vorl_err write_object(t_jsonwriter *x, object *o)
{
    symbol *class_name = object_classname(o);
    if (class_name == _common_symbols->s_dictionary)
        return jsonwriter_writedictionary(x, o);
    if (class_name == _common_symbols->s_atomarray)
        return jsonwriter_writeatomarray(x, o);
    if (class_name == _common_symbols->s_string) {
        const char *text = string_getptr(reinterpret_cast<_string *>(o));
        jsonwriter_writestring(x, text ? text : "");
        return VORL_ERR_NONE;
    }
    jsonwriter_writestring(x, class_name->name);
    return VORL_ERR_GENERIC;
}

// The characters a JSON string escapes, with the letter written after the backslash.
char escape_letter(unsigned char c)
{
    switch (c) {
    case '\b': return 'b';
    case '\t': return 't';
    case '\n': return 'n';
    case '\r': return 'r';
    case '"': return '"';
    case '\\': return '\\';
    default: return 0;
    }
}

}  // namespace

long illegalfloat(double value) { return std::isinf(value) || std::isnan(value); }

void jsonwriter_writestring(t_jsonwriter *x, const char *text)
{
    jsonwriter_write(x, "\"");
    const char *run = text;
    for (const char *p = text; *p; ++p) {
        const char letter = escape_letter(static_cast<unsigned char>(*p));
        if (!letter)
            continue;
        jsonwriter_write(x, std::string_view(run, static_cast<size_t>(p - run)));
        const char escaped[2] = {'\\', letter};
        jsonwriter_write(x, std::string_view(escaped, 2));
        run = p + 1;
    }
    jsonwriter_write(x, run);
    jsonwriter_write(x, "\"");
}

vorl_err jsonwriter_writeatom(t_jsonwriter *x, const atom *a)
{
    if (!x || !a)
        return VORL_ERR_GENERIC;
    switch (a->type) {
    case AT_NONE: jsonwriter_write(x, "null"); return VORL_ERR_NONE;
    case AT_LONG: write_long(x, a->value.longval); return VORL_ERR_NONE;
    case AT_FLOAT: write_float(x, a->value.floatval); return VORL_ERR_NONE;
    case AT_SYMBOL:
        if (!write_separator_symbol(x, a->value.sym ? a->value.sym->name : nullptr))
            jsonwriter_writestring(x, a->value.sym ? a->value.sym->name : "");
        return VORL_ERR_NONE;
    case AT_OBJECT:
        if (!a->value.obj) {
            jsonwriter_writestring(x, "");
            return VORL_ERR_GENERIC;
        }
        return write_object(x, a->value.obj);
    case AT_SEMICOLON: jsonwriter_writestring(x, ";"); return VORL_ERR_GENERIC;
    case AT_COMMA: jsonwriter_writestring(x, ","); return VORL_ERR_GENERIC;
    case AT_DOLLAR: {
        jsonwriter_write(x, "\"");
        write_long(x, a->value.longval, "$");
        jsonwriter_write(x, "\"");
        return VORL_ERR_GENERIC;
    }
    case AT_DOLLAR_SYMBOL:
        if (a->value.sym)
            write_quoted(x, "$", a->value.sym->name);
        else
            jsonwriter_writestring(x, "");
        return VORL_ERR_GENERIC;
    default:
        object_post(nullptr, "jsonwriter_writeatom: unsupported atom type: %d", a->type);
        jsonwriter_write(x, "null");
        return VORL_ERR_GENERIC;
    }
}
