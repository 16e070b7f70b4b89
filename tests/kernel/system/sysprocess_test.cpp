// sysprocess_test.cpp: child processes: the argument text split into words, launching with those words,
// exit statuses, killing, watchers that call back or were freed first, and processes by identifier and
// by path.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "kernel/sysfile/sysfile_test_support.h"
#include "kernel/system/sysprocess.h"
#include "platform/process.h"
#include "vorl/attribute.h"
#include "vorl/sysmem.h"

namespace {

using namespace std::chrono_literals;

// Starts real child processes from standard system programs and follows each by its identifier
// until it ends. The splitter is checked alone first, then sysprocess_launch with the same kind of
// text. An end is seen either by polling, where wait_for_end returns the raw wait status, or
// through a watcher whose callback records itself in an Ends from another thread. Children that
// would sleep for long are ended with sysprocess_kill, so they do not outlive their test. The
// object system is brought up before each test.
class Sysprocess : public testing::Test {
protected:
    void SetUp() override { vorl::test::objects_up(); }
};

struct SplitCase {
    const char *name;
    const char *text;
    std::vector<std::string> words;
};

class SysprocessSplit : public Sysprocess, public testing::WithParamInterface<SplitCase> {};

TEST_P(SysprocessSplit, WordsOfTheArgumentText)
{
    EXPECT_EQ(vorl::system::sysprocess_split_arguments(GetParam().text), GetParam().words);
    // None of these texts is an error, not even the null one or the unclosed quote.
    EXPECT_TRUE(vorl::test::posted_texts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SysprocessSplit,
    testing::Values(SplitCase{"EscapedBlankAndQuotes", R"(a\ b "c d" e)", {"a b", "c d", "e"}},
                    SplitCase{"Empty", "", {}}, SplitCase{"Null", nullptr, {}},
                    SplitCase{"RunsOfBlanks", "  x   y ", {"x", "y"}},
                    SplitCase{"QuotedTextStaysUnchanged", R"("a\ b" c)", {R"(a\ b)", "c"}},
                    SplitCase{"EscapedQuotesKeepTheirBackslash", R"(say \"hi\")", {"say", R"(\"hi\")"}},
                    SplitCase{"AnUnclosedQuoteRunsToTheEnd", R"(x "open to\ the end)", {"x", "open to the end"}}),
    vorl::test::CaseName{});

TEST_F(Sysprocess, SeventyWordsKeepSixtyTwoAndPostTheErrorOnce)
{
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 70; ++i) {
        text += (i ? " w" : "w") + std::to_string(i);
        // With the limit of 62, w0 to w61 are expected and w62 to w69 are dropped.
        if (i < SYSPROCESS_MAX_ARGUMENTS)
            expected.push_back("w" + std::to_string(i));
    }
    EXPECT_EQ(vorl::system::sysprocess_split_arguments(text.c_str()), expected);
    const std::vector<std::string> posted = vorl::test::posted_texts();
    // Eight words are over the limit but one message covers them all. The assertion also protects
    // the access to the first element below.
    ASSERT_EQ(posted.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // whatever follows the text is left open.
    EXPECT_EQ(posted[0].rfind("sysprocess_launch: too many arguments, skipping " + text, 0), 0u);
}

// Waits until the child ends and answers its raw wait status (-1 when it does not end in time).
int64_t wait_for_end(long pid)
{
    int64_t status = -1;
    // At most 500 polls 10 ms apart, about five seconds. The call that finds the child ended also
    // stores its status, so the loop stops with the value already filled in.
    for (int i = 0; i < 500 && sysprocess_isrunning_with_returnvalue(pid, &status); ++i)
        std::this_thread::sleep_for(10ms);
    return status;
}

TEST_F(Sysprocess, LaunchPassesEachWordAsOneArgument)
{
    const std::filesystem::path folder = std::filesystem::path(vorl::test::temp_file("sysprocess")) / "";
    // Files left by an earlier run would let the existence checks pass without touch having done
    // anything.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string quoted = (folder / "with space").string();
    const std::string escaped = (folder / "plain name").string();
    std::string escaped_text = escaped;
    // Escapes the first blank of the whole path, so the temporary folder's own path must not
    // contain one.
    escaped_text.replace(escaped_text.find(' '), 1, "\\ ");
    const std::string args = "\"" + quoted + "\" " + escaped_text;
    // touch creates one file per argument, so the files in the folder show how the text was split.
    const long pid = sysprocess_launch("/usr/bin/touch", args.c_str());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(wait_for_end(pid), 0);
    EXPECT_TRUE(std::filesystem::exists(quoted));
    EXPECT_TRUE(std::filesystem::exists(escaped));
    // This file would exist if the quoted path had been cut at its blank.
    EXPECT_FALSE(std::filesystem::exists(folder / "with"));
}

TEST_F(Sysprocess, TheExitStatusIsStoredWhenTheChildIsReaped)
{
    // The quotes make "exit 3" a single argument. Split in two, the shell would run a bare exit,
    // take 3 as its $0 and end with status 0.
    const long pid = sysprocess_launch("/bin/sh", R"(-c "exit 3")");
    ASSERT_GT(pid, 0);
    const int64_t status = wait_for_end(pid);
    // The raw status keeps the exit code in its second byte, so 3 arrives as 0x300 and needs the
    // macros. The -1 of a timed-out wait fails this check.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(sysprocess_isrunning(pid), 0);
}

// The result tells two failures apart: 0 when no path was given, -1 when the path could not be
// started.
struct LaunchFailureCase {
    const char *name;
    const char *path;
    long result;
};

class SysprocessLaunchFailure : public Sysprocess, public testing::WithParamInterface<LaunchFailureCase> {};

// A program that cannot be started must show in the answer of the launch itself, not as a child
// that ends at once.
TEST_P(SysprocessLaunchFailure, Answers)
{
    EXPECT_EQ(sysprocess_launch(GetParam().path, "x"), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Paths, SysprocessLaunchFailure,
                         testing::Values(LaunchFailureCase{"NullPath", nullptr, 0}, LaunchFailureCase{"EmptyPath", "", 0},
                                         LaunchFailureCase{"MissingExecutable", "/nonexistent/program", -1},
                                         LaunchFailureCase{"NotExecutable", "/etc/passwd", -1}),
                         vorl::test::CaseName{});

TEST_F(Sysprocess, KillEndsAndReapsTheChild)
{
    const long pid = sysprocess_launch("/bin/sleep", "30");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(sysprocess_isrunning(pid), 1);
    EXPECT_EQ(sysprocess_kill(pid), 0);
    EXPECT_EQ(sysprocess_isrunning(pid), 0);
    // The first kill also reaped the child, so the identifier no longer names a process and a
    // second kill fails.
    EXPECT_EQ(sysprocess_kill(pid), -1);
}

// Identifiers of 0 and below name process groups to the system, never one process.
TEST_F(Sysprocess, IdentifiersThatAreNoProcess)
{
    for (long pid : {0L, -1L}) {
        // An arbitrary start value that must survive: for an invalid identifier the status is left
        // untouched.
        int64_t status = 12345;
        EXPECT_EQ(sysprocess_isrunning_with_returnvalue(pid, &status), 0) << pid;
        EXPECT_EQ(status, 12345) << pid;
        // Handed on to the system's kill, 0 would signal this process's whole group and -1 every
        // process it may signal, the test runner included.
        EXPECT_EQ(sysprocess_kill(pid), -1) << pid;
        EXPECT_EQ(sysprocess_activate(pid), -1) << pid;
        EXPECT_EQ(sysprocess_fitsarch(pid), 0) << pid;
    }
    // A process that is not a child of this one runs while it exists.
    EXPECT_EQ(sysprocess_isrunning(sysprocess_getcurrentid()), 1);
}

// Counts the calls of a watcher's callback.
struct Ends {
    // Guards calls and thread, which the callback writes on another thread while the test waits
    // for them.
    std::mutex mutex;
    std::condition_variable cond;
    int calls = 0;
    std::thread::id thread;
};

// The argument must be an Ends that outlives the watcher; the tests keep it on the stack and free
// the watcher before it goes out of scope.
void count_end(void *arg)
{
    auto *e = static_cast<Ends *>(arg);
    std::lock_guard lock(e->mutex);
    ++e->calls;
    e->thread = std::this_thread::get_id();
    e->cond.notify_all();
}

TEST_F(Sysprocess, AWatcherCallsBackOnceWhenTheProcessEnds)
{
    const long pid = sysprocess_launch("/bin/sh", R"(-c "exit 0")");
    ASSERT_GT(pid, 0);
    Ends ends;
    sysprocesswatcher *w = sysprocesswatcher_new(pid, count_end, &ends);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(object_attr_getlong(w, gensym("pid")), pid);
    {
        // The block ends the lock before object_free, so a callback that still needs the mutex can
        // finish while the watcher is being freed.
        std::unique_lock lock(ends.mutex);
        // The predicate is checked before waiting, so a callback that came before this line is not
        // missed.
        EXPECT_TRUE(ends.cond.wait_for(lock, 10s, [&] { return ends.calls > 0; }));
        EXPECT_NE(ends.thread, std::this_thread::get_id());
    }
    object_free(w);
    EXPECT_EQ(ends.calls, 1);
}

TEST_F(Sysprocess, AWatcherFreedEarlyNeverCallsBack)
{
    const long pid = sysprocess_launch("/bin/sleep", "30");
    ASSERT_GT(pid, 0);
    Ends ends;
    sysprocesswatcher *w = sysprocesswatcher_new(pid, count_end, &ends);
    ASSERT_NE(w, nullptr);
    // Freed while the child still runs; the kill afterwards produces the very end that must go
    // unreported.
    object_free(w);
    EXPECT_EQ(sysprocess_kill(pid), 0);
    std::this_thread::sleep_for(250ms);  // longer than the watcher's polling period
    std::lock_guard lock(ends.mutex);
    EXPECT_EQ(ends.calls, 0);
}

TEST_F(Sysprocess, ProcessesByIdentifierAndByPath)
{
    const long self = sysprocess_getcurrentid();
    EXPECT_EQ(self, vorl::platform::process_id());
    char *path = nullptr;
    // The answer is -1 although the path is filled in, so the pointer tells success from failure.
    // The caller frees the path with sysmem_freeptr.
    EXPECT_EQ(sysprocess_getpath(self, &path), -1);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(std::string(path), vorl::platform::executable_path());
    // Another copy of this program may run beside it (the test runner starts one per test) and may
    // end before it is looked at again: the first one found runs this executable, or has just ended.
    const long found = sysprocess_getid(path);
    EXPECT_GT(found, 0);
    const std::string found_executable = vorl::platform::process_executable(found);
    EXPECT_TRUE(found == self || found_executable == path || found_executable.empty()) << found_executable;
    sysmem_freeptr(path);

    EXPECT_EQ(sysprocess_getid("/nonexistent/program"), 0);
    EXPECT_EQ(sysprocess_getid(""), 0);
    // The pointer still holds the address freed above; a failed lookup has to reset it to null.
    EXPECT_EQ(sysprocess_getpath(-1, &path), -1);
    EXPECT_EQ(path, nullptr);
    EXPECT_EQ(sysprocess_fitsarch(self), 0x1000000);
    EXPECT_EQ(sysprocess_activate(self), 0);
    EXPECT_EQ(sysprocess_isfront(), 0);  // nothing above the kernel is in front
}

}  // namespace
