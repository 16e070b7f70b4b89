// sysparallel_bench.cpp: the cost of executing a parallel task whose workers do nothing: handing the
// workers to the pool's parked threads, running the caller's share and waiting for the rest. range(0):
// the worker count (1 never touches the pool).
#include <benchmark/benchmark.h>

#include "../support/kernel_up.h"
#include "kernel/base/method_cast.h"
#include "vorl/sysparallel.h"

namespace {

void *empty_work(_sysparallel_worker *) { return nullptr; }

void BM_sysparallel_execute_empty(benchmark::State &state)
{
    vorl::bench::kernel_up();
    _sysparallel_task *task = sysparallel_task_new(nullptr, vorl::as_method(empty_work), state.range(0));
    for (auto _ : state)
        if (sysparallel_task_execute(task) != 0)
            state.SkipWithError("the shared pool was busy");
    object_free(task);
}
BENCHMARK(BM_sysparallel_execute_empty)->Arg(1)->Arg(2)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
