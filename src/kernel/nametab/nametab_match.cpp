// nametab_match.cpp: completion of a typed text against the known object names, for the new-object
// box: names beginning with the text, containing it, or containing it elsewhere than at the start.
#include <cstring>

#include "kernel/nametab/nametab.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

enum MatchMode : long { contains = 0, prefix = 1 };

bool matches(const char *name, const char *text, size_t length, long mode)
{
    const bool starts = std::strncmp(name, text, length) == 0;
    if (mode == prefix || (starts && mode == contains))
        return starts;
    // The text is at least two characters, so a name that does not start with it holds it, if at
    // all, from its second character on.
    return !starts && *name && std::strstr(name + 1, text);
}

}  // namespace

void nametab_getmatches(const char *text, long *count, symbol ***matches_out, long mode)
{
    _hashtab *names = vorl::nametab::objectnames();
    if (!text || std::strlen(text) < 2 || hashtab_getsize(names) == 0)
        return;
    long total = 0;
    symbol **keys = nullptr;
    hashtab_getkeys(names, &total, &keys);
    const size_t length = std::strlen(text);
    long kept = 0;
    for (long i = 0; i < total; ++i)
        if (matches(keys[i]->name, text, length, mode))
            keys[kept++] = keys[i];
    if (count)
        *count = kept;
    if (matches_out) {
        *matches_out = kept ? static_cast<symbol **>(sysmem_newptr(kept * sizeof(symbol *))) : nullptr;
        if (*matches_out)
            std::memcpy(*matches_out, keys, kept * sizeof(symbol *));
    }
    sysmem_freeptr(keys);
}
