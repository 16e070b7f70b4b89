// compiled_codec.h: the compact byte code of compiled patcher files. Each atom is a code byte (kind in
// the high four bits, a size or small value in the low four) and what follows it; symbols are
// numbered in the order they first appear, the first appearance carrying the zero-terminated text.
// The codec reads from anything with getc() (a byte, or -1 at the end) and writes to anything with
// putc(byte).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vorl/atom.h"

namespace vorl::compiled {

// Kinds of the code byte's high four bits.
enum Kind : int {
    kind_long = 1,
    kind_float = 2,
    kind_symbol = 3,
    kind_small_long = 5,
    kind_small_symbol = 7,
    kind_small_dollar_symbol = 9,
    kind_semicolon = 10,
    kind_comma = 11,
    kind_dollar = 12,
    kind_dollar_symbol = 13,
};

// The file's symbols by number, as a reader meets them.
class ReadTable {
public:
    ReadTable() { symbols_.reserve(1024); }
    std::size_t count() const { return symbols_.size(); }
    symbol *at(std::size_t index) const { return symbols_[index]; }
    void add(symbol *s) { symbols_.push_back(s); }

private:
    std::vector<symbol *> symbols_;
};

// The numbers a writer has given to symbols.
class WriteTable {
public:
    // The symbol's number, and whether it is new to the file.
    std::pair<long, bool> number(symbol *s)
    {
        const auto [it, added] = numbers_.try_emplace(s, static_cast<long>(numbers_.size()));
        return {it->second, added};
    }

private:
    std::unordered_map<symbol *, long> numbers_;
};

// Reading. Each call reports its own faults.
long read_sized(int (*getc)(void *), void *in, int size);
symbol *read_text(int (*getc)(void *), void *in);
// Reads one atom record into a: 0, or -1 at the end or at an invalid record (a.type is then 0).
long read_atom(int (*getc)(void *), void *in, ReadTable &table, atom &a);

// Writing: the shortest form of a 32-bit value, and one atom record (object atoms are reported and
// left out).
void write_int32(void (*putc)(void *, int), void *out, int kind, int small_kind, int32_t value);
void write_atom(void (*putc)(void *, int), void *out, WriteTable &table, const atom &a);

// Adapters for byte streams with member functions getc() and putc(int).
template <typename In>
long read_atom(In &in, ReadTable &table, atom &a)
{
    return read_atom([](void *p) { return static_cast<In *>(p)->getc(); }, &in, table, a);
}
template <typename Out>
void write_atom(Out &out, WriteTable &table, const atom &a)
{
    write_atom([](void *p, int byte) { static_cast<Out *>(p)->putc(byte); }, &out, table, a);
}

}  // namespace vorl::compiled
