// vorl_lookandfeel.cpp: the look and feel's fonts come from the drawing API's family matching, its
// scroll bars' colours from the theme.
#include "views/windows/vorl_lookandfeel.h"

#include "graphics/jfont.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/symbol.h"

namespace vorl::views {

juce::Typeface::Ptr VorlLookAndFeel::getTypefaceForFont(const juce::Font &font)
{
    if (auto matched = vorl::graphics::matched_typeface(font))
        return matched;
    return LookAndFeel_V1::getTypefaceForFont(font);
}

void VorlLookAndFeel::drawScrollbar(juce::Graphics &g, juce::ScrollBar &bar, int x, int y, int, int, bool vertical,
                                    int thumbStart, int thumbSize, bool mouseOver, bool mouseDown)
{
    const bool fading = getScrollbarFadeOutTime() > 0;
    const float thickness = fading ? 7.0f : 8.0f;
    const float offset = fading ? 2.0f : 4.0f;
    if (thumbSize <= 0)
        return;
    if (!fading && bar.getRangeLimit().getLength() <= bar.getCurrentRangeSize())
        return;
    const auto start = static_cast<float>(thumbStart + 4);
    const auto length = static_cast<float>(thumbSize - 8);
    const juce::Rectangle<float> thumb = vertical ? juce::Rectangle<float>(x + offset, start, thickness, length)
                                                  : juce::Rectangle<float>(start, y + offset, length, thickness);
    const bool hot = mouseOver || mouseDown;
    static symbol *const names[2][2] = {
        {gensym("scrollbar_nonfading_nonmouseover"), gensym("scrollbar_nonfading_mouseover")},
        {gensym("scrollbar_fading_nonmouseover"), gensym("scrollbar_fading_mouseover")}};
    juce::Colour fill;
    jcolor_getjucecolor(names[fading][hot], fill);
    g.setColour(fill);
    g.fillRoundedRectangle(thumb, 4.0f);
    if (fading) {
        g.setColour(juce::Colours::white.withAlpha(0.92f));
        g.drawRoundedRectangle(thumb, 4.0f, 0.4f);
    }
}

}  // namespace vorl::views
