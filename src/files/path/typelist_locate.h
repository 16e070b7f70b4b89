// typelist_locate.h: finding a file by name and a file type list, for the objects that open files by
// name (the file object, the text file object), over the search path's lookup, and the full path name
// of what such a name finds.
#pragma once

#include "vorl/fileformat.h"
#include "vorl/path.h"

// Finds the name with the list's types, then, when the list has entries, without them, accepting a
// file the list matches by name and type, then with each of the list's suffixes appended to a name
// without a '.'. 0 with the name found, its folder and the list entry it matched (a kind-less entry
// when the list is empty); -1 with the name and folder cleared.
vorl_err path_locatefile_filetypelist(char *name, short *path, filetypelist_entry *entry, filetypelist *list);

// The full path name (VORL_PATH_CHARS bytes) of a name: the file the list finds on the search path;
// else, when no search-path folder has that name, the name taken as a full path of an existing file
// the list matches (in the application's absolute form); else the search-path folder of that name.
// 0 found; 1 when the name neither is found nor names an existing object; -1 otherwise.
vorl_err path_absolutepath_impl(char *out, const char *name, filetypelist *list);
vorl_err path_absolutepath_filetypelist(char *out, const char *name, filetypelist *list);
