// atom_text.cpp: one atom as message text, and where blanks go between atoms (reading the text
// back with the lexer gives the same atoms): floats with six decimals and trailing zeros removed, symbols
// escaped and quoted so that they read back as the same symbol, texts that read as numbers told apart,
// and the plain text of labels and menu items.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kernel/atoms/atom_number.h"
#include "kernel/atoms/atomtext.h"
#include "kernel/atoms/symbol_text.h"
#include "vorl/atomprint.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

// One atom as message text, and where blanks go between atoms. Reading the text back
// with the lexer gives the same atoms.
namespace vorl {

namespace {

const char *name_of(const symbol *s) { return s ? s->name : ""; }

std::string_view float_message_text(double value, AtomText scratch)
{
    const std::string_view fixed = write_fixed(value, 6, scratch.first<kNumberTextSize>());
    scratch[fixed.size()] = '\0';
    eatzeros(scratch.data(), truncate_to_long(value));
    return scratch.data();
}

std::string_view dollar_message_text(long n, AtomText scratch)
{
    scratch[0] = '$';
    const std::string_view digits = write_long(n, scratch.subspan<1, kNumberTextSize>());
    return {scratch.data(), digits.size() + 1};
}

// "(name)", cut to fit.
std::string_view object_message_text(void *o, AtomText scratch)
{
    const char *name = o ? object_classname(o)->name : "";
    const std::size_t n = strnlen(name, kAtomTextMax - 2);
    scratch[0] = '(';
    std::memcpy(scratch.data() + 1, name, n);
    scratch[n + 1] = ')';
    return {scratch.data(), n + 2};
}

}  // namespace

std::string_view atom_text_flags(const atom &a, long print_flags, AtomText scratch)
{
    switch (a.type) {
    case AT_LONG: return write_long(a.value.longval, scratch.first<kNumberTextSize>());
    case AT_FLOAT: return float_message_text(a.value.floatval, scratch);
    case AT_SYMBOL: return symbol_message_text(name_of(a.value.sym), print_flags, scratch);
    case AT_OBJECT: return object_message_text(a.value.obj, scratch);
    case AT_SEMICOLON: return ";\r";
    case AT_COMMA: return ",";
    case AT_DOLLAR: return dollar_message_text(a.value.longval, scratch);
    case AT_DOLLAR_SYMBOL: return dollar_symbol_message_text(name_of(a.value.sym), print_flags, scratch);
    default: return "???";
    }
}

bool atom_text_blank_before(const atom *previous, const atom &a)
{
    return previous && previous->type != AT_SEMICOLON && a.type != AT_COMMA && a.type != AT_SEMICOLON;
}

}  // namespace vorl

// The message text of a float: six decimals with trailing zeros removed, and the
// digits of a value that sits just below a short decimal (8.199999) rounded to that decimal.
namespace {

// Raises the magnitude of the integer digits text[first, point) by one in place; a carry out of the
// first digit inserts a 1 before it. Answers the new index of the point.
std::size_t raise_magnitude(char *text, std::size_t first, std::size_t point)
{
    for (std::size_t i = point; i-- > first;) {
        if (text[i] != '9') {
            ++text[i];
            return point;
        }
        text[i] = '0';
    }
    std::memmove(text + first + 1, text + first, point - first);
    text[first] = '1';
    return point + 1;
}

}  // namespace

void eatzeros(char *text, long n)
{
    char *point_at = std::strchr(text, '.');
    if (!point_at)
        return;
    const std::size_t point = static_cast<std::size_t>(point_at - text);
    std::size_t length = std::strlen(text);
    while (length > point + 1 && text[length - 1] == '0')
        --length;
    text[length] = '\0';
    if ((n >= -1 && n <= 1) || length - point - 1 < 5)
        return;

    char *fraction = text + point + 1;
    const char d1 = fraction[0], d2 = fraction[1], d3 = fraction[2], d4 = fraction[3];
    std::size_t kept = length - point - 1;
    if (d2 == '9' && d3 == '9') {
        if (d1 != '9') {
            fraction[0] = static_cast<char>(d1 + 1);
            kept = 1;
        } else {
            // The carry runs through the integer digits as text, so any magnitude is exact.
            const std::size_t new_point = raise_magnitude(text, text[0] == '-' ? 1 : 0, point);
            text[new_point] = '.';
            text[new_point + 1] = '\0';
            return;
        }
    } else if (d3 == '9' && (d4 == '8' || d4 == '9')) {
        fraction[1] = static_cast<char>(d2 + 1);
        kept = 2;
    } else if (d3 == '0' && d4 == '0') {
        kept = d2 != '0' ? 2 : d1 != '0' ? 1 : 0;
    } else if (d3 == '0' && d2 == '0') {
        kept = d1 != '0' ? 1 : 0;
    }
    fraction[kept] = '\0';
}

// Escaping and quoting of symbols in message text. A backslash goes before the
// characters the lexer would take as quotes, escapes or separators; a text with a blank, or one that
// would read as a number, goes between double quotes, inside which only backslashes and quotes stay
// escaped.
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters of a symbol that need a backslash, by print flags.
const char *special_characters(long print_flags)
{
    static const char *const sets[4] = {"\"\\;,", "\"\\;", "\"\\,", "\"\\"};
    return sets[print_flags & (vorl::print_comma_plain | vorl::print_semicolon_plain)];
}

