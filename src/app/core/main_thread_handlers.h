// main_thread_handlers.h: the three handlers through which the scheduler's main-thread work runs inside
// the toolkit's message loop: the main queue, the system queue and the scheduler's poll. Any thread
// may wake a handler; the handler runs on the main thread no sooner than its period after its last run
// ended, never twice at once, and never loses a wake-up that comes while it runs.
#pragma once

#include <juce_events/juce_events.h>

namespace vorl::app {

class MainThreadEventHandler : public juce::Timer, public juce::MessageListener {
public:
    explicit MainThreadEventHandler(double period) : period_(period) {}
    ~MainThreadEventHandler() override;

    void timerCallback() override;
    void handleMessage(const juce::Message &message) override;
    // The work, on the main thread.
    virtual void handleEvent() = 0;

    // Any thread: asks for one run. Wake-ups before that run starts cost nothing more.
    void triggerEvent();
    // The shortest time in milliseconds from the end of one run to the start of the next.
    void setPeriod(double period);
    double period() const;

    // A nested message loop starts inside this handler's work: until it returns, the run counts as
    // over, so that the loop serves this handler too (a wake-up that came meanwhile is scheduled).
    // Answers whether a run was under way; resumeRun takes that answer when the loop has returned.
    bool suspendRun();
    void resumeRun(bool was_running);

private:
    void invoke();
    // With the lock held: what is left of the period since the last run ended, 0 when it is over.
    double remaining_wait() const;
    // With the lock held: a timer for the rest of the period, or a posted message when at most
    // 1 ms of it is left.
    void schedule();

    juce::CriticalSection lock_;
    bool triggered_ = false;
    bool scheduled_ = false;
    bool running_ = false;
    double period_;
    double last_end_ = 0;
};

// Empties the main-thread queue.
class QueueHandler final : public MainThreadEventHandler {
public:
    QueueHandler() : MainThreadEventHandler(2.0) {}
    void handleEvent() override;
};

// Empties the system queue, which carries the redraws.
class SysqueueHandler final : public MainThreadEventHandler {
public:
    SysqueueHandler() : MainThreadEventHandler(1000.0 / 30.0) {}
    void handleEvent() override;
};

// Polls the scheduler, unless the timer thread runs it (overdrive) or the debugger holds a message.
class SchedPollHandler final : public MainThreadEventHandler {
public:
    SchedPollHandler() : MainThreadEventHandler(2.0) {}
    void handleEvent() override;
};

}  // namespace vorl::app
