// quittask_bench.cpp: 10^4 quit tasks installed and run through the kernel's list, against the same
// records (blocks of the kernel's allocator) kept in a std::vector and run from its end.
#include <benchmark/benchmark.h>

#include <vector>

#include "kernel/core/quittask.h"
#include "vorl/sysmem.h"

namespace {

constexpr int task_count = 10000;

long g_sum = 0;

void *count_task(void *arg)
{
    g_sum += reinterpret_cast<long>(arg);
    return nullptr;
}

void BM_QuittaskInstallAndExec(benchmark::State &state)
{
    for (auto _ : state) {
        for (long i = 0; i < task_count; ++i)
            quittask_install(count_task, reinterpret_cast<void *>(i));
        quittask_exec();
        benchmark::DoNotOptimize(g_sum);
    }
    state.SetItemsProcessed(state.iterations() * task_count);
}
BENCHMARK(BM_QuittaskInstallAndExec);

void BM_VectorOfQuittaskRecords(benchmark::State &state)
{
    std::vector<quittask *> tasks;
    for (auto _ : state) {
        for (long i = 0; i < task_count; ++i) {
            auto *task = static_cast<quittask *>(sysmem_newptr(sizeof(quittask)));
            *task = {nullptr, count_task, reinterpret_cast<void *>(i)};
            tasks.push_back(task);
        }
        while (!tasks.empty()) {
            quittask *task = tasks.back();
            tasks.pop_back();
            task->fn(task->arg);
            sysmem_freeptr(task);
        }
        benchmark::DoNotOptimize(g_sum);
    }
    state.SetItemsProcessed(state.iterations() * task_count);
}
BENCHMARK(BM_VectorOfQuittaskRecords);

}  // namespace
