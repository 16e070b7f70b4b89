// sysparallel_execute.cpp: running a task: choosing its pool, keeping nested high-priority work within
// the audio engine's thread budget, handing the workers out and waiting for them.
#include <algorithm>
#include <atomic>
#include <thread>

#include "kernel/base/method_call.h"
#include "kernel/parallel/sysparallel.h"
#include "vorl/symbol.h"

using namespace vorl::system::parallel;

namespace {

// Pure counters: they publish no data, so relaxed read-modify-writes suffice.
std::atomic<int32_t> s_sysparallel_task_execute_nesting{0};
std::atomic<int32_t> s_sysparallel_task_highpriority_threads_available{0};

_sysparallel_pool *own_pool(_sysparallel_task *x)
{
    if (!x->pool)
        x->pool = new _sysparallel_pool;
    return x->pool;
}

bool wants_own_pool(int8_t priority)
{
    return static_cast<uint8_t>(priority) & (SYSPARALLEL_PRIORITY_OWN_POOL | SYSPARALLEL_PRIORITY_OWN_POOL_ALT);
}

// The task's pool, or null when it must run on the caller alone (its workercount then becomes 1).
_sysparallel_pool *choose_pool(_sysparallel_task *x)
{
    if (wants_own_pool(x->priority))
        return own_pool(x);
    const Switches &s = switches();
    const bool of_its_own = x->priority == SYSPARALLEL_PRIORITY_HIGH     ? s.multithreads_high
                            : x->priority == SYSPARALLEL_PRIORITY_MEDIUM ? s.multithreads_medium
                                                                         : s.multithreads_low;
    if (!of_its_own)
        return shared_pool(x->priority);
    if (s.task_owns_threadpool)
        return own_pool(x);
    x->workercount = 1;
    return nullptr;
}

int64_t audio_thread_count()
{
    object *engine = static_cast<object *>(gensym("dsp")->thing);
    const auto count = engine ? reinterpret_cast<intptr_t>(vorl::call_method(engine, gensym("audiothreadcount"))) : 0;
    return count > 0 ? count : std::max<int64_t>(1, std::thread::hardware_concurrency());
}

// For the length of a high-priority execution: the outermost one sets the budget of extra threads from
// the audio engine's thread count; nested ones take what is left of it, one thread at a time. Units
// taken are not given back: the next outermost execution sets the budget again.
class HighPriorityBudget {
public:
    explicit HighPriorityBudget(_sysparallel_task *x) : active_(x->priority == SYSPARALLEL_PRIORITY_HIGH)
    {
        if (!active_)
            return;
        auto &available = s_sysparallel_task_highpriority_threads_available;
        if (s_sysparallel_task_execute_nesting.fetch_add(1, std::memory_order_relaxed) == 0) {
            const int64_t count = audio_thread_count();
            x->workercount = std::min(count, x->workercount);
            available.exchange(static_cast<int32_t>(count - x->workercount), std::memory_order_relaxed);
            return;
        }
        int64_t extra = 0;
        while (extra < x->workercount - 1) {
            if (available.fetch_sub(1, std::memory_order_relaxed) <= 0) {
                available.fetch_add(1, std::memory_order_relaxed);
                break;
            }
            ++extra;
        }
        x->workercount = 1 + extra;
    }
    ~HighPriorityBudget()
    {
        if (active_)
            s_sysparallel_task_execute_nesting.fetch_sub(1, std::memory_order_relaxed);
    }
    HighPriorityBudget(const HighPriorityBudget &) = delete;
    HighPriorityBudget &operator=(const HighPriorityBudget &) = delete;

private:
    bool active_;
};

// Puts the task's workercount back whichever way the execution ends.
class WorkercountRestore {
public:
    explicit WorkercountRestore(_sysparallel_task *x) : x_(x), saved_(x->workercount) {}
    ~WorkercountRestore() { x_->workercount = saved_; }
    WorkercountRestore(const WorkercountRestore &) = delete;
    WorkercountRestore &operator=(const WorkercountRestore &) = delete;

private:
    _sysparallel_task *x_;
    int64_t saved_;
};

double now_if(bool timed) { return timed ? steadyclock_gettime() : 0; }

}  // namespace

long sysparallel_task_execute(_sysparallel_task *x)
{
    _sysparallel_pool *pool = choose_pool(x);
    const WorkercountRestore restore(x);
    const HighPriorityBudget budget(x);
    const int64_t handed = pool && !(x->flags & SYSPARALLEL_TASK_FLAG_CALLER_ONLY) ? x->workercount - 1 : 0;
    if (pool && !pool->claim(handed))
        return -1;
    x->begintime = now_if(x->benchmark);
    for (int64_t i = 0; i < handed; ++i) {
        if (!pool->hand(i, x->workers[i])) {
            pool->finished();
            run_worker(x->workers[i]);
        }
    }
    run_worker(x->workers[x->workercount - 1]);
    if (pool)
        pool->wait_idle();
    x->endtime = now_if(x->benchmark);
    return 0;
}
