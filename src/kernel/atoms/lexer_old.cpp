// lexer_old.cpp: the lexer of older material. Commas and semicolons always separate, even inside
// double quotes; a quoted part without white space keeps its quotes in the token, one with white space
// loses them; quoting does not stop a token from reading as a number.
#include <cstring>

#include "kernel/atoms/lexer_token.h"

using vorl::TokenBuffer;

namespace {

// Puts the quotes back around the quoted part that began at start, when both fit.
void keep_quotes(TokenBuffer &buffer, std::size_t start)
{
    if (buffer.size() + 2 > vorl::kAtomTextMax)
        return;
    const std::size_t quoted_size = buffer.size() - start;
    buffer.push('"');
    buffer.push('"');
    char *data = buffer.data();
    std::memmove(data + start + 1, data + start, quoted_size);
    data[start] = '"';
    data[start + 1 + quoted_size] = '"';
}

}  // namespace

long readatom_old(char *token, char **text, long *pos, long length, atom *a)
{
    long p = vorl::begin_token(token, text, pos, length, a);
    if (p < 0)
        return 0;
    const char *s = *text;
    if (vorl::read_separator(s[p], true, true, token, a)) {
        *pos = p + 1;
        return 1;
    }
    const bool began_with_dollar = s[p] == '$';

    TokenBuffer buffer(token);
    bool escaped = false;
    bool in_quotes = false;
    bool white_in_quotes = false;
    bool kept_quotes = false;
    bool cut_short = false;  // ended at a separator or the length limit
    std::size_t quote_start = 0;
    for (; p < length; ++p) {
        const char c = s[p];
        if (escaped) {
            buffer.push(c);
            escaped = false;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == ';' || c == ',') {
            cut_short = true;
            break;
        } else if (c == '"') {
            if (!in_quotes) {
                quote_start = buffer.size();
                white_in_quotes = false;
            } else if (!white_in_quotes) {
                keep_quotes(buffer, quote_start);
                kept_quotes = true;
            }
            in_quotes = !in_quotes;
        } else if (in_quotes) {
            white_in_quotes |= vorl::is_lex_space(c);
            buffer.push(c);
        } else if (vorl::is_lex_space(c)) {
            break;
        } else if (buffer.full()) {
            cut_short = true;
            break;
        } else {
            buffer.push(c);
        }
    }
    *pos = p;
    if (cut_short && in_quotes && !kept_quotes && s[p - 1] == '"')
        buffer.push(' ');
    return vorl::type_token(buffer.finish(), began_with_dollar, false, a) ? 1 : 0;
}
