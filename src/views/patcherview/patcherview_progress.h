// patcherview_progress.h: the thin progress bar drawn over a picture of a patcher while something about
// it loads or saves.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include "views/patcherview/patcherview.h"

namespace vorl::views {

// A rounded bar 4 high at 72.5 % of the height, over 80 % of the width, filled to percent, in the theme
// colour named by colour (cyan when none) on a track of a brighter shade of it (sky blue).
void patcherview_drawprogress(_patcherview *x, symbol *name, juce::Graphics &g, double width, double height,
                              long percent, symbol *colour);

}  // namespace vorl::views
