// dispatch_bench.cpp: typed "int" messages to registered classes of 5 and 40 methods (the second looked
// up through its method table), and untyped calls, with the allocations each loop makes (which must
// be 0: dispatching an existing selector allocates nothing).
#include <benchmark/benchmark.h>

#include <string>

#include "alloc_count.h"
#include "../support/kernel_up.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"

namespace {

struct Counter {
    object ob;
    long total;
};

void *counter_int(Counter *x, long n)
{
    x->total += n;
    return nullptr;
}

using vorl::as_method;

// A registered class of `methods` methods in all (the class entry, "classname" and the terminator
// counted), "int" among the first ones added.
vorlclass *counter_class(long methods)
{
    vorl::bench::kernel_up();
    const std::string name = "bench_dispatch_" + std::to_string(methods);
    if (vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym(name.c_str())))
        return c;
    vorlclass *c = class_new(name.c_str(), nullptr, nullptr, sizeof(Counter), nullptr, 0);
    class_addmethod(c, as_method(counter_int), "int", AT_LONG, 0);
    for (long i = c->method_count; i < methods; ++i)
        class_addmethod(c, as_method(counter_int), ("filler" + std::to_string(i)).c_str(), AT_LONG, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

void report(benchmark::State &state, const vorl::bench::AllocationCount &allocations)
{
    allocations.report(state);
    state.counters["calls_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate);
}

// range(0): the class's method count.
void BM_typedmess_int(benchmark::State &state)
{
    vorlclass *c = counter_class(state.range(0));
    auto *x = static_cast<Counter *>(object_alloc(c));
    atom arg{};
    atom_setlong(&arg, 1);
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(typedmess(x, ps_int, 1, &arg));
    report(state, allocations);
    state.counters["hashed"] = c->method_table && c->method_count > 20 ? 1 : 0;
    object_free(x);
}
BENCHMARK(BM_typedmess_int)->ArgName("methods")->Arg(5)->Arg(40);

void BM_object_method(benchmark::State &state)
{
    vorlclass *c = counter_class(state.range(0));
    auto *x = static_cast<Counter *>(object_alloc(c));
    const vorl::bench::AllocationCount allocations;
    for (auto _ : state)
        benchmark::DoNotOptimize(object_method(x, ps_int, reinterpret_cast<void *>(1)));
    report(state, allocations);
    object_free(x);
}
BENCHMARK(BM_object_method)->ArgName("methods")->Arg(5)->Arg(40);

}  // namespace
