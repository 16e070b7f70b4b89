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

long illegalfloat(double value) { return std::isinf(value) || std::isnan(value); }

namespace {

void write_long(t_jsonwriter *x, int64_t value)
{
    constexpr int64_t longest = 20;  // sign and 19 digits
    if (char *const start = vorl::json::output_room(x, longest))
        vorl::json::output_done(x, std::to_chars(start, start + longest, value).ptr - start);
}

// The decimals of k/256 for every k, as fifteen decimals trimmed give them: a point and at most 8
// digits (".0" for none), padded so that every entry is copied whole.
struct Decimals {
    std::array<char, 15> text;
    uint8_t length;
};

constexpr std::array<Decimals, 256> make_decimals_of_256ths()
{
    std::array<Decimals, 256> table{};
    for (uint64_t k = 0; k < 256; ++k) {
        uint64_t fraction = k * 390625;  // 10^8 / 256
        int kept = 8;
        for (; kept > 1 && fraction % 10 == 0; fraction /= 10)
            --kept;
        Decimals &d = table[k];
        d.text[0] = '.';
        for (int i = kept; i >= 1; --i, fraction /= 10)
            d.text[static_cast<std::size_t>(i)] = static_cast<char>('0' + fraction % 10);
        d.length = static_cast<uint8_t>(kept + 1);
    }
    return table;
}

constexpr std::array<Decimals, 256> decimals_of_256ths = make_decimals_of_256ths();

// Writes a float that is a whole number of 256ths (as most coordinates and values are): its decimals
// end within 8 places, so they are those of its 256ths, exactly as the general way gives them.
bool write_short_float(t_jsonwriter *x, double value)
{
    // Below this many 256ths the whole part has at most 12 digits.
    constexpr double largest_scaled = 4.0e13;
    const double scaled = std::fabs(value) * 256.0;
    if (!(scaled < largest_scaled))
        return false;
    const auto units = static_cast<uint64_t>(scaled);
    if (static_cast<double>(units) != scaled)
        return false;
    constexpr int64_t longest = 1 + 12 + sizeof(Decimals::text);  // sign, whole part, decimals
    char *const start = vorl::json::output_room(x, longest);
    if (!start)
        return true;
    char *out = start;
    if (std::signbit(value))
        *out++ = '-';
    out = std::to_chars(out, start + longest, units >> 8).ptr;
    const Decimals &decimals = decimals_of_256ths[units & 255];
    std::memcpy(out, decimals.text.data(), decimals.text.size());
    vorl::json::output_done(x, out - start + decimals.length);
    return true;
}

// Any other finite float: fifteen decimals through the general conversion, trailing zeros trimmed.
[[gnu::noinline]] void write_long_float(t_jsonwriter *x, double value)
{
    constexpr int decimals = 15;
    std::array<char, 400> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals).ptr;
    std::string_view written(text.data(), static_cast<size_t>(end - text.data()));
    const std::size_t point = written.size() - decimals - 1;
    while (written.size() > point + 2 && written.back() == '0')
        written.remove_suffix(1);
    jsonwriter_write(x, written);
}

void write_float(t_jsonwriter *x, double value)
{
    if (illegalfloat(value)) [[unlikely]] {
        object_warn(nullptr, "detected out-of-range float value (inf or nan) when writing JSON file, replacing with 0");
        value = 0.0;
    }
    if (!write_short_float(x, value))
        write_long_float(x, value);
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

// The letter written after a backslash for each byte a JSON string escapes, zero for the others.
constexpr std::array<char, 256> escape_letters = [] {
    std::array<char, 256> letters{};
    letters['\b'] = 'b';
    letters['\t'] = 't';
    letters['\n'] = 'n';
    letters['\r'] = 'r';
    letters['"'] = '"';
    letters['\\'] = '\\';
    return letters;
}();

}  // namespace

void jsonwriter_writestring(t_jsonwriter *x, const char *text)
{
    // Room for every byte escaped and the quotes; the text is copied and escaped in one pass.
    const auto length = static_cast<int64_t>(std::strlen(text));
    char *const start = vorl::json::output_room(x, 2 * length + 2);
    if (!start)
        return;
    char *out = start;
    *out++ = '"';
    for (const char *p = text; *p; ++p) {
        const char letter = escape_letters[static_cast<unsigned char>(*p)];
        if (letter) {
            *out++ = '\\';
            *out++ = letter;
        } else {
            *out++ = *p;
        }
    }
    *out++ = '"';
    vorl::json::output_done(x, out - start);
}

namespace {

// One value; what jsonwriter_writeatom answers.
inline vorl_err write_value(t_jsonwriter *x, const atom *a)
{
    switch (a->type) {
    case AT_NONE: vorl::json::write_literal(x, "null"); return VORL_ERR_NONE;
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
    case AT_DOLLAR:
        vorl::json::write_literal(x, "\"$");
        write_long(x, a->value.longval);
        vorl::json::write_literal(x, "\"");
        return VORL_ERR_GENERIC;
    case AT_DOLLAR_SYMBOL:
        if (a->value.sym)
            write_quoted(x, "$", a->value.sym->name);
        else
            jsonwriter_writestring(x, "");
        return VORL_ERR_GENERIC;
    default:
        object_post(nullptr, "jsonwriter_writeatom: unsupported atom type: %d", a->type);
        vorl::json::write_literal(x, "null");
        return VORL_ERR_GENERIC;
    }
}

}  // namespace

vorl_err jsonwriter_writeatom(t_jsonwriter *x, const atom *a)
{
    if (!x || !a)
        return VORL_ERR_GENERIC;
    return write_value(x, a);
}

vorl::json::Container vorl::json::container_of(const atom &a)
{
    if (a.type != AT_OBJECT || !a.value.obj)
        return Container::none;
    symbol *class_name = object_classname(a.value.obj);
    return class_name == _common_symbols->s_dictionary ? Container::dictionary
           : class_name == _common_symbols->s_atomarray ? Container::array
                                                        : Container::none;
}

int64_t vorl::json::write_values(t_jsonwriter *x, const atom *atoms, int64_t from, int64_t count)
{
    for (int64_t i = from; i < count; ++i) {
        if (atoms[i].type == AT_OBJECT && container_of(atoms[i]) != Container::none)
            return i;
        if (i)
            write_literal(x, ", ");
        write_value(x, &atoms[i]);
    }
    return count;
}
