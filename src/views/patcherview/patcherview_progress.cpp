// patcherview_progress.cpp: the progress bar over a patcher's picture.
#include "views/patcherview/patcherview_progress.h"

#include "views/windows/jcolor_juce.h"

namespace vorl::views {

void patcherview_drawprogress(_patcherview *, symbol *, juce::Graphics &g, double width, double height,
                              long percent, symbol *colour)
{
    juce::Colour bar(0xff00ffff);
    juce::Colour track(0xff87ceeb);
    if (colour) {
        // The track is derived after the named colour has been looked up into bar; taken earlier,
        // it would be a shade of the cyan default.
        jcolor_getjucecolor(colour, bar);
        track = bar.brighter(0.4f);
    }
    const auto x = static_cast<float>(0.1 * width);
    const auto y = static_cast<float>(0.725 * height);
    // At width 200 the track runs from 20 to 180; at percent 50 the bar covers 80 of those 160,
    // from the same left edge.
    const auto full = static_cast<float>(0.8 * width);
    g.setColour(track.withAlpha(0.8f));
    g.fillRoundedRectangle(x, y, full, 4.0f, 2.0f);
    g.setColour(bar.withAlpha(0.9f));
    g.fillRoundedRectangle(x, y, static_cast<float>(percent) / 100.0f * full, 4.0f, 2.0f);
}

}  // namespace vorl::views
