// vorl_lookandfeel.cpp: the look and feel's fonts come from the drawing API's family matching, its
// scroll bars' colours from the theme.
#include "views/windows/vorl_lookandfeel.h"

#include <cmath>

#include "graphics/jfont.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

VorlLookAndFeel::VorlLookAndFeel()
{
    setColour(menuBackgroundColourId, juce::Colour(juce::uint8(198), juce::uint8(198), juce::uint8(198), 0.95f));
}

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

juce::Font VorlLookAndFeel::getPopupMenuFont() { return juce::Font(systemfontname(), 14.0f, juce::Font::bold); }

void VorlLookAndFeel::getIdealPopupMenuItemSize(const juce::String &text, bool isSeparator, int standardMenuItemHeight,
                                                int &idealWidth, int &idealHeight)
{
    if (isSeparator) {
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }
    juce::Font font = getPopupMenuFont();
    if (standardMenuItemHeight > 0) {
        idealHeight = standardMenuItemHeight;
        if (font.getHeight() > standardMenuItemHeight / 1.5f)
            font.setHeight(standardMenuItemHeight / 1.5f);
    } else {
        idealHeight = static_cast<int>(std::lround(font.getHeight() * menuItemHeightFactor));
    }
    const int margin = menuItemMargin != 0 ? menuItemMargin : idealHeight;
    idealWidth = font.getStringWidth(text) + 2 * margin;
}

void VorlLookAndFeel::drawPopupMenuBackground(juce::Graphics &g, int width, int height)
{
    g.setColour(findColour(menuBackgroundColourId));
    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    if (menuStyle == 2) {
        g.fillRect(area);
        g.setColour(findColour(juce::PopupMenu::textColourId));
        g.drawRect(area, 1.0f);
        return;
    }
    g.fillRoundedRectangle(area, 3.0f);
}

void VorlLookAndFeel::drawPopupMenuItem(juce::Graphics &g, const juce::Rectangle<int> &area, bool isSeparator,
                                        bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                        const juce::String &text, const juce::String &shortcutKeyText,
                                        const juce::Drawable *icon, const juce::Colour *textColour)
{
    if (isSeparator) {
        g.setColour(findColour(juce::PopupMenu::textColourId).withAlpha(0.3f));
        g.fillRect(area.reduced(5, 0).withHeight(1).withY(area.getCentreY()));
        return;
    }
    juce::Colour colour = textColour ? *textColour : findColour(juce::PopupMenu::textColourId);
    if (isHighlighted && isActive) {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(area);
        colour = findColour(juce::PopupMenu::highlightedTextColourId);
    }
    if (!isActive)
        colour = colour.withMultipliedAlpha(0.4f);
    const juce::Font font = getPopupMenuFont();
    const int margin = menuItemMargin != 0 ? menuItemMargin : area.getHeight();
    const juce::Rectangle<int> box = area.withWidth(margin).reduced(area.getHeight() / 4);
    if (icon) {
        icon->drawWithin(g, box.toFloat(), juce::RectanglePlacement::centred, colour.getFloatAlpha());
    } else if (isTicked && menuStyle != 2) {
        g.setColour(colour);
        g.fillPath(getTickShape(1.0f), getTickShape(1.0f).getTransformToScaleToFit(box.toFloat(), true));
    }
    g.setColour(colour);
    g.setFont(font);
    g.drawFittedText(text, area.withTrimmedLeft(margin), juce::Justification::centredLeft, 1);
    if (shortcutKeyText.isNotEmpty()) {
        g.setFont(font.withHeight(font.getHeight() * 0.75f));
        g.drawText(shortcutKeyText, area.withTrimmedRight(margin / 2), juce::Justification::centredRight, true);
    }
    if (hasSubMenu) {
        const float h = static_cast<float>(area.getHeight());
        const float x = static_cast<float>(area.getRight()) - h * 0.6f;
        const float y = static_cast<float>(area.getCentreY());
        juce::Path arrow;
        arrow.addTriangle(x, y - h * 0.2f, x, y + h * 0.2f, x + h * 0.25f, y);
        g.fillPath(arrow);
    }
}

}  // namespace vorl::views
