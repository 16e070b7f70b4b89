// interface_calendar_impl.h: the learning subsystem's side of the table through which the toolbar's
// calendar reaches the activity calendar and its popup.
#pragma once

#include "views/glue/interface_calendar.h"

namespace vorl::app {

// The table, forwarding each operation to the calendar's function that answers it.
interface_calendar &calendar_interface();

}  // namespace vorl::app
