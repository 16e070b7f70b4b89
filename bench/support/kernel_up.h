// kernel_up.h: brings the kernel up for a benchmark as the application's start does, as far as objects
// need: the kernel's base and its object machinery, with the kernel's default interface table (nothing
// above the kernel is installed). Later calls do nothing more.
#pragma once

#include "kernel/core/init.h"

namespace vorl::bench {

inline void kernel_up()
{
    vorl_core_init_base();
    obex_init();
}

}  // namespace vorl::bench
