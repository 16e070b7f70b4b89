// defer.cpp: calls handed to the main thread. Called at once when the caller is already there;
// otherwise a deferred call with its own copy of the atoms is queued on the main queue, owned by its
// target so that freeing the target cancels it, unless it is of idle priority.
#include "kernel/sched/defer.h"

#include <cstring>

#include "kernel/object/object_internal.h"
#include "kernel/sched/eventcontext.h"
#include "kernel/dispatch/method_cast.h"
#include "kernel/sched/qelem.h"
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

void *defer_low(void *target, method fn, symbol *selector, short count, atom *atoms)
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
    d->element = qelem_new(d, vorl::as_method(defer_exec));
    if (!d->element || (d->count && !d->atoms)) {
        freeobject(&d->ob);
        return nullptr;
    }
    if (selector != idlepriority())
        qelem_setowner(d->element, target);
    qelem_set(d->element);
    return d;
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
    qelem_free(d->element);
}
