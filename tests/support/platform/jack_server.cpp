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

extern char **environ;

namespace vorl::test {

namespace {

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

// How long a server waits for its turn: the JACK tests of a whole run hold it for about a minute
// together on a loaded machine, and a test has two minutes.
constexpr std::chrono::seconds kTurnPatience{90};

// The user's lock beside JACK's own files, whose folder the clients' sockets share.
std::string turn_path() { return "/dev/shm/vorl-jack-tests-" + std::to_string(getuid()) + ".lock"; }

bool wait_for_turn(platform::FileLock &turn)
{
    const std::string path = turn_path();
    const int made = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (made >= 0)
        close(made);
    const auto deadline = std::chrono::steady_clock::now() + kTurnPatience;
    while (!turn.try_existing(path)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

JackServer::JackServer()
{
    static std::atomic<int> s_count{0};
    name_ = "vorl-" + std::to_string(getpid()) + "-" + std::to_string(s_count++);
    old_server_ = replace_environment("JACK_DEFAULT_SERVER", name_);
    old_no_start_ = replace_environment("JACK_NO_START_SERVER", "1");
    if (!wait_for_turn(turn_)) {
        reason_ = "the JACK server of another test held " + turn_path() + " for " +
                  std::to_string(kTurnPatience.count()) + " s";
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
    const int spawned = posix_spawnp(&pid_, "jackd", &quiet, nullptr, pointers(words).data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        pid_ = 0;
        reason_ = "no jackd: install jackd2 (scripts/install-deps)";
        return;
    }
    // Up once a client can list its ports.
    const auto deadline = std::chrono::steady_clock::now() + kEndPatience;
    while (std::chrono::steady_clock::now() < deadline) {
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
