// binbuf_internal.h: the kernel's own calls on message buffers: position readers, the evaluation
// variants, and the module's error flag and unique number (with the raw appends and the loaders'
// evaluation that the file loaders share, from buffer_loading.h).
#pragma once

#include <span>

#include "kernel/buffers/buffer_loading.h"
#include "vorl/atombuf.h"
#include "vorl/binbuf.h"

void binbuf_free(binbuf *x);
long binbuf_countatoms(binbuf *x);
// Reads one atom: 0 when it is a semicolon, else 1 (also at the end, without advancing).
long binbuf_getsemi(binbuf *x, long *type_index, long *value_offset);
// Reads one atom: 0 with the low 32 bits of a long, else 1 (at the end without advancing).
long binbuf_getint32(binbuf *x, long *type_index, long *value_offset, int32_t *value);
// A new atom buffer of the atoms from the position to the end.
atombuf *atombuf_frombinbuf(binbuf *x, long type_index, long value_offset, long already_read);
// 1 for a symbol whose text is a number sign and a digit.
long ispound(const atom *a);
// binbuf_eval with a working list of worksize atoms (0: the buffer's used size plus 20).
void *binbuf_eval_dynamic(binbuf *x, short argc, atom *argv, void *receiver, long worksize);

namespace vorl::buffers {

// The module's error flag: set when an append fails while text or a file is read.
bool binbuf_error();
void set_binbuf_error(bool on);
// The value of argument 0: a process-wide number, from 1000, that each call takes and raises.
long next_unique_number();

// Hands out a buffer's atoms in order, for walks that want them one at a time.
struct BinbufReader {
    binbuf *x;
    long type_index = 0;
    long value_offset = 0;
    bool next(atom &a) { return binbuf_getatom(x, &type_index, &value_offset, &a) == 0; }
};

}  // namespace vorl::buffers
