// atombuf.cpp: atom buffers, the atoms of a box's text: making, copying and freeing them, editing
// their atoms, and their text.
#include <algorithm>
#include <array>
#include <cstring>

#include "kernel/atoms/atomtext.h"
#include "kernel/atoms/symbol_text.h"
#include "kernel/buffers/atom_collector.h"
#include "kernel/buffers/atombuf_internal.h"
#include "kernel/buffers/reread.h"
#include "kernel/buffers/text_handle.h"
#include "kernel/post/post.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using namespace vorl::buffers;

// Making, reading and saving atom buffers. Every buffer is one block of the system
// allocator: the count, then the atoms, with room for one atom even when empty.
namespace vorl::buffers {

atombuf *new_atombuf(long count)
{
    const long room = std::max(count, 1L);
    auto *x = static_cast<atombuf *>(sysmem_newptrclear(offsetof(atombuf, atoms) + room * sizeof(atom)));
    if (x)
        x->count = count;
    return x;
}

void store_atombuf(atombuf **x, atombuf *replacement)
{
    atombuf_free(*x);
    *x = replacement;
}

char **longs_handle(std::span<const atom> longs)
{
    char **h = sysmem_newhandle(static_cast<long>(longs.size() * sizeof(int64_t)));
    if (h)
        for (std::size_t i = 0; i < longs.size(); ++i)
            std::memcpy(*h + i * sizeof(int64_t), &longs[i].value.longval, sizeof(int64_t));
    return h;
}

}  // namespace vorl::buffers


atombuf *atombuf_new(long argc, const atom *argv)
{
    const long count = argc > 0 && argv ? argc : 0;
    atombuf *x = new_atombuf(count);
    if (x && count)
        std::memcpy(x->atoms, argv, count * sizeof(atom));
    return x;
}

void atombuf_free(atombuf *x)
{
    if (x)
        sysmem_freeptr(x);
}

long atombuf_count(const atombuf *x) { return x ? x->count : 0; }

long atombuf_next(const atombuf *x, long *index, atom *a)
{
    if (!x || !index || *index < 0 || *index >= x->count)
        return 1;
    *a = x->atoms[(*index)++];
    return 0;
}

long atombuf_firstatom(const atombuf *x, atom *a)
{
    long index = 0;
    return atombuf_next(x, &index, a);
}

void atombuf_subst(atombuf *x, const atom *a, long index)
{
    if (x && a && index >= 0 && index < x->count)
        x->atoms[index] = *a;
}

long atombuf_misc(const atombuf *x)
{
    if (!x || !x->count)
        return 0;
    long bits = 0;
    const atom &first = x->atoms[0];
    if (first.type == AT_SYMBOL && (first.value.sym == _common_symbols->s_patcher || first.value.sym == _common_symbols->s_p))
        bits |= 1;
    for (long i = 0; i + 1 < x->count; ++i)
        if (x->atoms[i].type == AT_SEMICOLON || x->atoms[i].type == AT_COMMA)
            bits |= 2;
    return bits;
}

namespace {

// An atom as it is saved: symbols escaped so that they read back, separators and dollar atoms as the
// symbols of their text. False for types that have no saved form.
bool saved_form(const atom &a, atom &out, vorl::AtomText scratch)
{
    switch (a.type) {
    case AT_LONG:
    case AT_FLOAT: out = a; return true;
    case AT_SYMBOL:
        out = a;
        if (a.value.sym && slash_flags(scratch, a.value.sym->name, 0))
            atom_setsym(&out, gensym(scratch.data()));
        return true;
    case AT_SEMICOLON: atom_setsym(&out, gensym(";")); return true;
    case AT_COMMA: atom_setsym(&out, gensym(",")); return true;
    case AT_DOLLAR: {
        std::array<char, vorl::kNumberTextSize + 1> text;
        snprintf_zero(text.data(), text.size(), "$%lld", static_cast<long long>(a.value.longval));
        atom_setsym(&out, gensym(text.data()));
        return true;
    }
    case AT_DOLLAR_SYMBOL:
        vorl::dollar_symbol_message_text(a.value.sym ? a.value.sym->name : "", 0, scratch);
        atom_setsym(&out, gensym(scratch.data()));
        return true;
    default: return false;
    }
}

}  // namespace

