// vorldb_filters.h: the folder filters and the excluded names that the configuration records and the
// indexing of folders consults (vorldb_filter, in vorl/database.h, records a filter).
#pragma once

#include <unordered_map>
#include <vector>

#include "vorl/base.h"

namespace vorl::database {

// Empties both tables: the configuration records them anew.
void vorldb_filters_clear();
// The filter ("ignore", "include", ...) recorded for the folder and kind, or null.
symbol *vorldb_filter_lookup(symbol *path, symbol *kind);
// Copies the folder's (or pattern's) filters, kind -> filter, into kinds: whether it has any.
bool vorldb_filter_kinds(symbol *path, std::unordered_map<symbol *, symbol *> &kinds);
// Every folder or pattern that has filters.
std::vector<symbol *> vorldb_filter_paths();
// Names whose rows are hidden.
void vorldb_exclusion_add(symbol *name);
bool vorldb_excluded(symbol *name);

}  // namespace vorl::database
