// shown_toolkit.h: for the tests that show patchers in windows on their own display: the toolkit's GUI up
// once per process with the classes a shown patcher needs (the patcher view, text fields, the platform's
// fonts, the outside box stand-ins); the message loop and the main queue turned until a condition holds;
// and an entry of a menu chosen as its popup hands the choice to the menu.
#pragma once

#include <functional>
#include <string>

#include "views/controls/basic_menu.h"

namespace vorl::test {

void shown_patchers_up();
// Turns the toolkit's message loop and the main queue until the condition holds, for the seconds given
// at most (as many times longer as the build is slower): whether it held.
bool settle_until(const std::function<bool()> &condition, int seconds = 10);
// Selects the menu's entry of that name and tells the menu of the choice: whether there was one.
bool choose_entry(views::BasicMenu &menu, const std::string &name);

}  // namespace vorl::test
