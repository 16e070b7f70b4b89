// jpatcheranimator.cpp: a patcher's animator. Its timer runs at 50 Hz while it has tasks; each tick
// calls every task's target with its progress and drops the finished tasks, and the patcher hears when
// the first task begins and the last one ends, so that its views hold their bounds meanwhile.
#include "views/animator/jpatcheranimator.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "patcher/model/jpatcher.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// One tick every 20 milliseconds.
constexpr int kTickHz = 50;
// The list frees a task's memory as its entry goes.
constexpr long kTasksOwnMemory = 4;

symbol *s_animate() { static symbol *const s = gensym("animate"); return s; }
symbol *s_key() { static symbol *const s = gensym("##patcheranimator##"); return s; }

// The class is made and registered when the first animator is allocated, so no separate init call
// is needed.
vorlclass *animator_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("jpatcheranimator", nullptr, vorl::as_method(jpatcheranimator_free),
                                    sizeof(_jpatcheranimator), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// An animator without a patcher still runs its tasks, but tells no one.
void notify(_jpatcheranimator *x, const char *message)
{
    if (x->patcher)
        jpatcher_patchernotify(reinterpret_cast<_jpatcher *>(x->patcher), gensym(message));
}

// Gives jpatcheranimator_tick_task the untyped signature that linklist_prune calls.
long tick_task(void *task, void *animator)
{
    return jpatcheranimator_tick_task(static_cast<_animationtask *>(task), static_cast<_jpatcheranimator *>(animator));
}

}  // namespace

namespace vorl::views {

void JPatcherAnimatorTimer::timerCallback()
{
    // Stopped for the length of the tick and started again just when tasks remain, so an animator
    // whose list has emptied stays idle until a task is added.
    stopTimer();
    // Read once per tick, so the tasks of one tick are measured against the same time and stay in
    // step.
    owner->now = systimer_gettime();
    // A task that returns -1 is removed from the list, which frees its memory.
    linklist_prune(owner->tasks, tick_task, owner, 0);
    if (linklist_getsize(owner->tasks) > 0)
        startTimerHz(kTickHz);
    else
        notify(owner, "jpatcheranimator_end");
}

}  // namespace vorl::views

_jpatcheranimator *jpatcheranimator_get(object *patcher)
{
    object *found = nullptr;
    // A stored animator is reused; a new one is stored under the key, so the next request for this
    // patcher finds it.
    if (object_obex_lookup(patcher, s_key(), &found) == 0 && found)
        return reinterpret_cast<_jpatcheranimator *>(found);
    _jpatcheranimator *x = jpatcheranimator_new(patcher);
    if (x)
        object_obex_store(patcher, s_key(), &x->ob);
    return x;
}

_jpatcheranimator *jpatcheranimator_new(object *patcher)
{
    auto *x = static_cast<_jpatcheranimator *>(object_alloc(animator_class()));
    if (!x)
        return nullptr;
    x->patcher = patcher;
    x->timer = new vorl::views::JPatcherAnimatorTimer(x);
    x->tasks = linklist_new();
    linklist_readonly(x->tasks, 1);
    linklist_flags(x->tasks, kTasksOwnMemory);
    return x;
}

void jpatcheranimator_free(_jpatcheranimator *x)
{
    // The timer goes first: its tick reads the task list, which is freed after it.
    delete x->timer;
    x->timer = nullptr;
    object_free(x->tasks);
}

// Returns -4 when there is no memory for the task. The "animate" method is looked up here, once. A
// target without it still gets a task, which the first tick removes without a call.
long jpatcheranimator_addtask(_jpatcheranimator *x, object *target, void *data, double duration)
{
    auto *task = static_cast<_animationtask *>(sysmem_newptrclear(sizeof(_animationtask)));
    if (!task)
        return -4;
    *task = {systimer_gettime(), target ? zgetfn(target, s_animate()) : nullptr, target, data, duration};
    linklist_append(x->tasks, task);
    // A size of 1 means the list was empty before, so the patcher hears one "begin" for a run of
    // overlapping animations.
    if (linklist_getsize(x->tasks) == 1) {
        x->timer->startTimerHz(kTickHz);
        notify(x, "jpatcheranimator_begin");
    }
    return 0;
}

long jpatcheranimator_tick_task(_animationtask *task, _jpatcheranimator *x)
{
    using animate_fn = void (*)(object *, void *, long, double);
    if (!task->callback)
        return -1;
    const double elapsed = x->now - task->start;
    // With a duration of 200, 50 milliseconds in gives progress 0.25. From 200 on, or with a
    // duration of 0 or a negative elapsed time, the task takes the finishing call below.
    if (elapsed >= 0.0 && elapsed < task->duration) {
        vorl::as_fn<animate_fn>(task->callback)(task->target, task->data, 0, elapsed / task->duration);
        return 0;
    }
    // The target gets exactly 1.0 with the finished flag, even when the last tick comes late.
    vorl::as_fn<animate_fn>(task->callback)(task->target, task->data, 1, 1.0);
    return -1;
}

// A task pruned this way ends without the finishing call to its target.
long jpatcheranimator_prune_animatee(_animationtask *task, object *target)
{
    return task->target == target ? -1 : 0;
}
