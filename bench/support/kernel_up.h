// kernel_up.h: brings the kernel up for a benchmark as the application's start does, as far as objects
// need: the application's interface table first (registering classes with attributes reaches it),
// then the kernel's base and its object machinery. Later calls do nothing more.
#pragma once

#include "app/core/vorlapp_interface.h"
#include "kernel/core/init.h"

namespace vorl::bench {

inline void kernel_up()
{
    register_vorlcore_interface();
    vorl_core_init_base();
    obex_init();
}

}  // namespace vorl::bench
