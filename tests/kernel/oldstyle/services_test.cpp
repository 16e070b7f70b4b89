// services_test.cpp: the time, memory and version calls of older externals, and the queue pass number.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "kernel/sched/sched_fixture.h"
#include "kernel/sched/scheduler.h"
#include "support/logging/log_capture.h"
#include "vorl/obex.h"
#include "vorl/qelem.h"
#include "vorl/retired.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::SchedTest;

// Whose scheduler the calling thread runs on.
enum class Thread { OnGlobal, OnOwn, OnOwnChained };

// One situation of the calling thread and the time all three calls must answer in it. The time is
// a double because gettime_forobject keeps the fraction that the two older calls drop.
struct TimeCase {
    const char *name;
    bool in_audio_perform;
    Thread thread;
    bool run_by_pluginterface;
    double expected;
};

// Found by googletest through argument-dependent lookup, so that a failing row prints its name and
// not the raw bytes of the struct.
void PrintTo(const TimeCase &test, std::ostream *out) { *out << test.name; }

// The global scheduler stands at 42.5 ms, the thread's own at 900.25 ms; their audio times differ from
// both, so that answering the audio time shows.
constexpr double global_time = 42.5;
// Both times have a fraction, so whole and fractional answers can be told apart: 900 against
// 900.25, and 42 against 42.5.
constexpr double own_time = 900.25;

// SchedTest already is a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class OldTime : public SchedTest, public testing::WithParamInterface<TimeCase> {
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the scheduler changes are made and
        // undone within its lifetime.
        SchedTest::SetUp();
        own_ = scheduler_new();
        owner_ = new_owner();
        scheduler_settime(g_global_scheduler, global_time);
        scheduler_setaudioschedulertime(g_global_scheduler, 7.0);
        scheduler_settime(own_, own_time);
        scheduler_setaudioschedulertime(own_, 5.0);
    }
    void TearDown() override
    {
        // Only the rows that run in audio have begun it, so the end is conditional.
        if (systhread_inaudioperform())
            systhread_inaudioperform_end();
        // The thread must let go of own_ before it is freed, or later time calls on this thread
        // would reach a dead scheduler.
        scheduler_set(nullptr);
        own_->chained = 0;
        // The owner may still hold own_ under #S, so it is freed before the scheduler it refers
        // to.
        freeobject(owner_);
        object_free(own_);
        // The global scheduler outlives this fixture; its times go back to 0 for the tests that
        // follow.
        scheduler_settime(g_global_scheduler, 0.0);
        scheduler_setaudioschedulertime(g_global_scheduler, 0.0);
        SchedTest::TearDown();
    }

    scheduler *own_ = nullptr;
    object *owner_ = nullptr;
};

TEST_P(OldTime, AnswersTheSchedulerTheCallerRunsOn)
{
    const TimeCase &test = GetParam();
    // The own scheduler is made known in two ways: to the thread for gettime and getschedtime, and
    // to the owner under #S for gettime_forobject. On the global scheduler neither is set and all
    // three calls fall back to it.
    if (test.thread != Thread::OnGlobal) {
        scheduler_set(own_);
        object_obex_store(owner_, gensym("#S"), &own_->ob);
    }
    own_->chained = test.thread == Thread::OnOwnChained ? 1 : 0;
    if (test.run_by_pluginterface)
        scheduler_is_run_by_pluginterface(own_);
    if (test.in_audio_perform)
        systhread_inaudioperform_begin();
    // The cast cuts the fraction off, so 900.25 is expected as 900.
    EXPECT_EQ(gettime(), static_cast<long>(test.expected));
    EXPECT_EQ(getschedtime(), static_cast<long>(test.expected));
    EXPECT_EQ(gettime_forobject(owner_), test.expected);
}

// The one row outside audio uses a scheduler run by the plug-in interface, whose time stands
// still; any other time outside audio moves on and could not be compared for equality.
INSTANTIATE_TEST_SUITE_P(
    Cases, OldTime,
    testing::Values(TimeCase{"OwnSchedulerRunByAPlugIn", false, Thread::OnOwn, true, own_time},
                    TimeCase{"InAudioTheGlobalSchedulersCachedTime", true, Thread::OnGlobal, false, global_time},
                    TimeCase{"InAudioTheOwnSchedulersCachedTime", true, Thread::OnOwn, false, own_time},
                    TimeCase{"InAudioAChainedSchedulerFollowsTheGlobal", true, Thread::OnOwnChained, false,
                             global_time}),
    vorl::test::CaseName());

class OldServices : public SchedTest {};

// Time keeps running between the setting and the reading, so only a lower bound can be checked.
TEST_F(OldServices, TimeOutsideAudioRunsOnFromTheLogicalTime)
{
    scheduler *s = scheduler_new();
    scheduler_settime(s, 1.0e6);
    scheduler_set(s);
    EXPECT_GE(gettime(), 1000000);
    EXPECT_GE(gettime_forobject(nullptr), 0.0);  // the global scheduler's
    EXPECT_EQ(getexttime(), 0);
    scheduler_set(nullptr);
    object_free(s);
}

// The pass numbers a qelem sees when it asks twice while it runs.
struct Seen {
    long first = 0;
    long second = 0;
};

void ask_twice(Seen *seen)
{
    seen->first = serialno();
    seen->second = serialno();
}

// If the number is n before the first pass, the qelem sees n + 1 both times it asks. The second
// pass has nothing queued and still counts, which gives n + 2.
TEST_F(OldServices, TheSerialNumberChangesOnlyBetweenQueuePasses)
{
    Seen seen;
    qelem *q = qelem_new(&seen, vorl::as_method(ask_twice));
    const long before = serialno();
    qelem_set(q);
    sched_dequeue();
    EXPECT_EQ(seen.first, before + 1);
    EXPECT_EQ(seen.second, seen.first);
    sched_dequeue();
    EXPECT_EQ(serialno(), before + 2);
    qelem_free(q);
}

TEST_F(OldServices, BlocksAreGuardedPointerBlocks)
{
    // A request for no bytes yields null, not an empty block.
    EXPECT_EQ(getbytes(0), nullptr);
    void *block = getbytes(24);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(sysmem_ptrsize(block), 24u);
    freebytes(block);

    // A block whose guard is wrong is reported and left alone.
    alignas(16) uint64_t fake[4] = {16, 0xDEADBEEF, 0x1111, 0x2222};
    char text[64];
    std::snprintf(text, sizeof text, "sysmem_freeptr: trying to free bad ptr %p", static_cast<void *>(&fake[2]));
    vorl::test::LogCapture log;
    // The address lies inside a stack array, with the wrong guard in the word before it. The call
    // must stop at the guard check, as nothing here came from the allocator.
    freebytes(&fake[2]);
    EXPECT_TRUE(log.contains(text));
    EXPECT_EQ(fake[1], 0xDEADBEEFu);
}

TEST_F(OldServices, VersionIs0x905UntilSetAndTheDefaultPathIs0)
{
    EXPECT_EQ(vorlversion(), 0x905);
    vorlversion_set(0x700);
    EXPECT_EQ(vorlversion(), 0x700);
    // The version outlasts the test, so the default is put back for later readers.
    vorlversion_set(0x905);
    EXPECT_EQ(defvolume(), 0);
}

}  // namespace