// Copies at most dst.size() - 1 bytes of text into dst with a terminating zero; answers the count.
std::size_t copy_bounded(std::span<char> dst, const char *text)
{
    const std::size_t n = strnlen(text, dst.size() - 1);
    std::memcpy(dst.data(), text, n);
    dst[n] = '\0';
    return n;
}

// slash_flags into a buffer of any size. A leading dollar sign and digit would read as a dollar
// argument, so the whole text is then written after a single backslash (which the lexer drops).
long escape_into(std::span<char> dst, const char *text, long print_flags)
{
    if (text[0] == '$' && is_digit(text[1])) {
        dst[0] = '\\';
        copy_bounded(dst.subspan(1), text);
        return 1;
    }
    const char *specials = special_characters(print_flags);
    if (!text[std::strcspn(text, specials)]) {
        dst[0] = '\0';
        return 0;
    }
    const std::size_t max = dst.size() - 1;
    std::size_t out = 0;
    for (const char *p = text; *p; ++p) {
        const bool special = std::strchr(specials, *p) != nullptr;
        if (out + (special ? 2 : 1) > max)
            break;  // never split an escape from its character
        if (special)
            dst[out++] = '\\';
        dst[out++] = *p;
    }
    dst[out] = '\0';
    return 1;
}

// An optional minus sign, then digits and at most one point, with at least one digit.
bool reads_as_decimal(std::string_view text)
{
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    int points = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        if (text[i] == '.')
            ++points;
        else if (is_digit(text[i]))
            digits = true;
        else
            return false;
    }
    return digits && points <= 1;
}

bool needs_quotes(std::string_view text)
{
    return text.find(' ') != std::string_view::npos || reads_as_decimal(text);
}

}  // namespace

long slash_flags(vorl::AtomText dst, const char *text, long print_flags)
{
    return escape_into(dst, text, print_flags);
}

void requote(vorl::AtomText text)
{
    const std::size_t length = strnlen(text.data(), vorl::kAtomTextMax);
    if (!needs_quotes({text.data(), length}))
        return;
    // Unescape in place (the text only shrinks), keeping room for the two quotes.
    constexpr std::size_t max_inside = vorl::kAtomTextMax - 2;
    std::size_t out = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != '\\') {
            if (out == max_inside)
                break;
            text[out++] = text[i];
            continue;
        }
        if (++i == length)
            break;  // a lone backslash at the end
        const bool stays_escaped = text[i] == '\\' || text[i] == '"';
        if (out + (stays_escaped ? 2 : 1) > max_inside)
            break;
        if (stays_escaped)
            text[out++] = '\\';
        text[out++] = text[i];
    }
    std::memmove(text.data() + 1, text.data(), out);
    text[0] = '"';
    text[out + 1] = '"';
    text[out + 2] = '\0';
}

namespace vorl {

std::string_view symbol_message_text(const char *name, long print_flags, AtomText scratch)
{
    if (!slash_flags(scratch, name, print_flags)) {
        const std::string_view plain(name);
        if (!needs_quotes(plain))
            return plain;
        copy_bounded(scratch, name);
    }
    requote(scratch);
    return scratch.data();
}

std::string_view dollar_symbol_message_text(const char *name, long print_flags, AtomText scratch)
{
    scratch[0] = '$';
    const std::span<char> rest = std::span<char>(scratch).subspan(1);
    if (!escape_into(rest, name, print_flags))
        copy_bounded(rest, name);
    return scratch.data();
}

}  // namespace vorl

// Telling texts that read as numbers, which display text quotes so that they stay symbols.
long text_is_numeric(const char *text)
{
    if (!text)
        return 0;
    char *end = nullptr;
    std::strtol(text, &end, 10);
    if (!*end)
        return 1;
    std::strtod(text, &end);
    return !*end;
}

// The plain text of atoms for labels and menu items: numbers and raw names, each
// followed by a blank, with no escaping or quoting.
namespace {

// Writes the label text and its blank at out; answers the end.
char *put_label(char *out, const vorl::LabelText &label)
{
    if (label.dollar)
        *out++ = '$';
    std::memcpy(out, label.text.data(), label.text.size());
    out += label.text.size();
    *out++ = ' ';
    return out;
}

}  // namespace

namespace vorl {

std::optional<LabelText> atom_label_text(const atom &a, NumberText scratch)
{
    switch (a.type) {
    case AT_LONG: return LabelText{false, write_long(a.value.longval, scratch)};
    case AT_FLOAT: return LabelText{false, write_fixed(a.value.floatval, 6, scratch)};
    case AT_SYMBOL: return LabelText{false, a.value.sym ? a.value.sym->name : ""};
    case AT_OBJECT: return LabelText{false, object_classname(a.value.obj)->name};
    case AT_DOLLAR: return LabelText{true, write_long(a.value.longval, scratch)};
    case AT_DOLLAR_SYMBOL: return LabelText{true, a.value.sym ? a.value.sym->name : ""};
    default: return std::nullopt;
    }
}

}  // namespace vorl

void appendatom(const atom *a, char *dst)
{
    std::array<char, vorl::kNumberTextSize> scratch;
    if (const auto label = vorl::atom_label_text(*a, scratch))
        *put_label(dst + std::strlen(dst), *label) = '\0';
}

long atoms_totext(char *text, short ac, const atom *av)
{
    std::array<char, vorl::kNumberTextSize> scratch;
    char *end = text;
    for (short i = 0; i < ac; ++i)
        if (const auto label = vorl::atom_label_text(av[i], scratch))
            end = put_label(end, *label);
    const long length = end - text;
    if (length > 0)
        --end;  // the last blank
    *end = '\0';
    return length;
}
