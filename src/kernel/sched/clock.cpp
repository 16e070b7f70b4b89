// clock.cpp: clock objects: their class, making them for an owner on a scheduler, and freeing them.
#include "kernel/sched/clock.h"

#include "kernel/obex/obex_internal.h"
#include "kernel/object/object_internal.h"
#include "kernel/dispatch/method_cast.h"
#include "vorl/class.h"
#include "vorl/symbol.h"

namespace {

vorlclass *clock_class()
{
    static vorlclass *const c = [] {
        gensym("clock_setowner")->thing = reinterpret_cast<void *>(clock_setowner);
        return class_new("clock", nullptr, vorl::as_method(clock_dofree), sizeof(vorlclock), nullptr,
                         AT_DIRECT, 0);
    }();
    return c;
}

}  // namespace

vorlclock *clock_new(void *owner, method fn) { return clock_new_withscheduler(owner, fn, scheduler_fromobject(owner)); }

vorlclock *clock_new_withscheduler(void *owner, method fn, scheduler *s)
{
    auto *c = static_cast<vorlclock *>(object_alloc(clock_class()));
    if (!c)
        return nullptr;
    c->argument = owner;
    c->function = fn;
    c->sched = s;
    if (vorl::object_isvalid(static_cast<object *>(owner)))
        clock_setowner(c, owner);
    return c;
}

void clock_free(vorlclock *c) { freeobject(&c->ob); }

void clock_dofree(vorlclock *c) { clock_unset(c); }

// The owner's freeing purges the clock.
void clock_setowner(vorlclock *c, void *owner)
{
    c->purge_owner = owner;
    vorl::obex::mark(owner, MOBEX_OWNS_CLOCKS);
}
