// startup_steps.h: the networking layer's steps in the start, contributed by name: the web-view box
// "jweb", which the application's start brings up after the packages, and the path-sync class of the
// early start.
#pragma once

namespace vorl::remote {

void contribute_startup_steps();

}  // namespace vorl::remote
