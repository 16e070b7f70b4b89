// child_process.cpp: waiting for a test's child processes with a deadline, killing those that overstay.
#include "support/platform/child_process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string_view>

extern char **environ;

namespace vorl::test {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the system tells of where a process stands: its state letter and the kernel function it waits in.
std::string whereabouts(pid_t pid)
{
    const std::string folder = "/proc/" + std::to_string(pid) + "/";
    std::string stat, wchan;
    std::getline(std::ifstream(folder + "stat"), stat);
    std::getline(std::ifstream(folder + "wchan"), wchan);
    // The state follows the command's name, which is in parentheses and may hold any character.
    const size_t name_end = stat.rfind(')');
    const std::string state =
        name_end != std::string::npos && name_end + 2 < stat.size() ? stat.substr(name_end + 2, 1) : "?";
    return "state " + state + (wchan.empty() || wchan == "0" ? "" : ", waiting in " + wchan);
}

// Kills a child that overstayed its patience, reaps it and fails the running test, naming the child
// and telling where it stood.
int kill_overstaying(pid_t pid, std::string_view name, milliseconds patience)
{
    ADD_FAILURE() << name << " (process " << pid << ") did not end within " << patience.count()
                  << " ms and was killed (" << whereabouts(pid) << ")";
    kill(pid, SIGKILL);
    int status = -1;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

int await_child(pid_t pid, std::string_view name, milliseconds patience)
{
    if (const std::optional<int> status = wait_for_child(pid, Clock::now() + patience))
        return *status;
    return kill_overstaying(pid, name, patience);
}

int end_child(pid_t pid, std::string_view name, int signal, milliseconds patience)
{
    kill(pid, signal);
    return await_child(pid, name, patience);
}

int read_until_end(pid_t pid, int fd, std::string &text, std::string_view name, milliseconds patience)
{
    if (const std::optional<int> status = read_until_end_or(pid, fd, text, Clock::now() + patience))
        return *status;
    return kill_overstaying(pid, name, patience);
}

bool ProgramRun::succeeded() const { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

StartedProgram start_program(std::vector<std::string> arguments, const ProgramOptions &options)
{
    int fds[2];
    if (arguments.empty() || pipe2(fds, O_CLOEXEC) != 0)
        return {};
    std::vector<char *> argv = pointers(arguments);
    // The test's environment without the variables set for the program, then those.
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const auto same_name = [&](const std::string &set) {
            return text.substr(0, text.find('=') + 1) == std::string_view(set).substr(0, set.find('=') + 1);
        };
        if (std::none_of(options.environment.begin(), options.environment.end(), same_name))
            environment.emplace_back(text);
    }
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    std::vector<char *> envp = pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (options.errors_too)
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

ProgramRun run_program(std::vector<std::string> arguments, const ProgramOptions &options)
{
    ProgramRun run;
    const std::string name = arguments.empty() ? std::string() : arguments.front();
    const StartedProgram started = start_program(std::move(arguments), options);
    if (started.pid > 0) {
        run.status = read_until_end(started.pid, started.output, run.output, name, options.patience);
        close(started.output);
    }
    return run;
}

}  // namespace vorl::test
