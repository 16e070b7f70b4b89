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
    symbol *&slot(const char *text, std::size_t length) { return table_[slot_of(text, length)]; }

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
    static constexpr std::size_t slot_bits = 8;

    // The slot of a name by its bytes taken eight at a time (the last eight overlapping those before
    // when the length is no multiple of eight), four or one at a time in shorter names, each mixed in
    // by a multiplication whose top bits pick the slot: a few steps where a step per byte made a chain
    // as long as the name.
    static std::size_t slot_of(const char *text, std::size_t length)
    {
        constexpr uint64_t mixer = 0x9E3779B97F4A7C15ull;
        uint64_t hash = (length + 1) * mixer;
        if (length >= 8) {
            for (std::size_t i = 0; i + 8 < length; i += 8)
                hash = (hash ^ bytes_at<uint64_t>(text + i)) * mixer;
            hash = (hash ^ bytes_at<uint64_t>(text + length - 8)) * mixer;
        } else if (length >= 4) {
            const uint64_t both = uint64_t{bytes_at<uint32_t>(text)} << 32 | bytes_at<uint32_t>(text + length - 4);
            hash = (hash ^ both) * mixer;
        } else if (length > 0) {
            const auto byte = [text](std::size_t i) { return uint64_t{static_cast<unsigned char>(text[i])}; };
            hash = (hash ^ (byte(0) | byte(length / 2) << 8 | byte(length - 1) << 16)) * mixer;
        }
        return static_cast<std::size_t>(hash >> (64 - slot_bits));
    }

    template <typename Word>
    static Word bytes_at(const char *text)
    {
        Word word;
        std::memcpy(&word, text, sizeof word);
        return word;
    }

    std::array<symbol *, std::size_t{1} << slot_bits> table_{};
};

}  // namespace vorl::symtab
