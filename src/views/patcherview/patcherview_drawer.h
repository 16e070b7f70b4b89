// patcherview_drawer.h: a patcher view's part in its window's sidebar drawer: showing a tool view in
// the drawer (with a frame of its own), closing the drawer, putting the shown tool aside, and the
// drawer's width while it is open.
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"

namespace vorl::views {

// The view gets its window frame and, with it, its drawer controller.
void patcherview_makeframe(_patcherview *x);

// The tool view the drawer shows gives back the window it borrowed, put aside: the view and its window
// are going, the tool may stay (a bar extension's view lives as long as its extension).
void patcherview_releasedrawer(_patcherview *x);

// Registers "opendrawerwithpatcherview", "closepatcherdrawer", "deactivatedrawerview" and
// "getdrawerwidth" with the class "patcherview".
void declare_patcherview_drawer_messages(vorlclass *c);

}  // namespace vorl::views
