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

// The frame whose toolbars the view's window shows (its root view's), or null.
PatcherFrameComponent *patcherview_toolbarframe(_patcherview *x);
// On a transaction's begin and end: unpinned toolbars slide out while an edit runs.
void patcherview_toolbars_updatetimer(_patcherview *x);
// "invalidatetoolbar": the view's own frame's toolbars take their items' states at once.
void patcherview_invalidatetoolbar(_patcherview *x);
// "refreshtoolbars": the toolbars make their items anew (after the patcher added or removed one).
void patcherview_refreshtoolbars(_patcherview *x);
// "update_jpatcher_toolbars_unpinned_last_save_attr": the patcher's mask of unpinned toolbars (bottom 8,
// top 2, left 1, right 4) from the toolbars' pins, before it is saved.
void patcherview_update_toolbars_unpinned_last_save(_patcherview *x);

}  // namespace vorl::views
