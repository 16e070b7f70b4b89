// mutex_test.cpp: mutex kinds, the lazily made mutex, critical regions and condition variables.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>
#include <vector>

#include "kernel/core/init.h"
#include "vorl/message.h"
#include "vorl/systhread.h"

namespace {

// Checks locks mostly through try calls, since their result tells who holds a lock without
// blocking the test. Ownership belongs to a thread, so wherever the view of a non-holder matters,
// a second thread is started and joined before its answer is read. MutexCase feeds the
// parameterized test with flags and the answer expected when the holder tries again. The region
// tests share tryenter_elsewhere, which undoes its own entry so that probing leaves the region as
// it was.
struct MutexCase {
    long flags;
    long relock;  // trylock by the holder

    friend void PrintTo(const MutexCase &c, std::ostream *os) { *os << "flags " << c.flags; }
};

class MutexKind : public testing::TestWithParam<MutexCase> {};

TEST_P(MutexKind, TrylockAndUnlockFollowTheKind)
{
    const MutexCase &c = GetParam();
    systhread_mutex mutex = nullptr;
    ASSERT_EQ(systhread_mutex_new(&mutex, c.flags), 0);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(systhread_mutex_trylock(mutex), 0);
    // The holder's second try tells the kinds apart: flags 0 and 1 answer EBUSY, while flags 2 and
    // 3 answer 0 and take one more level.
    EXPECT_EQ(systhread_mutex_trylock(mutex), c.relock);
    // Where the second try succeeded, two levels are held. Dropping one here leaves exactly one
    // for every kind, so the other thread must still find the mutex busy.
    if (c.relock == 0) {
        EXPECT_EQ(systhread_mutex_unlock(mutex), 0);
    }
    long busy = -1;
    std::thread([&] { busy = systhread_mutex_trylock(mutex); }).join();
    EXPECT_EQ(busy, EBUSY);
    EXPECT_EQ(systhread_mutex_unlock(mutex), 0);
    EXPECT_EQ(systhread_mutex_free(mutex), 0);
}

INSTANTIATE_TEST_SUITE_P(Flags, MutexKind,
                         testing::Values(MutexCase{0, EBUSY}, MutexCase{1, EBUSY}, MutexCase{2, 0},
                                         MutexCase{3, 0}));

TEST(Mutex, ErrorCheckingRefusesASecondLock)
{
    systhread_mutex mutex = nullptr;
    ASSERT_EQ(systhread_mutex_new(&mutex, 1), 0);
    EXPECT_EQ(systhread_mutex_lock(mutex), 0);
    // Flags 1 make the relock return EDEADLK instead of blocking forever. The refused call takes
    // no level, so a single unlock is enough.
    EXPECT_EQ(systhread_mutex_lock(mutex), EDEADLK);
    EXPECT_EQ(systhread_mutex_unlock(mutex), 0);
    systhread_mutex_free(mutex);
}

TEST(Mutex, NullArguments)
{
    EXPECT_EQ(systhread_mutex_new(nullptr, 0), -1);
    EXPECT_EQ(systhread_mutex_newlock(nullptr, 0), -1);
    EXPECT_EQ(systhread_mutex_lock(nullptr), -1);
    EXPECT_EQ(systhread_mutex_unlock(nullptr), -1);
    EXPECT_EQ(systhread_mutex_trylock(nullptr), -1);
    // Freeing null counts as success, unlike the other calls here, which answer -1.
    EXPECT_EQ(systhread_mutex_free(nullptr), 0);
}

TEST(Mutex, NewlockMakesOneMutexForRacingThreads)
{
    constexpr int threads = 8;
    constexpr int rounds = 200;
    systhread_mutex shared = nullptr;
    long counter = 0;
    std::atomic<int> ready{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // Each worker reports in and spins until all eight have done so, which makes the first
            // newlock calls overlap while shared is still null.
            ready.fetch_add(1);
            while (ready.load() < threads) {
            }
            for (int i = 0; i < rounds; ++i) {
                // newlock returns with the mutex held, whether this call made it or found it. A
                // failed ASSERT leaves only this thread's lambda, so the other workers carry on.
                ASSERT_EQ(systhread_mutex_newlock(&shared, 0), 0);
                // A plain long, protected by nothing but the mutex. If two threads had each made
                // their own, increments could be lost and the total fall short of 8 * 200 = 1600.
                ++counter;
                systhread_mutex_unlock(shared);
            }
        });
    for (auto &worker : workers)
        worker.join();
    EXPECT_EQ(counter, threads * rounds);
    systhread_mutex_free(shared);
}

