// vorl_lookandfeel.cpp: the look and feel's colours, fonts, caret, window border and scroll bars.
#include "views/windows/vorl_lookandfeel.h"

#include <algorithm>

#include "graphics/jfont.h"
#include "views/windows/jcolor_juce.h"

namespace vorl::views {

VorlLookAndFeel::VorlLookAndFeel()
{
    setColour(juce::PopupMenu::headerTextColourId, juce::Colour(juce::uint8(128), juce::uint8(128), juce::uint8(128)));
    setColour(juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour(menuBackgroundColourId, juce::Colour(juce::uint8(198), juce::uint8(198), juce::uint8(198), 0.95f));
}

juce::Typeface::Ptr VorlLookAndFeel::getTypefaceForFont(const juce::Font &font)
{
    if (auto matched = vorl::graphics::matched_typeface(font))
        return matched;
    return LookAndFeel_V1::getTypefaceForFont(font);
}

juce::CaretComponent *VorlLookAndFeel::createCaretComponent(juce::Component *keyFocusOwner)
{
    return new VorlCaretComponent(keyFocusOwner);
}

void VorlCaretComponent::setCaretPosition(const juce::Rectangle<int> &position)
{
    juce::CaretComponent::setCaretPosition(position);
    setBounds(position.getX() - 2, position.getY() - 2, 5, std::max(0, position.getHeight() + 4));
}

void VorlCaretComponent::paint(juce::Graphics &g)
{
    g.setColour(findColour(juce::CaretComponent::caretColourId, true));
    g.fillRect(getLocalBounds().reduced(2));
}

void VorlLookAndFeel::drawResizableWindowBorder(juce::Graphics &g, int w, int h, const juce::BorderSize<int> &border,
                                                juce::ResizableWindow &)
{
    const auto t = static_cast<float>(border.getTop());
    g.setColour(juce::Colour(juce::uint8(85), juce::uint8(85), juce::uint8(85)));
    g.drawRoundedRectangle(t / 2, t / 2, static_cast<float>(w) - t, static_cast<float>(h) - t, 15.0f, t);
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
    static const char *const names[2][2] = {{"scrollbar_nonfading_nonmouseover", "scrollbar_nonfading_mouseover"},
                                            {"scrollbar_fading_nonmouseover", "scrollbar_fading_mouseover"}};
    g.setColour(theme_colour(names[fading][hot]));
    g.fillRoundedRectangle(thumb, 4.0f);
    if (fading) {
        g.setColour(juce::Colours::white.withAlpha(0.92f));
        g.drawRoundedRectangle(thumb, 4.0f, 0.4f);
    }
}

}  // namespace vorl::views
