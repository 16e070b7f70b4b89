// param_regex.h: the parameter system's road to the regular-expression class "vorlpcre": the capture
// groups of the first match of a pattern, each a number atom when it reads whole as a number, else a
// symbol.
#pragma once

#include <vector>

#include "vorl/atom.h"

namespace vorl::parameters {

using RegexGroups = std::vector<atom>;

// Runs the pattern over text; true with the first match's groups (the match itself as the one entry
// when the pattern has no groups), false when nothing matched or the class is missing.
bool regex_groups(const char *pattern, const char *text, RegexGroups &groups);

}  // namespace vorl::parameters