void atombuf_save(const atombuf *x, atom *out, long capacity)
{
    if (!x || !out)
        return;
    std::array<char, vorl::kAtomTextSize> scratch;
    const long n = std::min(x->count, capacity);
    for (long i = 0; i < n; ++i)
        saved_form(x->atoms[i], out[i], scratch);
}

long atombuf_gethandle(long ac, const atom *av, char ***h, long *count, symbol *s)
{
    if (ac <= 0 || !av || av[0].type != AT_SYMBOL || av[0].value.sym != s)
        return 1;
    long n = 0;
    while (n < ac - 1 && av[1 + n].type == AT_LONG)
        ++n;
    if (n < ac - 1)
        warn("extra baggage after %s", s->name);
    char **values = longs_handle({av + 1, static_cast<std::size_t>(n)});
    if (!values)
        return -1;
    *h = values;
    *count = n;
    return 0;
}

// Re-reading an atom buffer's symbols and replacing it by other atoms, alone or
// before or after its own.
namespace {

long count_of(long argc, const atom *argv) { return argc > 0 && argv ? argc : 0; }

// A new buffer of the kept atoms of the old one, with the new ones (symbols re-read) before or after.
void combine(atombuf **x, long argc, const atom *argv, bool before)
{
    const long added = count_of(argc, argv);
    const long kept = atombuf_count(*x);
    atombuf *y = new_atombuf(kept + added);
    if (!y)
        return;
    atom *added_at = y->atoms + (before ? 0 : kept);
    atom *kept_at = y->atoms + (before ? added : 0);
    if (kept)
        std::memcpy(kept_at, (*x)->atoms, kept * sizeof(atom));
    if (added)
        std::memcpy(added_at, argv, added * sizeof(atom));
    reread_symbols({added_at, static_cast<std::size_t>(added)});
    store_atombuf(x, y);
}

}  // namespace

void atombuf_set(atombuf *x, long start, long count)
{
    if (!x)
        return;
    if (!start && !count)
        count = x->count;
    if (start < 0 || count < 0 || start > x->count)
        return;
    count = std::min(count, x->count - start);
    reread_symbols({x->atoms + start, static_cast<std::size_t>(count)});
}

void atombuf_replace(atombuf **x, symbol *, long argc, atom *argv)
{
    if (!x)
        return;
    store_atombuf(x, nullptr);
    combine(x, argc, argv, false);
}

void atombuf_prepend(atombuf **x, symbol *, long argc, atom *argv)
{
    if (x)
        combine(x, argc, argv, true);
}

void atombuf_append(atombuf **x, symbol *, long argc, atom *argv)
{
    if (x)
        combine(x, argc, argv, false);
}

// An atom buffer from message text and back.
void atombuf_text_flags(atombuf **x, char **text, long size, long flags)
{
    store_atombuf(x, nullptr);
    AtomCollector<4096> atoms;
    if (text && *text) {
        std::array<char, vorl::kAtomTextSize> token;
        long pos = 0;
        atom a;
        while (readatom_flags(token.data(), text, &pos, size, &a, flags) && atoms.push(a)) {
        }
    }
    *x = atombuf_new(static_cast<long>(atoms.atoms().size()), atoms.atoms().data());
}

void atombuf_text(atombuf **x, char **text, long size) { atombuf_text_flags(x, text, size, 0); }

long atombuf_totext_flags(const atombuf *x, char ***h, long *size, long flags)
{
    if (!h || !size)
        return 1;
    const long count = atombuf_count(x);
    long index = 0;
    return atoms_to_handle([&](atom &a) { return index < count && (a = x->atoms[index++], true); }, h, size, flags,
                           4 * count);
}

long atombuf_totext(const atombuf *x, char ***h, long *size) { return atombuf_totext_flags(x, h, size, 0); }
