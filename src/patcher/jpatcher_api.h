// jpatcher_api.h: bringing up the classes of the patcher interface at start-up, once.
#pragma once

// Runs each class set-up in its fixed order, logging the time each took; later calls do nothing.
void jpatcher_api_init();

namespace vorl::patcher {

// Installs the set-up of a step that a layer above the patcher supplies (a graphics or view class), to
// run in that step's place. 0; -1 for a name that is no step, or once the set-up has run.
long set_api_init_step(const char *name, void (*setup)());

}  // namespace vorl::patcher
