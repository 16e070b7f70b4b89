// symbol_ops.cpp: small operations on symbols: ordering by text, removing surrounding quotes, and
// telling a symbol's record from any other address.
#include <cstring>

#include "kernel/symbols/symtab.h"
#include "kernel/symbols/symtab_state.h"
#include "vorl/sysmem.h"

// Orders symbols by their bytes, strips quotes by looking up the shortened name, and recognises a
// record by address alone. The ordering answers 1 when a sorts before or equal to b and 0
// otherwise, not a three-way result.
long symbol_compare(symbol *a, symbol *b) { return std::strcmp(a->name, b->name) <= 0 ? 1 : 0; }

symbol *symbol_stripquotes(symbol *s)
{
    const std::size_t length = std::strlen(s->name);
    auto *copy = static_cast<char *>(sysmem_newptr(length + 1));
    if (!copy)
        return s;
    std::memcpy(copy, s->name, length + 1);
    symbol *result = s;
    // A lone quote passes both tests and yields the empty symbol; an empty name fails the first,
    // so length - 1 is not used.
    if (copy[0] == '"' && copy[length - 1] == '"') {
        copy[length - 1] = '\0';
        result = gensym(copy + 1);
    }
    sysmem_freeptr(copy);
    return result;
}

bool symbol_isinterned(const void *address)
{
    using namespace vorl::symtab;
    const auto *first = static_symbols.data();
    if (address >= static_cast<const void *>(first) && address < static_cast<const void *>(first + static_symbol_count))
        return true;
    if (!address || !buckets)
        return false;
    // The candidate address is only compared, not dereferenced.
    for (std::size_t bucket = 0; bucket < bucket_count; ++bucket)
        for (const runtime_symbol *r = buckets[bucket].load(std::memory_order_acquire); r; r = r->link)
            if (&r->sym == address)
                return true;
    return false;
}
