// simpleprefs.h: the simple preferences, one dictionary in which any part of the application keeps
// small settings by key, read and changed with the dictionary functions.
#pragma once

#include "vorl/dictionary.h"

extern "C" {

// The dictionary, made on first use.
_dictionary *simpleprefs_dictionary(void);

}  // extern "C"
