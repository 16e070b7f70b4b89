// mybubble_message_component.cpp: the text bubble's measuring and painting, and its activity dot.
#include "views/bubbles/mybubble_message_component.h"

#include <cmath>

#include "views/canvas/patcher_canvas.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/jpatcher_api.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Measures and paints a bubble's text, as one line or as a wrapped layout, with an optional dot
// that lights up briefly at each new text. The setText and showAt methods first run
// updateTextLayout, because the placing that follows reads the measured size through
// getContentSize. The dot repaints its owner when it lights and again when its timer puts it out.
ActivityIndicator::ActivityIndicator(juce::Component &c, juce::Colour a, juce::Colour i, bool ring)
    : owner(c), activeColour(a), idleColour(i), ringStyle(ring)
{
}

void ActivityIndicator::start()
{
    active = true;
    owner.repaint();
    // Starting again while lit restarts the 175 milliseconds, so quick updates keep the dot lit.
    startTimer(175);
}

void ActivityIndicator::timerCallback()
{
    // The timer would repeat, so it is stopped to make each start a single flash.
    stopTimer();
    active = false;
    owner.repaint();
}

void ActivityIndicator::paint(juce::Graphics &g, int, int height) const
{
    // The dot covers 4 to 13 across, which leaves 6 pixels before the text at 19.
    const juce::Rectangle<float> dot(4.0f, static_cast<float>(height / 2) - 3.5f, 9.0f, 9.0f);
    if (ringStyle) {
        g.setColour(activeColour);
        g.fillEllipse(dot);
        g.setColour(idleColour);
        g.drawEllipse(dot, 2.5f);
        return;
    }
    g.setColour(active ? activeColour : idleColour);
    g.fillEllipse(dot);
}

MyBubbleMessageComponent::MyBubbleMessageComponent()
    : font(systemfontname(), 13.0f, juce::Font::bold)
{
    jcolor_getjucecolor(gensym("vorlwindow_posttext"), PatcherCanvas::s_assistance_textcolor);
    // The colour is copied once, so later changes to the shared one do not reach this bubble.
    textColour = PatcherCanvas::s_assistance_textcolor;
}

MyBubbleMessageComponent::~MyBubbleMessageComponent() = default;

void MyBubbleMessageComponent::updateTextLayout(const juce::String &newText)
{
    // The one-line text turns line breaks into spaces, while the wrapped layout below is built
    // from newText and keeps them.
    text = newText.replaceCharacter('\n', ' ');
    textWidth = font.getStringWidth(text);
    if (!isLong())
        return;
    juce::AttributedString s;
    s.append(newText, font, textColour);
    s.setJustification(juce::Justification::centredLeft);
    layout.createLayoutWithBalancedLineLengths(s, 250.0f);
}

void MyBubbleMessageComponent::getContentSize(int &width, int &height)
{
    if (isLong()) {
        // Sizes are rounded up, as a cast alone would cut off a fraction of the text.
        width = static_cast<int>(std::ceil(layout.getWidth()));
        height = static_cast<int>(std::ceil(layout.getHeight()));
    } else {
        width = textWidth;
        height = static_cast<int>(std::ceil(font.getHeight()));
    }
    // This is the left inset paintContent uses, and the two must agree. A text 100 wide without a
    // dot gives 108, or 124 with the default margin, which leaves 16 free on the right.
    width += activityIndicator ? 19 : 8;
}

void MyBubbleMessageComponent::paintContent(juce::Graphics &g, int width, int height)
{
    int x = 8;
    if (activityIndicator) {
        activityIndicator->paint(g, width, height);
        x = 19;
    }
    const juce::Rectangle<int> area(x, 0, width - x, height);
    if (isLong()) {
        layout.draw(g, area.toFloat());
        return;
    }
    g.setColour(textColour);
    g.setFont(font);
    g.drawText(text, area, juce::Justification::centredLeft, true);
}

void MyBubbleMessageComponent::startActivityIndicator()
{
    if (activityIndicator)
        activityIndicator->start();
}

void MyBubbleMessageComponent::setText(const juce::String &newText)
{
    updateTextLayout(newText);
    // The bubble is placed again the way it was last placed, since the new text can change its
    // size.
    if (const juce::Point<int> p = getPlacementPoint(); p != juce::Point<int>(-1, -1))
        setPosition(p.x, p.y, getTargetArea());
    else
        setPosition(getTargetArea());
    // It is raised without taking the keyboard focus.
    toFront(false);
    repaint();
    startActivityIndicator();
}

void MyBubbleMessageComponent::showAt(int x, int y, const juce::Rectangle<int> &target, const juce::String &newText)
{
    updateTextLayout(newText);
    setPosition(x, y, target);
    fadeIn();
    startActivityIndicator();
}

void MyBubbleMessageComponent::showAt(const juce::Rectangle<int> &target, const juce::String &newText)
{
    updateTextLayout(newText);
    setPosition(target);
    fadeIn();
    startActivityIndicator();
}

void MyBubbleMessageComponent::showAt(juce::Component *target, const juce::String &newText)
{
    setText(newText);
    // setText has already lit the dot; a bubble that has just become visible starts its flash over
    // from the showing.
    if (showContentAt(target))
        startActivityIndicator();
}

}  // namespace vorl::views
