// toolbar_controls_bench.cpp: the toolbar controls' own work beside the toolkit doing the like, in the same
// run: painting the transport control (running, its beat lit) beside a juce::TextButton of the same size
// (goal: at most 1.5 times as long), and how late the transport control's beat repaint lands after the
// beat at 120 bpm beside a bare juce::Timer of the same 500 ms period repainting a component (goal: no more
// than 1 % of the beat, 5 ms, later). The lateness runs report each beat's lateness as its manual time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include "control_scene.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "views/controls/toolbar_transport.h"
#include "vorl/attribute.h"
#include "vorl/itm.h"
#include "vorl/sched.h"

namespace {

constexpr int kTransportWidth = 40, kDepth = vorl::views::PatcherToolbarComponent::kDepth;
constexpr double kTempo = 120, kBeatMs = 60000.0 / kTempo;
constexpr int kBeats = 8;

vorl::bench::ControlScene &transport_scene()
{
    static vorl::bench::ControlScene *const made = [] {
        vorl::bench::views_up();
        itm_initclass();
        toolbartransport_initclass();
        return new vorl::bench::ControlScene("toolbartransport", kTransportWidth);
    }();
    return *made;
}

itm *scene_transport()
{
    juce::Component *c = transport_scene().control();
    auto *transport = c ? dynamic_cast<vorl::views::ToolbarTransportComponent *>(c) : nullptr;
    return transport ? reinterpret_cast<t_toolbartransport *>(transport->getOwner())->transport : nullptr;
}

void BM_PaintTransport(benchmark::State &state)
{
    juce::Component *c = transport_scene().control();
    itm *t = scene_transport();
    if (!c || !t) {
        state.SkipWithError("no transport control");
        return;
    }
    itm_resume(t);
    vorl::bench::paint_each_iteration(state, *c);
    itm_pause(t);
}
BENCHMARK(BM_PaintTransport);

void BM_PaintTextButton(benchmark::State &state)
{
    vorl::bench::paint_text_button(state, kTransportWidth, kDepth, "Play");
}
BENCHMARK(BM_PaintTextButton);

// A transparent child that notes each paint of the component it covers: a repaint of the parent paints it.
class PaintProbe : public juce::Component {
public:
    explicit PaintProbe(std::function<void()> painted) : onPaint(std::move(painted))
    {
        setInterceptsMouseClicks(false, false);
    }
    void paint(juce::Graphics &) override { onPaint(); }

private:
    std::function<void()> onPaint;
};

// Notes the lateness of the first paint within each beat (other paints, of the frame, say, can follow).
struct FirstPaintOfBeat {
    void paintedAt(double msIntoRun)
    {
        const auto beat = static_cast<long>(std::floor(msIntoRun / kBeatMs));
        if (!counting || beat == lastBeat)
            return;
        lastBeat = beat;
        noted = msIntoRun - static_cast<double>(beat) * kBeatMs;
    }
    // Counting begins within a beat whose paints are left out.
    void begin(double msIntoRun)
    {
        counting = true;
        lastBeat = static_cast<long>(std::floor(msIntoRun / kBeatMs));
    }
    bool counting = false;
    long lastBeat = -1;
    double noted = -1;
};

// Runs the toolkit until a paint has noted a lateness, or two beats passed; answers it (or -1).
double next_lateness(double &noted)
{
    noted = -1;
    const juce::uint32 end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(2 * kBeatMs);
    while (noted < 0 && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
    return noted;
}

// The scheduler's clocks run on the timer thread; qelems reach the toolkit's loop.
struct RunningScheduler {
    RunningScheduler() : preempt(g_vorl_preempt), startedTimer(!systimer_running())
    {
        g_vorl_preempt = 1;
        sched_set_triggerscheddequeuemethod([] { juce::MessageManager::callAsync([] { sched_dequeue(); }); });
        systimer_start();
    }
    ~RunningScheduler()
    {
        if (startedTimer)
            systimer_stop();
        sched_set_triggerscheddequeuemethod(nullptr);
        g_vorl_preempt = preempt;
    }
    int8_t preempt;
    bool startedTimer;
};

void BM_TransportBeatRepaintLateness(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    vorl::bench::ControlScene &scene = transport_scene();
    juce::Component *c = scene.control();
    itm *t = scene_transport();
    if (!c || !t) {
        state.SkipWithError("no transport control");
        return;
    }
    RunningScheduler running;
    scene.frame->addToDesktop(0);
    scene.frame->setVisible(true);
    FirstPaintOfBeat first;
    PaintProbe probe([&] {
        if (itm_getstate(t))
            first.paintedAt(itm_tickstoms(t, itm_getticks(t)));
    });
    c->addAndMakeVisible(probe);
    probe.setBounds(0, 0, 2, 2);
    object_attr_setfloat(t, gensym("tempo"), kTempo);
    itm_seek(t, 0, itm_getticks(t), 0);
    itm_resume(t);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(static_cast<int>(kBeatMs * 1.25));
    first.begin(itm_tickstoms(t, itm_getticks(t)));
    double total = 0;
    for (auto _ : state) {
        const double late = next_lateness(first.noted);
        total += std::max(late, 0.0);
        state.SetIterationTime(std::max(late, 0.0) / 1000.0);
    }
    itm_pause(t);
    c->removeChildComponent(&probe);
    scene.frame->removeFromDesktop();
    state.counters["late_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TransportBeatRepaintLateness)->UseManualTime()->Iterations(kBeats)->Unit(benchmark::kMillisecond);

void BM_TimerRepaintLateness(benchmark::State &state)
{
    if (!vorl::bench::display_or_skip(state))
        return;
    juce::Component target;
    target.setSize(kTransportWidth, kDepth);
    target.addToDesktop(0);
    target.setVisible(true);
    double start = 0;
    FirstPaintOfBeat first;
    PaintProbe probe([&] { first.paintedAt(juce::Time::getMillisecondCounterHiRes() - start); });
    target.addAndMakeVisible(probe);
    probe.setBounds(0, 0, 2, 2);
    struct Beat : juce::Timer {
        juce::Component *component = nullptr;
        void timerCallback() override { component->repaint(); }
    } beat;
    beat.component = &target;
    start = juce::Time::getMillisecondCounterHiRes();
    beat.startTimer(static_cast<int>(kBeatMs));
    juce::MessageManager::getInstance()->runDispatchLoopUntil(static_cast<int>(kBeatMs / 2));
    first.begin(juce::Time::getMillisecondCounterHiRes() - start);
    double total = 0;
    for (auto _ : state) {
        const double late = next_lateness(first.noted);
        total += std::max(late, 0.0);
        state.SetIterationTime(std::max(late, 0.0) / 1000.0);
    }
    beat.stopTimer();
    state.counters["late_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TimerRepaintLateness)->UseManualTime()->Iterations(kBeats)->Unit(benchmark::kMillisecond);

}  // namespace
