// The deadline every test keeps with the processes it starts: a child that ends when asked is reaped
// at once; one that ignores the request, or a tool that never finishes, is killed by its process id
// within the patience and fails its test with its name; a grandchild left holding the output pipe
// does not hold the reader.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/platform/child_process.h"

extern char **environ;

namespace vorl::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

pid_t spawn_shell(std::string script)
{
    std::vector<std::string> words{"/bin/sh", "-c", std::move(script)};
    std::vector<char *> argv = pointers(words);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    return pid;
}

bool killed_by(int status, int signal) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }

TEST(ChildDeadlines, AChildThatEndsWhenAskedIsReapedAtOnce)
{
    const pid_t pid = spawn_shell("exec sleep 600");
    const auto start = Clock::now();
    const int status = end_child(pid, "sleep");
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(killed_by(status, SIGTERM)) << status;
}

// The run that stood still: a window manager that caught SIGTERM and went on running held its test's
// tear-down, and the whole run behind it, until it was killed by hand.
TEST(ChildDeadlines, AChildThatIgnoresTheRequestToEndIsKilledAndFailsItsTestByName)
{
    const pid_t pid = spawn_shell("trap '' TERM; exec sleep 600");
    std::this_thread::sleep_for(100ms);  // the shell has set its trap
    int status = 0;
    const auto start = Clock::now();
    EXPECT_NONFATAL_FAILURE(status = end_child(pid, "a stubborn helper", SIGTERM, 300ms),
                            "a stubborn helper (process " + std::to_string(pid) + ") did not end within 300 ms");
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(killed_by(status, SIGKILL)) << status;
    EXPECT_EQ(kill(pid, 0), -1) << "the child is gone and reaped";
}

TEST(ChildDeadlines, AToolThatNeverFinishesIsKilledAndFailsItsTestByName)
{
    ProgramRun run;
    EXPECT_NONFATAL_FAILURE(run = run_program({"sleep", "600"}, {.patience = 300ms}), "sleep (process");
    EXPECT_TRUE(killed_by(run.status, SIGKILL)) << run.status;
    EXPECT_FALSE(run.succeeded());
}

TEST(ChildDeadlines, AToolsOutputIsReadToItsEndEvenWhenAGrandchildKeepsThePipe)
{
    // The shell leaves a sleep behind, holding the pipe, and writes its process id.
    const auto start = Clock::now();
    const ProgramRun run = run_program({"/bin/sh", "-c", "echo first; sleep 600 & echo $!"});
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(run.succeeded()) << run.status;
    const size_t line = run.output.find('\n');
    ASSERT_EQ(run.output.substr(0, line), "first");
    const pid_t grandchild = std::stoi(run.output.substr(line + 1));
    EXPECT_EQ(kill(grandchild, SIGKILL), 0);
}

TEST(ChildDeadlines, AProgramThatCannotStartHasNoStatus)
{
    const ProgramRun run = run_program({"/nonexistent/program"});
    EXPECT_EQ(run.status, -1);
    EXPECT_FALSE(run.succeeded());
    EXPECT_EQ(run_program({}).status, -1);
}

}  // namespace
}  // namespace vorl::test
