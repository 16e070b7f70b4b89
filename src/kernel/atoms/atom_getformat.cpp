// atom_getformat.cpp: reading atoms into native values described by a format string, the mirror image
// of atom_setformat. Each single conversion uses one atom, also when its pointer is null.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "vorl/atomformat.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// The atoms not yet read; null atoms (a null list with a count) read as nothing.
struct AtomCursor {
    const atom *atoms;
    long count;
    // Advances for null atoms too, so left() falls either way and the format walk runs out after
    // count atoms.
    long index = 0;
    long left() const { return count - index; }
    // Does not check the bound: the format loop tests left() before a single conversion, and
    // counted() limits its own loop.
    const atom *take() { return atoms ? atoms + index++ : (++index, nullptr); }
};

long integer(const atom *a) { return a ? atom_getlong(a) : 0; }
double number(const atom *a) { return a ? atom_getfloat(a) : 0.0; }
void *object_of(const atom *a) { return a && a->type == AT_OBJECT ? a->value.obj : nullptr; }

template <typename T, typename Read>
void single(AtomCursor &in, va_list *args, Read &&read)
{
    // The pointer is fetched and an atom taken before dst is tested, so a null pointer skips one
    // value and later conversions stay in step with their arguments.
    T *dst = va_arg(*args, T *);
    const atom *a = in.take();
    if (dst)
        read(*dst, a);
}

// Counted: an int count and an array, filled from at most the atoms left.
template <typename T, typename Read>
void counted(AtomCursor &in, va_list *args, Read &&read)
{
    const long count = va_arg(*args, int);
    T *dst = va_arg(*args, T *);
    // With 3 atoms left, a count of 8 fills 3 elements and leaves the other 5 as they were. A
    // negative count fills none, yet both arguments are already used up.
    const long n = std::max(std::min(count, in.left()), 0L);
    for (long i = 0; i < n; ++i) {
        const atom *a = in.take();
        if (dst)
            read(dst[i], a);
    }
}

// Reads for the conversion character c.
void convert(AtomCursor &in, char c, va_list *args)
{
    // A null atom leaves the destination as it was here and for symbols and texts, while numbers
    // become 0 and objects null.
    const auto copy = [](atom &v, const atom *a) {
        if (a)
            v = *a;
    };
    const auto to_char = [](char &v, const atom *a) { v = static_cast<char>(integer(a)); };
    // Writes 64 bits, so the caller must pass the address of a 64-bit integer; a plain int would
    // be overrun.
    const auto to_long = [](int64_t &v, const atom *a) { v = integer(a); };
    const auto to_double = [](double &v, const atom *a) { v = number(a); };
    const auto to_float = [](float &v, const atom *a) { v = static_cast<float>(number(a)); };
    const auto to_object = [](void *&v, const atom *a) { v = object_of(a); };
    const auto to_symbol = [](symbol *&v, const atom *a) {
        if (a)
            v = atom_getsym(a);
    };
    // Hands out the symbol's own name, not a copy, so the caller has nothing to free.
    const auto to_text = [](const char *&v, const atom *a) {
        if (a)
            v = atom_getsym(a)->name;
    };
    switch (c) {
    case 'a': single<atom>(in, args, copy); return;
    case 'c': single<char>(in, args, to_char); return;
    case 'l': case 'x': single<int64_t>(in, args, to_long); return;
    case 'd': single<double>(in, args, to_double); return;
    case 'f': single<float>(in, args, to_float); return;
    case 'o': single<void *>(in, args, to_object); return;
    case 's': single<symbol *>(in, args, to_symbol); return;
    case 'z': single<const char *>(in, args, to_text); return;
    case 'A': counted<atom>(in, args, copy); return;
    case 'C': counted<char>(in, args, to_char); return;
    case 'L': post("atom_getformat: warning! 'L' is ambiguous!"); [[fallthrough]];
    case 'X': counted<int64_t>(in, args, to_long); return;
    case 'D': counted<double>(in, args, to_double); return;
    case 'F': counted<float>(in, args, to_float); return;
    case 'O': counted<void *>(in, args, to_object); return;
    case 'S': counted<symbol *>(in, args, to_symbol); return;
    case 'Z': counted<const char *>(in, args, to_text); return;
    default: return;
    }
}

bool is_conversion(char c)
{
    // Must list the same letters as the switch in convert(): one without a case would leave its
    // arguments unread and shift those of later conversions.
    static constexpr std::string_view conversions = "aclxdfoszACLXDFOSZ";
    return conversions.find(c) != std::string_view::npos;
}

}  // namespace

vorl_err atom_getformat_va(long ac, atom *av, const char *format, va_list args)
{
    AtomCursor in{av, std::max(ac, 0L)};
    va_list walk;
    // A va_list parameter may have decayed from an array to a pointer, so its address need not be
    // a va_list pointer. The local copy has the true type, and through its address the helpers
    // advance one shared position.
    va_copy(walk, args);
    for (const char *p = format; p && *p; ++p) {
        if (!is_conversion(*p))
            continue;
        // Destinations not reached keep their values, so callers can preset defaults: "ld" with
        // one atom sets the long and leaves the double alone.
        if (!in.left())
            break;
        convert(in, *p, &walk);
    }
    va_end(walk);
    // Answers 0 also when the atoms ran out early, so the result does not tell how many values
    // were filled.
    return 0;
}

vorl_err atom_getformat(long ac, atom *av, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    atom_getformat_va(ac, av, format, args);
    va_end(args);
    return 0;
}
