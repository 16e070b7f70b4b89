// sched_lateness.cpp: how late the scheduler fires a periodic clock. A clock re-sets itself every
// period ms on the global scheduler with the timer thread running; each firing records the timer's time
// minus the time it was due. Reports p50, p99 and max lateness in ms and the CPU the timer (and, with
// --mainloop, the main thread) used, as a share of one core.
//   vorl_sched_lateness [--seconds N] [--period MS] [--burn THREADS] [--mainloop] [--no-early-wake]
// Without --mainloop the timer thread polls itself (overdrive); with it, the main thread runs the
// headless loop and polls when the timer asks.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/mainloop.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "vorl/clock.h"

namespace {

struct Options {
    double seconds = 20.0;
    double period = 1.0;
    int burners = 0;
    bool mainloop = false;
    bool early_wake = true;
};

// Filled by tick and read by main. The plain fields need no lock because main sets its own before
// arming the clock and reads the results only after it has seen done, whose store is tick's last
// write.
struct Run {
    vorlclock *clock = nullptr;
    double period = 1.0;
    std::vector<double> lateness;
    std::atomic<bool> done{false};
    double end = 0.0;
    // Negative until the first firing has stored a reading.
    double thread_cpu_start = -1.0;
    double thread_cpu_end = 0.0;
};

Run g_run;

// Counts only the calling thread, so it has to be called from inside tick to measure the thread
// that fires the clock.
double thread_cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// User plus system time of all the process's threads, burners included.
double process_cpu_ms()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &tv) { return static_cast<double>(tv.tv_sec) * 1e3 + static_cast<double>(tv.tv_usec) * 1e-3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void tick(void *)
{
    const double now = systimer_gettime();
    if (g_run.thread_cpu_start < 0)
        g_run.thread_cpu_start = thread_cpu_ms();
    g_run.lateness.push_back(now - g_run.clock->due);
    if (now >= g_run.end) {
        g_run.thread_cpu_end = thread_cpu_ms();
        g_run.done = true;
        return;
    }
    // Counted from the due time rather than from now, so lateness does not add up: with period 1,
    // a firing due at 100 that runs at 100.3 is followed by one due at 101, not 101.3.
    clock_fset(g_run.clock, g_run.clock->due + g_run.period);
}

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        // Advances i past the value, so that the loop does not read it as an option; yields 0 when
        // no argument follows.
        auto next = [&] { return i + 1 < argc ? std::atof(argv[++i]) : 0.0; };
        if (!std::strcmp(argv[i], "--seconds"))
            o.seconds = next();
        else if (!std::strcmp(argv[i], "--period"))
            o.period = next();
        else if (!std::strcmp(argv[i], "--burn"))
            o.burners = static_cast<int>(next());
        else if (!std::strcmp(argv[i], "--mainloop"))
            o.mainloop = true;
        else if (!std::strcmp(argv[i], "--no-early-wake"))
            o.early_wake = false;
    }
    return o;
}

// Expects ascending values and picks the nearest one without interpolating: for 1000 values and p
// 0.99, 0.99 * 999 + 0.5 = 989.51 gives index 989.
double percentile(std::vector<double> sorted, double p)
{
    if (sorted.empty())
        return 0.0;
    const auto index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

int main(int argc, char **argv)
{
    const Options o = parse(argc, argv);
    vorl_core_init_base();
    obex_init();
    g_vorl_preempt = o.mainloop ? 0 : 1;
    systimer_setearlywake(o.early_wake);
    if (o.mainloop)
        vorl::sched::mainloop_install();

    std::atomic<bool> burning{true};
    std::vector<std::thread> burners;
    for (int i = 0; i < o.burners; ++i)
        burners.emplace_back([&burning] {
            // volatile keeps the compiler from dropping arithmetic whose result is never used.
            volatile double x = 1.0;
            while (burning.load(std::memory_order_relaxed))
                x = x * 1.0000001 + 1e-9;
        });

    g_run.period = o.period;
    // Room for the expected firings and 1000 more (20 s at 1 ms: 21000), so that growing the
    // vector does not delay the firings being measured.
    g_run.lateness.reserve(static_cast<size_t>(o.seconds * 1000.0 / o.period) + 1000);
    g_run.clock = clock_new_withscheduler(nullptr, vorl::as_method(tick), g_global_scheduler);
    systimer_start();
    const double cpu_start = process_cpu_ms();
    const double wall_start = systimer_gettime();
    // Set before the clock is armed, since tick compares against it. The first firing is due 100
    // ms after wall_start, and the measured seconds count from there.
    g_run.end = wall_start + 100.0 + o.seconds * 1000.0;
    clock_fset(g_run.clock, wall_start + 100.0);
    while (!g_run.done.load()) {
        if (o.mainloop)
            vorl::sched::mainloop_turn(std::chrono::milliseconds(10));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Wall and CPU time are both read before the timer stops and the burners are joined, so
    // shutdown is not counted.
    const double wall = systimer_gettime() - wall_start;
    const double cpu = process_cpu_ms() - cpu_start;
    systimer_stop();
    burning = false;
    for (std::thread &b : burners)
        b.join();

    std::vector<double> sorted = g_run.lateness;
    std::sort(sorted.begin(), sorted.end());
    double loadavg[1] = {0.0};
    getloadavg(loadavg, 1);
    std::printf("firings %zu period %.3f ms over %.1f s, %s, burners %d, early wake %s, load %.2f\n", sorted.size(),
                o.period, wall / 1000.0, o.mainloop ? "main loop" : "overdrive", o.burners,
                o.early_wake ? "on" : "off", loadavg[0]);
    std::printf("lateness ms: p50 %.4f p99 %.4f max %.4f\n", percentile(sorted, 0.5), percentile(sorted, 0.99),
                sorted.empty() ? 0.0 : sorted.back());
    // With the main loop, the main thread does the polling, so tick's readings would not describe
    // the timer thread.
    if (!o.mainloop)
        std::printf("timer thread cpu: %.2f %% of one core\n",
                    100.0 * (g_run.thread_cpu_end - g_run.thread_cpu_start) / wall);
    // Left out with burners, whose own CPU time would swamp the figure.
    if (o.burners == 0)
        std::printf("process cpu: %.2f %% of one core\n", 100.0 * cpu / wall);
    clock_free(g_run.clock);
    return 0;
}
