// seq_bench.cpp: how late the sequencer "seq" plays 1,000 events 1 ms apart, with the timer thread
// running and polling the scheduler itself (overdrive). Each played event records the timer's time
// minus the logical time it was due; an iteration is one whole playback, and the counters give the
// p50, p99 and largest lateness in ms over all of them. The peer is Pd's scheduler workload (`[metro 1]`
// with -sleepgrain 1, ../shared/peers/pd/bench.py --only sched), run beside it on the same machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/systimer.h"
#include "objects/midi/midi.h"
#include "objects/midi/midiseq.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/midifile.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "../support/objects_up.h"

namespace {

constexpr int kSeqEvents = 1000;

// Takes the played note-on status bytes: the lateness of each, and the end of the sequence.
struct LatenessSink {
    object ob;
    std::vector<double> *lateness;
    std::atomic<bool> *done;
};

void sink_int(LatenessSink *x, int64_t byte)
{
    if (byte != 0x90)
        return;
    double due = 0;
    scheduler_gettime(g_global_scheduler, &due);
    x->lateness->push_back(systimer_gettime() - due);
}

void sink_bang(LatenessSink *x) { x->done->store(true); }

LatenessSink *new_sink(std::vector<double> *lateness, std::atomic<bool> *done)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("bench_seq_sink", nullptr, nullptr, sizeof(LatenessSink), nullptr, 0);
        class_addmethod(made, vorl::as_method(sink_int), "int", AT_LONG, 0);
        class_addmethod(made, vorl::as_method(sink_bang), "bang", 0);
        return made;
    }();
    auto *x = static_cast<LatenessSink *>(object_alloc(c));
    x->lateness = lateness;
    x->done = done;
    return x;
}

double percentile(const std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    const auto index = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

void BM_seq_lateness_1ms(benchmark::State &state)
{
    vorl::bench::objects_up();
    jmidifile_initclass();
    g_vorl_preempt = 1;
    auto *seq = reinterpret_cast<t_midiseq *>(object_new_typed(_common_symbols->s_box, gensym("seq"), 0, nullptr));
    if (!seq) {
        state.SkipWithError("no seq");
        return;
    }
    for (int i = 0; i < kSeqEvents; ++i)
        for (unsigned char byte : {0x90, 60, 100}) {
            _midifile_byte b{static_cast<double>(i), byte};
            object_method(seq->midifile, gensym("addbyte"), &b);
        }
    std::vector<double> lateness;
    lateness.reserve(static_cast<size_t>(kSeqEvents) * 8);
    std::atomic<bool> done{false};
    LatenessSink *sink = new_sink(&lateness, &done);
    outlet_add(seq->midiout, sink);
    outlet_add(seq->doneout, sink);
    systimer_start();
    for (auto _ : state) {
        done = false;
        // "start" is sent from a clock, as the scheduler's own thread would send it.
        vorlclock *starter = clock_new_withscheduler(
            seq, vorl::as_method(+[](t_midiseq *x) { object_method_typed(x, gensym("start"), 0, nullptr, nullptr); }), g_global_scheduler);
        clock_fdelay(starter, 10);
        while (!done.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        clock_free(starter);
    }
    systimer_stop();
    std::sort(lateness.begin(), lateness.end());
    state.counters["p50_ms"] = percentile(lateness, 0.5);
    state.counters["p99_ms"] = percentile(lateness, 0.99);
    state.counters["max_ms"] = lateness.empty() ? 0 : lateness.back();
    state.counters["events"] = static_cast<double>(lateness.size());
    object_free(&seq->ob);
    object_free(&sink->ob);
}
BENCHMARK(BM_seq_lateness_1ms)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
