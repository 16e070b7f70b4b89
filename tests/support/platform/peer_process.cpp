// peer_process.cpp: a peer started by the child-process helper, its output read by poll, ended by pid.
#include "support/platform/peer_process.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>

#include "support/platform/child_process.h"

namespace vorl::test {

// Starts a peer program and gathers its output and errors through one descriptor into output_,
// which grows only while wait_for_output runs. The object owns both the process and the
// descriptor, and the destructor ends the first before it closes the second.
PeerProcess::PeerProcess(std::vector<std::string> arguments) : name_(arguments.empty() ? "" : arguments[0])
{
    const StartedProgram started = start_program(std::move(arguments), {.errors_too = true});
    pid_ = started.pid;
    fd_ = started.output;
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
    // The search covers everything read so far, so text from an earlier call matches at once and a
    // word split between two reads is still found.
    while (output_.find(wanted) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || fd_ < 0)
            return false;
        if (meanwhile)
            meanwhile();
        pollfd waiting{fd_, POLLIN, 0};
        // Waits at most 200 ms at a time, so that meanwhile is called again while the peer is
        // silent: with 1000 ms left, poll returns after 200 and the loop comes round.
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
