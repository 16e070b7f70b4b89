// classfactory_bench.cpp: objects made through the class factory of a namespace, the path every box of
// a domain patcher takes: with no creation function (the class looked up in the namespace) and with one.
// Freeing the objects is timed too; the rate is objects made per second.
#include <benchmark/benchmark.h>

#include "../support/patcher_up.h"
#include "patcher/boxes/jpatcher_classfactory.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

symbol *bench_space() { return gensym("dsp.benchfactory"); }

void *plain_new() { return object_alloc(class_findbyname(bench_space(), gensym("benchthing"))); }

void make_class()
{
    static const bool done = [] {
        vorlclass *c = class_new("benchthing", vorl::as_method(plain_new), nullptr, sizeof(object), nullptr, 0);
        class_register(bench_space(), c);
        return true;
    }();
    (void)done;
}

object *create_direct(symbol *, symbol *, long, atom *) { return static_cast<object *>(plain_new()); }

void run(benchmark::State &state, object *factory)
{
    symbol *name = gensym("benchthing");
    for (auto _ : state) {
        object *made = jpatcher_classfactory_anything(factory, name, 0, nullptr);
        benchmark::DoNotOptimize(made);
        object_free(made);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ClassFactoryByNamespace(benchmark::State &state)
{
    vorl::bench::patcher_up();
    make_class();
    object *factory = jpatcher_classfactory_new(bench_space(), nullptr);
    run(state, factory);
    object_free(factory);
}
BENCHMARK(BM_ClassFactoryByNamespace);

void BM_ClassFactoryWithCreationFunction(benchmark::State &state)
{
    vorl::bench::patcher_up();
    make_class();
    object *factory = jpatcher_classfactory_new(bench_space(), vorl::as_method(create_direct));
    run(state, factory);
    object_free(factory);
}
BENCHMARK(BM_ClassFactoryWithCreationFunction);

}  // namespace
