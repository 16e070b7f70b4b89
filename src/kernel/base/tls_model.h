// tls_model.h: the model of the thread-local state that hot paths read. Initial-exec reaches it at a
// fixed offset from the thread pointer with no call in between, so the compiler keeps its registers
// across the access instead of saving them as for a call.
#pragma once

#include "kernel/base/sanitizers.h"

// Sanitized builds keep the default model: the null check of a reference to such state tests flags that
// the linker's rewrite of an initial-exec access no longer sets.
#if defined(VORL_SANITIZE_ADDRESS) || defined(VORL_SANITIZE_THREAD)
#define VORL_FAST_TLS
#else
#define VORL_FAST_TLS [[gnu::tls_model("initial-exec")]]
#endif
