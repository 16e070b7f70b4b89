// The play circle box on its scheduler's time: "int" 1 fills the ring over 150 ticks of 100 ms and
// then shows play again; "int" 1 while running only sets the clock again; a finished run starts empty;
// a box without a component still counts and its next view shows the progress; a click toggles and
// tells the box. A progress of 0 draws the full ring.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

#include "kernel/sched/scheduler.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/main_queue.h"
#include "views/playcircle/play_circle_paint.h"
#include "views/playcircle/playcircle.h"
#include "views/support/canvas_fixture.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using views::PlayCircleComponent;

class PlayCircle : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        playcircle_initclass();
        open({}, 300, 200);
        x = reinterpret_cast<t_playcircle *>(
            newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass playcircle @patching_rect 10 10 22 22"));
        ASSERT_NE(x, nullptr);
        // The box's clock sits in the list of the scheduler its own is chained to.
        s = vorl::sched::effective(scheduler_fromobject(x));
    }
    // Runs the box's scheduler for the milliseconds, at most 100 of them at a time (a run fires a
    // throttle's count of clocks), then the main queue.
    void run_for(double ms)
    {
        for (double done = 0; done < ms; done += 100) {
            double now = 0;
            scheduler_gettime(s, &now);
            scheduler_run(s, now + std::min(100.0, ms - done));
            drain_main_queue();
        }
    }
    PlayCircleComponent *component() const { return x->component->getComponent(); }
    void send_int(long n) { object_method(x, gensym("int"), reinterpret_cast<void *>(n)); }

    t_playcircle *x = nullptr;
    scheduler *s = nullptr;
};

TEST_F(PlayCircle, ARunFillsTheRingOverFifteenSecondsAndReturnsToPlay)
{
    ASSERT_NE(component(), nullptr);
    send_int(1);
    EXPECT_EQ(component()->getPlaying(), 1);
    // The clock counts from when "int" came, a few real milliseconds before the first run.
    run_for(1000);
    EXPECT_NEAR(x->progress, 10.0 / 150.0, 1.01 / 150.0);
    const double before = x->progress;
    send_int(1);
    run_for(50);
    EXPECT_EQ(x->progress, before) << "re-armed for 100 ms, nothing more";
    run_for(60);
    EXPECT_NEAR(x->progress, before + 1.0 / 150.0, 1e-9);
    run_for(20000);
    EXPECT_GE(x->progress, 1.0);
    EXPECT_EQ(component()->getPlaying(), 0) << "the finished run shows play";
    EXPECT_GE(component()->getProgress(), 1.0);
    send_int(1);
    EXPECT_EQ(x->progress, 0) << "a finished run starts from an empty ring";
    send_int(0);
    EXPECT_EQ(component()->getPlaying(), 0);
    run_for(1000);
    EXPECT_EQ(x->progress, 0) << "stopped";
}

TEST_F(PlayCircle, WithoutAComponentTheProgressStillCounts)
{
    delete component();
    ASSERT_EQ(component(), nullptr);
    send_int(1);
    run_for(1000);
    EXPECT_NEAR(x->progress, 10.0 / 150.0, 1.01 / 150.0);
    auto *shown = new PlayCircleComponent(x);
    *x->component = shown;
    EXPECT_EQ(shown->getProgress(), 0);
    run_for(100);
    EXPECT_EQ(shown->getProgress(), x->progress) << "the next view shows it from its next change";
    EXPECT_GT(shown->getProgress(), 0);
    delete shown;
}

TEST_F(PlayCircle, AClickTogglesAndAnEmptyRingIsDrawnFull)
{
    ASSERT_NE(component(), nullptr);
    const juce::Time now = juce::Time::getCurrentTime();
    const juce::MouseEvent click(juce::Desktop::getInstance().getMainMouseSource(), {5, 5}, {}, 0, 0, 0, 0, 0,
                                 component(), component(), now, {5, 5}, now, 1, false);
    component()->mouseDown(click);
    EXPECT_TRUE(component()->isPressed());
    EXPECT_EQ(component()->getPlaying(), 1);
    component()->mouseUp(click);
    EXPECT_FALSE(component()->isPressed());
    component()->mouseDown(click);
    EXPECT_EQ(component()->getPlaying(), 0);
    EXPECT_EQ(x->progress, 0) << "a click changes no progress";
    const auto ring_at_left = [](double progress) {
        juce::Image picture(juce::Image::ARGB, 44, 44, true);
        juce::Graphics g(picture);
        views::paint_play_circle(g, 44, 44, progress, false);
        return picture.getPixelAt(2, 22);
    };
    const juce::Colour grey(160, 160, 160);
    EXPECT_NE(ring_at_left(0.0), ring_at_left(0.25)) << "no progress draws the full progress ring over the grey";
    EXPECT_EQ(ring_at_left(0.0), ring_at_left(1.0));
}

}  // namespace
}  // namespace vorl::test
