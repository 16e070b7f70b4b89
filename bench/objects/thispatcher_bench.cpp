// thispatcher_bench.cpp: 10,000 messages sent to a "thispatcher" from a clock, which runs on a timer
// thread, so that each is queued for the main thread; the main thread's queue passes forward them to
// the patcher while the clock still sends. Reports the messages forwarded per second, the mean and the largest latency from the
// send to the forward, and fails when one is lost or overtakes another.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "../support/objects_up.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/clock.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

constexpr int64_t kMessages = 10000;

int64_t now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Stands where the patcher would: the object the thispatcher forwards to, noting each message.
struct recorder {
    object ob;
    std::vector<int64_t> *sent_at;
    int64_t received;
    int64_t out_of_order;
    int64_t latency_sum;
    int64_t latency_max;
};

void recorder_note(recorder *x, int64_t n)
{
    const int64_t latency = now_ns() - (*x->sent_at)[static_cast<size_t>(n)];
    if (n != x->received)
        ++x->out_of_order;
    ++x->received;
    x->latency_sum += latency;
    if (latency > x->latency_max)
        x->latency_max = latency;
}

vorlclass *recorder_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("thispatcherbenchrecorder", nullptr, nullptr, sizeof(recorder), nullptr, 0);
        class_addmethod(made, vorl::as_method(recorder_note), "note", AT_LONG, 0);
        return made;
    }();
    return c;
}

struct sender {
    object *thispatcher;
    std::vector<int64_t> *sent_at;
};

// The clock's task, on the timer thread.
void send_all(sender *x)
{
    static symbol *const note = gensym("note");
    for (int64_t i = 0; i < kMessages; ++i) {
        atom a;
        atom_setlong(&a, i);
        (*x->sent_at)[static_cast<size_t>(i)] = now_ns();
        object_method_typed(x->thispatcher, note, 1, &a, nullptr);
    }
}

void BM_ThisPatcherFromClock(benchmark::State &state)
{
    vorl::bench::objects_up();
    std::vector<int64_t> sent_at(kMessages);
    auto *target = static_cast<recorder *>(object_alloc(recorder_class()));
    target->sent_at = &sent_at;
    void *previous = _common_symbols->s_pound_P->thing;
    _common_symbols->s_pound_P->thing = &target->ob;
    auto *thispatcher = static_cast<object *>(object_new_typed(_common_symbols->s_box, gensym("thispatcher"), 0, nullptr));
    _common_symbols->s_pound_P->thing = static_cast<object *>(previous);
    if (!thispatcher) {
        state.SkipWithError("no thispatcher");
        return;
    }
    sender task{thispatcher, &sent_at};
    scheduler *s = scheduler_new();
    vorlclock *c = clock_new_withscheduler(&task, vorl::as_method(send_all), s);
    long sched_throttle = 0;
    sched_setqueuethrottle(-1, &sched_throttle);
    sched_setqueuethrottle(static_cast<long>(kMessages), nullptr);
    int64_t received = 0, out_of_order = 0, latency_sum = 0, latency_max = 0;
    for (auto _ : state) {
        target->received = target->out_of_order = target->latency_sum = target->latency_max = 0;
        double now = 0.0;
        scheduler_gettime_nocache(s, &now);
        clock_fdelay(c, 0.0);
        std::thread timer([&] { scheduler_run(s, now + 1.0); });
        while (target->received < kMessages)
            sched_dequeue();
        timer.join();
        received += target->received;
        out_of_order += target->out_of_order;
        latency_sum += target->latency_sum;
        latency_max = std::max(latency_max, target->latency_max);
    }
    sched_setqueuethrottle(sched_throttle, nullptr);
    state.counters["messages_per_s"] = benchmark::Counter(static_cast<double>(received), benchmark::Counter::kIsRate);
    state.counters["latency_mean_us"] = received ? static_cast<double>(latency_sum) / static_cast<double>(received) / 1000.0 : 0.0;
    state.counters["latency_max_us"] = static_cast<double>(latency_max) / 1000.0;
    if (out_of_order != 0)
        state.SkipWithError("a message overtook another");
    clock_free(c);
    object_free(s);
    object_free(thispatcher);
    object_free(target);
}
BENCHMARK(BM_ThisPatcherFromClock)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
