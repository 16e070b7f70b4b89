// vorl_lookandfeel_widgets.cpp: buttons, toggles, slider text boxes, tabs, table headers and toolbars
// in the application's style.
#include <algorithm>

#include "views/windows/jcolor_juce.h"
#include "views/windows/vorl_lookandfeel.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

namespace {

juce::Font system_font(float height, int style) { return juce::Font(systemfontname(), height, style); }

// False also when the top component is not a TopLevelWindow, since the cast then gives null. An
// enabled button inside a plain desktop component therefore gets the paler outline of an inactive
// window.
bool in_active_window(const juce::Component &component)
{
    const auto *window = dynamic_cast<const juce::TopLevelWindow *>(component.getTopLevelComponent());
    return window && window->isActiveWindow();
}

}  // namespace

// Only an outline is stroked, with no fill, so whatever lies behind the button shows through. The
// button's own background colour and its pressed state are ignored.
void VorlLookAndFeel::drawButtonBackground(juce::Graphics &g, juce::Button &button, const juce::Colour &,
                                           bool highlighted, bool)
{
    // Half a pixel more inset makes room for the 2 pixel highlighted stroke. On the left, the
    // plain 1 pixel stroke centred at 0.5 covers 0 to 1, and the highlighted one centred at 1
    // covers 0 to 2, so neither is clipped.
    const float d = highlighted ? 0.5f : 0.0f;
    const bool left = button.isConnectedOnLeft();
    const bool right = button.isConnectedOnRight();
    // Joined on the right, the plain outline ends at width + 0.5, just outside the button, so the
    // neighbour's left edge is the one line seen between them. Unjoined, it ends at width - 0.5
    // and shows in full.
    const float width = static_cast<float>(button.getWidth()) - 2 * d - (right ? 0.0f : 1.0f);
    const float height = static_cast<float>(button.getHeight()) - 2 * (2.5f + d);
    juce::Path outline;
    // Corners are rounded only on sides that join no other button, so a connected row reads as one
    // long pill. A 25 pixel high button gives an outline 20 high with a corner size of 8.6.
    createRoundedPath(outline, 0.5f + d, 2.5f + d, width, height, 0.43f * height, !left, !right, !left, !right);
    juce::Colour colour = theme_colour("vorlwindow_posttext");
    // Disabled is tested first, so a disabled button has alpha 0.5 whether or not its window is
    // active.
    if (!button.isEnabled())
        colour = colour.withAlpha(0.5f);
    else if (!in_active_window(button))
        colour = colour.withAlpha(0.85f);
    g.setColour(colour);
    g.strokePath(outline, juce::PathStrokeType(highlighted ? 2.0f : 1.0f));
}

void VorlLookAndFeel::drawButtonText(juce::Graphics &g, juce::TextButton &button, bool highlighted, bool down)
{
    juce::Colour colour = theme_colour("vorlwindow_posttext");
    if (highlighted && button.isEnabled())
        colour = colour.brighter(0.1f);
    // The toolkit's drawButtonText reads its colour from the button, so the theme colour is stored
    // there before the call. Both ids are set because the toggle state picks one of them. A text
    // colour set on the button elsewhere is overwritten at each paint.
    button.setColour(juce::TextButton::textColourOffId, colour);
    button.setColour(juce::TextButton::textColourOnId, colour);
    juce::LookAndFeel_V2::drawButtonText(g, button, highlighted, down);
}

void VorlLookAndFeel::drawToggleButton(juce::Graphics &g, juce::ToggleButton &button, bool highlighted, bool down)
{
    // The text size stops growing at a height of 20. At 16 it is 12, the box is 13.2 wide and
    // starts at y 1.4, and the text starts at 13 + 10 = 23.
    const float size = std::min(0.75f * static_cast<float>(button.getHeight()), 15.0f);
    const float tick = 1.1f * size;
    drawTickBox(g, button, 4.0f, (static_cast<float>(button.getHeight()) - tick) / 2, tick, tick,
                button.getToggleState(), button.isEnabled(), highlighted, down);
    // Set after drawTickBox, which leaves its own colour in the context. The opacity below must
    // follow in turn, as setColour would replace it; it dims the text alone.
    g.setColour(button.findColour(juce::ToggleButton::textColourId));
    g.setFont(size);
    if (!button.isEnabled())
        g.setOpacity(0.5f);
    g.drawFittedText(button.getButtonText(),
                     button.getLocalBounds().withTrimmedLeft(juce::roundToInt(tick) + 10).withTrimmedRight(2),
                     juce::Justification::centredLeft, 10);
}

