// tool_window.h: what the parameters window and the banks window share: the patcher each makes for
// itself, the place it leaves for the next window, and the objects it follows.
#pragma once

#include <array>

#include "vorl/jgraphics.h"
#include "vorl/object.h"

namespace vorl::views::parameters {

// A locked patcher at the rectangle (x, y, width, height) with the title (quoted as needed), the
// background (white when none is given), no presentation, no editing, no scroll bars and the toolbar of
// that id; its window takes no menu and is made ready ("nomenu", "exec"). Null when it cannot be made.
object *tool_window_patcher(const std::array<double, 4> &rect, const char *title, const char *toolbarid,
                            const t_jrgba *background = nullptr);
// The window's place as its view leaves it in the patcher, into rect (unchanged without one).
void tool_window_remember_rect(object *patcher, std::array<double, 4> &rect);
// The window stops listening to the object of the field, which it forgets.
void tool_window_forget(object *window, object *&field);
// "updatecommand" of a window: whether its command is enabled, marked handled.
long tool_window_updatecommand(object *window, symbol *command, long *handled);
// The hub a window is made for: its first argument.
object *tool_window_hub_argument(long argc, atom *argv);

}  // namespace vorl::views::parameters
