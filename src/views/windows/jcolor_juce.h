// jcolor_juce.h: the one conversion by which windows, frames and toolbars take their colours, a named
// theme colour as a toolkit colour, looked up at every paint so that a changed theme shows at once.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include "vorl/symbol.h"

// The theme colour of that name replaces colour; a name the theme lacks leaves the caller's default.
void jcolor_getjucecolor(symbol *name, juce::Colour &colour);

namespace vorl::views {
// The theme colour of that name, transparent black when the theme lacks it (so that it paints nothing).
juce::Colour theme_colour(const char *name);
}  // namespace vorl::views
