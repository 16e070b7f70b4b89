// globalmouse_bench.cpp: 100 objects follow the global mouse for one second of the message loop while
// nothing moves; the counter "calls" reports how often they were called after being added (the goal is
// none), the time what the idle polling cost.
#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "../support/kernel_up.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jmouse.h"

namespace {

constexpr int listener_count = 100;
constexpr int idle_ms = 1000;

long g_calls = 0;

void count_wheel(object *, long, long, double, double) { ++g_calls; }
void count_move(object *, object *, double, double, long) { ++g_calls; }

vorlclass *follower_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("mousefollower", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(made, vorl::as_method(count_wheel), "mousewheelmove", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(count_move), "mousemove", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(count_move), "mousedrag", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

void BM_GlobalMouseIdleListeners(benchmark::State &state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    vorl::bench::kernel_up();
    std::vector<object *> followers;
    for (int i = 0; i < listener_count; ++i) {
        followers.push_back(static_cast<object *>(object_alloc(follower_class())));
        globalmouse_addlistener(followers.back());
    }
    long calls = 0;
    for (auto _ : state) {
        g_calls = 0;
        juce::MessageManager::getInstance()->runDispatchLoopUntil(idle_ms);
        calls += g_calls;
    }
    state.counters["calls"] = static_cast<double>(calls);
    for (object *x : followers) {
        globalmouse_removelistener(x);
        object_free(x);
    }
}
BENCHMARK(BM_GlobalMouseIdleListeners)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
