// patcherview_commands.h: the menu and key commands a patcher view runs for its window (undo, redo,
// saving through the window) and the enabling answers the menus ask for before they open.
#pragma once

#include <initializer_list>

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"

namespace vorl::views {

// The flags of a command: it runs on the view the window shows first, or on the view of the window's
// current tab, instead of the view it was sent to.
enum : long { kCommandOnRootView = 1, kCommandOnCurrentTab = 2 };
// The process-wide table of command flags; a command not in it has flags 0.
void patcherview_setcommandflags(symbol *command, long flags);
long patcherview_commandflags(symbol *command);
// The view a command sent to x runs on, by its flags.
_patcherview *patcherview_commandtarget(_patcherview *x, symbol *command);

// Every command of the view goes through here: dropped while the patcher's controller has a transaction
// open; else the view's owner runs it when it has a method of that name and answers non-zero; else the
// view's own command does. The menus are brought up to date afterwards. 0.
long patcherview_command(_patcherview *x, symbol *command, long ac, atom *av, atom *result);
// "updatecommand": the owner's answer when it gives one (setting the handled word), else the view's
// own enabler's (0 for a command the view does not have).
long patcherview_updatecommand(_patcherview *x, symbol *command, long *handled);

// A command of the view: its name, what runs it and what says whether it is enabled now.
struct ViewCommand {
    const char *name;
    method run;
    method enabled;
};
// Registers the commands with the class, each reached through patcherview_command.
void declare_view_commands(vorlclass *c, std::initializer_list<ViewCommand> commands);
// A plain message of the view, which takes its arguments directly.
struct ViewMessage {
    const char *name;
    method run;
};
void declare_view_messages(vorlclass *c, std::initializer_list<ViewMessage> messages);

// Registers the view's commands and "updatecommand" with the class "patcherview".
void declare_patcherview_commands(vorlclass *c);
// Registers the commands that lock the view, switch it to presentation and zoom it one step.
void declare_patcherview_mode_commands(vorlclass *c);

}  // namespace vorl::views
