// child_run.cpp: starting a program with posix_spawn, reading what it writes until it ends or its time
// is up, and killing it then.
#include "support/platform/child_run.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace vorl::test {

ChildRun run_child(const std::vector<std::string> &arguments, const std::vector<std::string> &environment,
                   std::chrono::seconds deadline)
{
    ChildRun run;
    int fds[2];
    if (arguments.empty() || pipe(fds) != 0)
        return run;
    std::vector<std::string> args = arguments;
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    std::vector<char *> envp;
    for (char **e = environ; *e; ++e)
        envp.push_back(*e);
    for (std::string &v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    const auto until = std::chrono::steady_clock::now() + deadline;
    bool overstayed = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            overstayed = true;
            break;
        }
        pollfd readable{fds[0], POLLIN, 0};
        if (poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        run.output.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (spawned != 0)
        return run;
    if (overstayed) {
        kill(pid, SIGKILL);
        run.output += "\n[killed: overstayed its time]\n";
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!overstayed && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

std::string sqlite3_shell(const std::string &file, const std::string &sql)
{
    const ChildRun run = run_child({"sqlite3", "-batch", file, sql});
    EXPECT_EQ(run.status, 0) << "sqlite3 " << file << " \"" << sql << "\": " << run.output;
    return run.output;
}

}  // namespace vorl::test
