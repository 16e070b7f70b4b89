// tool_window.h: the patcher that the parameters window and the banks window each make for themselves.
#pragma once

#include <array>

#include "vorl/object.h"

namespace vorl::views::parameters {

// A locked patcher at the rectangle (x, y, width, height) with the title (quoted as needed), a white
// background, no presentation, no editing, no scroll bars and the toolbar of that id; its window takes
// no menu and is made ready ("nomenu", "exec"). Null when it cannot be made.
object *tool_window_patcher(const std::array<double, 4> &rect, const char *title, const char *toolbarid);

}  // namespace vorl::views::parameters
