// controller_edits_table.h: the patcher controller's mapping and snapshot edits forwarded as the
// application forwards them, so that those edits of the tests that install the table are undoable
// steps of the patcher.
#pragma once

#include "kernel/interface/interface_jpatchercontroller.h"

namespace vorl::test {

interface_jpatchercontroller *controller_edits_table();

}  // namespace vorl::test
