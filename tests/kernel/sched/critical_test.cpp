// critical_test.cpp: critical regions nest on one thread and keep other threads out until the last
// exit; null and -1 stand for the global critical region, the global scheduler's poll mutex, which
// keeps the global scheduler's polls out while clocks are still set and unset under the list mutex.
#include <thread>

#include "kernel/dispatch/dispatch_fixture.h"
#include "kernel/sched/clock.h"
#include "kernel/sched/scheduler.h"
#include "vorl/clock.h"

namespace vorl::test {
namespace {

critical const minus_one = reinterpret_cast<critical>(intptr_t{-1});

// Whether another thread could take something now: try_take answers whether it took it, and leaves
// it again at once when it did.
template <typename TryTake>
bool free_for_others(TryTake try_take)
{
    bool taken = false;
    std::thread([&] { taken = try_take(); }).join();
    return taken;
}

bool mutex_free_for_others(systhread_mutex m)
{
    return free_for_others([m] { return systhread_mutex_trylock(m) == 0 && systhread_mutex_unlock(m) == 0; });
}

// Whether another thread could enter the region now. For the global region this is what a poll of the
// global scheduler does first: try its poll mutex.
bool region_free_for_others(critical region)
{
    if (region == nullptr || region == minus_one)
        return mutex_free_for_others(scheduler_get_timer_critical(g_global_scheduler));
    return free_for_others([region] { return critical_tryenter(region) == 0 && (critical_exit(region), true); });
}

void *ignore(void *, ...) { return nullptr; }

class CriticalRegion : public DispatchTest {};

TEST_F(CriticalRegion, RegionsNestAndExcludeOtherThreads)
{
    critical own = nullptr;
    critical_new(&own);
    ASSERT_NE(own, nullptr);
    const struct {
        const char *name;
        critical outer;
        critical inner;
    } cases[] = {
        {"null", nullptr, nullptr},
        {"-1 inside null", nullptr, minus_one},
        {"null inside -1", minus_one, nullptr},
        {"own region", own, own},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(region_free_for_others(c.outer));
        critical_enter(c.outer);
        critical_enter(c.inner);
        EXPECT_FALSE(region_free_for_others(c.outer));
        critical_exit(c.inner);
        EXPECT_FALSE(region_free_for_others(c.outer));
        critical_exit(c.outer);
        EXPECT_TRUE(region_free_for_others(c.outer));
    }
    critical_free(own);
}

TEST_F(CriticalRegion, TheGlobalRegionIsThePollMutexNotTheClockListLock)
{
    critical_enter(nullptr);
    EXPECT_FALSE(mutex_free_for_others(scheduler_get_timer_critical(g_global_scheduler)));
    EXPECT_TRUE(mutex_free_for_others(vorl::sched::list_mutex(g_global_scheduler)));
    critical_exit(nullptr);
}

TEST_F(CriticalRegion, ClocksAreSetAndUnsetInsideTheGlobalRegion)
{
    vorlclock *here = clock_new(nullptr, ignore);
    vorlclock *elsewhere = clock_new(nullptr, ignore);
    critical_enter(nullptr);
    critical_enter(minus_one);
    clock_delay(here, 1000);
    EXPECT_NE(here->list, nullptr);
    // Another thread sets and unsets clocks while this one holds the region: clock sets take only the
    // list mutex, so it finishes.
    std::thread([&] {
        clock_delay(elsewhere, 2000);
        EXPECT_NE(elsewhere->list, nullptr);
        clock_unset(elsewhere);
        EXPECT_EQ(elsewhere->list, nullptr);
    }).join();
    clock_unset(here);
    EXPECT_EQ(here->list, nullptr);
    critical_exit(minus_one);
    critical_exit(nullptr);
    clock_free(here);
    clock_free(elsewhere);
}

}  // namespace
}  // namespace vorl::test
