// rwlock_test.cpp: both read-write lock types: their tables, try calls, the light lock's spin time, and
// exclusion of writers from readers and from each other under contention.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "kernel/system/rwlock.h"
#include "vorl/systhread.h"

namespace {

// Exercises lock types 0 and 1 through the same calls. What holds for both runs in RwlockType,
// once for each type; waiting with a spin time exists for type 1 alone, so LiteRwlock makes that
// type directly. Both fixtures make lock_ before a test and expect freeing it afterwards to
// succeed, and the tests give back their holds before that. Other threads do the probing and the
// waiting that must fail, because the main thread is then the holder.
TEST(Rwlock, UnknownTypesAreRefused)
{
    for (long type : {-1L, 2L, 100L}) {
        // Starts as a non-null junk value, so the null check below proves that a refused call
        // clears the output instead of leaving it untouched.
        systhread_rwlock lock = reinterpret_cast<systhread_rwlock>(1);
        EXPECT_EQ(systhread_rwlock_new(&lock, type), -1);
        EXPECT_EQ(lock, nullptr);
    }
    EXPECT_EQ(systhread_rwlock_new(nullptr, 0), -1);
}

TEST(Rwlock, TablesMatchTheirType)
{
    systhread_rwlock system = nullptr;
    systhread_rwlock lite = nullptr;
    ASSERT_EQ(systhread_rwlock_new(&system, 0), 0);
    ASSERT_EQ(systhread_rwlock_new(&lite, 1), 0);
    // Type 0 has no spin time and leaves both entries null, so the public calls further down must
    // answer -1 for it.
    EXPECT_EQ(system->ops->setspintime, nullptr);
    EXPECT_EQ(system->ops->getspintime, nullptr);
    EXPECT_NE(lite->ops->setspintime, nullptr);
    EXPECT_NE(lite->ops->getspintime, nullptr);

    systhread_rwlock another = nullptr;
    ASSERT_EQ(systhread_rwlock_new(&another, 1), 0);
    EXPECT_EQ(another->ops, lite->ops);  // one table per type

    // Differs from the 0.0 expected of a new light lock, so the getter has to write its result for
    // the check to pass.
    double spintime = -1;
    EXPECT_EQ(systhread_rwlock_setspintime(system, 2.0), -1);
    EXPECT_EQ(systhread_rwlock_getspintime(system, &spintime), -1);
    EXPECT_EQ(systhread_rwlock_getspintime(lite, &spintime), 0);
    EXPECT_EQ(spintime, 0.0);
    EXPECT_EQ(systhread_rwlock_setspintime(lite, 2.5), 0);
    EXPECT_EQ(systhread_rwlock_getspintime(lite, &spintime), 0);
    EXPECT_EQ(spintime, 2.5);
    EXPECT_EQ(systhread_rwlock_getspintime(lite, nullptr), -1);

    EXPECT_EQ(systhread_rwlock_free(system), 0);
    EXPECT_EQ(systhread_rwlock_free(lite), 0);
    EXPECT_EQ(systhread_rwlock_free(another), 0);
}

TEST(Rwlock, NullLocks)
{
    EXPECT_EQ(systhread_rwlock_rdlock(nullptr), -1);
    EXPECT_EQ(systhread_rwlock_wrunlock(nullptr), -1);
    EXPECT_EQ(systhread_rwlock_setspintime(nullptr, 1.0), -1);
    // Null is an error here, whereas systhread_mutex_free answers 0 for it.
    EXPECT_EQ(systhread_rwlock_free(nullptr), -1);
}

class RwlockType : public testing::TestWithParam<long> {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, which therefore may
    // rely on lock_ being made.
    void SetUp() override { ASSERT_EQ(systhread_rwlock_new(&lock_, GetParam()), 0); }
    void TearDown() override { EXPECT_EQ(systhread_rwlock_free(lock_), 0); }

    // The result of a call made on another thread.
    static long elsewhere(long (*call)(systhread_rwlock), systhread_rwlock lock)
    {
        long result = 0;
        std::thread([&] {
            // A successful try is undone on the same thread by the matching unlock, picked by
            // comparing the function pointer. A probe thus never changes what later probes see.
            result = call(lock);
            // Give back whatever was taken so that the thread ends holding nothing.
            if (result == 0)
                (call == systhread_rwlock_tryrdlock ? systhread_rwlock_rdunlock : systhread_rwlock_wrunlock)(lock);
        }).join();
        return result;
    }

