// vorl_tooltip.cpp: the window sets its delay for each component it is about to ask for a tip, which
// the toolkit reads right after, and its own look and feel asks that component to place the tip.
#include "views/glue/vorl_tooltip.h"

namespace vorl::views {

void TooltipDelayAndBounds::updateTooltipBounds(const juce::String &, juce::Point<int>, juce::Rectangle<int>,
                                               juce::Rectangle<int> &)
{
}

int tooltip_delay_for(juce::Component *c, int windowDelay)
{
    auto *client = dynamic_cast<TooltipDelayAndBounds *>(c);
    const int own = client ? client->getDelayBeforeTipAppears() : 0;
    return own > 0 ? own : windowDelay;
}

juce::Rectangle<int> tooltip_bounds_for(juce::Component *c, juce::Rectangle<int> placed, const juce::String &text,
                                        juce::Point<int> position, juce::Rectangle<int> parentArea)
{
    if (auto *client = dynamic_cast<TooltipDelayAndBounds *>(c))
        client->updateTooltipBounds(text, position, parentArea, placed);
    return placed;
}

VorlTooltipWindow::VorlTooltipWindow(juce::Component *parent, int delayMs)
    : juce::TooltipWindow(parent, delayMs), windowDelay(delayMs), lookAndFeel(*this)
{
    setLookAndFeel(&lookAndFeel);
}

VorlTooltipWindow::~VorlTooltipWindow() { setLookAndFeel(nullptr); }

juce::String VorlTooltipWindow::getTipFor(juce::Component &c)
{
    client = &c;
    setMillisecondsBeforeTipAppears(tooltip_delay_for(&c, windowDelay));
    return juce::TooltipWindow::getTipFor(c);
}

juce::Rectangle<int> VorlTooltipWindow::TipLookAndFeel::getTooltipBounds(const juce::String &text,
                                                                           juce::Point<int> position,
                                                                           juce::Rectangle<int> parentArea)
{
    return tooltip_bounds_for(window.client.getComponent(),
                              VorlLookAndFeel::getTooltipBounds(text, position, parentArea), text, position,
                              parentArea);
}

}  // namespace vorl::views
