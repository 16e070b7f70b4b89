// atombuf_internal.h: the kernel's side of atom buffers: where their atoms are stored and the
// calls that stay inside the system.
#pragma once

#include <span>

#include "kernel/buffers/buffer_loading.h"
#include "vorl/atombuf.h"

// The kernel's own calls on atom buffers and atom lists: parsing and printing with
// lexer and print flags, and placeholder substitution (with the evaluator and the reading of a table of
// longs that the file loaders share, from buffer_loading.h).
void atombuf_text_flags(atombuf **x, char **text, long size, long flags);
long atombuf_totext_flags(const atombuf *x, char ***h, long *size, long flags);

// Replaces the placeholders with the prefix character (prefix, digit, optional rest) in every atom;
// 1 when an atom changed. Missing arguments become "#N" with keepmissing, else 0.
long atombuf_replaceargs(atombuf *x, long argc, const atom *argv, char prefix, long keepmissing);
// Replaces one placeholder: 1 when replaced, else 0.
long atom_replacearg(atom *a, long argc, const atom *argv, char prefix, long keepmissing, long keepobject);

namespace vorl::buffers {

// A new handle of the longs' 64-bit values, or null when none can be had.
char **longs_handle(std::span<const atom> longs);

}  // namespace vorl::buffers

// The blocks behind atom buffers, shared by the calls that replace a buffer.
namespace vorl::buffers {

// A block for count atoms (room for one when empty), zeroed, with its count set; null when no memory.
atombuf *new_atombuf(long count);
// Frees *x and stores the replacement (which may be null) in its place.
void store_atombuf(atombuf **x, atombuf *replacement);

}  // namespace vorl::buffers
