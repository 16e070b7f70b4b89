// The transport control: a control entry of "toolbartransport" makes it in a toolbar; in 4/4 the ring has
// four segments and the current beat's is lit (beat 3: from 6 to 9 o'clock); a click resumes a stopped
// transport from its position and a second pauses it, the glyph following; a transport that follows a
// host's clock ignores clicks and shows the state it reports; an Option-drag changes the tempo past a
// dead zone, within 1 and 500, the caption showing it, and ends on the button's release even without
// Option, while Option pressed during a plain press drags nothing; while the transport runs the tick
// repaints at each beat and stops with it; the tick re-arms at the next beat boundary (from 1.2.240 at
// 120 bpm after 250 ms, then every 500 ms).
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cmath>

#include "control_fixture.h"
#include "kernel/sched/scheduler.h"
#include "timer_thread_clocks.h"
#include "views/controls/toolbar_transport.h"
#include "views/support/contained_view.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PatcherToolbarComponent;
using views::ToolbarTransportComponent;

// The host clock a transport may follow, whose state the test sets.
long s_hostRunning = 0;

class TransportControl : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        itm_initclass();
        toolbartransport_initclass();
        showControl("toolbartransport", 40);
        ASSERT_NE(transport(), nullptr) << "the control follows its patcher's transport";
        itm_pause(transport());
        seek(0);
        object_attr_setfloat(transport(), gensym("tempo"), 120);
        itm_settimesignature(transport(), 4, 4);
        button().getItem()->setEnabled(true);
    }
    void TearDown() override
    {
        if (t_toolbartransport *x = control()) {
            itm_clocksource_assign(x->transport, gensym("default"));
            itm_pause(x->transport);
            seek(0);
            object_attr_setfloat(x->transport, gensym("tempo"), 120);
        }
        ControlTest::TearDown();
    }
    t_toolbartransport *control() const
    {
        views::PatcherToolbarItemComponent *it = item(PatcherToolbarComponent::top, 0);
        return it ? reinterpret_cast<t_toolbartransport *>(it->getControlObject()) : nullptr;
    }
    itm *transport() const { return control() ? control()->transport : nullptr; }
    ToolbarTransportComponent &button() const
    {
        auto *made = dynamic_cast<ToolbarTransportComponent *>(component(PatcherToolbarComponent::top));
        EXPECT_NE(made, nullptr);
        return *made;
    }
    void seek(double ticks) const { itm_seek(transport(), 0, itm_getticks(transport()), ticks); }

    // The colour on the ring's middle line at the angle (clockwise from twelve o'clock, in turns).
    juce::Colour ringAt(const juce::Image &image, double turns) const
    {
        const double a = turns * 2 * juce::MathConstants<double>::pi;
        const double cx = button().getWidth() / 2.0, cy = button().getHeight() / 2.0;
        return image.getPixelAt(static_cast<int>(std::floor(cx + 9.5 * std::sin(a))),
                                static_cast<int>(std::floor(cy - 9.5 * std::cos(a))));
    }
    // Whether the pause bars show (else the play triangle): one pixel inside the first bar only, one inside
    // the triangle only, each in the "off" colour of the inactive window or not.
    bool showsPauseBars(const juce::Image &image) const
    {
        const float l = button().getWidth() / 2.0f - 9.5f, t = button().getHeight() / 2.0f - 9.5f;
        const int y = static_cast<int>(t + 7.5f);
        const bool bar = image.getPixelAt(static_cast<int>(l + 6.5f), y) == kDisabledInactive;
        const bool triangle = image.getPixelAt(static_cast<int>(l + 8.5f), y) == kDisabledInactive;
        EXPECT_NE(bar, triangle) << "one glyph or the other";
        return bar;
    }
};

TEST_F(TransportControl, TheCurrentBeatLightsItsSegmentOfTheRing)
{
    ASSERT_TRUE(activateWindow());
    itm_resume(transport());
    const struct {
        long numerator;
        double ticks;
        int litSegment;  // from 0 at twelve o'clock
    } cases[] = {{4, 0, 0}, {4, 960, 2}, {4, 1500, 3}, {3, 480 * 4 + 10, 1}};
    for (const auto &k : cases) {
        itm_settimesignature(transport(), k.numerator, 4);
        seek(k.ticks);
        const juce::Image image = picture(button());
        for (int segment = 0; segment < k.numerator; ++segment) {
            const double middle = (segment + 0.5) / static_cast<double>(k.numerator);
            EXPECT_EQ(ringAt(image, middle), segment == k.litSegment ? kEnabledOff : kDisabledActive)
                << k.numerator << "/4 at " << k.ticks << ", segment " << segment;
        }
        EXPECT_EQ(ringAt(image, 0).getAlpha(), 255) << "spokes are background, not holes";
    }
}

