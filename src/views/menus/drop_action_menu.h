// drop_action_menu.h: the menu that asks which of a drop's actions to run, as the application shows it:
// in the dark style of drop actions, installed over the drawing layer's plain menu once the views'
// toolkit runs.
#pragma once

#include <vector>

#include "graphics/drag/jdrag_drop.h"

namespace vorl::views {

// The actions in a dark-style menu, font size 11, no header colour, at the screen point.
int dark_drop_action_menu(const std::vector<vorl::graphics::DropMenuEntry> &entries, int x, int y);

}  // namespace vorl::views
