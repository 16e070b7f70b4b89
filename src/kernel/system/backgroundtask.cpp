// backgroundtask.cpp: the background-task layer: four worker threads that take queued requests in order,
// run each one's task and then its completion (on the worker, or later on the main thread through a
// qelem), and the cancelling and waiting that let an owner go away safely. One mutex guards the three
// lists; tasks and completions run without it.
#include "kernel/system/backgroundtask.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <vector>

#include "vorl/eventcontext.h"
#include "vorl/post.h"
#include "vorl/qelem.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

using Request = backgroundtask_request;
using RequestList = std::list<Request *>;

constexpr int worker_count = 4;
// An idle worker looks for work at least this often; a new request wakes one at once.
constexpr auto idle_poll = std::chrono::milliseconds(5);
constexpr int64_t backgroundtask_event_kind = 14;

struct Tasks {
    std::mutex mutex;
    std::condition_variable queued;  // a request was queued, or the layer is ending
    std::condition_variable left;    // a request left the waiting or the running list
    RequestList waiting;             // in the order they were queued
    RequestList running;
    RequestList completing;          // done, their completion waiting for the main thread
    qelem *completion_qelem = nullptr;
    std::vector<systhread> workers;
    bool exiting = false;
};

std::atomic<Tasks *> s_tasks{nullptr};

bool contains(const RequestList &list, const Request *r) { return std::find(list.begin(), list.end(), r) != list.end(); }

void set_state(Request *r, int64_t state) { std::atomic_ref<int64_t>(r->state).store(state, std::memory_order_release); }

void call(backgroundtask_fn fn, Request *r)
{
    if (fn)
        fn(r->owner, r->args, r);
}

// The method call of a method request lives as long as its request, so that matching an owner's
// requests under the mutex never reads a freed call.
void free_request(Request *r)
{
    if (r->task == backgroundtask_method_caller_task)
        backgroundtask_method_caller_free(static_cast<backgroundtask_method_call *>(r->owner));
    sysmem_freeptr(r);
}

Tasks *started() { return s_tasks.load(std::memory_order_acquire); }

void *backgroundtask_mainthreadcompletion_qfn(void *, ...)
{
    Tasks &t = *started();
    for (;;) {
        Request *r = nullptr;
        {
            std::lock_guard lock(t.mutex);
            if (t.completing.empty())
                return nullptr;
            r = t.completing.front();
            t.completing.pop_front();
        }
        call(r->completion, r);
        free_request(r);
    }
}

void backgroundtask_completerequest(Tasks &t, Request *r)
{
    const bool on_main = r->flags & BACKGROUNDTASK_FLAG_MAINTHREAD_COMPLETION;
    eventcontext_begin(backgroundtask_event_kind, 0, 0, r->owner);
    call(r->task, r);
    set_state(r, BACKGROUNDTASK_STATE_DONE);
    if (!on_main)
        call(r->completion, r);
    eventcontext_end();
    {
        // The completion is queued for the main thread before anyone can see the request gone, so a
        // main-queue pass after a join runs it.
        std::lock_guard lock(t.mutex);
        t.running.remove(r);
        if (on_main) {
            t.completing.push_back(r);
            qelem_set(t.completion_qelem);
        }
    }
    t.left.notify_all();
    if (!on_main)
        free_request(r);
}

void *backgroundtask_threadproc(void *arg)
{
    Tasks &t = *static_cast<Tasks *>(arg);
    systhread_set_name("backgroundtask");
    std::unique_lock lock(t.mutex);
    while (!t.exiting) {
        if (t.waiting.empty()) {
            t.queued.wait_for(lock, idle_poll);
            continue;
        }
        Request *r = t.waiting.front();
        t.waiting.pop_front();
        t.running.push_back(r);
        lock.unlock();
        set_state(r, BACKGROUNDTASK_STATE_RUNNING);
        backgroundtask_completerequest(t, r);
        lock.lock();
    }
    return nullptr;
}

Tasks &start()
{
    static Tasks *const tasks = [] {
        auto *t = new Tasks;
        t->completion_qelem = qelem_new(nullptr, backgroundtask_mainthreadcompletion_qfn);
        for (int i = 0; i < worker_count; ++i) {
            systhread thread{};
            if (const long err = systhread_create(backgroundtask_threadproc, t, 0, 0, 0, &thread))
                error("backgroundtask thread could not be created: %d", static_cast<int>(err));
            else
                t->workers.push_back(thread);
        }
        s_tasks.store(t, std::memory_order_release);
        return t;
    }();
    return *tasks;
}

// The waiting and running requests of the owner, collected under the mutex.
std::vector<Request *> backgroundtask_object_requestlist(Tasks &t, const void *owner)
{
    std::vector<Request *> found;
    std::lock_guard lock(t.mutex);
    for (const RequestList *list : {&t.waiting, &t.running})
        for (Request *r : *list)
            if (r->owner == owner || backgroundtask_method_caller_names(r, owner))
                found.push_back(r);
    return found;
}

bool pending(const Tasks &t, const Request *r) { return contains(t.waiting, r) || contains(t.running, r); }

}  // namespace

long backgroundtask_execute(void *owner, void *args, backgroundtask_fn task, backgroundtask_fn completion,
                            backgroundtask_request **request, long flags)
{
    Tasks &t = start();
    if (request)
        *request = nullptr;
    auto *r = static_cast<Request *>(sysmem_newptr(sizeof(Request)));
    if (!r)
        return -1;
    *r = {flags, BACKGROUNDTASK_STATE_WAITING, 0, owner, args, task, completion};
    {
        std::lock_guard lock(t.mutex);
        if (t.exiting) {
            sysmem_freeptr(r);
            return -1;
        }
        t.waiting.push_back(r);
        if (request)
            *request = r;
    }
    t.queued.notify_one();
    return 0;
}

long backgroundtask_cancel(backgroundtask_request *request)
{
    Tasks *t = started();
    if (!t)
        return 0;
    std::unique_lock lock(t->mutex);
    if (contains(t->waiting, request)) {
        t->waiting.remove(request);
        lock.unlock();
        t->left.notify_all();
        free_request(request);
        return 0;
    }
    t->left.wait(lock, [&] { return !contains(t->running, request); });
    return 1;
}

long backgroundtask_join(backgroundtask_request *request)
{
    Tasks *t = started();
    if (!t)
        return 0;
    std::unique_lock lock(t->mutex);
    if (!pending(*t, request))
        return -1;
    t->left.wait(lock, [&] { return !pending(*t, request); });
    return 0;
}

void backgroundtask_purge_object(void *owner)
{
    if (Tasks *t = started())
        for (Request *r : backgroundtask_object_requestlist(*t, owner))
            backgroundtask_cancel(r);
}

void backgroundtask_join_object(void *owner)
{
    Tasks *t = started();
    if (!t)
        return;
    const std::vector<Request *> requests = backgroundtask_object_requestlist(*t, owner);
    std::unique_lock lock(t->mutex);
    for (Request *r : requests)
        t->left.wait(lock, [&] { return !pending(*t, r); });
}

void backgroundtask_terminate()
{
    Tasks *t = started();
    if (!t)
        return;
    {
        std::lock_guard lock(t->mutex);
        if (t->exiting)
            return;
        t->exiting = true;
    }
    t->queued.notify_all();
    for (systhread worker : t->workers)
        systhread_join(worker, nullptr);
    t->workers.clear();
}
