// interface_watchpoints_impl.h: the view layer's answers to what the wiretaps ask of the Watchpoints window.
#pragma once

#include "patcher/interface/interface_watchpoints.h"

namespace vorl::views {

interface_watchpoints &watchpoints_interface();

}  // namespace vorl::views
