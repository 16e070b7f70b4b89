// Child processes start with no signal blocked, even when the parent blocks the signals it reads
// itself (the application blocks its quit signals in every thread).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include "platform/process.h"
#include "support/platform/child_process.h"

namespace {

TEST(SpawnProcess, AChildOfAParentThatBlocksSignalsStillDiesOfThem)
{
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &terminate, &before);
    const long pid = vorl::platform::spawn_process("/bin/sh", {"-c", "kill -TERM $$; exit 3"});
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_GT(pid, 0);
    const int status = vorl::test::await_child(static_cast<pid_t>(pid), "sh");
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
