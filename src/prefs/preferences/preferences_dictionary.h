// preferences_dictionary.h: dictionaries kept in files of the preferences folder, such as the column
// widths of a window, read back when the window is made again.
#pragma once

#include "vorl/dictionary.h"

// Reads the dictionary of that file in the preferences folder (made when missing) into *d: 0, else
// the dictionary reader's error, or the folder's when the folder cannot be had.
long preferences_readdictionary(const char *filename, _dictionary **d);
// Writes the dictionary into that file of the preferences folder: 0, else the writer's or the folder's
// error. Under the development target nothing is written and the answer is 0.
long preferences_writedictionary(_dictionary *d, const char *filename);
