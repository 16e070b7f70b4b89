// lexer.cpp: the process's choice of lexer, the reads that follow it, and whole-text parsing.
#include <array>
#include <atomic>
#include <climits>
#include <cstring>

#include "kernel/atoms/atomtext.h"

namespace {

// Non-zero while older material is read: only the main thread changes it, any thread reads it.
std::atomic<long> s_old_lexer{0};

// Reads the zero-terminated text atom by atom with the selected lexer, handing each atom to each_atom
// until it answers false.
template <typename EachAtom>
void parse_text(const char *text, EachAtom &&each_atom)
{
    if (!text)
        return;
    std::array<char, vorl::kAtomTextSize> token;
    char *source = const_cast<char *>(text);  // the lexers only read it
    const long length = static_cast<long>(std::strlen(text));
    long pos = 0;
    atom a;
    while (readatom(token.data(), &source, &pos, length, &a))
        if (!each_atom(a))
            return;
}

// Reads up to capacity atoms with the older material's lexer. Apart, so that the current lexer's calls
// do not set up its token buffer.
[[gnu::noinline]] long readatoms_old(const char *text, long length, atom *out, long capacity)
{
    std::array<char, vorl::kAtomTextSize> token;
    char *source = const_cast<char *>(text);  // the lexer only reads it
    long pos = 0, n = 0;
    while (n < capacity && readatom_old(token.data(), &source, &pos, length, out + n))
        ++n;
    return n;
}

}  // namespace

long cmdlex_setoldreadatom(long old)
{
    return s_old_lexer.exchange(old, std::memory_order_relaxed);
}

long readatom_flags(char *token, char **text, long *pos, long length, atom *a, long flags)
{
    if (s_old_lexer.load(std::memory_order_relaxed))
        return readatom_old(token, text, pos, length, a);
    return readatom_new_flags(token, text, pos, length, a, flags);
}

long readatoms_flags(const char *text, long length, atom *out, long capacity, long flags)
{
    if (!s_old_lexer.load(std::memory_order_relaxed))
        return readatoms_new_flags(text, length, out, capacity, flags);
    return readatoms_old(text, length, out, capacity);
}

long readatom(char *token, char **text, long *pos, long length, atom *a)
{
    return readatom_flags(token, text, pos, length, a, 0);
}

void text_toatoms(const char *text, short *ac, atom *av)
{
    short count = 0;
    parse_text(text, [&](const atom &a) {
        av[count++] = a;
        return count < SHRT_MAX;
    });
    *ac = count;
}

long text_toatomcount(const char *text)
{
    long count = 0;
    parse_text(text, [&](const atom &) {
        ++count;
        return true;
    });
    return count;
}
