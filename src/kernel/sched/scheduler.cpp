// scheduler.cpp: scheduler objects: the class "scheduler", making and freeing schedulers, the calling
// thread's current scheduler, the scheduler of an object and the list lock.
#include "kernel/sched/scheduler.h"

#include "kernel/base/object_valid.h"
#include "kernel/sched/clock.h"
#include "kernel/system/mutex.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/attribute.h"
#include "vorl/post.h"

#include <cstddef>
#include <cstdio>
#include <vector>

scheduler *g_global_scheduler = nullptr;
std::atomic<long> s_scheduler_count{0};
std::atomic<long> s_schedulers_chained_to_global{0};
int8_t g_vorl_preempt = 0;
std::atomic<bool> s_sched_inpoll{false};

namespace {

// The calling thread's current scheduler; null means the global one.
thread_local scheduler *s_current_thread_scheduler = nullptr;

long chaintoglobal_get(scheduler *s, void *, long *ac, atom **av)
{
    char made = 0;
    if (atom_alloc(ac, av, &made) != 0)
        return -1;
    atom_setlong(*av, std::atomic_ref(s->chained).load(std::memory_order_relaxed) != 0);
    return 0;
}

// Accepts a long, a float, or a symbol holding a number.
long chaintoglobal_set(scheduler *s, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    long long flag = 0;
    if (av->type == AT_SYMBOL) {
        if (std::sscanf(atom_getsym(av)->name, "%lld", &flag) != 1) {
            object_warn(&s->ob, "%s: bad number", atom_getsym(av)->name);
            return 0;
        }
    } else {
        flag = atom_getlong(av);
    }
    scheduler_chaintoglobal(s, flag != 0);
    return 0;
}

vorlclass *scheduler_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("scheduler", vorl::as_method(scheduler_new),
                                    vorl::as_method(scheduler_free), sizeof(scheduler), nullptr, AT_DIRECT, 0);
        if (made) {
            class_addmethod(made, vorl::as_method(scheduler_purgeclocks), "purgeclocks", AT_DIRECT, 0);
            class_addattr(made, static_cast<object *>(attr_offset_new("owner", _common_symbols->s_object, 0,
                                                                      nullptr, nullptr, offsetof(scheduler, owner))));
            class_addattr(made, static_cast<object *>(attribute_new("chaintoglobal", _common_symbols->s_long, 0,
                                                                    vorl::as_method(chaintoglobal_get),
                                                                    vorl::as_method(chaintoglobal_set))));
            class_register(_common_symbols->s_nobox, made);
        }
        return made;
    }();
    return c;
}

bool is_chained(const scheduler *s)
{
    return std::atomic_ref(const_cast<scheduler *>(s)->chained).load(std::memory_order_relaxed) != 0;
}

}  // namespace

void scheduler_initclass() { scheduler_class(); }

scheduler *scheduler_new(void)
{
    auto *s = static_cast<scheduler *>(object_alloc(scheduler_class()));
    if (!s)
        return nullptr;  // the list, times and flags come zeroed
    // Both recursive. The list lock is, unlike a plain list lock, because the freeing routine holds it
    // while free functions run, and those may set or unset clocks of the same scheduler. The poll mutex
    // is, because a poll started from a clock function re-enters it and critical regions nest in it.
    if (systhread_mutex_new(&s->listmutex, SYSTHREAD_MUTEX_RECURSIVE) ||
        systhread_mutex_new(&s->pollmutex, SYSTHREAD_MUTEX_RECURSIVE)) {
        systhread_mutex_free(s->listmutex);
        s->listmutex = nullptr;
        s->pollmutex = nullptr;
        freeobject(&s->ob);
        return nullptr;
    }
    s_scheduler_count.fetch_add(1, std::memory_order_relaxed);
    return s;
}

