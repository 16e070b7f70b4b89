// The kernel's start: the target flags, the order and timing lines of its steps, the hooks it binds by
// name, and its end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/utils/strutil.h"
#include "support/logging/log_capture.h"
#include "vorl/core.h"
#include "vorl/symbol.h"

namespace {

// The expected answers depend on single bits: 0x1 or 0x20 makes the editor test answer 1, and 0x8
// makes the hosted one answer 1. 0x29 holds all three bits and so gives 1 for both, while 6 and 70
// hold none of them.
struct FlagCase {
    int flags;
    int editor;
    int hosted;
};

class TargetFlags : public testing::TestWithParam<FlagCase> {};

// The flags are fixed once per process, so each case starts the kernel in a child process.
TEST_P(TargetFlags, AreFixedAtStartAndTested)
{
    // This style runs the test program anew for the child instead of only forking, so the child
    // does not inherit a half-copied state from other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FlagCase c = GetParam();
    // The child can report only through its exit code, so the three checks are folded into one.
    // _Exit leaves at once, without exit handlers or static destructors, while the kernel is still
    // up.
    EXPECT_EXIT(
        {
            vorl_core_init(c.flags);
            const bool ok = vorl_target_flags_get() == c.flags && vorl_core_is_vorl_target_editor() == c.editor &&
                            vorl_core_is_vorl_target_kvz() == c.hosted;
            std::_Exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Kernel, TargetFlags,
                         testing::Values(FlagCase{6, 0, 0}, FlagCase{70, 0, 0}, FlagCase{0x20, 1, 0},
                                         FlagCase{0x1, 1, 0}, FlagCase{0x8, 0, 1}, FlagCase{0x18, 0, 1},
                                         FlagCase{0x29, 1, 1}),
                         [](const testing::TestParamInfo<FlagCase> &param) {
                             // GoogleTest allows only letters, digits and underscores here, and
                             // names must differ. The number is decimal, so 0x20 appears as
                             // flags_32.
                             return "flags_" + std::to_string(param.param.flags);
                         });

// This has to run before any test that starts the kernel in this same process. The flag cases
// above do not disturb it, as they start theirs in children.
TEST(CoreInit, BeforeStartFlagsAreZero)
{
    EXPECT_EQ(vorl_target_flags_get(), 0);
    EXPECT_EQ(vorl_core_is_vorl_target_editor(), 0);
    EXPECT_EQ(vorl_core_is_vorl_target_kvz(), 0);
}

// The names of the threads of this process, as the system lists them.
std::vector<std::string> thread_names()
{
    std::vector<std::string> names;
    DIR *tasks = opendir("/proc/self/task");
    // If the directory cannot be opened the loop ends at once and the list is empty.
    while (dirent *entry = tasks ? readdir(tasks) : nullptr) {
        if (entry->d_name[0] == '.')
            continue;
        // A thread may end between being listed and being read; its name is then an empty string,
        // which matches no name looked for.
        std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    if (tasks)
        closedir(tasks);
    return names;
}

bool has_thread(const std::string &name)
{
    for (const std::string &n : thread_names())
        if (n == name)
            return true;
    return false;
}

// A new thread names itself once it runs: give it a moment.
bool thread_appears(const std::string &name)
{
    // Up to 500 looks with 10 ms between them, so about five seconds before giving up.
    for (int i = 0; i < 500; ++i) {
        if (has_thread(name))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(CoreInit, LogsEachStepOnceInOrderAndEndsAfterTheTimerStops)
{
    // Capturing must begin before the start, or the first line checked below would be missed.
    vorl::test::LogCapture log;
    vorl_core_init(6);
    EXPECT_TRUE(thread_appears("timer"));
    vorl_core_deinit();
    // There is no waiting here, unlike for the start: the timer thread must be gone by the time
    // vorl_core_deinit returns.
    EXPECT_FALSE(has_thread("timer"));

    // The order is part of what is tested, so a step added, removed or moved in the kernel's start
    // has to change here too.
    const char *steps[] = {"path_getappfileref", "utils_init", "defer_init", "obex_init", "weakptr_initclass",
                           "qnew_init", "globalsymbol_initclass", "charset_init", "jsonreader_initclass",
                           "jsonwriter_initclass", "inletoutlet_init", "msg_stack_init", "fileformat_init",
                           "path_init", "eventcontext_startup", "sched_init", "syscrypto_init", "itm_initclass",
                           "sysmidi_initclass", "jmidifile_initclass", "proxy_initclass", "sched_start",
                           "eventreporter_init", "jpatcher_kernel_syms_init"};
    std::vector<vorl::test::LogEntry> step_lines;
    // Other lines may be logged between the steps; only those that begin with an arrow are kept.
    for (const auto &entry : log.entries())
        if (entry.text.rfind("-> ", 0) == 0 || entry.text.rfind("<- ", 0) == 0)
            step_lines.push_back(entry);
    // The loop below indexes by pairs, so a wrong count must stop the test here.
    ASSERT_EQ(step_lines.size(), 2 * std::size(steps));
    // Step i has its entry at 2i and its end at 2i + 1, so utils_init is at 2 and 3, and no step
    // may run inside another. The end line is compared only up to the colon because the time after
    // it varies.
    for (size_t i = 0; i < std::size(steps); ++i) {
        EXPECT_EQ(step_lines[2 * i].text, std::string("-> ") + steps[i] + "()");
        EXPECT_EQ(step_lines[2 * i].level, 0);
        EXPECT_EQ(step_lines[2 * i + 1].text.rfind(std::string("<- ") + steps[i] + "(): ", 0), 0u)
            << step_lines[2 * i + 1].text;
        EXPECT_EQ(step_lines[2 * i + 1].level, 0);
    }

    const auto texts = log.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().rfind("Vorl is starting: Version 9.0.5 (", 0), 0u) << texts.front();
    EXPECT_EQ(texts.back(), "Vorl is quitting");
}

TEST(CoreInit, BindsItsHooksByName)
{
    vorl::test::LogCapture log;
    vorl_core_init(0x20);
    // Each hook is a function address kept in the thing field of the symbol with that name, so
    // both the spelling of the name and the function behind it are fixed by these checks.
    EXPECT_EQ(gensym("##is_vorl_target_editor##")->thing, reinterpret_cast<void *>(vorl_core_is_vorl_target_editor));
    EXPECT_EQ(gensym("##is_vorl_target_kvz##")->thing, reinterpret_cast<void *>(vorl_core_is_vorl_target_kvz));
    EXPECT_EQ(gensym("##b64_encode##")->thing, reinterpret_cast<void *>(b64_encode));
    EXPECT_EQ(gensym("##b64_encode_nonl##")->thing, reinterpret_cast<void *>(b64_encode_nonl));
    EXPECT_EQ(gensym("##b64_unencode##")->thing, reinterpret_cast<void *>(b64_unencode));
    EXPECT_EQ(gensym("##b64_unencode_nonl##")->thing, reinterpret_cast<void *>(b64_unencode_nonl));
    EXPECT_EQ(obex_init(), 0);  // it ran already: a second call changes nothing
    vorl_core_deinit();
}

}  // namespace
