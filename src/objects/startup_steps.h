// startup_steps.h: the built-in objects' steps in the start, contributed by name: the box class
// "dict.compare", which comes up with the dictionary classes in the kernel's start, and the zip object
// "vorlzlib", which the application's start brings up after the patcher interface; and their early
// start.
#pragma once

namespace vorl::objects {

void contribute_startup_steps();

}  // namespace vorl::objects

// The built-in objects' early start, right after the kernel's: says so in the log when safe mode is on,
// then brings up the parameters (the timed step "parameter_init", which their layer contributes).
void vorl_patcher_early_init();
