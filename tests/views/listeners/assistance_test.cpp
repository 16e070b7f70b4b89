// Inlet and outlet assistance: the delay depends on the box and the time of the last entry, Command
// shows nothing, with the preference off the clue window gets the text at once and the bubble does not
// paint, presentation shows none, and starting a connection hides it; a move well inside a box shows its
// annotation. The inlet or outlet under the mouse, or under a cord being drawn, lights on its box view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/graphics/display_environment.h"
#include "views/glue/interface_clue.h"
#include "views/listeners/assistance_listener.h"
#include "views/glue/listener_preferences.h"
#include "views/support/connect_fixture.h"
#include "views/support/view_settings.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::AssistancePatcherComponentListener;

uint32_t g_now = 0;
uint32_t testClock() { return g_now; }

// Keeps what the clue window was asked to show.
class ClueSpy : public interface_clue {
public:
    void writetext(long kind, long value, const char *headline, const char *text) override
    {
        written.push_back(std::to_string(kind) + " " + std::to_string(value) + " " + headline + " | " + text);
    }
    void clear_bar(object *, long flag) override { cleared.push_back(flag); }
    std::vector<std::string> written;
    std::vector<long> cleared;
};

class Assistance : public ConnectCanvas {
protected:
    void SetUp() override
    {
        ConnectCanvas::SetUp();
        previousClue = set_clue_interface(&clue);
        g_now = 100000;
        vorl::test::setViewSetting(&vorl::views::Settings::assistance, 1);
        open({{20, 20, 60, 22}, {160, 20, 60, 22}}, 400, 300);
        listener = pc->findListener<AssistancePatcherComponentListener>();
        ASSERT_NE(listener, nullptr);
        listener->setClock(testClock);
    }
    void TearDown() override
    {
        set_clue_interface(previousClue);
        vorl::test::setViewSetting(&vorl::views::Settings::assistance, 1);
        ConnectCanvas::TearDown();
    }
    // The pointer onto inlet or outlet index of box n, after it left every inlet and outlet.
    void enter(int n, long index, bool outlet)
    {
        move(-1, {300, 250});
        move(n, iolet(n, index, outlet));
    }

    ClueSpy clue;
    interface_clue *previousClue = nullptr;
    AssistancePatcherComponentListener *listener = nullptr;
};

TEST_F(Assistance, TheSameBoxAgainSoonShowsAfter200MsElse750)
{
    struct Case {
        const char *what;
        int firstBox;
        long firstIndex;
        bool outlet;
        uint32_t later;
        int secondBox;
        long secondIndex;
        int delay;
    };
    for (const Case c : {Case{"outlet again within 1 s", 0, 0, true, 900, 0, 0, 200},
                         Case{"outlet again after 1 s", 0, 0, true, 1100, 0, 0, 750},
                         Case{"outlet of another box", 0, 0, true, 100, 1, 0, 750},
                         Case{"next inlet within 2 s", 0, 0, false, 1900, 0, 1, 200},
                         Case{"next inlet after 2 s", 0, 0, false, 2100, 0, 1, 750}}) {
        enter(c.firstBox, c.firstIndex, c.outlet);
        EXPECT_EQ(listener->getTimerInterval(), 750) << c.what;
        listener->stopTimer();
        g_now += c.later;
        enter(c.secondBox, c.secondIndex, c.outlet);
        EXPECT_TRUE(listener->isTimerRunning()) << c.what;
        EXPECT_EQ(listener->getTimerInterval(), c.delay) << c.what;
        listener->stopTimer();
        g_now += 10000;
    }
}

TEST_F(Assistance, WhenTheTimerFiresABubbleShowsTheTextBesideTheInlet)
{
    enter(0, 1, false);
    listener->timerCallback();
    ASSERT_NE(listener->getAssistanceComponent(), nullptr);
    views::MyBubbleMessageComponent *bubble = listener->getAssistanceComponent()->getBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->getText().startsWith("+: ")) << bubble->getText();
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_TRUE(bubble->isPainted());
    ASSERT_NE(bubble->getActivityIndicator(), nullptr);
    EXPECT_FALSE(listener->isTimerRunning());

    move(-1, {300, 250});
    EXPECT_EQ(listener->getAssistanceComponent(), nullptr) << "leaving the inlet takes it away";
}

TEST_F(Assistance, CommandShowsNothing)
{
    move(-1, {300, 250});
    move(0, iolet(0, 0, true), juce::ModifierKeys(juce::ModifierKeys::commandModifier));
    EXPECT_FALSE(listener->isTimerRunning());
    EXPECT_EQ(listener->getAssistanceComponent(), nullptr);
}

