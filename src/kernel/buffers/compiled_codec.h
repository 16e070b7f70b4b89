// compiled_codec.h: the compact byte code of compiled patcher files. Each atom is a code byte (kind in
// the high four bits, a size or small value in the low four) and what follows it; symbols are
// numbered in the order they first appear, the first appearance carrying the zero-terminated text.
// The steps read from the compiled read in progress and write to the compiled write in progress: one
// of each at a time on a thread (in practice the main thread), opened and closed by the file readers
// and writers around them.
#pragma once

#include <cstdint>
#include <span>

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

// Starts a read of the atom records in records (what follows a file's version word) with an empty
// symbol table. The bytes stay the caller's and must outlive the read.
void open_read(std::span<const unsigned char> records);
// The bytes of the read not read yet.
std::size_t unread();
// Ends the read and frees its symbol table: true when it stopped inside a record that its bytes cut
// off (the atoms before it were read whole).
bool close_read();

// Starts a write of atom records with an empty symbol table.
void open_write();
// The records written so far.
std::span<const unsigned char> written();
// Ends the write, freeing its records and symbol table.
void close_write();

}  // namespace vorl::compiled

// Reads the next atom record into a: 0, or -1 (a->type 0) at the end, at an invalid record (reported)
// or at a record cut off by the end of the bytes. Outside a read: "no text yet" as a bug, and -1.
long bf_getatom(atom *a);
// A value of size bytes (1 unsigned, 2 or 4 signed, little-endian); another size is reported and
// reads as 0.
long bf_getlong(long size);
// A zero-terminated symbol text (held to 4095 characters), interned; null when the bytes end first.
symbol *bf_getsym();

// Writes one atom record; an object atom or any other type that has no record is reported as a bug
// and left out. Outside a write: "no text yet" as a bug.
void bf_putatom(const atom *a);
// Writes a long or a symbol index in its shortest form: one byte of small_kind for 0 to 15, else kind
// with one, two or four bytes.
void bf_putint32(long kind, long small_kind, int32_t value);
