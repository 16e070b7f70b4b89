// patcherview_refresh.h: the two refreshes that a patcher view runs once on the main thread however
// often they are asked for: the search of its find bar and the refresh of its tool bars and menus.
#pragma once

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// Makes findqelem and commandupdater for a new view; frees them, and the find results, for a view
// that goes.
void patcherview_makerefreshes(_patcherview *x);
void patcherview_freerefreshes(_patcherview *x);
// "updatefind": asks for a search.
void patcherview_updatefind(_patcherview *x);
// "commandupdate": asks for a refresh of the tool bars and menus.
void patcherview_commandupdate(_patcherview *x);

}  // namespace vorl::views
