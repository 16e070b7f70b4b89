// symbol_text.cpp: escaping and quoting of symbols in message text. A backslash goes before the
// characters the lexer would take as quotes, escapes or separators; a text with a blank, or one that
// would read as a number, goes between double quotes, inside which only backslashes and quotes stay
// escaped.
#include <algorithm>
#include <cstring>

#include "kernel/atoms/symbol_text.h"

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
