// extension_probe.h: what the bar extension tests share: a toolbar definition's entries, and the JSON
// text of a patcher of object boxes named "e1", "e2", ... one per given text.
#pragma once

#include <string>
#include <vector>

#include "vorl/symbol.h"

namespace vorl::test {

std::vector<std::string> toolbar_entries(symbol *toolbar);
std::string extension_boxes_json(const std::vector<std::string> &texts);

}  // namespace vorl::test
