// patcherbrowsercontroller.h: the controller of a patcher window's browser side bar, one per window frame
// that has asked for it: the browse command whose browser is open and the patcher view it follows. The
// frame tells it when the side bar opens and closes and asks it which command is active.
// Browse commands chosen for a patcher view open and close its browser (views/filebrowser/patcherbrowser.h).
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"

// Registers the "nobox" class "patcherbrowsercontroller", made with the patcher view to follow, the
// browser classes, and the browse commands as messages of patcher views; once.
void patcherbrowser_initclass();

// A browse command chosen for a patcher view (its toolbar button or menu item): its browser opens, or
// closes when it is open. The command function of every browse command.
long patcherview_browser(object *view, symbol *command, long ac, atom *av, atom *result);
// The enable test of browse commands that put things into the patcher: ticked while the command's
// browser is the window's open one; usable while the file database can be asked, in an unlocked view
// (or one that overrides its lock).
long patcherview_browser_unlocked_enable(object *view, symbol *command);
// The enable test of browse commands that show what does not go into the patcher: ticked as above,
// usable whenever the file database can be asked.
long patcherview_browser_enable(object *view, symbol *command);
// Makes the browse command a command of patcher views, shown by patcherview_browser and enabled by the
// test for things that go into the patcher (unlocked) or by the plain one; a name the views have already
// is left alone.
void patcherbrowser_addbrowsecommand(symbol *command, bool unlocked);
