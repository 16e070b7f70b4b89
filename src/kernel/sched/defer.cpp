// defer.cpp: calls handed to the main thread. Called at once when the caller is already there;
// otherwise a deferred call with its own copy of the atoms is queued on the main queue, owned by its
// target so that freeing the target cancels it, unless it is of idle priority.
#include "kernel/sched/defer.h"

#include <cstring>

#include "kernel/base/object_valid.h"
#include "kernel/sched/eventcontext.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/qelem.h"
#include "kernel/obex/obex_internal.h"
#include "kernel/sched/sysqelem.h"
#include "vorl/class.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

symbol *idlepriority()
{
    static symbol *const s = gensym("idlepriority");
    return s;
}

vorlclass *deferred_call_class()
{
    static vorlclass *const c = class_new("defer", nullptr, vorl::as_method(defer_free),
                                          sizeof(deferred_call), nullptr, AT_DIRECT, 0);
    return c;
}

}  // namespace

void defer_init() { idlepriority(); }

namespace {

void defer_sys_exec(void *d, sysqelem *) { defer_exec(static_cast<deferred_call *>(d)); }

// How a deferred call's element is queued.
enum class Queue { main_tail, main_front, system };

// Makes a deferred call with its own copy of the atoms and queues its element; null when memory ran
// out. Freeing the target cancels the call unless it is of idle priority.
deferred_call *queue_call(void *target, method fn, symbol *selector, short count, atom *atoms, Queue where)
{
    auto *d = static_cast<deferred_call *>(object_alloc(deferred_call_class()));
    if (!d)
        return nullptr;
    d->target = target;
    d->selector = selector;
    d->function = fn;
    d->count = atoms && count > 0 ? count : 0;
    if (d->count) {
        d->atoms = static_cast<atom *>(sysmem_newptr(d->count * sizeof(atom)));
        if (d->atoms)
            std::memcpy(d->atoms, atoms, d->count * sizeof(atom));
    }
    if (where == Queue::system)
        d->syselement = sysqelem_new(d, defer_sys_exec, 0, 0);
    else
        d->element = qelem_new(d, vorl::as_method(defer_exec));
    if ((!d->element && !d->syselement) || (d->count && !d->atoms)) {
        freeobject(&d->ob);
        return nullptr;
    }
    const bool idle = selector == idlepriority();
    if (d->element && !idle)
        qelem_setowner(d->element, target);
    else if (d->syselement && !idle && target)
        vorl::obex::mark(target, MOBEX_OWNS_QELEMS);  // its freeing drops the call (purge_system_calls)
    switch (where) {
    case Queue::main_tail:
        qelem_set(d->element);
        break;
    case Queue::main_front:
        if (idle) {
            d->idle = vorl::sched::host_driven();
            qelem_idlefront(d->element);
        } else {
            qelem_front(d->element);
        }
        break;
    case Queue::system:
        sysqelem_set(d->syselement);
        break;
    }
    return d;
}

}  // namespace

void *defer_low(void *target, method fn, symbol *selector, short count, atom *atoms)
{
    return queue_call(target, fn, selector, count, atoms, Queue::main_tail);
}

void *defer_front(void *target, method fn, symbol *selector, short count, atom *atoms)
{
    return queue_call(target, fn, selector, count, atoms, Queue::main_front);
}

void *defer_sys_low(void *target, method fn, symbol *selector, short count, atom *atoms)
{
    return queue_call(target, fn, selector, count, atoms, Queue::system);
}

void *defer(void *target, method fn, symbol *selector, short count, atom *atoms)
{
    if (!systhread_ismainthread())
        return defer_low(target, fn, selector, count, atoms);
    fn(target, selector, static_cast<long>(count), atoms);
    return nullptr;
}

void *defer_medium(void *target, method fn, symbol *selector, short count, atom *atoms)
{
    return defer(target, fn, selector, count, atoms);
}

void vorl::sched::purge_system_calls(void *owner)
{
    static symbol *const idle = idlepriority();
    const auto taken = sysqelem_take_if([owner](sysqelem *q) {
        if (q->function != defer_sys_exec)
            return false;
        auto *d = static_cast<deferred_call *>(q->argument);
        return d->target == owner && d->selector != idle;
    });
    for (sysqelem *q : taken)
        freeobject(&static_cast<deferred_call *>(q->argument)->ob);
}

void defer_exec(deferred_call *d)
{
    if (d->function && (!d->target || vorl::object_isvalid(static_cast<object *>(d->target)))) {
        eventcontext *context = eventcontext_get();
        if (context && context->object == d)
            context->object = d->target;
        d->function(d->target, d->selector, static_cast<long>(d->count), d->atoms);
    }
    freeobject(&d->ob);
}

void defer_free(deferred_call *d)
{
    sysmem_freeptr(d->atoms);
    if (d->idle)
        qelem_idlefree(d->element);
    else
        qelem_free(d->element);
    if (d->syselement)
        freeobject(&d->syselement->ob);
}
