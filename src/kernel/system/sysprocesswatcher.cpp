// sysprocesswatcher.cpp: watching a process from a thread of its own and calling back once when it
// ends. A watcher freed first never calls back.
#include <atomic>
#include <cstddef>

#include "kernel/base/method_cast.h"
#include "kernel/system/sysprocess.h"
#include "platform/process.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/systhread.h"

struct sysprocesswatcher {
    object ob;
    int64_t stop;  // set once by the free function; read it atomically
    long pid;
    sysprocesswatcher_callback callback;
    void *arg;
    systhread thread;
};

namespace {

// How often the thread looks whether the process has ended.
constexpr long poll_ms = 100;

bool stopping(sysprocesswatcher *x) { return std::atomic_ref<int64_t>(x->stop).load(std::memory_order_acquire); }

// Whether the process is gone: it no longer exists, or it was this process's child and has been reaped.
bool ended(long pid)
{
    using vorl::platform::Reaped;
    if (!vorl::platform::process_exists(pid))
        return true;
    int status = 0;
    const Reaped reaped = vorl::platform::reap_child(pid, status);
    return reaped != Reaped::still_running && reaped != Reaped::not_a_child;
}

void *sysprocesswatcher_threadproc(void *arg)
{
    auto *x = static_cast<sysprocesswatcher *>(arg);
    while (!stopping(x) && !ended(x->pid))
        systhread_sleep(poll_ms);
    if (!stopping(x) && x->callback)
        x->callback(x->arg);
    return nullptr;
}

vorlclass *watcher_class()
{
    static vorlclass *const c = [] {
        vorlclass *k = class_new("sysprocesswatcher", nullptr, vorl::as_method(sysprocesswatcher_free),
                                 sizeof(sysprocesswatcher), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("pid", _common_symbols->s_long, 0, nullptr, nullptr,
                                                               offsetof(sysprocesswatcher, pid))));
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    return c;
}

}  // namespace

sysprocesswatcher *sysprocesswatcher_new(long pid, sysprocesswatcher_callback callback, void *arg)
{
    auto *x = static_cast<sysprocesswatcher *>(object_alloc(watcher_class()));
    if (!x)
        return nullptr;
    x->stop = 0;
    x->pid = pid;
    x->callback = callback;
    x->arg = arg;
    if (systhread_create(sysprocesswatcher_threadproc, x, 0, 0, 0, &x->thread) != 0) {
        x->stop = 1;  // nothing to join
        object_free(x);
        return nullptr;
    }
    return x;
}

void sysprocesswatcher_free(sysprocesswatcher *x)
{
    if (std::atomic_ref<int64_t>(x->stop).exchange(1, std::memory_order_acq_rel))
        return;
    systhread_join(x->thread, nullptr);
}
