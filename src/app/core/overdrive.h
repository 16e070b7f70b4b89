// overdrive.h: the global object's overdrive: its attribute "overdrive" (what the user chose, and what
// runs now) and the locks that hold it off or on while tracing or another client needs it so.
#pragma once

#include "vorl/class.h"

// Adds the attribute "overdrive" and the messages "preempt", "checkpreempt", "lockoverdrive" and
// "unlockoverdrive" to the class.
void vorl_add_overdrive_messages(vorlclass *c);

// Takes a lock: the first saves the overdrive running now; flag 0 turns it off (unless locks held
// before keep it on), any other flag turns it on.
void vorl_lockoverdrive(long flag);
// Releases a lock: the last restores the saved overdrive.
void vorl_unlockoverdrive(long flag);
long vorl_overdrive_lockcount();
// Overdrive as it runs now, and as the user last chose it.
long vorl_overdrive_current();
long vorl_overdrive_wanted();
