// messaging_bench.cpp: sends by name between "send" and "receive" boxes: on one scheduler, where a send
// must allocate nothing, and across schedulers, where each send makes one copy of its atoms that the
// receiver's scheduler sends out later.
#include <benchmark/benchmark.h>

#include <thread>

#include "../kernel/alloc_count.h"
#include "../support/int_counter.h"
#include "../support/kernel_up.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "objects/messaging/messaging.h"
#include "objects/messaging/through.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

void classes_up()
{
    vorl::bench::kernel_up();
    qnew_init();
    send_initclass();
    receive_initclass();
}

object *new_box(const char *class_name, const char *name)
{
    atom a;
    atom_setsym(&a, gensym(name));
    return static_cast<object *>(object_new_typed(_common_symbols->s_box, gensym(class_name), 1, &a));
}

// A send and a receive of one name on the global scheduler; the receive's outlet feeds a counter.
void BM_SendReceiveOneScheduler(benchmark::State &state)
{
    classes_up();
    object *send = new_box("send", "bench.one");
    object *receive = new_box("receive", "bench.one");
    vorl::bench::IntCounter *sink = vorl::bench::new_int_counter();
    outlet_add(static_cast<outlet *>(outlet_nth(receive, 0)), sink);
    object_method(send, _common_symbols->s_int, int64_t{0});  // what the first send of a thread sets up
    vorl::bench::AllocationCount allocations;
    int64_t n = 0;
    for (auto _ : state)
        object_method(send, _common_symbols->s_int, ++n);
    allocations.report(state);
    state.SetItemsProcessed(state.iterations());
    if (sink->sum != n * (n + 1) / 2)
        state.SkipWithError("a send was lost");
    object_free(receive);
    object_free(send);
    object_free(sink);
}
BENCHMARK(BM_SendReceiveOneScheduler)->Iterations(1000000);

// A send on a thread of the global scheduler to a receiver of a scheduler of its own: each send is
// queued with its copy, and running the receiver's scheduler sends them all out.
void BM_SendAcrossSchedulers(benchmark::State &state)
{
    classes_up();
    constexpr int64_t kSends = 100000;
    object *send = new_box("send", "bench.across");
    t_through *master = through_new(gensym("bench.across"));
    scheduler *other = scheduler_new();
    scheduler_chaintoglobal(other, 0);
    vorl::bench::IntCounter *sink = vorl::bench::new_int_counter();
    through_add(master, other, sink);
    for (auto _ : state) {
        std::thread sender([&] {
            vorl::bench::AllocationCount allocations;
            for (int64_t i = 1; i <= kSends; ++i)
                object_method(send, _common_symbols->s_int, i);
            allocations.report(state);
        });
        sender.join();
        scheduler_run(other, 1e15);
    }
    state.SetItemsProcessed(state.iterations() * kSends);
    state.counters["allocations"] = benchmark::Counter(state.counters["allocations"] / kSends);
    if (sink->sum != static_cast<int64_t>(state.iterations()) * kSends * (kSends + 1) / 2)
        state.SkipWithError("a send was lost");
    through_rm(master, other, sink);
    through_detach(master);
    object_free(send);
    object_free(other);
    object_free(sink);
}
BENCHMARK(BM_SendAcrossSchedulers)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
