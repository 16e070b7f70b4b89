// wiretap_history.cpp: the wiretap's ring of recent atoms and its text.
#include "patcher/editing/wiretap_history.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "vorl/atomprint.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

// Keeps the latest atoms in a fixed ring and turns them into text. history_append fills the buffer
// from index 0 while start stays 0; once count reaches the capacity it overwrites the atom at
// start and moves start on, wrapping at the end. history_totext_count reads from start in one or
// two pieces. Nothing here locks, so the tap holds its own lock while appending and reading.
constexpr long kDefaultCapacity = 2048;

vorlclass *g_class = nullptr;

void history_destroy(_history *x)
{
    sysmem_freeptr(x->buffer);
    x->buffer = nullptr;
}

std::string text_of(long count, const atom *atoms, long flags)
{
    if (count <= 0)
        return {};
    long size = 0;
    char *text = nullptr;
    if (atom_gettext(count, atoms, &size, &text, flags) != 0 || !text)
        return {};
    std::string out(text);
    sysmem_freeptr(text);
    return out;
}

}  // namespace

void history_initclass()
{
    static vorlclass *const made = [] {
        vorlclass *c = class_new("history", nullptr, vorl::as_method(history_destroy), sizeof(_history), nullptr, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    g_class = made;
}

_history *history_new(long capacity)
{
    if (!g_class)
        return nullptr;
    auto *x = static_cast<_history *>(object_alloc(g_class));
    if (!x)
        return nullptr;
    // start and count are not set here; the ring relies on object_alloc giving cleared memory.
    x->capacity = capacity > 0 ? capacity : kDefaultCapacity;
    x->buffer = static_cast<atom *>(sysmem_newptrclear(x->capacity * static_cast<long>(sizeof(atom))));
    if (!x->buffer) {
        object_free(x);
        return nullptr;
    }
    return x;
}

void history_free(_history *x)
{
    if (x)
        object_free(x);
}

void history_append(_history *x, long count, const atom *atoms)
{
    for (long i = 0; x && atoms && i < count; ++i) {
        if (x->start + x->count < x->capacity) {
            x->buffer[x->count++] = atoms[i];
        } else {
            x->buffer[x->start] = atoms[i];
            x->start = (x->start + 1) % x->capacity;
        }
    }
}

long history_totext_count(_history *x, long count, long flags, long *length, char **text)
{
    if (!x || !length || !text)
        return -1;
    const long f = flags + 1;
    std::string whole;
    if (x->start + count < x->capacity) {
        whole = text_of(std::min(count, x->count), x->buffer, f);
    } else {
        // With capacity 2048, start 3 and count 2048, this takes the 2045 atoms from index 3, and
        // the wrapped part adds the 3 from index 0. With start 0 there is no wrapped part.
        whole = text_of(x->capacity - x->start, x->buffer + x->start, f);
        if (const long wrapped = std::min(x->start + count - x->capacity, x->start); wrapped > 0)
            whole += " " + text_of(wrapped, x->buffer, f);
    }
    if (*length > 0 && *text) {
        // One place is held back for the closing zero: 10 characters into a length of 5 keep 4.
        const size_t kept = std::min(whole.size(), static_cast<size_t>(*length - 1));
        std::memcpy(*text, whole.data(), kept);
        (*text)[kept] = '\0';
        *length = static_cast<long>(kept);
        return 0;
    }
    *text = static_cast<char *>(sysmem_newptr(static_cast<long>(whole.size()) + 1));
    if (!*text)
        return -1;
    std::memcpy(*text, whole.c_str(), whole.size() + 1);
    *length = static_cast<long>(whole.size());
    return 0;
}
