// patcherview_extensions.h: the commands that bar extensions add to every patcher view: a side-bar
// extension's command opens or closes the extension in the window's drawer, a top-bar extension's shows
// or hides the window's transport bar; each enabler sets the check mark from what the window shows.
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/object.h"

namespace vorl::views {

// Adds a command of the name to the class "patcherview", run and enabled by the given functions (of the
// command and enabler kinds) through the view's command dispatch, on the window's first view. A name the
// class already has as another command is left alone.
void patcherview_addcommand_dynamic(method handler, method enabler, symbol *name);

long patcherview_extensionsidebar(_patcherview *x, symbol *command, long ac, atom *av, atom *result);
long patcherview_extensionsidebar_enable(_patcherview *x, symbol *command);
long patcherview_transportbar(_patcherview *x, symbol *command, long ac, atom *av, atom *result);
long patcherview_transportbar_enable(_patcherview *x, symbol *command);

}  // namespace vorl::views
