// font_support.h: what the patcher tests know of fonts, taken from the graphics layer, for the
// expectations that depend on them.
#pragma once

#include "vorl/base.h"

namespace vorl::test {

// The height-to-character-height ratio of the regular font of that name and size, as the graphics
// layer measures it: what the font sizes of the oldest documents are converted by.
double font_ratio(symbol *fontname, double size);

}  // namespace vorl::test
