// oldfiles_records.h: reading the atom records of a compiled file held in memory.
#pragma once

#include <span>

#include "kernel/buffers/compiled_codec.h"
#include "vorl/charset.h"
#include "vorl/symbol.h"

namespace vorl::oldfiles {

struct MemoryBytes {
    std::span<const unsigned char> bytes;
    std::size_t at;
    int getc() { return at < bytes.size() ? bytes[at++] : -1; }
};

// Reads the atom records after the head, handing each to each_atom (which answers false to stop); a
// symbol text that is not UTF-8 is taken as Mac Roman when convert_macroman is set.
template <typename EachAtom>
void read_records(std::span<const unsigned char> bytes, bool convert_macroman, EachAtom &&each_atom)
{
    MemoryBytes in{bytes, 4};
    compiled::ReadTable table;
    atom a;
    while (!compiled::read_atom(in, table, a)) {
        if (convert_macroman && a.type == AT_SYMBOL && !charset_isvalidutf8(a.value.sym->name, -1, nullptr))
            a.value.sym = charset_macromantoutf8_sym(a.value.sym);
        if (!each_atom(a))
            return;
    }
}

}  // namespace vorl::oldfiles
