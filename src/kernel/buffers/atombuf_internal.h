// atombuf_internal.h: the kernel's own calls on atom buffers and atom lists: parsing and printing with
// lexer and print flags, placeholder substitution, the evaluator, and reading a table of longs.
#pragma once

#include <span>

#include "vorl/atombuf.h"

void atombuf_text_flags(atombuf **x, char **text, long size, long flags);
long atombuf_totext_flags(const atombuf *x, char ***h, long *size, long flags);

// Replaces the placeholders with the prefix character (prefix, digit, optional rest) in every atom;
// 1 when an atom changed. Missing arguments become "#N" with keepmissing, else 0.
long atombuf_replaceargs(atombuf *x, long argc, const atom *argv, char prefix, long keepmissing);
// Replaces one placeholder: 1 when replaced, else 0.
long atom_replacearg(atom *a, long argc, const atom *argv, char prefix, long keepmissing, long keepobject);

// Evaluates ac atoms with argc arguments, argument 0 being a leading value no "$N" names.
void *aeval(long ac, const atom *av, long argc, const atom *argv, object *receiver);

// When the atoms begin with the symbol s, the longs after it (up to the first other atom, which is
// warned about) into a new handle of 64-bit values: 0, -1 when no handle can be had, 1 otherwise.
long atombuf_gethandle(long ac, const atom *av, char ***h, long *count, symbol *s);

namespace vorl::buffers {

// A new handle of the longs' 64-bit values, or null when none can be had.
char **longs_handle(std::span<const atom> longs);

}  // namespace vorl::buffers
