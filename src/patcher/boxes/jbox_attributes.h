// jbox_attributes.h: the attributes every box class gets; they describe the box, not the object in it.
#pragma once

#include "vorl/class.h"

namespace vorl::patcher {

// Adds the box attributes, each marked "jboxattr", choosing the conditional ones by the box flags.
void add_box_attributes(vorlclass *c, long flags);

}  // namespace vorl::patcher