TEST_F(TransportControl, AClickResumesAStoppedTransportFromItsPositionAndASecondPausesIt)
{
    seek(1000);
    ToolbarTransportComponent &b = button();
    EXPECT_FALSE(showsPauseBars(picture(b)));
    press(b, juce::ModifierKeys::leftButtonModifier);
    b.mouseUp(click(b, {}));
    EXPECT_EQ(itm_getstate(transport()), 1);
    EXPECT_GE(itm_getticks(transport()), 1000.0);
    EXPECT_LT(itm_getticks(transport()), 1500.0) << "resumed from where it stood";
    EXPECT_TRUE(showsPauseBars(picture(b)));
    press(b, juce::ModifierKeys::leftButtonModifier);
    b.mouseUp(click(b, {}));
    EXPECT_EQ(itm_getstate(transport()), 0);
    EXPECT_FALSE(showsPauseBars(picture(b)));
    // Neither a context click nor a click on a disabled button starts it.
    press(b, juce::ModifierKeys::rightButtonModifier);
    b.getItem()->setEnabled(false);
    b.mouseDown(click(b, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ(itm_getstate(transport()), 0);
}

TEST_F(TransportControl, ATransportFollowingAHostsClockIgnoresClicksAndShowsTheStateItReports)
{
    itm_clocksource *host = itm_clocksource_getnamed(gensym("controltests_host"), 1);
    host->getstate = [](itm_clocksource *, itm *) -> int64_t { return s_hostRunning; };
    itm_clocksource_assign(transport(), gensym("controltests_host"));
    ToolbarTransportComponent &b = button();
    for (long reported : {0L, 1L}) {
        s_hostRunning = reported;
        press(b, juce::ModifierKeys::leftButtonModifier);
        b.mouseUp(click(b, {}));
        EXPECT_EQ(itm_getstate(transport()), reported) << "the click changed nothing";
        EXPECT_EQ(showsPauseBars(picture(b)), reported == 1);
    }
    s_hostRunning = 0;
}

TEST_F(TransportControl, AnOptionDragChangesTheTempoPastADeadZoneWithin1And500)
{
    ToolbarTransportComponent &b = button();
    const struct {
        float dy;  // down positive
        double tempo;
    } cases[] = {{-8, 120}, {8, 120}, {-10, 120}, {-30, 130}, {30, 110}, {-2000, 500}, {2000, 1}};
    const juce::ModifierKeys option = juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier;
    for (const auto &k : cases) {
        object_attr_setfloat(transport(), gensym("tempo"), 120);
        press(b, option, 20, 17);
        EXPECT_TRUE(b.getItem()->held) << "the caption stays while dragging";
        b.mouseDrag(click(b, option, 20, 17 + k.dy));
        EXPECT_DOUBLE_EQ(itm_gettempo(transport()), k.tempo) << k.dy;
        EXPECT_EQ(b.getItem()->getCaptionText(), juce::String::formatted("Tempo %.1f", k.tempo)) << k.dy;
        // Option let go before the button: the drag still ends.
        b.mouseUp(click(b, juce::ModifierKeys::leftButtonModifier, 20, 17 + k.dy));
        EXPECT_FALSE(b.getItem()->held) << k.dy;
        EXPECT_EQ(control()->dragging, 0);
        EXPECT_EQ(b.getItem()->getCaptionText(), "Global Transport");
    }
    EXPECT_EQ(itm_getstate(transport()), 0) << "an Option-click does not start the transport";

    // Option pressed only after a plain press (which started the transport) drags nothing: that press
    // has no start tempo.
    object_attr_setfloat(transport(), gensym("tempo"), 120);
    press(b, juce::ModifierKeys::leftButtonModifier, 20, 17);
    b.mouseDrag(click(b, option, 20, 57));
    EXPECT_DOUBLE_EQ(itm_gettempo(transport()), 120);
    b.mouseUp(click(b, {}, 20, 57));
    EXPECT_EQ(itm_getstate(transport()), 1);
}

// A transparent child that counts the paints of the component it covers.
class PaintCounter : public juce::Component {
public:
    PaintCounter() { setInterceptsMouseClicks(false, false); }
    void paint(juce::Graphics &) override { ++paints; }
    std::atomic<int> paints{0};
};

TEST_F(TransportControl, WhileTheTransportRunsTheTickRepaintsAtEachBeatAndStopsWithIt)
{
    const TimerThreadClocks clocks;

    ToolbarTransportComponent &b = button();
    PaintCounter counter;
    b.addAndMakeVisible(counter);
    counter.setBounds(0, 0, 2, 2);
    // Changed through the control's messages, which change it inside the global critical region.
    const auto setstate = [&](long state) {
        object_method(control(), gensym("setstate"), reinterpret_cast<void *>(state));
    };
    object_attr_setfloat(transport(), gensym("tempo"), 600);  // a beat every 100 ms
    run_toolkit(150);
    counter.paints = 0;
    setstate(1);  // the transport's "start" runs the tick
    run_toolkit(1000);
    const int whileRunning = counter.paints;
    setstate(0);
    run_toolkit(250);  // the next tick repaints once more and stops
    counter.paints = 0;
    run_toolkit(500);
    const int afterStopping = counter.paints;
    b.removeChildComponent(&counter);
    EXPECT_GE(whileRunning, 5) << "about one repaint a beat for ten beats";
    EXPECT_EQ(afterStopping, 0) << "no tick re-arms once the transport stopped";
}

TEST_F(TransportControl, TheTickReArmsAtTheNextBeatBoundary)
{
    // 1.2.240 in 4/4 is tick 720; at 120 bpm a beat of 480 ticks lasts 500 ms.
    const struct {
        long numerator, denominator;
        double tempo, ticks;
        long ms;
    } cases[] = {{4, 4, 120, 720, 250}, {4, 4, 120, 960, 500}, {4, 4, 120, 1440, 500},
                 {4, 4, 60, 720, 500},  {6, 8, 120, 720, 250}, {4, 4, 120, 959.5, 0}};
    for (const auto &k : cases) {
        itm_settimesignature(transport(), k.numerator, k.denominator);
        object_attr_setfloat(transport(), gensym("tempo"), k.tempo);
        seek(k.ticks);
        EXPECT_EQ(views::toolbartransport_msuntilnextbeat(transport()), k.ms)
            << k.numerator << "/" << k.denominator << " at " << k.tempo << " bpm from tick " << k.ticks;
    }
}

}  // namespace
}  // namespace vorl::test
