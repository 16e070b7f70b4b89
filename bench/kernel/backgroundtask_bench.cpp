// backgroundtask_bench.cpp: the round trip of a background request whose completion runs on the main
// thread: queued, taken by a worker, its empty task run, then its completion run by the main queue's
// pass, which the benchmark's thread (the main thread) runs until the completion has been seen.
#include <benchmark/benchmark.h>

#include <atomic>

#include "../support/kernel_up.h"
#include "vorl/backgroundtask.h"
#include "vorl/sched.h"

namespace {

void empty_task(void *, void *, backgroundtask_request *) {}

void mark_done(void *, void *args, backgroundtask_request *)
{
    static_cast<std::atomic<bool> *>(args)->store(true, std::memory_order_release);
}

void BM_backgroundtask_mainthread_completion(benchmark::State &state)
{
    vorl::bench::kernel_up();
    std::atomic<bool> done{false};
    for (auto _ : state) {
        done.store(false, std::memory_order_relaxed);
        if (backgroundtask_execute(nullptr, &done, empty_task, mark_done, nullptr,
                                   BACKGROUNDTASK_FLAG_MAINTHREAD_COMPLETION) != 0) {
            state.SkipWithError("the request was refused");
            break;
        }
        while (!done.load(std::memory_order_acquire))
            sched_dequeue();
    }
}
BENCHMARK(BM_backgroundtask_mainthread_completion)->Unit(benchmark::kMicrosecond);

}  // namespace
