// extension_probe.h: what the bar extension tests share: a toolbar definition's entries, and the JSON
// text of a patcher of object boxes named "e1", "e2", ... one per given text, and a patcher's locked
// background.
#pragma once

#include <string>
#include <vector>

#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {

std::vector<std::string> toolbar_entries(symbol *toolbar);
std::string extension_boxes_json(const std::vector<std::string> &texts);
// The red of the patcher's locked background, -1 without one.
double locked_red(object *patcher);

}  // namespace vorl::test
