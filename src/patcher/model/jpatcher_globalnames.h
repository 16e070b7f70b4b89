// jpatcher_globalnames.h: the global patcher-name table, in which patchers are found by the name their
// attribute "globalpatchername" gives them.
#pragma once

#include "patcher/model/jpatcher.h"

namespace vorl::patcher {
// Removes the patcher's global name from the global patcher-name table, when the table still exists.
void forget_globalpatchername(_jpatcher *p);
// The global patcher-name table (global name to patcher, not owned), made by make_global_names when the
// class declares "globalpatchername"; null after the quit task.
_hashtab *global_names();
void make_global_names();
}  // namespace vorl::patcher

// The name, or "name[1]", "name[2]", ..., the first that no other patcher holds in the global
// patcher-name table.
symbol *jpatcher_uniqueglobalpatchername(_jpatcher *p, symbol *name);
// The quit task: frees the global patcher-name table, so later name changes do nothing.
void jpatcher_quittask();
