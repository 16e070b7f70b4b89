// The main-thread handlers: any number of wake-ups before a run cost one run, a wake-up during a run
// brings exactly one more no sooner than a period after the run ended, and a handler whose period is
// (nearly) over is served by a posted message instead of a timer.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <thread>
#include <vector>

#include "app/core/main_thread_handlers.h"
#include "vorl/systhread.h"

namespace {

// Records when each run started and ended; its first run may wake it again.
class RecordingHandler final : public vorl::app::MainThreadEventHandler {
public:
    explicit RecordingHandler(double period, bool wake_during_first_run = false)
        : MainThreadEventHandler(period), wake_during_first_run_(wake_during_first_run)
    {
    }
    void handleEvent() override
    {
        starts.push_back(steadyclock_gettime());
        if (wake_during_first_run_ && starts.size() == 1)
            for (int i = 0; i < 3; ++i)
                triggerEvent();
        ends.push_back(steadyclock_gettime());
    }
    std::vector<double> starts;
    std::vector<double> ends;

private:
    bool wake_during_first_run_;
};

class MainThreadHandlers : public ::testing::Test {
protected:
    // Serves the message loop until the handler has run that often, then (settling) a little longer,
    // so that a run too many would show.
    static void serve(RecordingHandler &handler, size_t runs, bool settle = true)
    {
        auto *messages = juce::MessageManager::getInstance();
        for (int slices = 0; handler.starts.size() < runs && slices < 5000; ++slices)
            messages->runDispatchLoopUntil(1);
        if (settle)
            messages->runDispatchLoopUntil(50);
    }

    juce::ScopedJuceInitialiser_GUI gui_;
};

TEST_F(MainThreadHandlers, TenWakeUpsFromSeveralThreadsBeforeARunCostOneRun)
{
    RecordingHandler handler(2.0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 5; ++t)
        threads.emplace_back([&handler] {
            handler.triggerEvent();
            handler.triggerEvent();
        });
    for (std::thread &thread : threads)
        thread.join();
    serve(handler, 1);
    EXPECT_EQ(handler.starts.size(), 1u);
}

TEST_F(MainThreadHandlers, AWakeUpDuringARunBringsOneMoreRunAPeriodAfterItEnded)
{
    for (const double period : {2.0, 5.0}) {
        RecordingHandler handler(period, true);
        handler.triggerEvent();
        serve(handler, 2);
        ASSERT_EQ(handler.starts.size(), 2u) << period;
        EXPECT_GE(handler.starts[1] - handler.ends[0], period) << period;
    }
}

// Only a wait of more than 1 ms is given to a timer; the rest is a posted message.
TEST_F(MainThreadHandlers, AShortWaitIsServedByAMessageALongerOneByATimer)
{
    struct Case {
        double period;
        bool ran_just_now;
        bool timer;
    } cases[] = {{0.0, false, false}, {0.0, true, false}, {2.0, false, false}, {33.3, true, true}, {100, true, true}};
    for (const Case &c : cases) {
        RecordingHandler handler(c.period);
        if (c.ran_just_now) {
            handler.triggerEvent();
            serve(handler, 1, false);
            ASSERT_EQ(handler.starts.size(), 1u);
        }
        handler.triggerEvent();
        EXPECT_EQ(handler.isTimerRunning(), c.timer) << c.period << " " << c.ran_just_now;
        serve(handler, handler.starts.size() + 1);
    }
}

}  // namespace
