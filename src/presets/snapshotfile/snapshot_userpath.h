// snapshot_userpath.h: snapshot files named by the user: a path given in a message, or one chosen in the
// save dialog.
#pragma once

#include "vorl/symbol.h"

// The file name and folder id of the user path, or, when it is null or empty, of the file the user
// chooses in the save dialog, proposed as the default name with ".vorlsnap": 0 when a name was given or
// chosen.
long snapshot_userpathtofilename(symbol *userpath, symbol *defaultname, char *filename, short *path);
