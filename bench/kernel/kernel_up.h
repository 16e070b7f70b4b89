// kernel_up.h: brings the kernel up for a benchmark as the application's start does, as far as objects
// need: the application's interface table first (registering classes with attributes reaches it),
// then the kernel's base and its object machinery. Later calls do nothing more.
#pragma once

namespace vorl::bench {

void kernel_up();

}  // namespace vorl::bench
