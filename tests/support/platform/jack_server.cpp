// jack_server.cpp: waiting for the turn of the test's own JACK dummy server, starting, awaiting and
// ending it.
#include "support/platform/jack_server.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/platform/child_process.h"
#include "support/platform/jack_turn.h"

// Runs a private dummy JACK server as a child process for one test. The constructor publishes a
// fresh server name in the environment, waits for the turn, spawns jackd and then tries jack_lsp
// until a client gets through. A failed step returns early with its cause in reason_, and the
// destructor still runs to undo what was done. Ending the child comes before restoring the
// environment, and the turn, being a member, outlives the destructor's body.
extern char **environ;

namespace vorl::test {

namespace {

// The old value is copied before setenv, which may invalidate the pointer getenv gave. An empty
// optional means the variable was not set, which differs from set to an empty text.
std::optional<std::string> replace_environment(const char *name, const std::string &value)
{
    std::optional<std::string> old;
    if (const char *held = std::getenv(name))
        old = held;
    setenv(name, value.c_str(), 1);
    return old;
}

void restore_environment(const char *name, const std::optional<std::string> &old)
{
    if (old)
        setenv(name, old->c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

JackServer::JackServer()
{
    // Counts the servers of this process, so that process 4321 names its first vorl-4321-0 and its
    // second vorl-4321-1.
    static std::atomic<int> s_count{0};
    name_ = "vorl-" + std::to_string(getpid()) + "-" + std::to_string(s_count++);
    old_server_ = replace_environment("JACK_DEFAULT_SERVER", name_);
    old_no_start_ = replace_environment("JACK_NO_START_SERVER", "1");
    if (!wait_for_jack_turn(turn_)) {
        reason_ = "the JACK server of another test held " + jack_turn_path() + " for " +
                  std::to_string(kJackTurnPatience.count()) + " s";
        return;
    }
    std::vector<std::string> words{"jackd", "-n", name_, "-d", "dummy",
                                   "-r", std::to_string(sample_rate), "-p", std::to_string(period)};
    // The server gets no share of the test's output, which a runner reads to its end.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // posix_spawnp returns the error number itself. The child gets the environment as changed
    // above.
    const int spawned = posix_spawnp(&pid_, "jackd", &quiet, nullptr, pointers(words).data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        // Zero tells the destructor that there is no child to end.
        pid_ = 0;
        reason_ = "no jackd: install jackd2 (scripts/install-deps)";
        return;
    }
    // Up once a client can list its ports.
    const auto deadline = std::chrono::steady_clock::now() + kEndPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        // A deadline of now makes this a look at the child rather than a wait. Once it has ended
        // its id may be reused, so pid_ is cleared before the destructor could act on it.
        if (wait_for_child(pid_, std::chrono::steady_clock::now())) {
            pid_ = 0;
            reason_ = "jackd ended at its start";
            return;
        }
        ProgramOptions options;
        options.errors_too = true;
        options.patience = std::chrono::seconds(10);
        if (run_program({"jack_lsp"}, options).succeeded())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // pid_ is kept here, so the destructor still ends a server that was too slow.
    reason_ = "jackd did not come up";
}

JackServer::~JackServer()
{
    if (pid_)
        end_child(pid_, "jackd");
    restore_environment("JACK_DEFAULT_SERVER", old_server_);
    restore_environment("JACK_NO_START_SERVER", old_no_start_);
}

}  // namespace vorl::test
