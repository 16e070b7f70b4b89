// Clocks: their place in the time-ordered list, setting again, unsetting, delays, the time limit and
// purging by owner.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"
#include "sched_fixture.h"

namespace {

using vorl::test::SchedTest;

// The clocks of the list at head, in order.
std::vector<vorlclock *> listed(vorlclock *head)
{
    // Follows the next links until null, so an empty list gives an empty vector. Comparing the
    // result checks membership and order at once.
    std::vector<vorlclock *> clocks;
    for (vorlclock *c = head; c; c = c->next)
        clocks.push_back(c);
    return clocks;
}

// Stands in as the clocks' function. The tests look at where clocks are placed, not at what
// happens when they run.
void *ignore(void *, ...) { return nullptr; }

struct OrderCase {
    const char *name;
    std::vector<long> times;    // set in this order, clock i at times[i]
    std::vector<size_t> order;  // the clock indices as the list holds them
};

void PrintTo(const OrderCase &test, std::ostream *out) { *out << test.name; }

class ClockOrder : public SchedTest, public testing::WithParamInterface<OrderCase> {};

// A clock goes in behind those with the same time. For the times 10, 5, 10, 5, 0 the list starts
// with clock 4 at 0, then has the fives as they were set, 1 and 3, and then the tens, 0 and 2.
TEST_P(ClockOrder, SortsByTimeAndKeepsTheSettingOrderForEqualTimes)
{
    const OrderCase &test = GetParam();
    scheduler *s = scheduler_new();
    std::vector<vorlclock *> clocks;
    for (long time : test.times) {
        clocks.push_back(clock_new_withscheduler(nullptr, ignore, s));
        clock_set(clocks.back(), time);
    }
    std::vector<vorlclock *> expected;
    for (size_t i : test.order)
        expected.push_back(clocks[i]);
    EXPECT_EQ(listed(s->clocks), expected);
    for (vorlclock *c : clocks)
        clock_free(c);
    // Freeing a clock that is still set takes it out of the list, so the scheduler is freed with
    // no clocks on it.
    EXPECT_EQ(s->clocks, nullptr);
    object_free(s);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockOrder,
                         testing::Values(OrderCase{"Ascending", {1, 2, 3}, {0, 1, 2}},
                                         OrderCase{"Descending", {3, 2, 1}, {2, 1, 0}},
                                         OrderCase{"AllEqual", {5, 5, 5}, {0, 1, 2}},
                                         OrderCase{"EqualAfterExisting", {10, 5, 10, 5, 0}, {4, 1, 3, 0, 2}},
                                         OrderCase{"Negative", {0, -3, 0}, {1, 0, 2}}),
                         [](const auto &suite) { return suite.param.name; });

TEST_F(SchedTest, SettingASetClockAgainMovesIt)
{
    scheduler *s = scheduler_new();
    vorlclock *a = clock_new_withscheduler(nullptr, ignore, s);
    vorlclock *b = clock_new_withscheduler(nullptr, ignore, s);
    clock_set(a, 10);
    clock_set(b, 20);
    // The clock has to leave its old place at 10 before it goes in at 30, or the list would hold
    // it twice. It ends up behind b at 20.
    clock_set(a, 30);
    EXPECT_EQ(listed(s->clocks), (std::vector<vorlclock *>{b, a}));
    EXPECT_EQ(a->logical, 30.0);
    EXPECT_EQ(a->due, 30.0);
    clock_free(a);
    clock_free(b);
    object_free(s);
}

TEST_F(SchedTest, TimesAtTheLimitLeaveTheClockAsItWas)
{
    scheduler *s = scheduler_new();
    vorlclock *set = clock_new_withscheduler(nullptr, ignore, s);
    vorlclock *unset = clock_new_withscheduler(nullptr, ignore, s);
    clock_set(set, 10);
    // A time at the limit is ignored, not treated as an unset: the clock keeps its earlier time of
    // 10 and its place.
    clock_set(set, 32000000000L);
    clock_set(unset, 32000000000L);
    // The limit applies to the sum: 31999999999 is allowed by itself, but with 1 added it reaches
    // 32000000000 and is refused.
    clock_insert2(unset, 31999999999.0, 1.0);
    EXPECT_EQ(listed(s->clocks), std::vector<vorlclock *>{set});
    EXPECT_EQ(set->due, 10.0);
    // A null list marks a clock that is not set.
    EXPECT_EQ(unset->list, nullptr);
    clock_set(unset, 31999999999L);  // just below the limit is a time like any other
    EXPECT_EQ(listed(s->clocks), (std::vector<vorlclock *>{set, unset}));
    clock_free(set);
    clock_free(unset);
    object_free(s);
}

TEST_F(SchedTest, UnsetTakesTheClockOutAndIsHarmlessWhenNotSet)
{
    scheduler *s = scheduler_new();
    vorlclock *clocks[3];
    for (int i = 0; i < 3; ++i) {
        clocks[i] = clock_new_withscheduler(nullptr, ignore, s);
        // The times are 0, 1 and 2, so the index of a clock is also its place in the list.
        clock_set(clocks[i], i);
    }
    clock_unset(clocks[1]);
    clock_unset(clocks[1]);
    EXPECT_EQ(clocks[1]->list, nullptr);
    EXPECT_EQ(listed(s->clocks), (std::vector<vorlclock *>{clocks[0], clocks[2]}));
    // After the middle clock the last one goes, and then the only one left, so removal is tried at
    // each position.
    clock_unset(clocks[2]);
    clock_unset(clocks[0]);
    EXPECT_EQ(s->clocks, nullptr);
    for (vorlclock *c : clocks)
        clock_free(c);
    object_free(s);
}

struct DelayCase {
    const char *name;
    bool whole;         // clock_delay, else clock_fdelay
    double delay;
    double logical;     // from a scheduler time of 500
};

void PrintTo(const DelayCase &test, std::ostream *out) { *out << test.name; }

class ClockDelay : public SchedTest, public testing::WithParamInterface<DelayCase> {};

// The delay is added to the scheduler's time of 500. clock_delay raises a negative delay to zero,
// so -5 gives 500, while clock_fdelay takes it as it is and gives 495, a time already past.
TEST_P(ClockDelay, CountsFromTheSchedulersTime)
{
    const DelayCase &test = GetParam();
    scheduler *s = scheduler_new();
    scheduler_is_run_by_pluginterface(s);  // its time is then exactly the time it was given
    scheduler_settime(s, 500.0);
    vorlclock *c = clock_new_withscheduler(nullptr, ignore, s);
    if (test.whole)
        EXPECT_EQ(clock_delay(c, static_cast<long>(test.delay)), 0);
    else
        clock_fdelay(c, test.delay);
    EXPECT_EQ(c->list, &s->clocks);
    EXPECT_EQ(c->logical, test.logical);
    clock_free(c);
    object_free(s);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockDelay,
                         testing::Values(DelayCase{"Whole", true, 20, 520.0},
                                         DelayCase{"NegativeWholeCountsAsZero", true, -5, 500.0},
                                         DelayCase{"Fractional", false, 2.5, 502.5},
                                         DelayCase{"NegativeFractionalGoesBack", false, -5.0, 495.0}),
                         [](const auto &suite) { return suite.param.name; });

TEST_F(SchedTest, AClockWithoutSchedulerIsLeftAlone)
{
    vorlclock *c = clock_new_withscheduler(nullptr, ignore, nullptr);
    // Without a scheduler clock_delay returns the delay it was given, with a negative one raised
    // to zero. For a clock that has a scheduler the test above expects 0.
    EXPECT_EQ(clock_delay(c, -5), 0);
    EXPECT_EQ(clock_delay(c, 7), 7);
    clock_fdelay(c, 1.0);
    clock_set(c, 1);
    clock_unset(c);
    // None of the calls above put the clock in a list, as it has none to go to.
    EXPECT_EQ(c->list, nullptr);
    clock_free(c);
}

TEST_F(SchedTest, ClocksOfAnObjectGoOnTheGlobalSchedulerWithTheObjectAsPurgeOwner)
{
    object *owner = new_owner();
    // Plain memory is a valid argument for a clock. It is kept as the argument but gives no purge
    // owner, so only clocks made for real objects can be purged by owner.
    int not_an_object[4] = {};
    vorlclock *owned = clock_new(owner, ignore);
    vorlclock *plain = clock_new(not_an_object, ignore);
    EXPECT_EQ(owned->sched, g_global_scheduler);
    EXPECT_EQ(owned->argument, owner);
    EXPECT_EQ(owned->purge_owner, owner);
    EXPECT_EQ(plain->argument, not_an_object);
    EXPECT_EQ(plain->purge_owner, nullptr);
    clock_free(owned);
    clock_free(plain);
    // The owner goes after the clock that points to it.
    freeobject(owner);
}

TEST_F(SchedTest, PurgeRemovesOnlyTheOwnersClocksOfThatScheduler)
{
    scheduler *s = scheduler_new();
    object *owner = new_owner();
    object *other = new_owner();
    vorlclock *mine_here = clock_new_withscheduler(owner, ignore, s);
    vorlclock *mine_too = clock_new_withscheduler(owner, ignore, s);
    vorlclock *theirs = clock_new_withscheduler(other, ignore, s);
    vorlclock *mine_global = clock_new_withscheduler(owner, ignore, g_global_scheduler);
    vorlclock *unset_mine = clock_new_withscheduler(owner, ignore, s);
    clock_set(mine_here, 1);
    clock_set(theirs, 2);
    // The owner's clocks stand at 1 and 3 with the other's at 2 between them, so the purge has to
    // remove the first and the last and keep the middle one linked.
    clock_set(mine_too, 3);
    clock_set(mine_global, 4);

    scheduler_purgeclocks(s, owner);
    EXPECT_EQ(listed(s->clocks), std::vector<vorlclock *>{theirs});
    EXPECT_EQ(mine_here->list, nullptr);
    EXPECT_EQ(mine_too->list, nullptr);
    EXPECT_EQ(unset_mine->list, nullptr);
    // The purge works on one scheduler at a time. This clock has the same owner but stays until
    // the global scheduler is purged too.
    EXPECT_EQ(mine_global->list, &g_global_scheduler->clocks);

    scheduler_purgeclocks(g_global_scheduler, owner);
    EXPECT_EQ(mine_global->list, nullptr);
    EXPECT_EQ(theirs->list, &s->clocks);
    // Purging only takes clocks out of the list. They still exist and each has to be freed,
    // whether it was purged, still set or never set.
    for (vorlclock *c : {mine_here, mine_too, theirs, mine_global, unset_mine})
        clock_free(c);
    freeobject(owner);
    freeobject(other);
    object_free(s);
}

}  // namespace
