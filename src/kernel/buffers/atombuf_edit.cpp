// atombuf_edit.cpp: re-reading an atom buffer's symbols and replacing it by other atoms, alone or
// before or after its own.
#include <algorithm>
#include <cstring>

#include "kernel/buffers/atombuf_store.h"
#include "kernel/buffers/reread.h"

using namespace vorl::buffers;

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
