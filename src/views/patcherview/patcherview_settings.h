// patcherview_settings.h: what a new view takes from the preferences: whether unselected boxes act
// locked, the patching margin, and the default tool-bar changes kept for patchers of its namespace.
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/symbol.h"

namespace vorl::views {

// "autolockunselected" and "patchingmargin" from the preferences; a preference at 2 defers to the
// simple preferences' entry of the same name (0 when there is none).
void read_view_preferences(_patcherview *x);
// The simple-preferences key of the default tool-bar changes for a patcher of that class namespace:
// "default_toolbarmods" for "box", else "default_toolbarmods_<namespace>".
symbol *default_toolbarmods_key(symbol *classnamespace);
// Hands the simple preferences' default tool-bar changes for the view's patcher, when there are any,
// to the patcher.
void apply_default_toolbarmods(_patcherview *x);

}  // namespace vorl::views
