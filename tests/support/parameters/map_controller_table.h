// map_controller_table.h: the patcher controller's mapping edits forwarded as the application forwards
// them, so that the mapping edits of the tests that install it are undoable steps of the patcher.
#pragma once

#include "kernel/interface/interface_jpatchercontroller.h"

namespace vorl::test {

interface_jpatchercontroller *map_controller_table();

}  // namespace vorl::test
