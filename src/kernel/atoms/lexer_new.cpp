// lexer_new.cpp: the lexer of current message text: backslash escapes, double-quoted tokens (a quoted
// token is always text, "" the empty one) and flags that make commas and semicolons ordinary, keep
// line ends and quotes, or read long tokens whole into "string" objects.
#include "kernel/atoms/lexer_token.h"
#include "vorl/symbol.h"

using vorl::TokenBuffer;

long readatom_new_flags(char *token, char **text, long *pos, long length, atom *a, long flags)
{
    long p = vorl::begin_token(token, text, pos, length, a);
    if (p < 0)
        return 0;
    const char *s = *text;
    const bool commas_separate = !(flags & vorl::lex_comma_plain);
    const bool semicolons_separate = !(flags & vorl::lex_semicolon_plain);
    if (vorl::read_separator(s[p], commas_separate, semicolons_separate, token, a)) {
        *pos = p + 1;
        return 1;
    }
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
        vorl::set_text_atom(a, finished.data(), long_tokens);
        return 1;
    }
    return vorl::type_token(finished, began_with_dollar, long_tokens, a) ? 1 : 0;
}
