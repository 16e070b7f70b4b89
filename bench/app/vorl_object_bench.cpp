// vorl_object_bench.cpp: the message "getruntime" sent typed to the global object, whose class holds
// its whole message table, against the same message to a class of that one method replying the same
// way: finding the method among many must cost next to nothing.
#include <benchmark/benchmark.h>

#include "../support/int_counter.h"
#include "../support/kernel_up.h"
#include "app/core/vorl_object.h"
#include "kernel/oldstyle/qnew.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::bench::IntCounter;

struct OneMethod {
    object ob;
};

void one_getruntime(OneMethod *, symbol *name) { vorl_reply_int(name, 1); }

struct Receivers {
    object *global;
    object *single;
    IntCounter *counter;
};

Receivers &receivers()
{
    static Receivers r = [] {
        vorl::bench::kernel_up();
        qnew_init();
        m_obj_init();
        vorlclass *c = class_new("bench_getruntime", nullptr, nullptr, sizeof(OneMethod), nullptr, 0);
        class_addmethod(c, vorl::as_method(one_getruntime), "getruntime", AT_SYMBOL, 0);
        class_register(_common_symbols->s_nobox, c);
        IntCounter *counter = vorl::bench::new_int_counter();
        gensym("bench_runtime_reply")->thing = counter;
        return Receivers{static_cast<object *>(gensym("vorl")->thing), static_cast<object *>(object_alloc(c)),
                         counter};
    }();
    return r;
}

void send_getruntime(benchmark::State &state, object *to)
{
    atom name;
    atom_setsym(&name, gensym("bench_runtime_reply"));
    symbol *getruntime = gensym("getruntime");
    for (auto _ : state)
        typedmess(to, getruntime, 1, &name);
    benchmark::DoNotOptimize(receivers().counter->sum);
    state.SetItemsProcessed(state.iterations());
}

void BM_GetruntimeToTheGlobalObject(benchmark::State &state) { send_getruntime(state, receivers().global); }
BENCHMARK(BM_GetruntimeToTheGlobalObject)->Iterations(1000000);

void BM_GetruntimeToAClassOfOneMethod(benchmark::State &state) { send_getruntime(state, receivers().single); }
BENCHMARK(BM_GetruntimeToAClassOfOneMethod)->Iterations(1000000);

}  // namespace
