// patcherview_extensions.h: the commands that bar extensions add to every patcher view: a side-bar
// extension's command opens or closes the extension in the window's drawer, a top-bar extension's shows
// or hides the window's transport bar; each enabler sets the check mark from what the window shows. The
// drawer tabs' enabler serves every command that shows a tab of the drawer, and so the commands of the
// built-in mappings and search tabs are here too.
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/object.h"

namespace vorl::views {

// Adds a command of the name to the class "patcherview", run and enabled by the given functions (of the
// command and enabler kinds) through the view's command dispatch, on the window's first view. A name the
// class already has as another command is left alone.
void patcherview_addcommand_dynamic(method handler, method enabler, symbol *name);

long patcherview_extensionsidebar(_patcherview *x, symbol *command, long ac, atom *av, atom *result);
// The enabler of a drawer tab's command: 0 without the window's frame, without a window (the view has no
// holder) or when the window cannot be resized, and, when editable is asked, for a patcher that cannot be
// edited or is not held by a window object. While the drawer shows the tab: the check mark is the state
// (with set_state), *showing becomes 1 and the answer is 1. Otherwise the check mark goes (with
// set_state) and the answer is the state: 1, or the number of selected boxes when by_selection is set.
long patcherview_sidebartab_enable(_patcherview *x, symbol *command, symbol *tab, bool by_selection, long *showing,
                                   bool set_state, bool editable);
// A side-bar extension's command: its own tab, with the check mark.
long patcherview_extensionsidebar_enable(_patcherview *x, symbol *command);
// "showmappings" and "showsidebarsearch": close the drawer while it shows their tab, else open the tab.
// Mappings are offered only to a patcher whose hub holder has a parameter hub.
long patcherview_showmappings(_patcherview *x, symbol *command, long ac, atom *av, atom *result);
long patcherview_showmappings_enable(_patcherview *x, symbol *command);
long patcherview_showsidebarsearch(_patcherview *x, symbol *command, long ac, atom *av, atom *result);
long patcherview_showsidebarsearch_enable(_patcherview *x, symbol *command);
long patcherview_transportbar(_patcherview *x, symbol *command, long ac, atom *av, atom *result);
long patcherview_transportbar_enable(_patcherview *x, symbol *command);

}  // namespace vorl::views
