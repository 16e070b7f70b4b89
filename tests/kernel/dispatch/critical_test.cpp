// critical_test.cpp: critical regions nest on one thread and keep other threads out until the last
// exit; null and -1 stand for the global scheduler's list mutex.
#include <thread>

#include "dispatch_fixture.h"
#include "kernel/sched/scheduler.h"

namespace vorl::test {
namespace {

critical const minus_one = reinterpret_cast<critical>(intptr_t{-1});

// Whether another thread could take the region now (it leaves it again at once).
bool free_for_others(critical region)
{
    bool entered = false;
    std::thread other([&] {
        if (region == nullptr || region == minus_one) {
            systhread_mutex m = vorl::sched::list_mutex(g_global_scheduler);
            entered = systhread_mutex_trylock(m) == 0;
            if (entered)
                systhread_mutex_unlock(m);
        } else {
            entered = critical_tryenter(region) == 0;
            if (entered)
                critical_exit(region);
        }
    });
    other.join();
    return entered;
}

class Critical : public DispatchTest {};

TEST_F(Critical, RegionsNestAndExcludeOtherThreads)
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
        {"own region", own, own},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(free_for_others(c.outer));
        critical_enter(c.outer);
        critical_enter(c.inner);
        EXPECT_FALSE(free_for_others(c.outer));
        critical_exit(c.inner);
        EXPECT_FALSE(free_for_others(c.outer));
        critical_exit(c.outer);
        EXPECT_TRUE(free_for_others(c.outer));
    }
    critical_free(own);
}

}  // namespace
}  // namespace vorl::test
