// standin_boxes.h: user-interface box classes that the views tests put where the built-in boxes
// ("message", "number", ...) are not part of the tree: each box holds itself, has one outlet, and
// keeps the "set" messages it gets as "count: text".
#pragma once

#include <string>
#include <vector>

#include "vorl/class.h"

namespace vorl::test {

// The class of that name in the box namespace, made once (with a text field when asked) and standing in
// for whatever class had the name.
vorlclass *standin_box_class(const char *name, bool withText = false);
// What the stand-ins' "set" messages brought, in order.
std::vector<std::string> &standin_set_log();

}  // namespace vorl::test
