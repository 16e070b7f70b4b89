// peer_process.cpp: spawning a peer with its output on a pipe, reading it by poll, ending it by pid.
#include "support/platform/peer_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>

#include "support/platform/child_process.h"

extern char **environ;

namespace vorl::test {

PeerProcess::PeerProcess(std::vector<std::string> arguments) : name_(arguments.empty() ? "" : arguments[0])
{
    int pipe_fds[2];
    if (arguments.empty() || pipe2(pipe_fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
    if (posix_spawnp(&pid_, arguments[0].c_str(), &actions, nullptr, pointers(arguments).data(), environ) != 0)
        pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    fd_ = pipe_fds[0];
}

PeerProcess::~PeerProcess()
{
    if (pid_ > 0)
        end_child(pid_, name_);
    if (fd_ >= 0)
        close(fd_);
}

bool PeerProcess::wait_for_output(const std::string &wanted, std::chrono::milliseconds patience,
                                  const std::function<void()> &meanwhile)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (output_.find(wanted) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || fd_ < 0)
            return false;
        if (meanwhile)
            meanwhile();
        pollfd waiting{fd_, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(std::min<long>(left.count(), 200))) > 0) {
            char chunk[4096];
            const ssize_t got = read(fd_, chunk, sizeof chunk);
            if (got <= 0)
                return output_.find(wanted) != std::string::npos;  // the peer has ended
            output_.append(chunk, static_cast<size_t>(got));
        }
    }
    return true;
}

}  // namespace vorl::test
