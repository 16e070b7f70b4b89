// jdrag_drop.h: the menu that asks which action a drop runs when there are several.
#pragma once

#include <string>
#include <vector>

#include <juce_graphics/juce_graphics.h>

#include "graphics/drag/jdrag_record.h"

namespace juce {
class PopupMenu;
}

namespace vorl::graphics {

// One line of the action menu: its text and the colour of its swatch (transparent for most).
struct DropMenuEntry {
    std::string text;
    juce::Colour swatch;
};
// Shows the entries at the screen point and answers the chosen entry's position plus 1, 0 when
// dismissed. The application installs the views' dark-style menu; the drawing layer's own is the
// toolkit's plain menu.
using DropActionMenu = int (*)(const std::vector<DropMenuEntry> &entries, int x, int y);
// Installs the menu (null: the plain one) and answers the one it replaces (null for the plain one).
DropActionMenu set_drop_action_menu(DropActionMenu menu);
// Fills the menu with the entries, each with its 10 by 10 swatch, ids from 1, and shows it at the screen
// point: what every drop action menu does in its own look.
int show_drop_action_menu(juce::PopupMenu &menu, const std::vector<DropMenuEntry> &entries, int x, int y);

}  // namespace vorl::graphics
