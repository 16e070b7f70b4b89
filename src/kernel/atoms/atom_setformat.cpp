// atom_setformat.cpp: atoms from a format string and the arguments it describes. Conversions that
// expand to whole lists fetch at most the local list's size and keep what fits.
#include <array>
#include <cstdint>

#include "kernel/atoms/atom_output.h"
#include "vorl/atomformat.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::AtomOutput;

// A null string still yields a symbol, so it takes its place in the list and the atoms after it
// keep their positions.
symbol *text_symbol(const char *text) { return gensym(text ? text : "<NULL>"); }

// A whole list fetched by a builder into a scratch list, appended as far as it fits.
template <typename Fetch>
void push_list(AtomOutput &out, Fetch &&fetch)
{
    std::array<atom, vorl::kLocalAtoms> scratch;
    // Count and pointer both go in non-zero, the form that marks a caller's array. The push below
    // reads scratch, not p, so fetch must fill it in place and leave its count in n.
    long n = vorl::kLocalAtoms;
    atom *p = scratch.data();
    fetch(&n, &p);
    out.push(scratch.data(), n);
}

// Appends count elements of an array read with make (count cut to the room left).
template <typename T, typename Make>
void push_counted(AtomOutput &out, va_list *args, Make &&make, bool null_array_counts = false)
{
    const long count = va_arg(*args, int);
    const T *values = va_arg(*args, const T *);
    // Count and pointer have both been read by now, so even an empty array leaves the walk at the
    // next conversion's argument.
    if (count <= 0 || (!values && !null_array_counts))
        return;
    const long n = std::min(count, out.room());
    for (long i = 0; i < n; ++i) {
        atom a{};
        make(a, values ? values[i] : T{});
        out.push(a);
    }
}

void single(AtomOutput &out, char c, va_list *args)
{
    atom a{};
    switch (c) {
    // Variadic calls promote char to int and float to double, so each pair shares one read. 'l'
    // takes an int; a 64-bit integer needs 'x'.
    case 'c':
    case 'l': atom_setlong(&a, va_arg(*args, int)); break;
    case 'x': atom_setlong(&a, va_arg(*args, int64_t)); break;
    case 'f':
    case 'd': atom_setfloat(&a, va_arg(*args, double)); break;
    case 's': atom_setsym(&a, va_arg(*args, symbol *)); break;
    case 'z': atom_setsym(&a, text_symbol(va_arg(*args, const char *))); break;
    case 'o': atom_setobj(&a, va_arg(*args, void *)); break;
    case 'a':
        if (const atom *source = va_arg(*args, const atom *))
            a = *source;
        else
            atom_setlong(&a, 0);
        break;
    default: return;
    }
    out.push(a);
}

// Whether c is a conversion; when it is, appends its atoms.
bool convert(AtomOutput &out, char c, va_list *args)
{
    // Other characters read no argument, so "l, s" works like "ls".
    switch (c) {
    case 'c': case 'l': case 'x': case 'f': case 'd': case 's': case 'z': case 'o': case 'a':
        single(out, c, args);
        return true;
    case '@': {
        // Separate statements fix the reading order, name before object; inside one call's
        // argument list the order would be unspecified.
        symbol *name = va_arg(*args, symbol *);
        void *o = va_arg(*args, void *);
        push_list(out, [&](long *n, atom **p) {
            // A non-zero result empties the list, so nothing is appended from scratch.
            if (atom_setattrval(n, p, name, o))
                *n = 0;
        });
        return true;
    }
    case 'b': {
        binbuf *b = va_arg(*args, binbuf *);
        push_list(out, [&](long *n, atom **p) { atom_setbinbuf(n, p, b); });
        return true;
    }
    case 'p': {
        const char *text = va_arg(*args, const char *);
        push_list(out, [&](long *n, atom **p) { atom_setparse_flags(n, p, text, 0); });
        return true;
    }
    case 'v': {
        void *o = va_arg(*args, void *);
        push_list(out, [&](long *n, atom **p) {
            if (atom_setobjval(n, p, o))
                *n = 0;
        });
        return true;
    }
    case 'A': push_counted<atom>(out, args, [](atom &a, const atom &v) { a = v; }); return true;
    case 'C': push_counted<unsigned char>(out, args, [](atom &a, unsigned char v) { atom_setlong(&a, v); }); return true;
    case 'D': push_counted<double>(out, args, [](atom &a, double v) { atom_setfloat(&a, v); }); return true;
    // Array elements are not promoted, so floats are read here as float, unlike the single 'f'.
    case 'F': push_counted<float>(out, args, [](atom &a, float v) { atom_setfloat(&a, v); }); return true;
    // After the warning 'L' reads int64_t elements as 'X' does, although 'l' reads an int.
    case 'L': post("atom_setformat: warning! 'L' is ambiguous!"); [[fallthrough]];
    case 'X': push_counted<int64_t>(out, args, [](atom &a, int64_t v) { atom_setlong(&a, v); }); return true;
    case 'O': push_counted<void *>(out, args, [](atom &a, void *v) { atom_setobj(&a, v); }); return true;
    case 'S': push_counted<symbol *>(out, args, [](atom &a, symbol *v) { atom_setsym(&a, v); }); return true;
    case 'Z':
        // With the flag set, a count of 3 and a null array give three "<NULL>" symbols.
        push_counted<const char *>(out, args, [](atom &a, const char *v) { atom_setsym(&a, text_symbol(v)); }, true);
        return true;
    default: return false;
    }
}

}  // namespace

// Both *ac and *av are inputs too, so they must be initialised: a zero in either asks for a new
// block.
vorl_err atom_setformat_va(long *ac, atom **av, const char *format, va_list args)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    AtomOutput out(ac, av);
    va_list walk;
    // Where va_list is an array type, the parameter is really a pointer and &args would have the
    // wrong type. The helpers advance this one copy through its address.
    va_copy(walk, args);
    // A null format makes no atoms. A caller's array of 2 with "lll" stops after two, leaving the
    // third argument unread.
    for (const char *p = format; p && *p && !out.full(); ++p)
        convert(out, *p, &walk);
    va_end(walk);
    return out.finish(ac, av);
}

vorl_err atom_setformat(long *ac, atom **av, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const vorl_err result = atom_setformat_va(ac, av, format, args);
    va_end(args);
    return result;
}
