// typelist_locate.h: finding a file by name and a file type list, for the objects that open files by
// name (the file object, the text file object), over the search path's lookup.
#pragma once

#include "vorl/fileformat.h"
#include "vorl/path.h"

// Finds the name with the list's types, then, when the list has entries, without them, accepting a
// file the list matches by name and type, then with each of the list's suffixes appended to a name
// without a '.'. 0 with the name found, its folder and the list entry it matched (a kind-less entry
// when the list is empty); -1 with the name and folder cleared.
vorl_err path_locatefile_filetypelist(char *name, short *path, filetypelist_entry *entry, filetypelist *list);
