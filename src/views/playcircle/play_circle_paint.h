// play_circle_paint.h: the figure of a play button with its progress ring, shared by the play circle
// box and the rows of a results list (a photo grid's items draw their ring in white over the picture and
// share the glyph): a grey ring, the progress arc over it in the theme colour "toolbar_enabled_off" (a
// full circle for no progress or a finished one), and a pause or play glyph inside.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace vorl::views {

// Paints the figure into the width and height from the top left corner.
void paint_play_circle(juce::Graphics &g, float width, float height, double progress, bool paused);

// The glyph inside the ring, in the current colour, filling the area: two bars while playing (the
// pause glyph), else the play triangle.
void paint_play_glyph(juce::Graphics &g, juce::Rectangle<float> area, bool bars);

}  // namespace vorl::views
