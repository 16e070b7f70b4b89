// module_info.h: the module information of packages: the prefix their module files' names carry, which
// the file browser's module categories strip to make display names. Packages declare it with the global
// object's message "definemodule".
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"

extern "C" {

// "definemodule package prefix [...]": with at least two atoms and a non-empty package name, records
// the prefix (none for an empty one or "xx"), replacing the package's earlier record.
void vorl_definemodule(object *x, symbol *s, long ac, atom *av);
// 0 with the package's prefix (null for none), or -1 when the package has no record.
long moduleinfo_getprefix(symbol *package, symbol **prefix);

}  // extern "C"
