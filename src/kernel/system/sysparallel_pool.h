// sysparallel_pool.h: a pool of up to 64 parked threads, each handed one worker at a time. A pool is
// claimed whole by one execution: the busy test and the claim are one step under the pool's mutex, so
// two tasks sharing a pool never hand work to the same thread.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "vorl/sysparallel.h"
#include "vorl/systhread.h"

namespace vorl::system::parallel {

enum class ThreadState { idle = 0, run = 1, quit = 3 };

struct PoolThread {
    systhread thread{};
    bool started = false;  // the thread exists (made on the record's first use)
    std::mutex mutex;      // guards the fields below; held by the thread except while it waits
    std::condition_variable cond;
    _sysparallel_worker *worker = nullptr;
    ThreadState state = ThreadState::idle;
    _sysparallel_pool *pool = nullptr;
};

// Runs the worker's procedure once on the calling thread, with its times when the task benchmarks.
void run_worker(_sysparallel_worker *worker);

}  // namespace vorl::system::parallel

struct _sysparallel_pool {
    _sysparallel_pool();
    // Stops and joins the threads that were started. Shared pools are never destroyed.
    ~_sysparallel_pool();
    _sysparallel_pool(const _sysparallel_pool &) = delete;
    _sysparallel_pool &operator=(const _sysparallel_pool &) = delete;

    // When no worker of another execution is running, counts `workers` as busy and answers true.
    bool claim(int64_t workers);
    // Hands the worker to thread record `index` (claimed before), starting its thread on first use;
    // false when no thread could be started.
    bool hand(int64_t index, _sysparallel_worker *worker);
    // Returns once every worker handed has finished.
    void wait_idle();
    // Counts one handed worker as finished and wakes the waiting caller.
    void finished();

    std::array<vorl::system::parallel::PoolThread, SYSPARALLEL_MAX_WORKERS> threads;
    int64_t busy = 0;  // workers handed and not yet finished; guarded by mutex
    std::mutex mutex;
    std::condition_variable cond;
};