    systhread_rwlock lock_ = nullptr;
};

TEST_P(RwlockType, TryCallsSeeTheOtherSide)
{
    // With one reader inside, a second reader gets in and a writer does not. The write lock below
    // then turns both away.
    ASSERT_EQ(systhread_rwlock_rdlock(lock_), 0);
    EXPECT_EQ(elsewhere(systhread_rwlock_tryrdlock, lock_), 0);
    EXPECT_NE(elsewhere(systhread_rwlock_trywrlock, lock_), 0);
    EXPECT_EQ(systhread_rwlock_rdunlock(lock_), 0);

    ASSERT_EQ(systhread_rwlock_wrlock(lock_), 0);
    EXPECT_NE(elsewhere(systhread_rwlock_tryrdlock, lock_), 0);
    EXPECT_NE(elsewhere(systhread_rwlock_trywrlock, lock_), 0);
    EXPECT_EQ(systhread_rwlock_wrunlock(lock_), 0);

    // Both tries succeed once the lock is free, which also shows that the refused ones left
    // nothing counted.
    EXPECT_EQ(elsewhere(systhread_rwlock_trywrlock, lock_), 0);
    EXPECT_EQ(elsewhere(systhread_rwlock_tryrdlock, lock_), 0);
}

// Readers and writers of both kinds, blocking and trying, hammer one lock; each checks on entry that
// the lock's promise holds, in counts of its own.
TEST_P(RwlockType, WritersExcludeEveryoneElse)
{
    constexpr int threads = 6;
    constexpr int rounds = 400;
    std::atomic<int> readers_in{0};
    std::atomic<int> writers_in{0};
    std::atomic<int> violations{0};
    long guarded = 0;  // written by writers only, without atomics: the lock must order it
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // With six threads, 0, 2 and 4 write while 1, 3 and 5 read; 0 and 3 only try, and the
            // rest block. Every mix of role and manner is therefore present.
            bool writer = t % 2 == 0;
            bool trying = t % 3 == 0;
            for (int i = 0; i < rounds; ++i) {
                if (writer) {
                    // A refused try skips the round, so the final value of guarded varies between
                    // runs and is only required to be above zero.
                    if ((trying ? systhread_rwlock_trywrlock : systhread_rwlock_wrlock)(lock_) != 0)
                        continue;
                    // fetch_add returns the count before the addition, so anything but 0 means
                    // another writer was already inside.
                    if (writers_in.fetch_add(1) != 0 || readers_in.load() != 0)
                        violations.fetch_add(1);
                    ++guarded;
                    // Must come before the unlock. Otherwise the next writer could enter while
                    // this one was still counted and report a violation that never happened.
                    writers_in.fetch_sub(1);
                    systhread_rwlock_wrunlock(lock_);
                } else {
                    if ((trying ? systhread_rwlock_tryrdlock : systhread_rwlock_rdlock)(lock_) != 0)
                        continue;
                    // A reader counts itself before looking for writers, and a writer before
                    // looking for readers. If the two ever overlapped, at least one would see the
                    // other.
                    readers_in.fetch_add(1);
                    if (writers_in.load() != 0)
                        violations.fetch_add(1);
                    // Storing into a volatile keeps the compiler from dropping this read, whose
                    // point is to touch the unprotected value while holding the read lock.
                    volatile long seen = guarded;
                    (void)seen;
                    readers_in.fetch_sub(1);
                    systhread_rwlock_rdunlock(lock_);
                }
            }
        });
    for (auto &worker : workers)
        worker.join();
    EXPECT_EQ(violations.load(), 0);
    EXPECT_GT(guarded, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, RwlockType, testing::Values(0L, 1L), [](const auto &test) {
    return test.param == 0 ? std::string("System") : std::string("Lite");
});

class LiteRwlock : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(systhread_rwlock_new(&lock_, 1), 0); }
    void TearDown() override { EXPECT_EQ(systhread_rwlock_free(lock_), 0); }
    systhread_rwlock lock_ = nullptr;
};

