// patcherview_aspect.h: the aspect-ratio commands of a patcher view, which size its window to a ratio
// of width to height at the window's present height.
#pragma once

#include "views/patcherview/patcherview.h"
#include "vorl/class.h"

namespace vorl::views {

// "aspect_none" forgets the ratio; "aspect_square" is 1:1; "aspect_<w>:<h>" is w:h, refused unless both
// are above 0. A command equal to the present one changes nothing.
void patcherview_aspect(_patcherview *x, symbol *command);
// Adds "aspect" to the view's class.
void declare_patcherview_aspect_message(vorlclass *c);

}  // namespace vorl::views
