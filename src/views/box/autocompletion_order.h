// autocompletion_order.h: the order in which the completion popup proposes names: the exact match,
// then what was used recently, then names that begin with the typed prefix (same case first), then the
// rest; the "winners" of the installation's winners file decide the first name when nothing else does.
#pragma once

#include <string_view>
#include <unordered_set>
#include <vector>

#include "vorl/symbol.h"

struct _hashtab;

namespace vorl::views {

// The names every popup prefers, from "winners.json" in the "interfaces" folder, read on the first
// call; null when the file is missing or unreadable.
const std::unordered_set<symbol *> *autocompletion_winners();
// Reads the winners from that folder's file again (tests point it elsewhere); absent without the file.
void autocompletion_load_winners(short folder);

// Orders names in place, each value moving with its name (values may be null). history maps a name to
// the time of its last use (null: none); a name with a non-zero time counts as recently used.
void sort2(std::string_view prefix, symbol **names, void **values, long count, _hashtab *history,
           const std::unordered_set<symbol *> *winners);

}  // namespace vorl::views
