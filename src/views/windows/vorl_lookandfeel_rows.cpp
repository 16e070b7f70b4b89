// vorl_lookandfeel_rows.cpp: the bars, rows and section headers that list, search and completion views
// draw through the look and feel, and the outline of rectangles with chosen rounded corners.
#include "views/windows/jcolor_juce.h"
#include "views/windows/vorl_lookandfeel.h"

namespace vorl::views {

namespace {

// The toolkit measures arc angles clockwise from twelve o'clock, so each corner of the outline
// turns by one of these.
constexpr float quarter = juce::MathConstants<float>::halfPi;

}  // namespace

void createRoundedPath(juce::Path &path, float x, float y, float width, float height, float cornerSize,
                       bool roundTopLeft, bool roundTopRight, bool roundBottomLeft, bool roundBottomRight)
{
    const float c = cornerSize;
    const float d = 2 * c;
    const float right = x + width;
    const float bottom = y + height;
    // The outline starts just after the top-left corner, which is therefore drawn last.
    path.startNewSubPath(roundTopLeft ? x + c : x, y);
    path.lineTo(roundTopRight ? right - c : right, y);
    // The arc continues the open sub-path, so the outline stays one contour. With x = 0, y = 0,
    // width 100 and a corner of 10, the line stops at 90 and the arc turns from there to (100,
    // 10).
    if (roundTopRight)
        path.addArc(right - d, y, d, d, 0, quarter);
    path.lineTo(right, roundBottomRight ? bottom - c : bottom);
    if (roundBottomRight)
        path.addArc(right - d, bottom - d, d, d, quarter, 2 * quarter);
    path.lineTo(roundBottomLeft ? x + c : x, bottom);
    if (roundBottomLeft)
        path.addArc(x, bottom - d, d, d, 2 * quarter, 3 * quarter);
    path.lineTo(x, roundTopLeft ? y + c : y);
    // A rounded corner ends at (x + c, y) and a square one at (x, y), in both cases the starting
    // point, so closing the path adds no visible edge.
    if (roundTopLeft)
        path.addArc(x, y, d, d, 3 * quarter, 4 * quarter);
    path.closeSubPath();
}

void VorlLookAndFeel::paintBarBackground(juce::Graphics &g, int width, int height, bool, bool)
{
    g.setColour(theme_colour("patcher_inactive_tab"));
    g.fillRect(0, 0, width, height);
    g.setColour(theme_colour("patcher_tab_top_line"));
    // The top line lies on the second pixel row, leaving the first in the bar's own colour. The
    // bottom line is painted last and wins where the two meet, as at height 2.
    g.fillRect(0, 1, width, 1);
    g.setColour(theme_colour("patcher_tab_bottom_line"));
    g.fillRect(0, height - 1, width, 1);
}

// Without icons the text starts where the first icon would be.
void VorlLookAndFeel::paintRowItem(juce::Graphics &g, int width, int height, bool, bool, const juce::Font &font,
                                   const juce::Image &icon, const juce::Image *secondIcon, const juce::String &text,
                                   const juce::String &secondaryText, bool dash)
{
    // The row is filled with the colour already set on the graphics context, so the caller chooses
    // the background. The text colour must be set after this fill, or the row would be painted in
    // it.
    g.fillRect(0, 0, width, height);
    g.setColour(theme_colour("vorlwindow_posttext"));
    int start = 18;
    if (icon.isValid()) {
        g.drawImageAt(icon, 18, 4);
        start = 36;
    }
    // The second icon has a fixed column: without a first icon it still goes to 36 and the text to
    // 54.
    if (secondIcon && secondIcon->isValid()) {
        g.drawImageAt(*secondIcon, 36, 4);
        start = 54;
    }
    // The text areas below need a positive width, so a row too narrow for any text stops here.
    if (width <= start)
        return;
    const juce::Font bold = font.boldened();
    g.setFont(bold);
    g.drawText(text, start, 0, width - start, height, juce::Justification::centredLeft, true);
    // Measured in the bold font that drew the text, since the plain one would give a different
    // end. Text starting at 36 and 80 wide puts the secondary text at 116, or nowhere if the row
    // ends by then.
    const int after = start + bold.getStringWidth(text);
    if (secondaryText.isEmpty() || after >= width)
        return;
    g.setFont(font);
    g.drawText((dash ? " - " : " ") + secondaryText, after, 0, width - after, height,
               juce::Justification::centredLeft, true);
}

void VorlLookAndFeel::fillHeaderBackground(juce::Graphics &g, int width, int height, bool darker, bool bottomLine)
{
    // Every colour of the header goes through this, so the darker form keeps the relations between
    // gradient and lines.
    auto shade = [darker](juce::uint8 r, juce::uint8 gr, juce::uint8 b) {
        const juce::Colour c(r, gr, b);
        return darker ? c.darker(0.4f) : c;
    };
    juce::ColourGradient gradient(shade(236, 237, 250), 0.0f, 0.0f, shade(189, 192, 212), 0.0f,
                                  static_cast<float>(height - 1), false);
    // Two stops this close make a visible step halfway down instead of a smooth blend. At height
    // 21 the gradient spans 20 pixels and the step falls between 10 and 10.2.
    gradient.addColour(0.5, shade(225, 228, 243));
    gradient.addColour(0.51, shade(219, 221, 239));
    g.setGradientFill(gradient);
    g.fillRect(0, 0, width, height);
    g.setColour(shade(153, 153, 153));
    g.fillRect(0, 0, width, 1);
    if (bottomLine)
        g.fillRect(0, height - 1, width, 1);
}

void VorlLookAndFeel::drawDisclosureTriangle(juce::Graphics &g, juce::Colour colour, int, int height, bool isOpen,
                                             bool)
{
    const float cy = static_cast<float>(height) / 2;
    juce::Path triangle;
    // Open points down and closed points right. Both shapes end by x = 18, inside the 23 pixels
    // that paintSectionHeader keeps free before the title.
    if (isOpen)
        triangle.addTriangle(9.0f, cy - 4, 13.5f, cy + 4, 18.0f, cy - 4);
    else
        triangle.addTriangle(10.0f, cy - 4.5f, 17.0f, cy, 10.0f, cy + 4.5f);
    g.setColour(colour);
    g.fillPath(triangle);
}

void VorlLookAndFeel::paintSectionHeader(juce::Graphics &g, int width, int height, bool highlighted,
                                         const juce::String &title, bool hasTriangle, bool isOpen,
                                         const juce::Font &font, const juce::String &rightText, bool bottomLine)
{
    // The background covers the whole header, so it has to come before the triangle and texts.
    fillHeaderBackground(g, width, height, highlighted, bottomLine);
    const juce::Colour colour = theme_colour(highlighted ? "toolbar_enabled_off" : "toolbar_disabled_active");
    int start = 4;
    if (hasTriangle) {
        drawDisclosureTriangle(g, colour, width, height, isOpen, false);
        start = 23;
    }
    g.setColour(colour);
    g.setFont(font);
    g.drawText(title, start, 0, width - start, height, juce::Justification::centredLeft, true);
    // The right-hand text belongs to open sections only.
    if (!isOpen || rightText.isEmpty())
        return;
    // The text ends 5 pixels before the right edge: width 200 and text 40 wide give x = 155. It is
    // left out when the title reaches that far, so a title from 23 that is 132 wide, ending
    // exactly at 155, already suppresses it.
    const int x = width - (font.getStringWidth(rightText) + 5);
    if (start + font.getStringWidth(title) < x)
        g.drawText(rightText, x, 0, width - x, height, juce::Justification::centredLeft, true);
}

}  // namespace vorl::views
