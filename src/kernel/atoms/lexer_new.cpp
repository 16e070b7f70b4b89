// lexer_new.cpp: the lexer of current message text: backslash escapes, double-quoted tokens (a quoted
// token is always a symbol, "" the empty one) and flags that make commas and semicolons ordinary.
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
    // Without the long-token flag a token is split at 32767 characters. With it the token is read to
    // its end and what passes 32767 characters is dropped.
    const bool split_long = !(flags & vorl::lex_long_tokens);
    const bool keep_quotes = flags & vorl::lex_keep_quotes;

    TokenBuffer buffer(token);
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
        } else if (split_long && buffer.full()) {
            break;
        } else {
            buffer.push(c);
        }
    }
    *pos = p;

    const std::string_view finished = buffer.finish();
    if (quoted) {
        atom_setsym(a, gensym(finished.data()));
        return 1;
    }
    return vorl::type_token(finished, began_with_dollar, a) ? 1 : 0;
}
