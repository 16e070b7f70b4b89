// sysparallel.h: what the parallel task's files share: the pools, their threads and the
// switches of the process-wide choices of its pools.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "vorl/sysparallel.h"
#include "vorl/class.h"
#include "vorl/systhread.h"

// The parallel task calls that stay inside the system.
// Registers the classes "sysparallel_task" and "sysparallel_worker" in "nobox", makes the shared pools
// and reads the process-wide switches; only the first call does anything.
void sysparallel_init();
// The task class's destructor: stops the task's own pool and frees the workers.
void sysparallel_task_free(_sysparallel_task *x);

// What the parallel task's files share of its process-wide set-up: the
// switches read once, the two classes and the shared pool of each priority class.
namespace vorl::system::parallel {

struct Switches {
    // Per priority class: a task of the class uses a pool of its own instead of the shared one.
    bool multithreads_high, multithreads_medium, multithreads_low;
    // Without it a task of a class switched to its own pool gets none and runs on the caller alone.
    bool task_owns_threadpool;
};

// Each runs sysparallel_init first.
const Switches &switches();
vorlclass *task_class();
vorlclass *worker_class();
// The shared pool of a priority's class: 8 high, 4 medium, any other value low.
_sysparallel_pool *shared_pool(int8_t priority);

}  // namespace vorl::system::parallel

// A pool of up to 64 parked threads, each handed one worker at a time. A pool is
// claimed whole by one execution: the busy test and the claim are one step under the pool's mutex, so
// two tasks sharing a pool never hand work to the same thread.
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
