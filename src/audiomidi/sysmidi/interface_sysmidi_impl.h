// interface_sysmidi_impl.h: the MIDI manager's side of the table through which the scheduler and the MIDI
// port objects reach it; the application installs it at start-up.
#pragma once

#include "kernel/sched/interface_sysmidi.h"

namespace vorl::audiomidi {

interface_sysmidi &sysmidi_interface();

}  // namespace vorl::audiomidi
