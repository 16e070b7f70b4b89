// lexer_new.cpp: the lexer of current message text: backslash escapes, double-quoted tokens (a quoted
// token is always text, "" the empty one) and flags that make commas and semicolons ordinary, keep
// line ends and quotes, or read long tokens whole into "string" objects. Most tokens are runs of
// ordinary characters ended by white space or a separator; those are taken in one scan, and only a
// token with a quote, an escape or a flag-dependent character goes through the character-by-character
// reader.
#include <array>
#include <cstring>

#include "kernel/atoms/atom_number.h"
#include "kernel/atoms/lexer_token.h"
#include "vorl/atom.h"
#include "vorl/symbol.h"

using vorl::TokenBuffer;

namespace {

// The bytes that can end a run of ordinary characters: white space, quotes, escapes and separators.
constexpr std::array<bool, 256> kRunStops = [] {
    std::array<bool, 256> stops{};
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r', '"', '\\', ';', ','})
        stops[c] = true;
    return stops;
}();

// The bytes that can begin a number (a minus, a point or a digit) or an argument (a dollar sign).
constexpr std::array<bool, 256> kNumberOrArgumentStarts = [] {
    std::array<bool, 256> starts{};
    for (unsigned char c : {'-', '.', '$', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})
        starts[c] = true;
    return starts;
}();

// A token of ordinary characters from p, ended by the end of the text, white space or a separator
// that separates under the flags: typed, and copied into the token when keep_token says or its typing
// needs the copy (a whole-text read discards the token, and most of its words are symbols remembered
// by key). Answers whether it was such a token; when not, nothing has been read and the
// character-by-character reader takes it.
template <bool keep_token>
[[gnu::always_inline]] inline bool read_plain_token(char *token, const char *s, long *pos, long p, long length,
                                                    atom *a, long flags)
{
    if (flags & vorl::lex_long_tokens)
        return false;
    // A run is never empty here: begin_token and the run-stop test leave an ordinary character at p.
    // Only a minus, a point or a digit can begin a number, and only a dollar sign an argument.
    const char first = s[p];
    const bool numeric_or_argument = kNumberOrArgumentStarts[static_cast<unsigned char>(first)];
    // Digits alone, after an optional minus, are a decimal integer: up to 18 of them cannot overflow, so
    // its value is gathered in the same scan. A word cannot be one, and skips it.
    long end = p;
    long value = 0;
    bool integer = false;
    if (numeric_or_argument) {
        end += first == '-' ? 1 : 0;
        const long digits_start = end;
        while (end < length && s[end] >= '0' && s[end] <= '9' && end - digits_start < 18)
            value = value * 10 + (s[end++] - '0');
        integer = end > digits_start;
    }
    const long integer_end = end;
    while (end < length && !kRunStops[static_cast<unsigned char>(s[end])])
        ++end;
    if (end < length) {
        const char stop = s[end];
        if (stop == '"' || stop == '\\')
            return false;
        // Without these flags every other stop ends the run; most text is read without them.
        if (flags & (vorl::lex_comma_plain | vorl::lex_semicolon_plain | vorl::lex_keep_newline)) {
            if ((stop == ',' && (flags & vorl::lex_comma_plain)) ||
                (stop == ';' && (flags & vorl::lex_semicolon_plain)))
                return false;
            if ((stop == '\r' || stop == '\n') && (flags & vorl::lex_keep_newline))
                return false;
        }
    }
    const auto size = static_cast<std::size_t>(end - p);
    if (size >= vorl::kAtomTextMax)
        return false;
    *pos = end;
    const auto copy_token = [&] {
        std::memcpy(token, s + p, size);
        token[size] = '\0';
    };
    if (integer && end == integer_end) {
        if constexpr (keep_token)
            copy_token();
        a->type = AT_LONG;
        a->value.longval = first == '-' ? -value : value;
        return true;
    }
    if (!numeric_or_argument && size <= vorl::kShortToken) {
        const vorl::TokenKey key = vorl::token_key(s + p, size);
        symbol *sym = vorl::remembered_symbol(key);
        if (keep_token || !sym)
            copy_token();
        a->type = AT_SYMBOL;
        a->value.sym = sym ? sym : vorl::token_symbol({token, size}, key);
        return true;
    }
    // Integers were taken above, so a short decimal here has a point: most numbers that are not
    // integers. It is read in place, as type_token would read its copy.
    double decimal = 0;
    if (numeric_or_argument && first != '$' && vorl::read_short_decimal({s + p, size}, decimal)) {
        if constexpr (keep_token)
            copy_token();
        atom_setfloat(a, decimal);
        return true;
    }
    copy_token();
    if (numeric_or_argument)
        vorl::type_token({token, size}, first == '$', false, a);
    else
        vorl::set_text_atom(a, {token, size}, false);
    return true;
}

// The token at p, character by character: every quote, escape and flag.
long read_stepwise(char *token, const char *s, long *pos, long p, long length, atom *a, long flags)
{
    const bool commas_separate = !(flags & vorl::lex_comma_plain);
    const bool semicolons_separate = !(flags & vorl::lex_semicolon_plain);
    const bool began_with_dollar = s[p] == '$';
    const bool keep_newlines = flags & vorl::lex_keep_newline;
    // Without the long-token flag a token is split at 32767 characters. With it the token has no limit
    // and, unless it is a number or a dollar argument, becomes a "string" object holding all of it.
    const bool long_tokens = flags & vorl::lex_long_tokens;
    const bool keep_quotes = flags & vorl::lex_keep_quotes;

    TokenBuffer buffer(token, long_tokens);
    bool escaped = false;
    bool in_quotes = false;
    bool quoted = false;
    bool after_newline = false;
    for (; p < length; ++p) {
        const char c = s[p];
        if (keep_newlines && (c == '\r' || c == '\n')) {
            buffer.push(c);
            after_newline = true;
            escaped = false;
            continue;
        }
        if (after_newline)
            break;
        if (escaped) {
            buffer.push(c);
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '"') {
            quoted |= in_quotes;
            in_quotes = !in_quotes;
            if (keep_quotes)
                buffer.push(c);
        } else if (in_quotes) {
            buffer.push(c);
        } else if ((c == ';' && semicolons_separate) || (c == ',' && commas_separate) || vorl::is_lex_space(c)) {
            break;
        } else if (buffer.full()) {
            break;
        } else {
            buffer.push(c);
        }
    }
    *pos = p;

    const std::string_view finished = buffer.finish();
    if (quoted) {
        vorl::set_text_atom(a, finished, long_tokens);
        return 1;
    }
    return vorl::type_token(finished, began_with_dollar, long_tokens, a) ? 1 : 0;
}

// Skips white space and takes a separator, then reads the token, trying a plain run first when asked;
// keep_token as for read_plain_token.
template <bool plain_runs, bool keep_token = true>
[[gnu::always_inline]] inline long read_atom(char *token, char **text, long *pos, long length, atom *a, long flags)
{
    const long p = vorl::begin_token(token, text, pos, length, a);
    if (p < 0)
        return 0;
    const char *s = *text;
    // Separators are run stops, so a character that begins a run needs no separator test.
    if constexpr (plain_runs) {
        if (!kRunStops[static_cast<unsigned char>(s[p])]) {
            if (read_plain_token<keep_token>(token, s, pos, p, length, a, flags))
                return 1;
            return read_stepwise(token, s, pos, p, length, a, flags);
        }
    }
    if (vorl::read_separator(s[p], !(flags & vorl::lex_comma_plain), !(flags & vorl::lex_semicolon_plain), token, a)) {
        *pos = p + 1;
        return 1;
    }
    return read_stepwise(token, s, pos, p, length, a, flags);
}

}  // namespace

long readatom_new_flags(char *token, char **text, long *pos, long length, atom *a, long flags)
{
    return read_atom<true>(token, text, pos, length, a, flags);
}

long readatoms_new_flags(const char *text, long length, atom *out, long capacity, long flags)
{
    std::array<char, vorl::kAtomTextSize> token;
    char *source = const_cast<char *>(text);  // the lexer only reads it
    long pos = 0, n = 0;
    while (n < capacity && read_atom<true, false>(token.data(), &source, &pos, length, out + n, flags))
        ++n;
    return n;
}

long readatom_new_stepwise(char *token, char **text, long *pos, long length, atom *a, long flags)
{
    return read_atom<false>(token, text, pos, length, a, flags);
}
