// reread.cpp: what a symbol's text stands for when atoms come back from a box's text or a saved form.
// Texts are unescaped into a scratch area held to the longest symbol text.
#include "kernel/buffers/reread.h"

#include <array>
#include <cstring>

#include "kernel/atoms/atomtext.h"
#include "vorl/symbol.h"

namespace {

bool is_argument_digit(char c) { return c >= '1' && c <= '9'; }

// The symbol of the text with each backslash dropped and the character after it kept.
symbol *unescaped(const char *text)
{
    if (!std::strchr(text, '\\'))
        return gensym(text);
    std::array<char, vorl::kAtomTextSize> scratch;
    std::size_t out = 0;
    for (const char *p = text; *p && out < vorl::kAtomTextMax; ++p) {
        if (*p == '\\' && !*++p)
            break;
        scratch[out++] = *p;
    }
    scratch[out] = '\0';
    return gensym(scratch.data());
}

void reread(atom &a)
{
    const char *text = a.value.sym->name;
    switch (text[0]) {
    case ',': a.type = AT_COMMA; return;
    case ';': a.type = AT_SEMICOLON; return;
    case '$':
        if (is_argument_digit(text[1]) && !text[2]) {
            atom_setlong(&a, text[1] - '0');
            a.type = AT_DOLLAR;
            return;
        }
        if (is_argument_digit(text[1]) && !is_argument_digit(text[2])) {
            a.type = AT_DOLLAR_SYMBOL;
            a.value.sym = unescaped(text + 1);
            return;
        }
        break;
    default: break;
    }
    if (std::strchr(text, '\\'))
        a.value.sym = unescaped(text);
}

}  // namespace

namespace vorl::buffers {

void reread_symbols(std::span<atom> atoms)
{
    for (atom &a : atoms)
        if (a.type == AT_SYMBOL && a.value.sym)
            reread(a);
}

}  // namespace vorl::buffers