TEST_F(LiteRwlock, ReaderGivesUpAfterTheSpinTimeAndTakesItsCountBack)
{
    ASSERT_EQ(systhread_rwlock_setspintime(lock_, 2.0), 0);
    ASSERT_EQ(systhread_rwlock_wrlock(lock_), 0);
    long result = 0;
    double waited = 0;
    std::thread([&] {
        // The clock is read on the waiting thread itself, so the time it takes to start that
        // thread is not counted.
        double start = steadyclock_gettime();
        result = systhread_rwlock_rdlock(lock_);
        waited = steadyclock_gettime() - start;
    }).join();
    EXPECT_EQ(result, -1);
    // Only a lower bound is checked, because the scheduler may delay the thread for any length of
    // time beyond the spin time.
    EXPECT_GE(waited, 2.0);
    EXPECT_EQ(systhread_rwlock_wrunlock(lock_), 0);
    // No reader is left counted: a writer gets in at once.
    EXPECT_EQ(systhread_rwlock_trywrlock(lock_), 0);
    EXPECT_EQ(systhread_rwlock_wrunlock(lock_), 0);
}

TEST_F(LiteRwlock, WriterGivesUpAfterTheSpinTimeAndLetsOthersIn)
{
    ASSERT_EQ(systhread_rwlock_setspintime(lock_, 2.0), 0);
    ASSERT_EQ(systhread_rwlock_rdlock(lock_), 0);
    long result = 0;
    std::thread([&] { result = systhread_rwlock_wrlock(lock_); }).join();
    // The reader never leaves during the attempt, so the writer can end only by giving up.
    EXPECT_EQ(result, -1);
    // The writer is no longer counted and released the writers' mutex.
    EXPECT_EQ(systhread_rwlock_tryrdlock(lock_), 0);
    // Two reads are held by now, the one from the start and the try just above, so two unlocks are
    // needed before a writer can enter.
    EXPECT_EQ(systhread_rwlock_rdunlock(lock_), 0);
    EXPECT_EQ(systhread_rwlock_rdunlock(lock_), 0);
    EXPECT_EQ(systhread_rwlock_trywrlock(lock_), 0);
    EXPECT_EQ(systhread_rwlock_wrunlock(lock_), 0);
}

TEST_F(LiteRwlock, WithoutSpinTimeAReaderWaitsForTheWriter)
{
    ASSERT_EQ(systhread_rwlock_wrlock(lock_), 0);
    std::atomic<bool> writer_done{false};
    std::atomic<bool> order_kept{false};
    std::thread reader([&] {
        EXPECT_EQ(systhread_rwlock_rdlock(lock_), 0);
        // Records whether the writer had finished at the moment the reader got in; entering too
        // early would store false.
        order_kept.store(writer_done.load());
        systhread_rwlock_rdunlock(lock_);
    });
    // Gives the reader time to reach the lock and wait. Should it start later than that, the test
    // still passes, but without having seen a wait.
    systhread_sleep(5);
    // Set before the unlock. In the opposite order the reader could get in and read false although
    // the lock had worked.
    writer_done.store(true);
    EXPECT_EQ(systhread_rwlock_wrunlock(lock_), 0);
    reader.join();
    EXPECT_TRUE(order_kept.load());
}

TEST_F(LiteRwlock, AReadNestedInAReadPassesAWaitingWriter)
{
    // A broken nested read gives up after the spin time instead of hanging the test.
    ASSERT_EQ(systhread_rwlock_setspintime(lock_, 1000.0), 0);
    ASSERT_EQ(systhread_rwlock_rdlock(lock_), 0);
    // Starts at a value other than 0, so only a write lock that was really granted passes the
    // check at the end.
    long written = 1;
    std::thread writer([&] {
        written = systhread_rwlock_wrlock(lock_);
        if (written == 0)
            systhread_rwlock_wrunlock(lock_);
    });
    systhread_sleep(20);  // the writer is waiting for the reader now
    // This thread already holds a read. Were it queued behind the writer, each would wait for the
    // other until the spin time ran out.
    EXPECT_EQ(systhread_rwlock_rdlock(lock_), 0);
    EXPECT_EQ(systhread_rwlock_tryrdlock(lock_), 0);
    // One unlock for each read held: the first, the nested one and the try.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(systhread_rwlock_rdunlock(lock_), 0);
    writer.join();
    EXPECT_EQ(written, 0) << "the writer gets in once every read has left";
    // Started after the writer has been joined, so the lock is free and this read cannot be
    // refused because of someone else's hold.
    std::thread other([&] {
        EXPECT_EQ(systhread_rwlock_rdlock(lock_), 0) << "another thread's first read is no nested one";
        systhread_rwlock_rdunlock(lock_);
    });
    other.join();
}

}  // namespace
