// menu_models.h: commands and menu models made for the tests of popups built from them, and the items
// a popup holds.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "vorl/menu.h"

namespace vorl::test {

// A command sent to the window's owner; with an enumeration message it lists items of its own.
t_jcommand *owner_command(const char *name, const char *label, const char *enumeration = nullptr, long flags = 0);
// An empty menu model of that id, labelled with it.
t_jmenu *menu_model(const char *id);
// The popup's items, in order, without descending into submenus.
std::vector<juce::PopupMenu::Item> popup_items(const juce::PopupMenu &menu);

}  // namespace vorl::test
