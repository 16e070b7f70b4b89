// startup_steps.h: the built-in objects' steps in the kernel's start, contributed by name: the box
// class "dict.compare", which comes up with the dictionary classes.
#pragma once

namespace vorl::objects {

void contribute_startup_steps();

}  // namespace vorl::objects
