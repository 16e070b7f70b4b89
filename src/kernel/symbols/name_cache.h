// name_cache.h: the symbols of the names a reader meets again and again (a document's keys, tags and
// attribute names), kept in a small table by a hash of their bytes, so that a name met before costs
// a hash and a comparison rather than a look-up in the symbol table. A table belongs to one reader;
// what it hands out is what gensym answers for the name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vorl/symbol.h"

namespace vorl::symtab {

class NameCache {
public:
    // The slot of the length bytes at text (no zero among them): it holds their symbol when holds
    // says so, else whatever name took the slot last, for the caller to replace by theirs.
    symbol *&slot(const char *text, std::size_t length)
    {
        uint32_t hash = first;
        for (std::size_t i = 0; i < length; ++i)
            hash = step(hash, text[i]);
        return table_[hash % table_.size()];
    }

    // Whether s is the symbol of the length bytes at text. A name gensym cuts or reads in a context
    // never matches its symbol, so such names are looked up each time.
    static bool holds(const symbol *s, const char *text, std::size_t length)
    {
        if (!s)
            return false;
        // Names are short: a loop here beats a call. A shorter name differs at its zero.
        const char *name = s->name;
        for (std::size_t i = 0; i < length; ++i)
            if (name[i] != text[i])
                return false;
        return name[length] == '\0';
    }

    // The symbol of a zero-terminated name: from the table, or made and kept there.
    symbol *get(const char *name)
    {
        const std::size_t length = std::strlen(name);
        symbol *&known = slot(name, length);
        if (!holds(known, name, length))
            known = gensym(name);
        return known;
    }

private:
    static constexpr uint32_t first = 2166136261u;
    static uint32_t step(uint32_t hash, char c) { return (hash ^ static_cast<unsigned char>(c)) * 16777619u; }

    std::array<symbol *, 256> table_{};
};

}  // namespace vorl::symtab
