// init.h: the kernel's start and end. vorl_core_init is the first call into the kernel, once, on the
// main thread, before anything touches symbols, classes or objects; vorl_core_deinit ends it at quit.
#pragma once

#include <cstdint>

#include "vorl/core.h"

// Makes the symbol "willfree", which the freeing routine tells an object's clients.
void utils_init();

// 1 when the application was started in safe mode (the user held Shift, Option and Control at launch)
// or the global object's "safemode" turned it on; the layers that load user material read it. Written
// on the main thread only.
extern int8_t g_vorl_safemode;

// Replaces the target flags and answers the former ones. The core initialisation fixes them once;
// tests that lay only the base and need a target (the editor's debugger) set them here.
int vorl_target_flags_exchange(int flags);

// The ground the rest of the kernel stands on: the thread marks (the main thread is the caller), the
// mutex-creation lock and the symbol table. vorl_core_init lays it first; tests and benchmarks that
// need no more lay only this. Only the first call does anything.
void vorl_core_init_base();

// Brings up the class and object machinery, the containers, the registry and the global scheduler;
// runs once (later calls answer 0 at once). 0 on success, -1 on failure.
int obex_init();
