// Our tooltips ask their clients how long to wait and where the tip goes; components that are only
// the toolkit's tooltip clients, or no clients at all, keep the window's delay and the look and feel's
// place. A client that answers for another gives that one's tip, delay and place, and without one no
// tip, the usual second and the place it was given.
#include <gtest/gtest.h>

#include "views/glue/vorl_tooltip.h"

namespace {

class Client final : public juce::Component, public vorl::views::VorlTooltipClient {
public:
    explicit Client(int ms) : delay(ms) {}
    juce::String getTooltip() override { return "tip"; }
    int getDelayBeforeTipAppears() override { return delay; }
    // Moves the tip below the point it is shown for.
    void updateTooltipBounds(const juce::String &, juce::Point<int> position, juce::Rectangle<int>,
                             juce::Rectangle<int> &bounds) override
    {
        bounds.setPosition(position.x, position.y + 20);
    }
    int delay;
};

class ToolkitClient final : public juce::Component, public juce::TooltipClient {
public:
    juce::String getTooltip() override { return "tip"; }
};

TEST(VorlTooltip, TheClientsOwnDelayWinsUnlessItAsksForNone)
{
    Client slow(1500), none(0);
    ToolkitClient toolkit;
    juce::Component plain;
    struct Case {
        const char *what;
        juce::Component *c;
        int delay;
    };
    for (const Case &c : {Case{"a client with a delay", &slow, 1500}, Case{"a client without one", &none, 700},
                          Case{"the toolkit's client", &toolkit, 700}, Case{"no client", &plain, 700},
                          Case{"no component", nullptr, 700}})
        EXPECT_EQ(vorl::views::tooltip_delay_for(c.c, 700), c.delay) << c.what;
}

TEST(VorlTooltip, OnlyOurClientsMoveTheTip)
{
    Client client(0);
    ToolkitClient toolkit;
    const juce::Rectangle<int> placed(5, 5, 60, 18), area(0, 0, 800, 600);
    EXPECT_EQ(vorl::views::tooltip_bounds_for(&client, placed, "tip", {100, 50}, area),
              juce::Rectangle<int>(100, 70, 60, 18));
    EXPECT_EQ(vorl::views::tooltip_bounds_for(&toolkit, placed, "tip", {100, 50}, area), placed);
    EXPECT_EQ(vorl::views::tooltip_bounds_for(nullptr, placed, "tip", {100, 50}, area), placed);
}

class Delegating final : public juce::Component, public vorl::views::TooltipClientDelegating {
public:
    explicit Delegating(vorl::views::VorlTooltipClient *to) : TooltipClientDelegating(to) {}
};

TEST(VorlTooltip, AClientAnsweringForAnotherGivesItsTipDelayAndPlaceElseNothingOfItsOwn)
{
    Client answered(1500);
    const juce::Rectangle<int> placed(5, 5, 60, 18), area(0, 0, 800, 600);
    const struct {
        const char *what;
        vorl::views::VorlTooltipClient *to;
        const char *tip;
        int delay;
        juce::Rectangle<int> bounds;
    } cases[] = {
        {"answering for a client", &answered, "tip", 1500, {100, 70, 60, 18}},
        {"answering for none", nullptr, "", 1000, placed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Delegating d(c.to);
        EXPECT_EQ(d.getTooltip(), c.tip);
        // As the tooltip window asks it.
        EXPECT_EQ(vorl::views::tooltip_delay_for(&d, 700), c.delay);
        EXPECT_EQ(vorl::views::tooltip_bounds_for(&d, placed, "tip", {100, 50}, area), c.bounds);
    }
}

}  // namespace
