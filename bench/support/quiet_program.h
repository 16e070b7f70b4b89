// quiet_program.h: a program a benchmark starts as its peer (a server, a tool), found on the PATH and
// run without a shell, its output and errors discarded (or its output read back), and waited for with a
// deadline as the tests wait for their children (tests/support/platform/child_wait.h): one that
// overstays is killed by its process id and reaped, so that a peer that hangs fails its benchmark
// instead of holding the whole run.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

#include "../../tests/support/platform/child_wait.h"

extern char **environ;

namespace vorl::bench {

// How long a peer run to its end may take, far above what any takes on a loaded machine.
inline constexpr std::chrono::seconds kPeerPatience{300};
// How long a peer asked to end (a server, an application sent SIGINT) has to end.
inline constexpr std::chrono::seconds kPeerEndPatience{30};

struct QuietOptions {
    std::string input;         // a file read as its standard input; empty: /dev/null
    bool read_output = false;  // its standard output on a pipe, read back, rather than discarded
    bool errors_too = false;   // its standard error read back with its output
    bool own_group = false;    // a process group of its own, killed whole (a shell's pipeline)
    char **environment = environ;
    const sigset_t *blocked = nullptr;  // the signals it starts with blocked
};

struct QuietStart {
    pid_t pid = 0;    // 0 when it could not be started
    int output = -1;  // the pipe of its output when read back
};

struct QuietRun {
    int status = -1;          // the wait status; -1 when it could not be started
    bool overstayed = false;  // killed at the end of its patience
    std::string output;       // what it wrote, when read back
    rusage usage{};           // what it used, when it was not read back
    bool succeeded() const { return !overstayed && status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

// Starts the program of the first word with the words as its arguments, as the options say.
inline QuietStart start_quietly_with(std::vector<std::string> words, const QuietOptions &options)
{
    int fds[2] = {-1, -1};
    if (words.empty() || (options.read_output && pipe2(fds, O_CLOEXEC) != 0))
        return {};
    std::vector<char *> argv = vorl::test::pointers(words);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO,
                                     options.input.empty() ? "/dev/null" : options.input.c_str(), O_RDONLY, 0);
    if (options.read_output)
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (options.read_output && options.errors_too)
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    short flags = 0;
    if (options.own_group) {
        posix_spawnattr_setpgroup(&attributes, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    if (options.blocked) {
        posix_spawnattr_setsigmask(&attributes, options.blocked);
        flags |= POSIX_SPAWN_SETSIGMASK;
    }
    posix_spawnattr_setflags(&attributes, flags);
    QuietStart started;
    if (posix_spawnp(&started.pid, argv[0], &actions, &attributes, argv.data(), options.environment) != 0)
        started.pid = 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (options.read_output) {
        close(fds[1]);
        if (started.pid)
            started.output = fds[0];
        else
            close(fds[0]);
    }
    return started;
}

// Starts the program quietly, its output discarded: its process id, 0 when it could not be started.
inline pid_t start_quietly(std::vector<std::string> words) { return start_quietly_with(std::move(words), {}).pid; }

// Waits for the started program to end within the patience, reading its output to the end when it is
// read back (and closing the pipe). One that overstays is killed with SIGKILL (its whole group when it
// has one of its own) and reaped.
inline QuietRun finish_quietly(const QuietStart &started, std::chrono::milliseconds patience = kPeerPatience)
{
    QuietRun run;
    if (!started.pid)
        return run;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const std::optional<int> status =
        started.output >= 0 ? vorl::test::read_until_end_or(started.pid, started.output, run.output, deadline)
                            : vorl::test::wait_for_child(started.pid, deadline, &run.usage);
    if (status) {
        run.status = *status;
    } else {
        run.overstayed = true;
        kill(getpgid(started.pid) == started.pid ? -started.pid : started.pid, SIGKILL);
        while (wait4(started.pid, &run.status, 0, &run.usage) < 0 && errno == EINTR) {
        }
    }
    if (started.output >= 0)
        close(started.output);
    return run;
}

// Runs the program to its end as start_quietly_with starts it, within the patience as finish_quietly.
inline QuietRun run_quietly(std::vector<std::string> words, const QuietOptions &options = {},
                            std::chrono::milliseconds patience = kPeerPatience)
{
    return finish_quietly(start_quietly_with(std::move(words), options), patience);
}

// Asks the started program to end with the signal and finishes it within its patience to end.
inline QuietRun end_quietly(const QuietStart &started, int signal = SIGTERM,
                            std::chrono::milliseconds patience = kPeerEndPatience)
{
    if (started.pid)
        kill(started.pid, signal);
    return finish_quietly(started, patience);
}

}  // namespace vorl::bench
