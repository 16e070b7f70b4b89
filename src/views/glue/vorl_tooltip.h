// vorl_tooltip.h: tooltips that ask their clients for more than the text. The toolkit's tooltip window
// asks a client only for its tip; ours also asks how long to wait before the tip appears and lets the
// client move or resize the tip's rectangle, as box views do with their hints.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "views/windows/vorl_lookandfeel.h"

namespace vorl::views {

// What the window asks of a component beyond its tip. Apart from the client, so that a component that
// is the toolkit's client already (a text editor) can answer it without being a client twice.
class TooltipDelayAndBounds {
public:
    virtual ~TooltipDelayAndBounds() = default;
    // Milliseconds before the tip appears; 0 keeps the tooltip window's own delay.
    virtual int getDelayBeforeTipAppears() { return 0; }
    // May change bounds, the tip's rectangle on the screen for the text at position within parentArea.
    virtual void updateTooltipBounds(const juce::String &text, juce::Point<int> position,
                                     juce::Rectangle<int> parentArea, juce::Rectangle<int> &bounds);
};

class VorlTooltipClient : public juce::TooltipClient, public TooltipDelayAndBounds {};

// A client that answers for another, its delegate (the view it lies in), or with nothing of its own:
// no tip, the toolkit's usual 1000 ms and the tip where it was placed.
class TooltipClientDelegating : public VorlTooltipClient {
public:
    explicit TooltipClientDelegating(VorlTooltipClient *delegateClient = nullptr) : delegate(delegateClient) {}
    juce::String getTooltip() override { return delegate ? delegate->getTooltip() : juce::String(); }
    int getDelayBeforeTipAppears() override { return delegate ? delegate->getDelayBeforeTipAppears() : 1000; }
    void updateTooltipBounds(const juce::String &text, juce::Point<int> position, juce::Rectangle<int> parentArea,
                             juce::Rectangle<int> &bounds) override
    {
        if (delegate)
            delegate->updateTooltipBounds(text, position, parentArea, bounds);
    }

private:
    VorlTooltipClient *delegate;
};

// The delay for a tip of the component: its own when it answers with one, else the window's.
int tooltip_delay_for(juce::Component *c, int windowDelay);
// The tip's bounds as the look and feel places them, then as the component, when it answers for them,
// updates them.
juce::Rectangle<int> tooltip_bounds_for(juce::Component *c, juce::Rectangle<int> placed, const juce::String &text,
                                        juce::Point<int> position, juce::Rectangle<int> parentArea);

class VorlTooltipWindow final : public juce::TooltipWindow {
public:
    VorlTooltipWindow(juce::Component *parent, int delayMs);
    ~VorlTooltipWindow() override;

    // The toolkit's tip for the component, after taking the component's delay and remembering it as the
    // client whose tip is placed next.
    juce::String getTipFor(juce::Component &c) override;

private:
    // Places tips through the client remembered by the window.
    class TipLookAndFeel final : public VorlLookAndFeel {
    public:
        explicit TipLookAndFeel(VorlTooltipWindow &w) : window(w) {}
        juce::Rectangle<int> getTooltipBounds(const juce::String &text, juce::Point<int> position,
                                              juce::Rectangle<int> parentArea) override;

    private:
        VorlTooltipWindow &window;
    };

    const int windowDelay;
    juce::Component::SafePointer<juce::Component> client;
    TipLookAndFeel lookAndFeel;
};

}  // namespace vorl::views
