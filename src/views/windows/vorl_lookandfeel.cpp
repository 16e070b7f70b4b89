// vorl_lookandfeel.cpp: the look and feel's colours, fonts, tooltips, caret, window border and scroll
// bars.
#include "views/windows/vorl_lookandfeel.h"

#include <algorithm>

#include "graphics/fonts/jfont.h"
#include "views/windows/jcolor_juce.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

VorlLookAndFeel::VorlLookAndFeel()
{
    setColour(juce::PopupMenu::headerTextColourId, juce::Colour(juce::uint8(128), juce::uint8(128), juce::uint8(128)));
    // The toolkit's own menu background stays transparent so that the menu window is not treated
    // as opaque and its rounded corners can show what is behind. drawPopupMenuBackground takes the
    // visible fill from menuBackgroundColourId instead.
    setColour(juce::PopupMenu::backgroundColourId, juce::Colours::transparentBlack);
    setColour(menuBackgroundColourId, juce::Colour(juce::uint8(198), juce::uint8(198), juce::uint8(198), 0.95f));
}

juce::Typeface::Ptr VorlLookAndFeel::getTypefaceForFont(const juce::Font &font)
{
    // A null match means no family was found here, and the toolkit then resolves the font itself.
    if (auto matched = vorl::graphics::matched_typeface(font))
        return matched;
    return LookAndFeel_V1::getTypefaceForFont(font);
}

juce::CaretComponent *VorlLookAndFeel::createCaretComponent(juce::Component *keyFocusOwner)
{
    // The caller takes ownership of the new caret, as the toolkit expects of this method.
    return new VorlCaretComponent(keyFocusOwner);
}

void VorlCaretComponent::setCaretPosition(const juce::Rectangle<int> &position)
{
    // The base call must come first: it shows the caret and restarts its blinking, but also sets
    // bounds of its own, which the next line replaces.
    juce::CaretComponent::setCaretPosition(position);
    // Two spare pixels surround the bar on each side, and paint takes them off again. A caret at
    // (10, 20) of height 16 gets the bounds (8, 18, 5, 20), and the bar is drawn 1 pixel wide at
    // (10, 20) with height 16. The maximum keeps a negative height out of the bounds.
    setBounds(position.getX() - 2, position.getY() - 2, 5, std::max(0, position.getHeight() + 4));
}

void VorlCaretComponent::paint(juce::Graphics &g)
{
    g.setColour(findColour(juce::CaretComponent::caretColourId, true));
    g.fillRect(getLocalBounds().reduced(2));
}

juce::Font VorlLookAndFeel::getTooltipFont() { return juce::Font(systemfontname(), 13.0f, juce::Font::plain); }

// getTooltipBounds and drawTooltip both lay the text out here, so the size reserved for a tip fits
// the lines drawn in it. A change of font or line width belongs here, not in one of the two.
juce::TextLayout VorlLookAndFeel::layoutTooltip(const juce::String &text, juce::Colour colour)
{
    juce::AttributedString tip;
    tip.setJustification(juce::Justification::centred);
    tip.append(text, getTooltipFont(), colour);
    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths(tip, 400.0f);
    return layout;
}

// Beside the pointer, on the side of it that has more room, within the parent area.
juce::Rectangle<int> VorlLookAndFeel::getTooltipBounds(const juce::String &text, juce::Point<int> position,
                                                       juce::Rectangle<int> parentArea)
{
    // The colour has no effect on the measured size, so any will do.
    const juce::TextLayout layout = layoutTooltip(text, juce::Colours::black);
    // The 14 and 6 extra pixels are the padding around the text, which drawTooltip leaves as
    // margins by centring the layout in the whole tip.
    const auto w = static_cast<int>(layout.getWidth() + 14.0f);
    const auto h = static_cast<int>(layout.getHeight() + 6.0f);
    // With a parent area from 0 to 1000, a pointer at x = 800 and a tip 114 wide, the tip starts
    // at 800 - 126 = 674 and ends 12 pixels before the pointer. On the other side it starts 24
    // pixels after it, which clears the pointer's own shape. The final constraint moves a tip that
    // would still cross an edge.
    return juce::Rectangle<int>(position.x > parentArea.getCentreX() ? position.x - (w + 12) : position.x + 24,
                                position.y > parentArea.getCentreY() ? position.y - (h + 6) : position.y + 6, w, h)
        .constrainedWithin(parentArea);
}

void VorlLookAndFeel::drawTooltip(juce::Graphics &g, const juce::String &text, int width, int height)
{
    g.fillAll(findColour(juce::TooltipWindow::backgroundColourId));
    g.setColour(findColour(juce::TooltipWindow::outlineColourId));
    g.drawRect(0, 0, width, height, 1);
    layoutTooltip(text, findColour(juce::TooltipWindow::textColourId))
        .draw(g, {static_cast<float>(width), static_cast<float>(height)});
}

