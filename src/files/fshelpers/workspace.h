// workspace.h: the "workspace" object that shows files in the desktop's file browser. Objects that
// offer to show a file make one by class name in "nobox", send it "revealinfinder" and free it.
#pragma once

#include "vorl/path.h"

// Registers the class "workspace" in "nobox" (once; later calls do nothing).
void workspace_initclass();

// Shows the folder of the path identifier in the file browser: `xdg-open` is started with the
// folder's native path as its one argument, without a shell. 0, or -1 when the folder cannot be
// named or the program cannot be started. The file name is not used: the browser opens the folder.
vorl_err workspace_revealinfinder(object *x, short path, const char *name);
