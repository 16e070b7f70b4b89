// simpleprefs.h: the simple preferences, one dictionary in which any part of the application keeps
// small settings by key, read and changed with the dictionary functions (simpleprefs_dictionary is in
// vorl/preferences.h) and written back to the settings folder whenever a key is stored.
#pragma once

#include "vorl/dictionary.h"
#include "vorl/preferences.h"

extern "C" {

// Reads the file into the dictionary and starts watching it; once, in the early start-up.
void simpleprefs_init(void);
// Writes the dictionary to the settings folder at once (not under the development target).
void simpleprefs_watcher_qfn(void);

}  // extern "C"
