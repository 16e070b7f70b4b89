// jpatcher_dependencies.h: the files a patcher depends on, as the patcher keeps them: the explicit
// dependencies the user declared (saved as "dependencies"), the patcher's dependency list kept as a
// cache, the dependency cache written into saved top-level patchers ("dependency_cache") and the
// patcher's "dependency" message.
#pragma once

#include "database/dependencies/dependencylist.h"
#include "vorl/dictionary.h"
#include "kernel/interface/interface_jpatcher.h"
#include "vorl/hashtab.h"

// An explicit entry as a list search compares it: the name and type (0: any type, in a query).
struct jpatcher_dependency_entry {
    symbol *name;
    long type;
};

// The "dependency" message: the first atom names the sub-command.
void jpatcher_dependency(object *patcher, symbol *s, long argc, atom *argv);
// 0, or -1 when a matching entry exists or none can be made.
long jpatcher_adddependency(object *patcher, symbol *name, long type);
long jpatcher_getnumdependencies(object *patcher);
// Clears both outputs, then fills them from the entry: 0, or -1 without patcher, list or entry.
long jpatcher_getdependencyat(object *patcher, long index, symbol **name, long *type);
// 1 when both name the same symbol and the query's type is 0 or the entry's.
long jpatcher_finddependency(jpatcher_dependency_entry *entry, jpatcher_dependency_entry *query);
void jpatcher_cleardependencies(object *patcher);
void jpatcher_savedependencies(object *patcher, _dictionary *d);
void jpatcher_restoredependencies(object *patcher, _dictionary *d);
void jpatcher_updatedependencies(object *patcher);
// The patcher's dependency list, made on first use and refreshed when the tree has unsaved changes.
t_dependencylist *jpatcher_getdependencylist(object *patcher);
void jpatcher_cleardependencylist(object *patcher);
void jpatcher_doappenddependencycachetodictionary(object *patcher, _dictionary *d, long omitexternals);
// The per-box step of the cache: enters the box object's class, when it is a non-factory external, as
// "<class>.qjo" under its name. 0.
long jpatcher_unique3rdpartyexternslist(_hashtab *table, object *x);

namespace vorl::database {

// The database layer's answers to the patcher table's dependency entries, over the patcher layer's
// answers to the rest; the application installs it.
interface_jpatcher &jpatcher_dependencies_interface();

}  // namespace vorl::database
