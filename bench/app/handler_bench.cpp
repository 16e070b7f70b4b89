// handler_bench.cpp: wake-ups of the main thread from many threads at once, through the application's
// queue handler and through the toolkit's own asynchronous updater triggered alike: 8 threads each ask
// 125,000 times over 2 s (in bursts of 1,000 every 16 ms) for one piece of work on the main thread.
// Counters: the runs of the work ("runs"), the main thread's CPU time in milliseconds ("main_cpu_ms")
// and the 99th percentile of the time from the first request after a run to the next run, in
// milliseconds ("p99_set_to_run_ms").
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <juce_events/juce_events.h>

#include "../support/kernel_up.h"
#include "app/core/vorl_object.h"
#include "app/core/vorlapplication.h"
#include "kernel/base/method_cast.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"
#include "vorl/systhread.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRequestsPerThread = 125000;
constexpr int kBurst = 1000;
constexpr auto kBurstSpacing = std::chrono::milliseconds(16);

double main_thread_cpu_ms()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The first request since the last run, and each run's wait from it.
struct Waits {
    std::atomic<double> first_request{0};
    std::vector<double> samples;

    void requested()
    {
        double none = 0;
        first_request.compare_exchange_strong(none, steadyclock_gettime(), std::memory_order_relaxed);
    }
    void ran()
    {
        const double first = first_request.exchange(0, std::memory_order_relaxed);
        if (first > 0)
            samples.push_back(steadyclock_gettime() - first);
    }
    double p99() const
    {
        if (samples.empty())
            return 0;
        std::vector<double> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    }
};

// Requests from the threads while the main thread serves its loop; answers once all were served.
template <class Request>
void storm(Request request, Waits &waits)
{
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            auto next = std::chrono::steady_clock::now();
            for (int sent = 0; sent < kRequestsPerThread; sent += kBurst) {
                for (int i = 0; i < kBurst; ++i) {
                    waits.requested();
                    request();
                }
                next += kBurstSpacing;
                std::this_thread::sleep_until(next);
            }
            finished.fetch_add(1);
        });
    auto *messages = juce::MessageManager::getInstance();
    while (finished.load() < kThreads)
        messages->runDispatchLoopUntil(10);
    for (std::thread &thread : threads)
        thread.join();
    messages->runDispatchLoopUntil(50);
}

void report(benchmark::State &state, const Waits &waits, double cpu_ms)
{
    state.counters["runs"] = static_cast<double>(waits.samples.size());
    state.counters["main_cpu_ms"] = cpu_ms;
    state.counters["p99_set_to_run_ms"] = waits.p99();
}

struct Application {
    Application()
    {
        vorl::bench::kernel_up();
        m_obj_init();
        sched_set_triggerscheddequeuemethod(vorlapplication_triggerscheddequeue);
        vorlapplication_init();
    }
    juce::ScopedJuceInitialiser_GUI gui;
};

Waits *s_qelem_waits = nullptr;
void qelem_ran(void *) { s_qelem_waits->ran(); }

void BM_QelemSetFromEightThreads(benchmark::State &state)
{
    static Application application;
    for (auto _ : state) {
        Waits waits;
        s_qelem_waits = &waits;
        qelem *q = qelem_new(nullptr, vorl::as_method(qelem_ran));
        const double cpu = main_thread_cpu_ms();
        storm([q] { qelem_set(q); }, waits);
        report(state, waits, main_thread_cpu_ms() - cpu);
        qelem_free(q);
    }
}
BENCHMARK(BM_QelemSetFromEightThreads)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

class Updater final : public juce::AsyncUpdater {
public:
    explicit Updater(Waits &waits) : waits_(waits) {}
    void handleAsyncUpdate() override { waits_.ran(); }

private:
    Waits &waits_;
};

void BM_AsyncUpdaterFromEightThreads(benchmark::State &state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    for (auto _ : state) {
        Waits waits;
        Updater updater(waits);
        const double cpu = main_thread_cpu_ms();
        storm([&updater] { updater.triggerAsyncUpdate(); }, waits);
        report(state, waits, main_thread_cpu_ms() - cpu);
    }
}
BENCHMARK(BM_AsyncUpdaterFromEightThreads)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