void VorlLookAndFeel::drawResizableWindowBorder(juce::Graphics &g, int w, int h, const juce::BorderSize<int> &border,
                                                juce::ResizableWindow &)
{
    // The top border's thickness serves for all four sides. A stroke is centred on its path, so
    // the path is inset by half of it: with t = 4 it runs 2 pixels inside the edge and the stroke
    // covers pixels 0 to 4.
    const auto t = static_cast<float>(border.getTop());
    g.setColour(juce::Colour(juce::uint8(85), juce::uint8(85), juce::uint8(85)));
    g.drawRoundedRectangle(t / 2, t / 2, static_cast<float>(w) - t, static_cast<float>(h) - t, 15.0f, t);
}

// The toolkit's own title bar, with the title the window gives: a gradient of its background, the
// title in bold and the icon, if any, before it.
void VorlLookAndFeel::drawDocumentWindowTitleBar(juce::DocumentWindow &window, juce::Graphics &g, int w, int h,
                                                 int titleSpaceX, int titleSpaceW, const juce::Image *icon,
                                                 bool drawTitleTextOnLeft)
{
    if (w * h == 0)
        return;
    const auto *document = dynamic_cast<const VorlTopLevelWindow *>(&window);
    // Only a VorlTopLevelWindow can give the shown title; other document windows get the toolkit's
    // title bar unchanged.
    if (!document) {
        juce::LookAndFeel_V1::drawDocumentWindowTitleBar(window, g, w, h, titleSpaceX, titleSpaceW, icon,
                                                         drawTitleTextOnLeft);
        return;
    }
    const juce::String title = document->getShownTitle();
    const bool active = window.isActiveWindow();
    const juce::Colour background = window.getBackgroundColour();
    g.setGradientFill(juce::ColourGradient::vertical(background, 0, background.contrasting(active ? 0.15f : 0.05f),
                                                     static_cast<float>(h)));
    g.fillAll();
    const juce::Font font(static_cast<float>(h) * 0.65f, juce::Font::bold);
    g.setFont(font);
    // Capping the width at the title space keeps the later shift from moving the text left of
    // titleSpaceX; a longer title is cut with an ellipsis.
    const int textW = std::min(titleSpaceW, font.getStringWidth(title));
    // Centring is over the whole bar, not the title space, so the text may run past that space and
    // is then pushed back. With w = 300, a space from 10 to 210 and text 180 wide, it starts at
    // 60, would end at 240, and moves to 30.
    int textX = drawTitleTextOnLeft ? titleSpaceX : std::max(titleSpaceX, (w - textW) / 2);
    if (textX + textW > titleSpaceX + titleSpaceW)
        textX = titleSpaceX + titleSpaceW - textW;
    // A text colour set on the window or on this look and feel wins; otherwise the title contrasts
    // with the background, more strongly in the active window.
    if (window.isColourSpecified(juce::DocumentWindow::textColourId) ||
        isColourSpecified(juce::DocumentWindow::textColourId))
        g.setColour(window.findColour(juce::DocumentWindow::textColourId));
    else
        g.setColour(background.contrasting(active ? 0.7f : 0.4f));
    g.drawText(title, textX, 0, textW, h, juce::Justification::centredLeft, true);
}

void VorlLookAndFeel::drawScrollbar(juce::Graphics &g, juce::ScrollBar &bar, int x, int y, int, int, bool vertical,
                                    int thumbStart, int thumbSize, bool mouseOver, bool mouseDown)
{
    const bool fading = getScrollbarFadeOutTime() > 0;
    const float thickness = fading ? 7.0f : 8.0f;
    const float offset = fading ? 2.0f : 4.0f;
    if (thumbSize <= 0)
        return;
    // Only bars that stay are hidden when the whole range is visible; a fading bar is drawn
    // regardless of the range.
    if (!fading && bar.getRangeLimit().getLength() <= bar.getCurrentRangeSize())
        return;
    // The thumb is 4 pixels short at both ends: a start of 10 and a size of 50 give a thumb from
    // 14 to 56.
    const auto start = static_cast<float>(thumbStart + 4);
    const auto length = static_cast<float>(thumbSize - 8);
    const juce::Rectangle<float> thumb = vertical ? juce::Rectangle<float>(x + offset, start, thickness, length)
                                                  : juce::Rectangle<float>(start, y + offset, length, thickness);
    // A pressed thumb counts as hovered, so it keeps its colour when the pointer leaves the bar
    // during a drag.
    const bool hot = mouseOver || mouseDown;
    // The first index is fading and the second is hot, so the order of the rows and columns
    // matters: a hovered bar that fades takes names[1][1].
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
