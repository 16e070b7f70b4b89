// atom_lists.cpp: atom lists from a text, from a message buffer and from an object's value.
#include <algorithm>
#include <array>
#include <cstring>

#include "kernel/atoms/atomtext.h"
#include "kernel/buffers/binbuf_internal.h"
#include "kernel/object/method_call.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

// A parsed list holds at most this many atoms.
constexpr long max_parsed = 1048576;

// Reads the text's atoms with the process's lexer, handing each to each_atom until it answers false;
// answers the number read.
template <typename EachAtom>
long parse(const char *text, long flags, EachAtom &&each_atom)
{
    std::array<char, vorl::kAtomTextSize> token;
    char *source = const_cast<char *>(text);  // the lexers only read it
    const long length = static_cast<long>(std::strlen(text));
    long pos = 0, n = 0;
    atom a;
    while (readatom_flags(token.data(), &source, &pos, length, &a, flags) && each_atom(a))
        ++n;
    return n;
}

atom *new_atoms(long n) { return n > 0 ? static_cast<atom *>(sysmem_newptr(n * sizeof(atom))) : nullptr; }

}  // namespace

vorl_err atom_setparse_flags(long *ac, atom **av, const char *text, long flags)
{
    if (!ac || !av)
        return 0;
    const bool caller = *ac && *av;
    if (!text || !*text) {
        *ac = 0;
        return 0;
    }
    if (caller) {
        const long capacity = std::max(*ac, 0L);
        long n = 0;
        if (capacity)
            parse(text, flags, [&](const atom &a) {
                (*av)[n++] = a;
                return n < capacity;
            });
        *ac = n;
        return 0;
    }
    const long total = std::min(parse(text, flags, [](const atom &) { return true; }), max_parsed);
    *av = new_atoms(total);
    long n = 0;
    if (*av)
        parse(text, flags, [&](const atom &a) {
            (*av)[n++] = a;
            return n < total;
        });
    *ac = n;
    return 0;
}

vorl_err atom_setparse(long *ac, atom **av, const char *text) { return atom_setparse_flags(ac, av, text, 0); }

vorl_err atom_setbinbuf(long *ac, atom **av, binbuf *b)
{
    if (!ac || !av)
        return 0;
    const long count = b ? b->count : 0;
    const bool caller = *ac && *av;
    if (!count) {
        *ac = 0;
        return 0;
    }
    // A caller's array shorter than the buffer gets what fits.
    const long n = caller ? std::clamp(*ac, 0L, count) : count;
    if (!caller && !(*av = new_atoms(n)))
        return -1;
    vorl::buffers::BinbufReader reader{b};
    long made = 0;
    while (made < n && reader.next((*av)[made]))
        ++made;
    *ac = made;
    return 0;
}

vorl_err atom_setobjval(long *ac, atom **av, void *o)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    return reinterpret_cast<intptr_t>(vorl::call_method(o, _common_symbols->s_getvalueof, ac, av));
}

vorl_err atom_setattrval(long *ac, atom **av, symbol *attrname, void *o)
{
    return static_cast<vorl_err>(object_attr_getvalueof(o, attrname, ac, av));
}
