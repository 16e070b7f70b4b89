// The global object's diagnostics: what they post, the argument-passing tests, the allocator
// benchmark's report, and the developer messages that stop or break the process, which do nothing
// outside the development target.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "audiomidi/sysmidi/sysmidi.h"
#include "global_object.h"
#include "kernel/settings/kernel_settings.h"
#include "kernel/core/init.h"
#include "kernel/inout/send.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "vorl/core.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace vorl::test {
namespace {

// Adds one step to the shared fixture: whatever setting up the global object has posted is
// dropped, so the tests can compare the whole of posted_texts().
class Diagnostics : public GlobalObject {
protected:
    void SetUp() override
    {
        GlobalObject::SetUp();
        core_double().clear();
    }
};

TEST_F(Diagnostics, PostWhatTheyCount)
{
    send("size", {});
    send("dict:instances", {});
    const std::vector<std::string> texts = posted_texts();
    // ASSERT, since the lines below index the texts without a further check.
    ASSERT_EQ(texts.size(), 3u) << testing::PrintToString(texts);
    // The static table's size, then every symbol, those made at run time included.
    long fixed = 0, all = 0;
    // sscanf returns the number of conversions made, not whether the words after them matched, so
    // a 1 proves only that the number was there.
    ASSERT_EQ(std::sscanf(texts[0].c_str(), "%ld static symbols", &fixed), 1) << texts[0];
    ASSERT_EQ(std::sscanf(texts[1].c_str(), "%ld symbols in memory", &all), 1) << texts[1];
    EXPECT_GT(all, fixed);
    // Rebuilding the line from the number read compares the wording too, which sscanf leaves open.
    EXPECT_EQ(texts[1], std::to_string(all) + " symbols in memory");
    long alive = -1, made = -1;
    EXPECT_EQ(std::sscanf(texts[2].c_str(), "dictionary: %ld instances alive, %ld instances cumulative", &alive, &made),
              2)
        << texts[2];
    EXPECT_GE(made, alive);
}

TEST_F(Diagnostics, GotoPostsTheSecondsSince1904InHexadecimal)
{
    const char *tz = std::getenv("TZ");
    // A copy, because setenv may invalidate the string that getenv returned.
    const std::string saved = tz ? tz : "";
    // In UTC the midnight of a date lies a whole number of days from the start; tzset makes the C
    // library take up the change.
    setenv("TZ", "UTC", 1);
    tzset();
    // Month, day and year: January 2, 1904 is one day after the start, 86,400 seconds or 0x15180.
    // January 1, 1905 is 366 days after it, 1904 being a leap year: 31,622,400 seconds or
    // 0x1e28500.
    send("goto", {L(1), L(2), L(1904)});
    send("goto", {L(1), L(1), L(1905)});
    // A variable that was not set has to be removed again, as an empty TZ does not mean the same
    // as none.
    if (tz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{"15180", "1e28500"}));
}

TEST_F(Diagnostics, FloatTestsPostTheirArguments)
{
    // The second argument is sent as an integer and still arrives as a float: 2 is posted as
    // 2.000000.
    send("test2floats", {F(1.5), L(2)});
    send("test3floats", {F(1), F(2), F(3)});
    send("test5floats", {F(1), F(2), F(3), F(4), F(-5.25)});
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{
                                  "f1=1.500000, f2=2.000000",
                                  "f1=1.000000, f2=2.000000, f3=3.000000",
                                  "f1=1.000000, f2=2.000000, f3=3.000000, f4=4.000000, f5=-5.250000",
                              }));
}

TEST_F(Diagnostics, DebugSaysWhichWayItTurned)
{
    send("debug", {L(1)});
    EXPECT_TRUE(vorl::kernel::kernel_settings().debug);
    // Without an argument the message acts as with 0, so this also leaves the setting off for
    // later tests.
    send("debug", {});
    EXPECT_FALSE(vorl::kernel::kernel_settings().debug);
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{"turning on debugging", "turning off debugging"}));
}

TEST_F(Diagnostics, PostobjectcastsSetsTheFlagTheOutletsRead)
{
    send("postobjectcasts", {L(1)});
    EXPECT_EQ(vorl::kernel::kernel_settings().postobjectcasts, 1);
    send("postobjectcasts", {});
    EXPECT_EQ(vorl::kernel::kernel_settings().postobjectcasts, 0);
}

// The process is still here to tell: outside the development target they do nothing, and
// "mempagetest" stays within its block in any target.
TEST_F(Diagnostics, CrashAndDebugbreakNeedTheDevelopmentTarget)
{
    // The exchange hands back the flags that were set before, and the last exchange of the test
    // restores them.
    const int flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    send("crash", {});
    send("debugbreak", {});
    send("mempagetest", {});
    // Under the development target only messages that leave the process running are sent, so
    // "crash" is not among them.
    vorl_target_flags_exchange(VORL_TARGET_DEVELOPMENT);
    send("mempagetest", {});
    send("debugbreak", {});  // no debugger attached
    vorl_target_flags_exchange(flags);
    EXPECT_TRUE(posted_texts().empty());
}

