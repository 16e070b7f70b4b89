// play_circle_paint.cpp: painting the play button with its progress ring.
#include "views/playcircle/play_circle_paint.h"

#include <algorithm>

#include "graphics/context/jgraphics_juce.h"
#include "vorl/jcolor.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Draws in layers, each over the last: a full grey ring, then the progress arc along the same
// ellipse, then the glyph in the middle. The glyph painter sets no colour of its own and fills
// with whatever is current, so it takes the arc's theme colour only because it is called last.
void paint_play_circle(juce::Graphics &g, float width, float height, double progress, bool paused)
{
    // A 3 wide stroke spreads 1.5 to each side of its path. At width 22 the ellipse is 19 across
    // and centred on 11, so the stroke just reaches 0 and 22.
    const float w = width - 3.0f, h = height - 3.0f;
    const float cx = w / 2.0f + 1.5f, cy = h / 2.0f + 1.5f;
    constexpr float turn = juce::MathConstants<float>::twoPi;
    juce::Path ring;
    ring.addCentredArc(cx, cy, w / 2.0f, h / 2.0f, 0.0f, 0.0f, turn, true);
    g.setColour(juce::Colour(160, 160, 160));
    g.strokePath(ring, juce::PathStrokeType(3.0f));
    t_jrgba c{0.6, 0.6, 0.6, 1};
    jcolor_getcolor(gensym("toolbar_enabled_off"), &c, nullptr);
    g.setColour(juce_color_from_jrgba(&c));
    const bool partial = progress > 0.0 && progress < 1.0;
    juce::Path arc;
    arc.addCentredArc(cx, cy, w / 2.0f, h / 2.0f, 0.0f, 0.0f, partial ? turn * static_cast<float>(progress) : turn, true);
    g.strokePath(arc, juce::PathStrokeType(3.0f));
    const float dx = 0.28f * width, dy = 0.25f * height;
    const float left = dx + 1.5f, top = dy + 1.5f;
    // Below a width of about 6.8 the 0.28 margins exceed the ring's inside, and the clamp gives an
    // empty glyph instead of a negative size.
    paint_play_glyph(g, {left, top, std::max(0.0f, w - 2.0f * dx), std::max(0.0f, h - 2.0f * dy)}, paused);
}

void paint_play_glyph(juce::Graphics &g, juce::Rectangle<float> area, bool bars)
{
    const float left = area.getX(), top = area.getY(), gw = area.getWidth(), gh = area.getHeight();
    if (bars) {
        g.fillRect(left, top, 0.4f * gw, gh);
        g.fillRect(left + 0.6f * gw, top, 0.4f * gw, gh);
        return;
    }
    juce::Path play;
    play.addTriangle(left + 0.1f * gw, top, left + gw, top + 0.5f * gh, left + 0.1f * gw, top + gh);
    g.fillPath(play);
}

}  // namespace vorl::views