void scheduler_free(scheduler *s)
{
    // A scheduler whose mutexes could not be made was never counted.
    if (!s->listmutex)
        return;
    if (s_current_thread_scheduler == s || (s == g_global_scheduler && !s_current_thread_scheduler))
        s_current_thread_scheduler = nullptr;
    {
        vorl::sched::ListLock lock(s);
        vorl::sched::drop_clocks(&lock.target()->clocks, [s](const vorlclock *c) { return c->sched == s; });
    }
    systhread_mutex_free(s->listmutex);
    systhread_mutex_free(s->pollmutex);
    s->listmutex = s->pollmutex = nullptr;
    if (is_chained(s) && s != g_global_scheduler)
        s_schedulers_chained_to_global.fetch_sub(1, std::memory_order_relaxed);
    s_scheduler_count.fetch_sub(1, std::memory_order_relaxed);
}

scheduler *scheduler_set(scheduler *s)
{
    scheduler *previous = s_current_thread_scheduler;
    s_current_thread_scheduler = s;
    return previous ? previous : g_global_scheduler;
}

scheduler *scheduler_get(void) { return s_current_thread_scheduler ? s_current_thread_scheduler : g_global_scheduler; }

scheduler *scheduler_fromobject(void *x)
{
    static symbol *const pound_S = gensym("#S");
    if (!vorl::object_isvalid(static_cast<object *>(x)))
        return g_global_scheduler;
    object *s = nullptr;
    if (object_obex_lookup(x, pound_S, &s) == 0 && s)
        return reinterpret_cast<scheduler *>(s);
    // The patcher's scheduler, kept on the object so that the next question is answered at once.
    object *patcher = nullptr;
    if (object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) == 0 && patcher &&
        object_obex_lookup(patcher, pound_S, &s) == 0 && s) {
        object_obex_store(x, pound_S, s);
        return reinterpret_cast<scheduler *>(s);
    }
    return g_global_scheduler;
}

void scheduler_chaintoglobal(scheduler *s, long flag)
{
    if (!s || s == g_global_scheduler)
        return;
    const int64_t chained = flag ? 1 : 0;
    if (is_chained(s) == (chained != 0))
        return;
    // The clocks leave the old list under its mutex and join the new one under its own, one mutex at a
    // time, so that chaining and unchaining never hold both.
    std::vector<vorlclock *> moving;
    {
        vorl::sched::ListLock lock(s);
        vorl::sched::drop_clocks(&lock.target()->clocks, [s, &moving](vorlclock *c) {
            if (c->sched != s)
                return false;
            moving.push_back(c);
            return true;
        });
        s_schedulers_chained_to_global.fetch_add(chained ? 1 : -1, std::memory_order_relaxed);
        std::atomic_ref(s->chained).store(chained, std::memory_order_relaxed);
    }
    for (vorlclock *c : moving)
        clock_insert2(c, c->logical, 0.0);
}

void scheduler_shift(scheduler *s, double delta)
{
    if (!s)
        return;
    vorl::sched::ListLock lock(s);
    std::atomic_ref(s->time).fetch_add(delta, std::memory_order_relaxed);
    for (vorlclock *c = lock.target()->clocks; c; c = c->next)
        if (c->sched == s) {
            c->due += delta;
            c->logical += delta;
        }
}

systhread_mutex scheduler_get_timer_critical(scheduler *s) { return vorl::sched::effective(s)->pollmutex; }

namespace vorl::sched {

void make_global_scheduler()
{
    g_global_scheduler = scheduler_new();
    if (g_global_scheduler)
        g_global_scheduler->chained = 1;
}

scheduler *effective(scheduler *s) { return is_chained(s) ? g_global_scheduler : s; }

ListLock::ListLock(scheduler *s) : target_(effective(s)) { systhread_mutex_lock(target_->listmutex); }

ListLock::~ListLock() { systhread_mutex_unlock(target_->listmutex); }

systhread_mutex list_mutex(scheduler *s) { return effective(s)->listmutex; }

pthread_mutex_t *critical_mutex(critical region)
{
    if (region && region != reinterpret_cast<critical>(intptr_t{-1}))
        return &region->mutex;
    return g_global_scheduler ? &g_global_scheduler->pollmutex->mutex : nullptr;
}

bool overdrive() { return std::atomic_ref(g_vorl_preempt).load(std::memory_order_relaxed) != 0; }

}  // namespace vorl::sched
