// Freeing and the scheduler: box objects are freed under their scheduler's lock, yet their free
// functions may free further objects, set and unset clocks and wait on threads that do; clocks and
// queued calls of a freed object are taken away with it.
#include <gtest/gtest.h>

#include <thread>

#include "kernel/sched/clock.h"
#include "kernel/class/class_internal.h"
#include "object_test_support.h"
#include "vorl/class.h"
#include "vorl/clock.h"
#include "vorl/qelem.h"
#include "vorl/sched.h"

namespace {

struct Box {
    object ob;
    vorlclock *clock;
    object *other;  // freed by this object's free function
};

long g_ticks = 0;

void *tick(void *) { ++g_ticks; return nullptr; }

vorlclass *box_class(const char *name, void (*free_fn)(Box *))
{
    vorlclass *c = class_new(name, nullptr, vorl::as_method(free_fn), sizeof(Box), nullptr, 0);
    c->flags |= CLASS_FLAG_BOX;
    return c;
}

Box *new_box(vorlclass *c)
{
    auto *x = static_cast<Box *>(object_alloc(c));
    x->clock = clock_new(x, vorl::as_method(tick));
    return x;
}

void free_nesting(Box *x)
{
    clock_delay(x->clock, 100);
    clock_unset(x->clock);
    clock_delay(x->clock, 200);
    freeobject(x->other);
    clock_free(x->clock);
}

void free_leaving_clock_set(Box *x) { clock_delay(x->clock, 100); }

TEST(ObjectScheduler, AFreeFunctionMayFreeBoxObjectsAndUseClocksOfTheSameScheduler)
{
    vorl::test::objects_up();
    vorlclass *outer = box_class("outer", free_nesting);
    vorlclass *inner = box_class("inner", free_leaving_clock_set);
    Box *x = new_box(outer);
    Box *y = new_box(inner);
    x->other = &y->ob;
    vorlclock *left_set = y->clock;
    EXPECT_EQ(scheduler_fromobject(x), scheduler_fromobject(y));
    object_free(x);
    // The inner object's clock, still set when it was freed, went with it.
    EXPECT_EQ(left_set->list, nullptr);
    clock_free(left_set);
    EXPECT_EQ(within_freeobject(), 0);
}

void free_waiting_on_a_clock_thread(Box *x)
{
    std::thread setter([clock = x->clock] { clock_delay(clock, 50); });
    setter.join();
    clock_free(x->clock);
}

TEST(ObjectScheduler, AFreeFunctionMayWaitOnAThreadThatSetsAClock)
{
    vorl::test::objects_up();
    object_free(new_box(box_class("waiting", free_waiting_on_a_clock_thread)));
    EXPECT_EQ(within_freeobject(), 0);
}

long g_deferred_calls = 0;

void *deferred(void *, symbol *, long, atom *) { ++g_deferred_calls; return nullptr; }

void free_box_clock(Box *x) { clock_free(x->clock); }

TEST(ObjectScheduler, CallsQueuedForAFreedObjectAreDropped)
{
    vorl::test::objects_up();
    vorlclass *c = box_class("deferring", free_box_clock);
    Box *kept = new_box(c);
    Box *freed = new_box(c);
    defer_low(freed, vorl::as_method(deferred), gensym("later"), 0, nullptr);
    defer_low(kept, vorl::as_method(deferred), gensym("later"), 0, nullptr);
    object_free(freed);
    sched_dequeue();
    EXPECT_EQ(g_deferred_calls, 1);
    object_free(kept);
}

}  // namespace
