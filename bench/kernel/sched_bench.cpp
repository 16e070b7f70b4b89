// sched_bench.cpp: the scheduler's costs. Setting a clock into a list of 10,000 pending ones (it
// walks past the earlier ones); qelems set by 4 threads and run by main-queue passes ("qelems_per_s",
// and the mean time from a set to its run on the main thread, "latency_us").
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"
#include "../support/kernel_up.h"
#include "vorl/clock.h"
#include "vorl/qelem.h"
#include "vorl/systhread.h"

namespace {

void nothing(void *) {}

// range(0): clocks already pending; each iteration sets one clock in the middle of them and back out.
void BM_clock_insert(benchmark::State &state)
{
    vorl::bench::kernel_up();
    scheduler *s = scheduler_new();  // a private list, untouched by the timer
    std::vector<vorlclock *> pending;
    for (long i = 0; i < state.range(0); ++i) {
        pending.push_back(clock_new_withscheduler(nullptr, vorl::as_method(nothing), s));
        clock_fset(pending.back(), static_cast<double>(i));
    }
    vorlclock *c = clock_new_withscheduler(nullptr, vorl::as_method(nothing), s);
    double t = 0.0;
    for (auto _ : state) {
        clock_fset(c, t);
        t = t >= static_cast<double>(state.range(0)) ? 0.0 : t + 1.0;
    }
    clock_free(c);
    for (vorlclock *p : pending)
        clock_free(p);
    object_free(s);
}
BENCHMARK(BM_clock_insert)->Arg(10000)->Arg(100);

// One qelem per setter thread with the time of the set that queued it; the main thread's passes run them.
struct Timed {
    qelem *q = nullptr;
    std::atomic<bool> waiting{false};
    std::atomic<int64_t> set_at{0};
    std::atomic<int64_t> latency_sum{0};
    std::atomic<int64_t> runs{0};
};

int64_t now_ns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void timed_run(Timed *t)
{
    t->latency_sum.fetch_add(now_ns() - t->set_at.load(std::memory_order_acquire), std::memory_order_relaxed);
    t->runs.fetch_add(1, std::memory_order_relaxed);
    t->waiting.store(false, std::memory_order_release);
}

void BM_qelem_four_setters(benchmark::State &state)
{
    vorl::bench::kernel_up();
    constexpr int setters = 4;
    std::vector<Timed> timed(setters);
    for (Timed &t : timed)
        t.q = qelem_new(&t, vorl::as_method(timed_run));
    std::atomic<bool> running{true};
    std::vector<std::thread> threads;
    for (Timed &t : timed)
        threads.emplace_back([&t, &running] {
            while (running.load(std::memory_order_relaxed)) {
                bool idle = false;
                if (t.waiting.compare_exchange_strong(idle, true, std::memory_order_acq_rel)) {
                    t.set_at.store(now_ns(), std::memory_order_release);
                    qelem_set(t.q);
                }
                std::this_thread::yield();
            }
        });
    for (auto _ : state)
        sched_dequeue();
    running = false;
    for (std::thread &th : threads)
        th.join();
    sched_dequeue();
    int64_t runs = 0, latency = 0;
    for (Timed &t : timed) {
        runs += t.runs.load();
        latency += t.latency_sum.load();
        qelem_free(t.q);
    }
    state.counters["qelems_per_s"] = benchmark::Counter(static_cast<double>(runs), benchmark::Counter::kIsRate);
    state.counters["latency_us"] = runs ? static_cast<double>(latency) / static_cast<double>(runs) / 1000.0 : 0.0;
}
BENCHMARK(BM_qelem_four_setters)->UseRealTime();

}  // namespace
