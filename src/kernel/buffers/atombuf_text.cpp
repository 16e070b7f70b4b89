// atombuf_text.cpp: an atom buffer from message text and back.
#include "kernel/atoms/atomtext.h"
#include "kernel/buffers/atom_collector.h"
#include "kernel/buffers/atombuf_internal.h"
#include "kernel/buffers/atombuf_store.h"
#include "kernel/buffers/text_handle.h"

using namespace vorl::buffers;

// Frees the old buffer first, so *x must be null or a valid buffer on entry. Null text still
// yields a buffer with count 0, and *x is null only when allocation fails.
void atombuf_text_flags(atombuf **x, char **text, long size, long flags)
{
    store_atombuf(x, nullptr);
    AtomCollector<4096> atoms;
    if (text && *text) {
        std::array<char, vorl::kAtomTextSize> token;
        long pos = 0;
        atom a;
        // Atom 4097 moves the list to a block of 8192; if that fails, reading stops and the atoms
        // gathered so far are kept.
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
    // A null x counts as 0, so the index test fails before x is read.
    return atoms_to_handle([&](atom &a) { return index < count && (a = x->atoms[index++], true); }, h, size, flags,
                           4 * count);
}

long atombuf_totext(const atombuf *x, char ***h, long *size) { return atombuf_totext_flags(x, h, size, 0); }
