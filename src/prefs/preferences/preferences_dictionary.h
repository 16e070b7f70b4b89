// preferences_dictionary.h: dictionaries kept in files of the settings folder, such as the column
// widths of a window, read back when the window is made again (preferences_readdictionary and
// preferences_writedictionary, declared in vorl/preferences.h).
#pragma once

#include "vorl/dictionary.h"
#include "vorl/preferences.h"
