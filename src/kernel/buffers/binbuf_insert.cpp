// binbuf_insert.cpp: filling message buffers from atoms, format letters and handles of longs. Patcher
// files write "$1" as "#1", so inserted messages turn number-sign placeholders back into dollar atoms.
#include <algorithm>
#include <array>
#include <cstring>

#include "kernel/buffers/binbuf_internal.h"
#include "kernel/buffers/reread.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// A formatted message holds at most this many atoms.
constexpr long max_format_atoms = 32;
// Longs are appended from a handle this many at a time.
constexpr long handle_batch = 128;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// "#1" becomes the dollar argument 1, "#1x" the dollar symbol "1x"; "#12" stays a symbol.
void pound_to_dollar(atom &a)
{
    if (!ispound(&a))
        return;
    const char *text = a.value.sym->name;
    if (!text[2]) {
        a.type = AT_DOLLAR;
        a.value.longval = text[1] - '0';
    } else if (!is_digit(text[2])) {
        a.type = AT_DOLLAR_SYMBOL;
        a.value.sym = gensym(text + 1);
    }
}

bool is_conversion(char c) { return c == 'f' || c == 'l' || c == 's' || c == 'o'; }

}  // namespace

long ispound(const atom *a)
{
    return a && a->type == AT_SYMBOL && a->value.sym && a->value.sym->name[0] == '#' && is_digit(a->value.sym->name[1]);
}

void binbuf_insert(binbuf *x, symbol *, short argc, atom *argv)
{
    if (!x || argc <= 0 || !argv)
        return;
    for (short i = 0; i < argc; ++i)
        pound_to_dollar(argv[i]);
    const atom semicolon{AT_SEMICOLON, {}};
    if (!binbuf_insq(x, argc, argv, 1, 1))
        binbuf_insq(x, 1, &semicolon, 1, 1);
}

void binbuf_append(binbuf *x, symbol *, short argc, atom *argv)
{
    if (!x || argc <= 0 || !argv)
        return;
    vorl::buffers::reread_symbols({argv, static_cast<std::size_t>(argc)});
    binbuf_insq(x, argc, argv, 1, 0);
}

void binbuf_set(binbuf *x, symbol *s, short argc, atom *argv)
{
    if (!x)
        return;
    binbuf_clear(x);
    binbuf_append(x, s, argc, argv);
}

void binbuf_valistinsert(binbuf *x, const char *format, va_list args)
{
    if (!x || !format)
        return;
    if (std::count_if(format, format + std::strlen(format), is_conversion) > max_format_atoms) {
        error("binbuf_vinsert: more than %ld atoms in \"%s\"", max_format_atoms, format);
        return;
    }
    std::array<atom, max_format_atoms> atoms;
    short n = 0;
    for (const char *p = format; *p; ++p) {
        atom &a = atoms[n];
        switch (*p) {
        case 'f': atom_setfloat(&a, static_cast<float>(va_arg(args, double))); break;
        case 'l': atom_setlong(&a, va_arg(args, int)); break;
        case 's': atom_setsym(&a, va_arg(args, symbol *)); break;
        case 'o': atom_setobj(&a, va_arg(args, void *)); break;
        default: continue;
        }
        ++n;
    }
    binbuf_insert(x, nullptr, n, atoms.data());
}

void binbuf_vinsert(binbuf *x, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    binbuf_valistinsert(x, format, args);
    va_end(args);
}

void binbuf_inshandle(binbuf *x, char **h, long count)
{
    if (!x || !h || count <= 0)
        return;
    count = std::min(count, sysmem_handlesize(h) / static_cast<long>(sizeof(int64_t)));
    std::array<atom, handle_batch> batch;
    for (long done = 0; done < count;) {
        const long n = std::min(handle_batch, count - done);
        for (long i = 0; i < n; ++i) {
            int64_t value;
            std::memcpy(&value, *h + (done + i) * sizeof(int64_t), sizeof value);
            atom_setlong(&batch[i], value);
        }
        if (binbuf_insq(x, static_cast<short>(n), batch.data(), 1, 1))
            return;
        done += n;
    }
}
