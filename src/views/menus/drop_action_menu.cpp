// drop_action_menu.cpp: asking for a drop's action with the dark-style menu.
#include "views/menus/drop_action_menu.h"

#include "views/menus/jpopupmenu_look.h"

namespace vorl::views {

namespace {

constexpr double kFontSize = 11;

}  // namespace

int dark_drop_action_menu(const std::vector<vorl::graphics::DropMenuEntry> &entries, int x, int y)
{
    DarkStylePopupMenu menu(kFontSize, nullptr);
    return vorl::graphics::show_drop_action_menu(menu, entries, x, y);
}

}  // namespace vorl::views
