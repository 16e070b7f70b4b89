// patcherview_attributes.h: the attributes of the class "patcherview", declared in their order.
#pragma once

#include "vorl/class.h"

namespace vorl::views {

void declare_patcherview_attributes(vorlclass *c);

}  // namespace vorl::views
