// vorl_lookandfeel_menus.cpp: popup menus in the application's style: item sizes, the background, and
// items with an icon recoloured to the text colour, or a tick, the text, the shortcut and the submenu
// arrow.
#include <cmath>

#include "graphics/svg/jsvg.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

juce::Font VorlLookAndFeel::getPopupMenuFont() { return juce::Font(systemfontname(), 14.0f, juce::Font::bold); }

void VorlLookAndFeel::getIdealPopupMenuItemSize(const juce::String &text, bool isSeparator, int standardMenuItemHeight,
                                                int &idealWidth, int &idealHeight)
{
    if (isSeparator) {
        // A separator has no text to measure, so its width is nominal. Its height is half the
        // standard one, 12 for 24, or 10 when no standard is given.
        idealWidth = 50;
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2 : 10;
        return;
    }
    juce::Font font = getPopupMenuFont();
    // A given height is kept and the measuring font shrinks to fit: 18 allows 18 / 1.5 = 12, so
    // the 14 font is measured at 12. Without one the font decides: 14 times the default factor 1.5
    // gives 21.
    if (standardMenuItemHeight > 0) {
        idealHeight = standardMenuItemHeight;
        if (font.getHeight() > standardMenuItemHeight / 1.5f)
            font.setHeight(standardMenuItemHeight / 1.5f);
    } else {
        idealHeight = static_cast<int>(std::lround(font.getHeight() * menuItemHeightFactor));
    }
    // This must follow the choice of height, since a margin of 0 takes the item's height: at 21
    // the text gets 42 extra pixels. drawPopupMenuItem starts its text with the same
    // menuTextStart.
    idealWidth = font.getStringWidth(text) + 2 * menuTextStart(idealHeight);
}

int VorlLookAndFeel::getMenuWindowFlags()
{
    // Semi-transparency is needed in every style, because the default menu fill is not fully
    // opaque.
    const int transparent = juce::ComponentPeer::windowIsSemiTransparent;
    return menuStyle == 2 ? transparent : transparent | juce::ComponentPeer::windowHasDropShadow;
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
    // The saved state restores the origin, colour and font on every way out, including the
    // separator's early return. After setOrigin all coordinates are relative to the item.
    const juce::Graphics::ScopedSaveState saved(g);
    g.setOrigin(area.getPosition());
    const int w = area.getWidth();
    const int h = area.getHeight();
    const float cy = static_cast<float>(h) / 2;
    if (isSeparator) {
        // A dark line at 51 / 255 = 20% opacity with a light one at 40% just below it reads as an
        // engraved groove.
        g.setColour(juce::Colours::black.withAlpha(juce::uint8(51)));
        g.drawLine(5.5f, cy, static_cast<float>(w) - 5.5f, cy, 1.0f);
        g.setColour(juce::Colours::white.withAlpha(juce::uint8(102)));
        g.drawLine(5.5f, cy + 1, static_cast<float>(w) - 5.5f, cy + 1, 1.0f);
        return;
    }
    // The order sets the precedence: the caller's colour beats the look and feel's, the highlight
    // replaces either, and an inactive item fades whichever was chosen. Icon, tick, text, shortcut
    // and arrow all use the result.
    juce::Colour colour = textColour ? *textColour : findColour(juce::PopupMenu::textColourId);
    if (isHighlighted) {
        g.setColour(findColour(juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect(1, 1, w - 2, h - 2);
        colour = findColour(juce::PopupMenu::highlightedTextColourId);
    }
    if (!isActive)
        colour = colour.withMultipliedAlpha(0.3f);
    // The unshrunk font is kept because the submenu arrow takes its size from it.
    const juce::Font menuFont = getPopupMenuFont();
    juce::Font font = menuFont;
    // At a row height of 13 the font may be at most 10, while a row of 21 allows about 16 and
    // leaves the 14 font alone.
    if (font.getHeight() > static_cast<float>(h) / 1.3f)
        font.setHeight(static_cast<float>(h) / 1.3f);
    const int left = menuTextStart(h);
    if (icon) {
        // The recolouring works on a copy, so the caller's icon keeps its colours. If no copy
        // comes back the item is drawn without an icon. An item with an icon shows no tick.
        DrawableRemapper remapper(icon);
        remapper.setSingleMapColor(colour);
        if (const std::unique_ptr<juce::Drawable> copy = remapper.createRemappedCopy()) {
            const int x = menuStyle == 2 ? left : 2;
            // An icon is only ever scaled down, never up: a row of 21 gives a square of 17, and a
            // smaller icon sits centred in it at its own size.
            copy->drawWithin(g, juce::Rectangle<int>(x, 2, h - 4, h - 4).toFloat(),
                             juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        }
    } else if (isTicked && menuStyle != 2) {
        const juce::Path tick = getTickShape(1.0f);
        const float ascent = font.getAscent();
        g.setColour(colour);
        // The tick stays within the text's left border: with left = 21 it has the pixels from 2 to
        // 19, as tall as the font's ascent, and keeps its proportions.
        const juce::Rectangle<float> box(2.0f, cy - ascent / 2, static_cast<float>(left - 4), ascent);
        g.fillPath(tick, tick.getTransformToScaleToFit(box, true));
    }
    g.setColour(colour);
    g.setFont(font);
    g.drawFittedText(text, left, 0, w - left - 4, h, juce::Justification::centredLeft, 1);
    if (shortcutKeyText.isNotEmpty()) {
        g.setFont(font.withHeight(font.getHeight() * 0.75f).withHorizontalScale(0.95f));
        g.drawText(shortcutKeyText, left, 0, w - left - 8, h, juce::Justification::centredRight, true);
    }
    if (hasSubMenu) {
        const float a = 0.6f * menuFont.getAscent();
        // The arrow's upright edge moves with the row height: at w = 200 and h = 20 it stands at x
        // = 188 and the tip points right.
        const float x = static_cast<float>(w) - 0.6f * static_cast<float>(h);
        juce::Path arrow;
        arrow.addTriangle(x, cy - a / 2, x, cy + a / 2, x + 0.6f * a, cy);
        g.fillPath(arrow);
    }
}

}  // namespace vorl::views