void VorlLookAndFeel::drawTickBox(juce::Graphics &g, juce::Component &component, float x, float y, float w, float h,
                                  bool ticked, bool, bool, bool)
{
    g.setColour(component.findColour(juce::ToggleButton::tickDisabledColourId));
    g.drawRoundedRectangle(x, y, w, h, 4.0f, 1.0f);
    if (!ticked)
        return;
    const juce::Path tick = getTickShape(0.75f);
    g.setColour(component.findColour(juce::ToggleButton::tickColourId));
    // The tick is stretched to the box less 4 pixels at each side and 5 above and below, whatever
    // size getTickShape gave it. A 16.5 pixel box leaves 8.5 by 6.5; the lower limit of 0 keeps a
    // tiny box from giving a negative size.
    g.fillPath(tick, tick.getTransformToScaleToFit(x + 4, y + 5, std::max(0.0f, w - 8), std::max(0.0f, h - 10), false));
}

// The slider takes ownership of the returned label. The TextEditor colours are set on the label
// because it hands its explicit colours to the editor it opens for typing.
juce::Label *VorlLookAndFeel::createSliderTextBox(juce::Slider &slider)
{
    auto *label = new juce::Label("n", {});
    label->setJustificationType(juce::Justification::centred);
    label->setFont(juce::Font("Arial", 14.0f, juce::Font::plain));
    const juce::Colour text = slider.findColour(juce::Slider::textBoxTextColourId);
    const juce::Colour outline = slider.findColour(juce::Slider::textBoxOutlineColourId);
    const juce::Colour background = slider.findColour(juce::Slider::textBoxBackgroundColourId);
    label->setColour(juce::Label::textColourId, text);
    label->setColour(juce::TextEditor::textColourId, text);
    label->setColour(juce::Label::outlineColourId, outline);
    label->setColour(juce::TextEditor::outlineColourId, outline);
    // In the bar styles the text lies over the bar itself, so the label is clear and the editor
    // lets some of the bar through. For other styles the editor's background is forced opaque,
    // even if the slider's colour has alpha.
    label->setColour(juce::Label::backgroundColourId, slider.isBar() ? juce::Colours::transparentBlack : background);
    label->setColour(juce::TextEditor::backgroundColourId, background.withAlpha(slider.isBar() ? 0.7f : 1.0f));
    return label;
}

int VorlLookAndFeel::getTabButtonBestWidth(juce::TabBarButton &button, int tabDepth)
{
    const juce::String text = button.getButtonText().trim();
    const int width = juce::Font("Lucida Grande", 13.6f, juce::Font::bold).getStringWidth(text) +
                      2 * getTabButtonOverlap(tabDepth) + 30;
    // Text of two or more characters gets at least 60 pixels: 20 of text with an overlap of 1
    // makes 52, raised to 60. Shorter or empty text keeps its natural width.
    return text.length() >= 2 ? std::max(width, 60) : width;
}

void VorlLookAndFeel::createTabButtonShape(juce::TabBarButton &button, juce::Path &path, bool, bool)
{
    path.addRectangle(button.getLocalBounds().toFloat());
}

void VorlLookAndFeel::fillTabButtonShape(juce::TabBarButton &button, juce::Graphics &g, const juce::Path &path, bool,
                                         bool)
{
    const bool front = button.isFrontTab();
    // The lines are placed from the path's bounds, so they fit only while createTabButtonShape
    // gives a plain rectangle.
    const juce::Rectangle<float> b = path.getBounds();
    g.setColour(theme_colour(front ? "patcher_active_tab" : "patcher_inactive_tab"));
    g.fillPath(path);
    g.setColour(theme_colour("patcher_tab_top_line"));
    g.drawLine(b.getX(), b.getY() + 1, b.getRight(), b.getY() + 1, 1.0f);
    if (!front)
        g.drawLine(b.getRight(), b.getY() + 3, b.getRight(), b.getBottom() - 3, 1.0f);
    g.setColour(theme_colour("patcher_tab_bottom_line"));
    g.drawLine(b.getX(), b.getBottom() - 1, b.getRight(), b.getBottom() - 1, 1.0f);
}

