// atombuf_store.h: the blocks behind atom buffers, shared by the calls that replace a buffer.
#pragma once

#include "vorl/atombuf.h"

namespace vorl::buffers {

// A block for count atoms (room for one when empty), zeroed, with its count set; null when no memory.
atombuf *new_atombuf(long count);
// Frees *x and stores the replacement (which may be null) in its place.
void store_atombuf(atombuf **x, atombuf *replacement);

}  // namespace vorl::buffers
