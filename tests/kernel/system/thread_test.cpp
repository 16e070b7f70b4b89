// thread_test.cpp: making and joining threads, sleeping, names, priorities, the floating-point mode of
// new threads and the thread marks.
#include <gtest/gtest.h>
#include <sched.h>
#include <xmmintrin.h>

#include <atomic>
#include <cstdint>
#include <cstring>

#include "kernel/system/threads.h"
#include "support/kernel/core_double.h"
#include "vorl/systhread.h"

namespace {

void *return_arg(void *arg) { return arg; }

// Runs until the flag it is given becomes true.
void *wait_for_flag(void *arg)
{
    auto *flag = static_cast<std::atomic<bool> *>(arg);
    while (!flag->load())
        systhread_sleep(1);
    return reinterpret_cast<void *>(intptr_t{42});
}

// Runs fn on a thread made by systhread_create with the priority and answers its result.
template <class Fn>
intptr_t on_new_thread(long priority, Fn fn)
{
    struct Call {
        Fn fn;
        static void *run(void *self) { return reinterpret_cast<void *>(static_cast<Call *>(self)->fn()); }
    } call{fn};
    systhread thread{};
    EXPECT_EQ(systhread_create(&Call::run, &call, 0, priority, 0, &thread), 0);
    int result = 0;
    EXPECT_EQ(systhread_join(thread, &result), 0);
    return result;
}

TEST(Thread, JoinGivesTheLow32BitsOfTheResult)
{
    for (intptr_t value : {intptr_t{0}, intptr_t{7}, intptr_t{-3}, intptr_t{0x123456789}}) {
        systhread thread{};
        ASSERT_EQ(systhread_create(return_arg, reinterpret_cast<void *>(value), 0, 0, 0, &thread), 0);
        int result = 1;
        EXPECT_EQ(systhread_join(thread, &result), 0);
        EXPECT_EQ(result, static_cast<int>(value));
    }
    EXPECT_EQ(systhread_join(systhread{}, nullptr), -1);
}

TEST(Thread, TimedJoinRunsOutWhileTheThreadRuns)
{
    std::atomic<bool> done{false};
    systhread thread{};
    ASSERT_EQ(systhread_create(wait_for_flag, &done, 0, 0, 0, &thread), 0);
    int result = 0;
    EXPECT_EQ(systhread_timedjoin(thread, &result, 10), -5);
    EXPECT_EQ(systhread_timedjoin(thread, &result, -10), -5);
    done.store(true);
    EXPECT_EQ(systhread_timedjoin(thread, &result, 60000), 0);
    EXPECT_EQ(result, 42);
}

TEST(Thread, TimedJoinOfAnEndedThread)
{
    systhread thread{};
    ASSERT_EQ(systhread_create(return_arg, reinterpret_cast<void *>(intptr_t{9}), 0, 0, 0, &thread), 0);
    int result = 0;
    EXPECT_EQ(systhread_timedjoin(thread, &result, 60000), 0);
    EXPECT_EQ(result, 9);
    EXPECT_EQ(systhread_timedjoin(systhread{}, &result, 10), -1);
}

TEST(Thread, SleepLastsAtLeastTheAskedTime)
{
    struct Case {
        long n;
        double least_ms;
    };
    for (Case c : {Case{5, 5.0}, Case{-500, 0.5}, Case{0, 0.0}}) {
        double start = steadyclock_gettime();
        systhread_sleep(c.n);
        EXPECT_GE(steadyclock_gettime() - start, c.least_ms) << c.n;
    }
}

TEST(Thread, NamesAreCutTo15Bytes)
{
    struct Case {
        const char *name;
        const char *expected;
    };
    for (Case c : {Case{"timer", "timer"}, Case{"exactly15-bytes", "exactly15-bytes"},
                   Case{"a much longer thread name", "a much longer t"}}) {
        EXPECT_EQ(on_new_thread(0,
                                [&c] {
                                    systhread_set_name(c.name);
                                    char name[32];
                                    pthread_getname_np(pthread_self(), name, sizeof name);
                                    return intptr_t{std::strcmp(name, c.expected) == 0};
                                }),
                  1)
            << c.name;
    }
}

TEST(Thread, NewThreadsFlushDenormals)
{
    intptr_t csr = on_new_thread(0, [] { return static_cast<intptr_t>(_mm_getcsr()); });
    EXPECT_EQ(csr & 0x8040, 0x8040);
}

TEST(Thread, EqualAndSelf)
{
    EXPECT_TRUE(systhread_equal(systhread_self(), pthread_self()));
    systhread main_thread = systhread_self();
    EXPECT_EQ(on_new_thread(0, [main_thread] { return intptr_t{systhread_equal(systhread_self(), main_thread)}; }),
              0);
}

TEST(Thread, ExitEndsTheThreadWithItsResult)
{
    EXPECT_EQ(on_new_thread(0, []() -> intptr_t {
                  systhread_exit(17);
                  return 0;
              }),
              17);
}

TEST(Priority, MapsLinearlyOntoThePolicyRange)
{
    struct Case {
        int portable, minimum, maximum, platform;
    };
    for (Case c : {Case{30, 1, 99, 99}, Case{-30, 1, 99, 1}, Case{0, 1, 99, 50}, Case{15, 1, 99, 74},
                   Case{-15, 1, 99, 25}, Case{30, 0, 0, 0}, Case{-30, 0, 0, 0}, Case{30, -20, 19, 19},
                   Case{-30, -20, 19, -20}}) {
        EXPECT_EQ(vorl::system::priority_to_platform(c.portable, c.minimum, c.maximum), c.platform)
            << c.portable << " in " << c.minimum << ".." << c.maximum;
    }
}

TEST(Priority, InverseMapping)
{
    struct Case {
        int platform, minimum, maximum, portable;
    };
    for (Case c : {Case{99, 1, 99, 30}, Case{1, 1, 99, -30}, Case{50, 1, 99, 0}, Case{0, 0, 0, 0},
                   Case{19, -20, 19, 30}}) {
        EXPECT_EQ(vorl::system::priority_from_platform(c.platform, c.minimum, c.maximum), c.portable)
            << c.platform << " in " << c.minimum << ".." << c.maximum;
    }
}

// Whether this process may give a thread a real-time policy, which has a priority range.
bool realtime_permitted()
{
    return on_new_thread(0, [] {
        sched_param param{};
        param.sched_priority = sched_get_priority_min(SCHED_RR);
        return intptr_t{pthread_setschedparam(pthread_self(), SCHED_RR, &param) == 0};
    });
}

TEST(Priority, RoundTripsOnAPolicyWithARange)
{
    if (!realtime_permitted())
        GTEST_SKIP() << "real-time scheduling is not permitted here";
    for (int priority : {30, -30}) {
        intptr_t seen = on_new_thread(0, [priority] {
            sched_param param{};
            param.sched_priority = sched_get_priority_min(SCHED_RR);
            pthread_setschedparam(pthread_self(), SCHED_RR, &param);
            EXPECT_EQ(systhread_setpriority(systhread_self(), priority), 0);
            int policy;
            pthread_getschedparam(pthread_self(), &policy, &param);
            EXPECT_EQ(param.sched_priority,
                      priority > 0 ? sched_get_priority_max(SCHED_RR) : sched_get_priority_min(SCHED_RR));
            return intptr_t{systhread_getpriority(systhread_self())};
        });
        EXPECT_EQ(seen, priority);
    }
}

TEST(Priority, ZeroLeavesANewThreadUntouched)
{
    int policy;
    sched_param before;
    pthread_getschedparam(pthread_self(), &policy, &before);
    intptr_t seen = on_new_thread(0, [] {
        int p;
        sched_param param;
        pthread_getschedparam(pthread_self(), &p, &param);
        return intptr_t{param.sched_priority};
    });
    EXPECT_EQ(seen, before.sched_priority);
}

TEST(Priority, WithoutARangeEverythingIsZero)
{
    for (int priority : {-30, 0, 30}) {
        intptr_t seen = on_new_thread(priority, [] { return intptr_t{systhread_getpriority(systhread_self())}; });
        EXPECT_EQ(seen, 0);
    }
}

TEST(Marks, MainThreadIsTheRecordedOne)
{
    EXPECT_EQ(systhread_ismainthread(), 1);
    EXPECT_EQ(on_new_thread(0, [] { return intptr_t{systhread_ismainthread()}; }), 0);
}

TEST(Marks, AudioMarksNestPerThread)
{
    EXPECT_EQ(systhread_isaudiothread(), 0);
    EXPECT_EQ(systhread_inaudioperform(), 0);
    EXPECT_EQ(systhread_markasaudiothread_begin(), 0);
    EXPECT_EQ(systhread_markasaudiothread_begin(), 0);
    EXPECT_EQ(systhread_inaudioperform_begin(), 0);
    EXPECT_EQ(systhread_isaudiothread(), 1);
    EXPECT_EQ(systhread_inaudioperform(), 1);
    EXPECT_EQ(on_new_thread(0, [] { return intptr_t{systhread_isaudiothread() + systhread_inaudioperform()}; }), 0);
    EXPECT_EQ(systhread_markasaudiothread_end(), 0);
    EXPECT_EQ(systhread_isaudiothread(), 1);
    EXPECT_EQ(systhread_markasaudiothread_end(), 0);
    EXPECT_EQ(systhread_inaudioperform_end(), 0);
    EXPECT_EQ(systhread_isaudiothread(), 0);
    EXPECT_EQ(systhread_inaudioperform(), 0);
}

TEST(Marks, TimerThreadIsMarkedByItsKey)
{
    EXPECT_EQ(systhread_istimerthread(), 0);
    EXPECT_EQ(on_new_thread(0, [] {
                  systhread_setspecific(s_systhread_istimerthread, reinterpret_cast<void *>(1));
                  return intptr_t{systhread_istimerthread()};
              }),
              1);
    EXPECT_EQ(systhread_istimerthread(), 0);
}

TEST(Keys, DestructorsAreRefused)
{
    systhread_key key;
    EXPECT_EQ(systhread_key_create(&key, [](void *) {}), -1);
    EXPECT_TRUE(vorl::test::was_posted("systhread_key_create: destructor must be NULL!"));
    EXPECT_EQ(systhread_key_create(nullptr, nullptr), -1);
}

TEST(Keys, ValuesArePerThread)
{
    systhread_key key;
    ASSERT_EQ(systhread_key_create(&key, nullptr), 0);
    int mine = 0;
    EXPECT_EQ(systhread_getspecific(key), nullptr);
    EXPECT_EQ(systhread_setspecific(key, &mine), 0);
    EXPECT_EQ(systhread_getspecific(key), &mine);
    EXPECT_EQ(on_new_thread(0, [key] { return reinterpret_cast<intptr_t>(systhread_getspecific(key)); }), 0);
    EXPECT_EQ(systhread_key_delete(key), 0);
}

TEST(Steadyclock, NeverGoesBack)
{
    double last = steadyclock_gettime();
    for (int i = 0; i < 1000; ++i) {
        double now = steadyclock_gettime();
        ASSERT_GE(now, last);
        last = now;
    }
}

}  // namespace
