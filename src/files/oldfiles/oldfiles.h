// oldfiles.h: the files layer's side of the older patcher files: whole files in and out, and the
// compiled form's head, shared by the readers, the loaders and the writers.
#pragma once

#include <cstdint>
#include <span>

#include "vorl/binbuf.h"

// binbuf_write under its other name; the form is chosen by the compiled flag.
long binbuf_writefiletype(binbuf *x, const char *name, short path, long compiled);
// Reads the compiled file and evaluates it at once with the arguments and no receiver: the result of
// the evaluation, or null.
void *bf_fastload(const char *name, short path, long compiled, long argc, atom *argv);

namespace vorl::oldfiles {

// The file's whole contents in a new handle: 0, or the file layer's code (the handle then null).
vorl_err read_whole(const char *name, short path, char ***h, bool as_text);

// The version word at the head of a compiled file; 2 and 3 are read the same way.
enum class Head { readable, oldest_form, bad };
Head head_of(std::span<const unsigned char> bytes);

}  // namespace vorl::oldfiles