void VorlLookAndFeel::drawTabButtonText(juce::TabBarButton &button, juce::Graphics &g, bool mouseOver, bool mouseDown)
{
    juce::Font font = system_font(12.6f, juce::Font::bold);
    font.setUnderline(button.hasKeyboardFocus(false));
    const bool horizontal = button.getTabbedButtonBar().isVertical() == false;
    const int length = horizontal ? button.getWidth() : button.getHeight();
    const int depth = horizontal ? button.getHeight() : button.getWidth();
    juce::Colour colour;
    if (button.isFrontTab()) {
        colour = theme_colour("patcher_tab_text_active");
    } else {
        colour = theme_colour("patcher_tab_text_inactive");
        if (mouseOver || mouseDown)
            colour = colour.getPerceivedBrightness() >= theme_colour("patcher_inactive_tab").getPerceivedBrightness()
                         ? colour.brighter(0.37f)
                         : colour.darker(0.37f);
    }
    g.setColour(colour);
    g.setFont(font);
    // One line of text is allowed per 12 pixels of depth, and at least one: 24 gives two, 10 still
    // gives one.
    g.drawFittedText(button.getButtonText().trim(), 0, 0, length, depth, juce::Justification::centred,
                     std::max(1, depth / 12));
}

void VorlLookAndFeel::drawTabButton(juce::TabBarButton &button, juce::Graphics &g, bool mouseOver, bool mouseDown)
{
    juce::Path shape;
    createTabButtonShape(button, shape, mouseOver, mouseDown);
    fillTabButtonShape(button, g, shape, mouseOver, mouseDown);
    drawTabButtonText(button, g, mouseOver, mouseDown);
}

void VorlLookAndFeel::drawTableHeaderBackground(juce::Graphics &g, juce::TableHeaderComponent &header)
{
    const int height = header.getHeight();
    g.fillAll(theme_colour("toolbar_background_active"));
    g.setColour(juce::Colours::white.withAlpha(0.2f));
    g.fillRect(0, height - 1, header.getWidth(), 1);
    // Indexes count visible columns only, matching getNumColumns(true). The separators stop above
    // the bottom line, because two layers of translucent white would leave a brighter dot where
    // they cross.
    for (int i = header.getNumColumns(true); --i >= 0;)
        g.fillRect(header.getColumnPosition(i).getRight() - 1, 0, 1, height - 1);
}

void VorlLookAndFeel::drawTableHeaderColumn(juce::Graphics &g, juce::TableHeaderComponent &,
                                            const juce::String &columnName, int, int width, int height, bool,
                                            bool mouseDown, int columnFlags)
{
    if (mouseDown)
        g.fillAll(theme_colour("toolbar_background_active"));
    auto right = static_cast<float>(width - 6);
    const bool forwards = (columnFlags & juce::TableHeaderComponent::sortedForwards) != 0;
    if (forwards || (columnFlags & juce::TableHeaderComponent::sortedBackwards) != 0) {
        const float h = static_cast<float>(height);
        const float w = 0.3f * h;
        // Swapping top and bottom turns the arrow over. At height 20, forwards has its tip at 8
        // and base at 12, pointing up; backwards has its tip at 12 and base at 8, pointing down.
        const float top = h * (forwards ? 0.4f : 0.6f);
        const float bottom = h - top;
        const float x = right - 1.25f * w;
        juce::Path arrow;
        arrow.addTriangle(x, bottom, x + w / 2, top, x + w, bottom);
        g.setColour(theme_colour("toolbar_enabled_on"));
        g.fillPath(arrow);
        // The name must end where the arrow begins. In a column 100 wide and 20 high, x is 94 -
        // 7.5 = 86.5, which leaves the text 78 pixels from its start at 8.
        right = x;
    }
    // Tested after the arrow is drawn, so a sorted column without a name still shows its
    // direction.
    if (columnName.isEmpty())
        return;
    g.setColour(theme_colour("vorlwindow_posttext"));
    g.setFont(system_font(14.0f, juce::Font::bold));
    g.drawFittedText(columnName, 8, 0, static_cast<int>(right) - 8, height, juce::Justification::centredLeft, 1);
}

void VorlLookAndFeel::paintToolbarBackground(juce::Graphics &g, int width, int height, juce::Toolbar &)
{
    paintBarBackground(g, width, height, false, false);
}

}  // namespace vorl::views
