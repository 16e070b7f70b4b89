// kernel_up.cpp: the kernel's start for benchmarks (see kernel_up.h).
#include "kernel_up.h"

#include "app/core/vorlapp_interface.h"
#include "kernel/core/init.h"

namespace vorl::bench {

void kernel_up()
{
    register_vorlcore_interface();
    vorl_core_init_base();
    obex_init();
}

}  // namespace vorl::bench
