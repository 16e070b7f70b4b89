// command_enumeration.h: what a popup built for one object asks of a command beyond its name and label:
// the message with which the command enumerates its items for that object, and the target its chosen
// item's message goes to.
#pragma once

#include "vorl/menu.h"
#include "vorl/symbol.h"

namespace vorl::desktop::menus {

// The enumeration message; the empty symbol for a command that enumerates nothing, null for none.
symbol *command_enum_message(t_jcommand *command);
// The command's target ("vorl" unless it names another); null for no command.
symbol *command_target(t_jcommand *command);

}  // namespace vorl::desktop::menus
