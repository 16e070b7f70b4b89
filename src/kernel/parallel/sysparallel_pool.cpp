// sysparallel_pool.cpp: the pool threads. A thread serving high-priority work joins the audio engine's
// thread group while it lives; one serving medium-priority work runs at a raised priority.
#include "kernel/parallel/sysparallel.h"

#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "vorl/symbol.h"

namespace vorl::system::parallel {

namespace {

// Runs a pool's workers on threads that are made on first use and kept until the pool is
// destroyed. A caller claims the pool for a number of workers, hands each to a thread by index,
// then waits until the busy count is back to zero. Each record's mutex guards its state and
// worker, while the pool's own mutex guards the count. A thread keeps its record's mutex except
// while it waits, so handing it work blocks until it is waiting.
constexpr int medium_thread_priority = 15;

object *audio_engine() { return static_cast<object *>(gensym("dsp")->thing); }

// The thread's membership of the audio engine's thread group, for as long as it serves a pool.
class AudioThreadGroup {
public:
    explicit AudioThreadGroup(const _sysparallel_task *task)
    {
        engine_ = task && task->priority == SYSPARALLEL_PRIORITY_HIGH ? audio_engine() : nullptr;
        if (engine_)
            membership_ = vorl::call_method(engine_, gensym("audiothreadjoin"));
    }
    ~AudioThreadGroup()
    {
        // The symbol is read again because the engine may have been unbound while the thread
        // served; the leave message is then not sent.
        if (engine_ && audio_engine())
            vorl::call_method(engine_, gensym("audiothreadleave"), membership_);
    }
    AudioThreadGroup(const AudioThreadGroup &) = delete;
    AudioThreadGroup &operator=(const AudioThreadGroup &) = delete;

private:
    object *engine_ = nullptr;
    void *membership_ = nullptr;
};

void *pool_thread(void *arg)
{
    auto &record = *static_cast<PoolThread *>(arg);
    std::unique_lock lock(record.mutex);
    // Priority and group membership are settled once, from the first worker's task; later workers
    // do not change them.
    const _sysparallel_task *first_task = record.worker ? record.worker->task : nullptr;
    if (first_task && first_task->priority == SYSPARALLEL_PRIORITY_MEDIUM)
        systhread_setpriority(systhread_self(), medium_thread_priority);
    const AudioThreadGroup group(first_task);
    for (;;) {
        if (record.state == ThreadState::run) {
            run_worker(record.worker);
            record.state = ThreadState::idle;
            // The record is still locked here, so a caller woken by this cannot set a new run
            // state until the loop is back in its wait.
            record.pool->finished();
        } else if (record.state == ThreadState::quit) {
            return nullptr;
        } else {
            record.cond.wait(lock);
        }
    }
}

}  // namespace

void run_worker(_sysparallel_worker *worker)
{
    // Without benchmarking both times become 0, so the difference reads as zero.
    const bool timed = worker->task && worker->task->benchmark;
    worker->begintime = timed ? steadyclock_gettime() : 0;
    vorl::as_fn<void *(*)(_sysparallel_worker *)>(worker->workerproc)(worker);
    worker->endtime = timed ? steadyclock_gettime() : 0;
}

}  // namespace vorl::system::parallel

using vorl::system::parallel::ThreadState;

_sysparallel_pool::_sysparallel_pool()
{
    for (auto &record : threads)
        record.pool = this;
}

_sysparallel_pool::~_sysparallel_pool()
{
    for (auto &record : threads) {
        {
            std::lock_guard lock(record.mutex);
            if (!record.started)
                continue;
            // Getting the lock means no worker is running on this thread.
            record.state = ThreadState::quit;
        }
        record.cond.notify_one();
        systhread_join(record.thread, nullptr);
    }
}

bool _sysparallel_pool::claim(int64_t workers)
{
    std::lock_guard lock(mutex);
    // After a claim of 4, further claims fail until finished has run four times.
    if (busy != 0)
        return false;
    busy = workers;
    return true;
}

bool _sysparallel_pool::hand(int64_t index, _sysparallel_worker *worker)
{
    auto &record = threads[static_cast<size_t>(index)];
    {
        // A thread made here waits for this lock, so it sees its first worker.
        std::lock_guard lock(record.mutex);
        if (!record.started &&
            systhread_create(vorl::system::parallel::pool_thread, &record, 0, 0, 0, &record.thread) != 0)
            return false;
        record.started = true;
        record.worker = worker;
        record.state = ThreadState::run;
    }
    record.cond.notify_one();
    return true;
}

void _sysparallel_pool::wait_idle()
{
    std::unique_lock lock(mutex);
    cond.wait(lock, [this] { return busy <= 0; });
}

void _sysparallel_pool::finished()
{
    {
        // Lowering the count under the lock keeps a waiter from missing the change between its
        // test and its sleep.
        std::lock_guard lock(mutex);
        --busy;
    }
    cond.notify_all();
}
