// typelist_locate.h: finding a file by name for the objects that open files by name (the file object, the
// text file object): a full path name directly, a bare name in the folders of the default list and
// then of the search list, and the lookup by a file type list built on it.
#pragma once

#include "vorl/fileformat.h"
#include "vorl/path.h"

namespace vorl::files {

// Finds the name: 0 with the folder, the file's type and the bare name found (a full path name is cut
// to its last part), or 1 with the name unchanged. Wanted types (count 0: any) must include the
// file's type. Suffix variants are not tried.
vorl_err locate_in_path_lists(char *name, short *path, uint32_t *type, const uint32_t *types, short count);

}  // namespace vorl::files

// Finds the name with the list's types, then, when the list has entries, without them, accepting a
// file the list matches by name and type, then with each of the list's suffixes appended to a name
// without a '.'. 0 with the name found, its folder and the list entry it matched (a kind-less entry
// when the list is empty); -1 with the name and folder cleared.
vorl_err path_locatefile_filetypelist(char *name, short *path, filetypelist_entry *entry, filetypelist *list);
