// dependencylist_internal.h: the dependency list's record, shared by the files that fill, walk,
// consolidate and build from it.
#pragma once

#include <vector>

#include "database/dependencies/dependencylist.h"

struct t_dependencylist {
    object ob;
    object *patcher;                         // the owner, or null
    std::vector<t_dependency *> *entries;    // owned, in order of discovery; null for a list without owner
    symbol *source;                          // the file on whose behalf reports are being taken
    symbol *walkfile;                        // the patcher file whose contents are being walked
    char foldermode;                         // set while a folder's files are being added
    std::vector<t_dependency *> *previous;   // the entries before a refresh, only during one
};

namespace vorl::database {

// The type list of a kind (2 externals, 43 files objects report, 41 subpatcher files).
struct type_list {
    uint32_t types[32];
    short count = 0;
    explicit type_list(long kind);
};

// Frees the entries of a list of them and the list.
void free_dependencies(std::vector<t_dependency *> *entries);
// Investigates an entry just made: a patcher file is loaded and walked, a folder listed.
void investigate_dependency(t_dependencylist *x, t_dependency *entry);

}  // namespace vorl::database
