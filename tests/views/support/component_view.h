// component_view.h: a patcher view shown inside a component (no window or holder), as a box shows one.
#pragma once

#include "vorl/object.h"

namespace vorl::test {

object *component_view(object *patcher);

}  // namespace vorl::test
