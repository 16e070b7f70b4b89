// info_button.cpp: the table cell's "i" badge and its clue bubble.
#include "views/dataview/info_button.h"

#include "views/bubbles/mybubble_message_component.h"
#include "views/dataview/dataview_component.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jpatcher_api.h"

namespace vorl::views {

// Draws a round badge in a window of its own and opens a bubble with the cell's clue while the
// pointer is on it. The timer puts the badge on the desktop, entering it builds the bubble and
// leaving it destroys the bubble. The section, row and columnId fields choose the cell, so they
// must be set before the pointer can reach the badge. The colours are copied, so the caller's need
// not outlive the constructor.
InfoButtonComponent::InfoButtonComponent(DataViewComponent *owningView, juce::Rectangle<int> bounds,
                                         juce::Colour &background, juce::Colour &text)
    : view(owningView), textColour(text), backgroundColour(background)
{
    setBounds(bounds);
    setOpaque(false);
}

// Defaulted here, not in the header, because unique_ptr needs the complete bubble type to delete
// it.
InfoButtonComponent::~InfoButtonComponent() = default;

void InfoButtonComponent::timerCallback()
{
    // The badge shows a moment after the pointer entered the cell; once shown there is nothing more to do.
    stopTimer();
    if (!isOnDesktop())
        addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
    setVisible(true);
}

void InfoButtonComponent::paint(juce::Graphics &g)
{
    // The fill depends on the hover state, which is why mouseEnter and mouseExit both repaint.
    g.setColour(isMouseOver() ? backgroundColour.darker(0.3f) : backgroundColour);
    g.fillEllipse(getLocalBounds().toFloat());
    g.setColour(textColour);
    g.setFont(juce::Font(systemfontname(), 11.5f, juce::Font::bold | juce::Font::italic));
    g.drawText("i", 0, 1, getWidth(), getHeight() - 1, juce::Justification::centred, false);
}

void InfoButtonComponent::mouseEnter(const juce::MouseEvent &)
{
    showBubble();
    repaint();
}

void InfoButtonComponent::mouseExit(const juce::MouseEvent &)
{
    bubble.reset();
    repaint();
}

void InfoButtonComponent::showBubble()
{
    view->makeActive();
    char *text = nullptr;
    // text stays null or empty when the cell has no clue, and no bubble is built then.
    jdataview_getcellclue(view->dataview, view->columnName(columnId), view->rowId(section, row), &text);
    if (!text || !*text)
        return;
    bubble = std::make_unique<MyBubbleMessageComponent>();
    bubble->addToDesktop(kBubbleWindowStyle);
    bubble->setAlwaysOnTop(true);
    bubble->setFadeTimes(0, 0);
    bubble->setShowArrow(true);
    const juce::Colour background = theme_colour("assistance_background");
    bubble->setColours(background, background, background.darker(0.15f).withAlpha(1.0f));
    bubble->setTextColour(theme_colour("assistance_text"));
    bubble->setRound(4.0);
    const juce::Rectangle<int> screen = getScreenBounds();
    bubble->showAt(screen.getCentreX(), screen.getBottom(), screen, juce::String::fromUTF8(text));
}

}  // namespace vorl::views
