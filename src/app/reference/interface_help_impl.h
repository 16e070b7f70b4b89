// interface_help_impl.h: the help subsystem's side of the table through which the patcher windows reach it
// (their help menus, reference and help file names, further assistance texts).
#pragma once

#include "views/glue/interface_help.h"

namespace vorl::app {

// The table, forwarding each operation to the help subsystem's function that answers it.
interface_help &help_interface();

}  // namespace vorl::app