TEST(Mutex, NewlockUsesAnExistingMutex)
{
    systhread_mutex mutex = nullptr;
    ASSERT_EQ(systhread_mutex_new(&mutex, 2), 0);
    systhread_mutex field = mutex;
    // The field is not null, so flags 0 have no effect and the mutex stays recursive. This call
    // takes the first level and the trylock below the second, hence two unlocks.
    EXPECT_EQ(systhread_mutex_newlock(&field, 0), 0);
    EXPECT_EQ(field, mutex);
    EXPECT_EQ(systhread_mutex_trylock(mutex), 0);  // recursive, so the holder may take it again
    systhread_mutex_unlock(mutex);
    systhread_mutex_unlock(mutex);
    systhread_mutex_free(mutex);
}

// A marker value rather than a real object: it names the same region as null does.
critical const minus_one = reinterpret_cast<critical>(intptr_t{-1});

// What critical_tryenter answers on another thread (which leaves the region again at once).
int tryenter_elsewhere(critical region)
{
    int seen = 0;
    std::thread([&] {
        // The exit has to happen on this same thread, because the region belongs to whoever
        // entered it.
        seen = critical_tryenter(region);
        if (seen == 0)
            critical_exit(region);
    }).join();
    return seen;
}

TEST(Critical, TryenterFailsOnOtherThreadsWhileOneHoldsTheRegion)
{
    critical own = nullptr;
    critical other = nullptr;
    critical_new(&own);
    critical_new(&other);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(critical_tryenter(own), 0);
    EXPECT_EQ(critical_tryenter(own), 0);  // recursive
    EXPECT_EQ(tryenter_elsewhere(own), -1);
    EXPECT_EQ(tryenter_elsewhere(other), 0);
    critical_exit(own);
    // One of the two entries is still open after the first exit, so the region must stay closed to
    // others until the second.
    EXPECT_EQ(tryenter_elsewhere(own), -1);
    critical_exit(own);
    EXPECT_EQ(tryenter_elsewhere(own), 0);
    critical_free(other);
    critical_free(own);
}

TEST(Critical, NullAndMinusOneTryTheRegionThatCriticalEnterTakes)
{
    obex_init();  // the global region is the global scheduler's
    // Each value is entered in turn and probed with both, so a region taken under one name must
    // look taken under the other too.
    for (critical region : {critical{nullptr}, minus_one}) {
        SCOPED_TRACE(region ? "-1" : "null");
        // Entered by trying, left by critical_exit.
        EXPECT_EQ(critical_tryenter(region), 0);
        EXPECT_EQ(critical_tryenter(region), 0);
        EXPECT_EQ(tryenter_elsewhere(nullptr), -1);
        EXPECT_EQ(tryenter_elsewhere(minus_one), -1);
        critical_exit(region);
        critical_exit(region);
        EXPECT_EQ(tryenter_elsewhere(region), 0);
        // Entered by critical_enter, seen taken by the tries of other threads.
        critical_enter(region);
        EXPECT_EQ(tryenter_elsewhere(nullptr), -1);
        EXPECT_EQ(tryenter_elsewhere(minus_one), -1);
        critical_exit(region);
        EXPECT_EQ(tryenter_elsewhere(region), 0);
    }
}

TEST(Cond, SignalWakesAWaiter)
{
    systhread_mutex mutex = nullptr;
    systhread_cond cond = nullptr;
    ASSERT_EQ(systhread_mutex_new(&mutex, 0), 0);
    ASSERT_EQ(systhread_cond_new(&cond, 0), 0);
    bool ready = false;
    std::thread waiter([&] {
        systhread_mutex_lock(mutex);
        // The signal may come before this thread waits, or the wait may wake without one. Testing
        // ready under the mutex covers both: if it is already true, no wait takes place.
        while (!ready)
            EXPECT_EQ(systhread_cond_wait(cond, mutex), 0);
        systhread_mutex_unlock(mutex);
    });
    systhread_mutex_lock(mutex);
    // Changed under the mutex, so the waiter cannot miss it between its test of ready and its
    // wait.
    ready = true;
    EXPECT_EQ(systhread_cond_signal(cond), 0);
    EXPECT_EQ(systhread_cond_broadcast(cond), 0);
    systhread_mutex_unlock(mutex);
    waiter.join();
    // Freed only after the join, when no thread can still be waiting on it.
    EXPECT_EQ(systhread_cond_free(cond), 0);
    systhread_mutex_free(mutex);
    EXPECT_EQ(systhread_cond_new(nullptr, 0), -1);
    EXPECT_EQ(systhread_cond_wait(nullptr, nullptr), -1);
}

}  // namespace