TEST_F(Assistance, WithThePreferenceOffTheClueWindowGetsTheTextAtOnceAndNoBubblePaints)
{
    vorl::test::setViewSetting(&vorl::views::Settings::assistance, 0);
    enter(0, 1, false);
    ASSERT_EQ(clue.written.size(), 1u);
    // A cold inlet (kind 6), its number, the class and the text after the box's name.
    EXPECT_EQ(clue.written[0].rfind("6 1 + | ", 0), 0u) << clue.written[0];
    EXPECT_EQ(clue.written[0].find("+: "), std::string::npos) << clue.written[0];
    ASSERT_NE(listener->getAssistanceComponent(), nullptr);
    ASSERT_NE(listener->getAssistanceComponent()->getBubble(), nullptr);
    EXPECT_FALSE(listener->getAssistanceComponent()->getBubble()->isPainted());

    clue.written.clear();
    enter(0, 0, true);
    ASSERT_EQ(clue.written.size(), 1u);
    EXPECT_EQ(clue.written[0].rfind("7 0 + | ", 0), 0u) << clue.written[0];
}

TEST_F(Assistance, PresentationShowsNone)
{
    enter(0, 0, true);
    setViewAttr("presentation", 1);
    listener->timerCallback();
    EXPECT_EQ(listener->getAssistanceComponent(), nullptr);
}

TEST_F(Assistance, StartingAConnectionHidesIt)
{
    enter(0, 0, true);
    listener->timerCallback();
    ASSERT_NE(listener->getAssistanceComponent(), nullptr);
    press(0, iolet(0, 0, true));
    drag({100, 150});
    EXPECT_TRUE(listener->isConnecting());
    EXPECT_EQ(listener->getAssistanceComponent(), nullptr);
    release({100, 150});
    EXPECT_FALSE(listener->isConnecting());
}

TEST_F(Assistance, AMoveWellInsideABoxShowsItsAnnotationButNotOverAnInletOrNearTheEdges)
{
    object_attr_setsym(box(0), gensym("annotation"), gensym("adds one"));
    views::BoxComponent *b = viewOf(0);
    b->mouseEnter(event(b, middle(0), {}, 0, false));
    // The canvas point at a point of the box view's own.
    const auto local = [&](float x, float y) {
        const juce::Point<float> p = pc->getContentComponent()->getLocalPoint(b, juce::Point<float>(x, y));
        const juce::Point<double> c = pc->getZoomController()->referenceToCanvas(p.x, p.y);
        return t_pt{c.x, c.y};
    };
    const float w = static_cast<float>(b->getWidth()), h = static_cast<float>(b->getHeight());
    ASSERT_GE(h, 16) << "the box view leaves room inside its edges";
    // Only 8 <= x < w - 8 and 8 <= y < h - 8 count.
    struct Case {
        float x, y;
        bool shows;
    };
    for (const Case c : {Case{w / 2, h / 2, true}, Case{8, 8, true}, Case{7, h / 2, false}, Case{w / 2, 7, false},
                         Case{w - 8, h / 2, false}, Case{w / 2, h - 8, false}}) {
        clue.written.clear();
        listener->mouseMove(event(b, local(c.x, c.y), {}, 0, false));
        ASSERT_EQ(clue.written.size(), c.shows ? 1u : 0u) << c.x << "," << c.y;
        if (c.shows) {
            EXPECT_NE(clue.written[0].find("| adds one"), std::string::npos) << clue.written[0];
        }
    }
    enter(0, 1, false);
    clue.written.clear();
    listener->mouseMove(event(b, middle(0), {}, 0, false));
    EXPECT_TRUE(clue.written.empty()) << "over an inlet the assistance speaks";
    move(-1, {300, 250});
    clue.cleared.clear();
    b->mouseExit(event(b, {300, 250}, {}, 0, false));
    // The box view clears its annotation as the mouse leaves it, and the listener clears it again.
    EXPECT_EQ(clue.cleared, (std::vector<long>{8, 8})) << "leaving the box clears its annotation";
}

TEST_F(Assistance, TheInletACordIsDrawnToLightsOnItsBoxView)
{
    press(0, iolet(0, 0, true));
    drag({120, 120});
    drag(iolet(1, 1, false));
    EXPECT_EQ(viewOf(1)->getHilitedInlet(), 1);
    drag({120, 200});
    EXPECT_EQ(viewOf(1)->getHilitedInlet(), -1);
    release({120, 200});
}

TEST_F(Assistance, TheOutletUnderTheMouseLightsUnlessCommandIsHeld)
{
    enter(0, 0, true);
    EXPECT_EQ(viewOf(0)->getHilitedOutlet(), 0);
    move(-1, {300, 250});
    EXPECT_EQ(viewOf(0)->getHilitedOutlet(), -1);
    move(0, iolet(0, 0, true), juce::ModifierKeys(juce::ModifierKeys::commandModifier));
    EXPECT_EQ(viewOf(0)->getHilitedOutlet(), -1);
}

}  // namespace
}  // namespace vorl::test
