// interface_jpatcher_impl.h: the patcher layer's side of the table through which the kernel and the file
// layer ask about patchers; the application installs it at start-up.
#pragma once

#include "kernel/interface/interface_jpatcher.h"

namespace vorl::patcher {

interface_jpatcher &jpatcher_interface();

}  // namespace vorl::patcher
