// project_calls.h: the small conversions the project's message handlers share: a symbol from text and
// an integer answer in the pointer that untyped methods return.
#pragma once

#include <cstdint>

#include "vorl/symbol.h"

namespace vorl::project {

inline symbol *sym(const char *text) { return gensym(text); }
inline void *answer(long value) { return reinterpret_cast<void *>(static_cast<intptr_t>(value)); }

}  // namespace vorl::project
