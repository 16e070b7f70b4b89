// hashtab_report.cpp: what a table tells about itself: the spread of its keys over the slots, and
// the report of a key stored twice against the caller's wish.
#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "kernel/containers/hashtab_internal.h"
#include "kernel/symbols/symtab.h"
#include "vorl/post.h"

namespace vorl::hashtab {

void report_collision(symbol *key)
{
    char number[24];
    const char *text = number;
    // A key may be any number or address: only a symbol's name may be printed.
    if (symbol_isinterned(key))
        text = key->name;
    else
        std::snprintf(number, sizeof number, "%" PRIdPTR, reinterpret_cast<intptr_t>(key));
    cpost("hashtab_storeflags: collison (%s)\n", text);
}

}  // namespace vorl::hashtab

void hashtab_print(_hashtab *x)
{
    if (!x || !x->slots)
        return;
    long total = 0;
    long used = 0;
    long most = 0;
    vorl::hashtab::for_each_slot_list(x, [&](int64_t slot, _linklist *list) {
        const long entries = linklist_getsize(list);
        object_post(nullptr, "slot[%d] contains %d entries", static_cast<int>(slot), static_cast<int>(entries));
        total += entries;
        ++used;
        most = std::max(most, entries);
    });
    object_post(nullptr, "total size is %d entries", static_cast<int>(total));
    object_post(nullptr, "using %d out of %d slots", static_cast<int>(used), static_cast<int>(x->slotcount));
    // A table whose slots never received a key has no average to divide out.
    object_post(nullptr, "average entries per non-empty slot is %f",
                used ? static_cast<double>(total) / static_cast<double>(used) : 0.0);
    object_post(nullptr, "maximum entries in a slot is %d", static_cast<int>(most));
}
