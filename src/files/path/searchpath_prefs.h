// searchpath_prefs.h: the search path's preference slots: folders the user chose (slots 5 and up,
// kept in "vorlsearchpaths.txt" in the preferences folder) and the application's own (slots 1 to 4),
// the help path, the methods of the global object that set them and the start-up that builds the
// search and help lists from them.
#pragma once

#include <cstdint>

#include "vorl/atom.h"
#include "vorl/path.h"

// Slot flags: searched with subfolders; made by the application at start-up.
inline constexpr int64_t PATHPREF_RECURSIVE = 1;
inline constexpr int64_t PATHPREF_BUILTIN = 16;

// The slot number to use for a request (numbers from 1), growing the table when needed.
long path_expandsearchnames(long slot, long reading, int64_t flags);
// The slot's label and flags, its number held within 1 and the count; 0 (-1 before any slot exists).
long path_getpreflabel(long kind, long slot, symbol **label);
long path_getprefflags(long kind, long slot, int64_t *flags);
// Kind 1: the number of the last slot in use (at least 1); other kinds: 1.
long path_getprefsize(long kind);

// The global object's methods.
long path_setsearchpath(object *receiver, symbol *selector, long argc, atom *argv);
long path_sethelppath(object *receiver, symbol *path);
long path_setactionpath(object *receiver, symbol *path);
long path_sendapppath(object *receiver, symbol *name);

// Writes the user's slots to the preferences file (plain editor targets only).
void path_saveprefpaths();
// At start-up: the application folder, the preferences file's folders, the built-in folders and the
// help folder into the lists, then the packages' folders.
void path_getprefpaths();
void path_initprefs();
// Empties the slots and the help and start-up names (for a fresh start-up).
void path_clearprefs();