TEST_F(Diagnostics, MembenchLogsEachSeriesOnThisThread)
{
    // The capture has to exist before the message is sent, because the benchmark reports to the
    // log and posts nothing.
    const LogCapture log;
    send("membench", {});
    for (const char *line : {"membench: overdrive is off", "entering getbytes iteration in main thread",
                             "in main thread; size < SYSMEM_ZAZ_GETBYTES", "entering 1. > getbytes iteration in main thread",
                             "entering 3. > getbytes iteration in main thread", "in main thread; size > SYSMEM_ZAZ_GETBYTES",
                             " MB)"})
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_TRUE(posted_texts().empty());
    // The second pass waits on a clock: run it, and the freeing of its clock, so that no clock of this
    // test is left due for the next test's poll.
    sched_poll(1);
    sched_dequeue();
    // The first pass logged the same words without "(isinpoll)", so only the longer text shows
    // that the second pass ran.
    EXPECT_TRUE(log.contains("entering getbytes iteration in main thread (isinpoll)"));
}

TEST_F(Diagnostics, PathsPostEachListUnderItsTitleInOrder)
{
    send("paths", {});
    // Lines starting with "-- " count as titles; the lines between them are left out of the
    // comparison.
    std::vector<std::string> titles;
    for (const std::string &text : posted_texts())
        if (text.rfind("-- ", 0) == 0)
            titles.push_back(text);
    EXPECT_EQ(titles, (std::vector<std::string>{"-- startup paths:", "-- search paths:", "-- help paths:",
                                                "-- action paths:", "-- current default paths:"}));
    const std::vector<std::string> texts = posted_texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[1].front(), ' ') << "the startup folder or that there is none";
}

TEST_F(Diagnostics, PathtestPostsTheResultAndTheNameOnlyWhenItWorked)
{
    send("pathtest", {S("uc_pathtest.txt")});
    const std::vector<std::string> texts = posted_texts();
    ASSERT_FALSE(texts.empty());
    // The search may succeed or fail, and its code decides which output is right: 0 calls for a
    // second line with the name, anything else for no further line.
    long result = -99;
    ASSERT_EQ(std::sscanf(texts[0].c_str(), "result is %ld", &result), 1) << texts[0];
    if (result == 0) {
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[1].rfind("filename is ", 0), 0u) << texts[1];
        EXPECT_NE(texts[1].find("uc_pathtest.txt and vol is 0"), std::string::npos) << texts[1];
    } else {
        EXPECT_EQ(texts.size(), 1u);
    }
}

TEST_F(Diagnostics, ASuppressedTestDialogAnswersCancelledWithoutText)
{
    send("testing_dialogsuppress", {L(1)});
    send("testdialog", {S("Name?"), S("vorl")});
    send("testing_dialogsuppress", {L(0)});
    // One line with the code, and no second one for a text.
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"result is 0"});
}

TEST_F(Diagnostics, PrintpropertyOfAnUnknownClassPostsNothing)
{
    send("printproperty", {S("uc_noclass"), S("uc_property")});
    EXPECT_TRUE(posted_texts().empty());
}

// The strings are freed at once: their calls, due in 1,000 to 3,000 seconds, leave the scheduler too.
TEST_F(Diagnostics, TestschedulepurgeLeavesNoCallScheduled)
{
    send("takedump", {});
    // The dump taken before is the measure: a call left in the scheduler would make the second
    // dump longer.
    const size_t before = posted_texts().size();
    core_double().clear();
    send("testschedulepurge", {});
    send("takedump", {});
    EXPECT_EQ(posted_texts().size(), before) << testing::PrintToString(posted_texts());
}

// An object that asks the global object, while it is being freed, how deeply freeing is nested.
struct FreeWatcher {
    // The header comes first, so a pointer to the object is also a pointer to the struct that
    // freewatcher_free receives.
    object ob;
};
// Stays -1 if the free routine never ran, and becomes -1 if the global object has no such method.
long s_nesting_seen = -1;

// Looks the method up and calls it through its C signature, since the depth is its return value.
long nesting_now()
{
    method fn = zgetfn(global_object(), gensym("within_freeobject"));
    return fn ? vorl::as_fn<long (*)(object *)>(fn)(global_object()) : -1;
}

void freewatcher_free(FreeWatcher *) { s_nesting_seen = nesting_now(); }

TEST_F(Diagnostics, WithinFreeobjectAnswersWhileAnObjectIsBeingFreed)
{
    // Static, so the class is made and registered once per process even when the test is repeated.
    static vorlclass *const watcher_class = [] {
        vorlclass *c = class_new("freewatcher", nullptr, vorl::as_method(freewatcher_free), sizeof(FreeWatcher),
                                 nullptr, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    EXPECT_EQ(nesting_now(), 0);
    // freewatcher_free runs in the middle of this call and stores the depth it sees there.
    object_free(object_alloc(watcher_class));
    EXPECT_EQ(s_nesting_seen, 1);
    EXPECT_EQ(nesting_now(), 0);
}

TEST_F(Diagnostics, PurgemididevicesEmptiesTheMidiManagersMissingLists)
{
    sysmidi_createinstance();
    // The two missing ports are alike but for the direction, 1 and 0, so that both lists are
    // covered.
    sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Gone"), nullptr, 1, SYSMIDI_PORT_MISSING);
    sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Gone"), nullptr, 0, SYSMIDI_PORT_MISSING);
    midiportinfo *kept = sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Here"), nullptr, 1, 0);
    send("purgemididevices", {});
    const audiomidi::Manager *m = audiomidi::manager();
    EXPECT_TRUE(m->missinginports.empty());
    EXPECT_TRUE(m->missingoutports.empty());
    // The port that is present survives the purge and is still the same object.
    EXPECT_EQ(sysmidi_nametoport(gensym("Here"), 1), kept);
    // The manager goes with the test, so that its ports are not met by later ones.
    audiomidi::free_instance();
}

}  // namespace
}  // namespace vorl::test
