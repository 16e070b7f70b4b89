// sysqelem.cpp: the system queue. System qelems wait in the order they were set, each at most once;
// the main thread's system-queue handler runs at most the throttle of them per pass, never holding the
// queue's mutex while one runs, and the trigger hook is called only by the set that found the queue
// empty, by a pass that leaves some behind, and by the setting of a hook while some wait.
#include "kernel/sched/sysqelem.h"

#include <algorithm>
#include <atomic>
#include <list>
#include <mutex>

#include "kernel/base/method_cast.h"
#include "kernel/sched/eventcontext.h"
#include "kernel/sched/qelem.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace {

constexpr int64_t sysqelem_event = 5;

// Recursive, as the system made it: a function run from a pass may set or unset system qelems.
std::recursive_mutex s_mutex;
std::list<sysqelem *> s_pending;
std::atomic<long> s_throttle{1000};
std::atomic<void (*)(void)> s_trigger{nullptr};

void trigger()
{
    if (auto hook = s_trigger.load(std::memory_order_acquire))
        hook();
}

bool any_pending()
{
    std::lock_guard lock(s_mutex);
    return !s_pending.empty();
}

vorlclass *sysqelem_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("sysqelem", vorl::as_method(sysqelem_new), vorl::as_method(sysqelem_unset),
                                    sizeof(sysqelem), nullptr, AT_DIRECT, 0);
        if (made) {
            class_addmethod(made, vorl::as_method(sysqelem_set), "set", AT_DIRECT, 0);
            class_addmethod(made, vorl::as_method(sysqelem_unset), "unset", AT_DIRECT, 0);
            class_register(_common_symbols->s_nobox, made);
        }
        return made;
    }();
    return c;
}

// Takes q out of the pending list (the mutex held); answers whether it was there.
bool take_out(sysqelem *q)
{
    if (!q->pending)
        return false;
    auto found = std::find(s_pending.begin(), s_pending.end(), q);
    if (found == s_pending.end())
        return false;
    s_pending.erase(found);
    q->pending = 0;
    return true;
}

}  // namespace

void sysqelem_initclass() { sysqelem_class(); }

sysqelem *sysqelem_new(void *argument, void (*fn)(void *, sysqelem *), int64_t value1, int64_t value2)
{
    auto *q = static_cast<sysqelem *>(object_alloc(sysqelem_class()));
    if (!q)
        return nullptr;
    q->argument = argument;
    q->function = fn;
    q->value1 = value1;
    q->value2 = value2;
    return q;
}

void sysqelem_set(sysqelem *q)
{
    bool was_empty = false;
    {
        std::lock_guard lock(s_mutex);
        if (q->pending)
            return;
        q->pending = 1;
        was_empty = s_pending.empty();
        s_pending.push_back(q);
    }
    if (was_empty)
        trigger();
}

long sysqelem_unset(sysqelem *q)
{
    std::lock_guard lock(s_mutex);
    return take_out(q) ? 1 : 0;
}

void sysqelem_dequeue(void)
{
    long n;
    {
        std::lock_guard lock(s_mutex);
        n = std::min(static_cast<long>(s_pending.size()), s_throttle.load(std::memory_order_relaxed));
    }
    g_vorl_serialno.fetch_add(1, std::memory_order_relaxed);
    for (long i = 0; i < n; ++i) {
        sysqelem *q = nullptr;
        {
            std::lock_guard lock(s_mutex);
            if (s_pending.empty())
                break;
            q = s_pending.front();
            take_out(q);
        }
        eventcontext *context = eventcontext_begin(sysqelem_event, 0, 0, q->argument);
        q->function(q->argument, q);
        eventcontext_end_imp(context);
    }
    if (any_pending())
        trigger();
}

void sysqelem_setthrottle(long n, long *old)
{
    const long previous = n == -1 ? s_throttle.load(std::memory_order_relaxed)
                                  : s_throttle.exchange(n, std::memory_order_relaxed);
    if (old)
        *old = previous;
}

// A hook hears only of a queue that stops being empty: system qelems set while there was none (or
// before this one) are announced to it at once, or they would wait for good.
void sysqelem_set_triggersysqelemdequeuemethod(void (*hook)(void))
{
    s_trigger.store(hook, std::memory_order_release);
    if (any_pending())
        trigger();
}

std::vector<sysqelem *> vorl::sched::sysqelem_take_if(const std::function<bool(sysqelem *)> &take)
{
    std::vector<sysqelem *> taken;
    std::lock_guard lock(s_mutex);
    for (auto it = s_pending.begin(); it != s_pending.end();) {
        if (take(*it)) {
            (*it)->pending = 0;
            taken.push_back(*it);
            it = s_pending.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}
