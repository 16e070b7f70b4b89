// startup_steps.h: the built-in objects' steps in the start, contributed by name: the box class
// "dict.compare", which comes up with the dictionary classes in the kernel's start, and the zip object
// "vorlzlib", which the application's start brings up after the patcher interface.
#pragma once

namespace vorl::objects {

void contribute_startup_steps();

}  // namespace vorl::objects
