// peer_process.h: a long-running peer program that a test talks to (an OSC dump, an HTTP server),
// started without a shell, its standard output and error read while it runs, and ended by its process
// id when the test is done with it, within the child-process helper's deadlines.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace vorl::test {

class PeerProcess {
public:
    // Starts the program (looked for on the PATH); started() says whether it could be.
    explicit PeerProcess(std::vector<std::string> arguments);
    ~PeerProcess();
    PeerProcess(const PeerProcess &) = delete;
    PeerProcess &operator=(const PeerProcess &) = delete;

    bool started() const { return pid_ > 0; }
    // Reads what the peer wrote until the text holds `wanted` or the patience runs out, calling
    // `meanwhile` (a datagram sent again, say) before each wait; whether it came.
    bool wait_for_output(const std::string &wanted, std::chrono::milliseconds patience,
                         const std::function<void()> &meanwhile = {});
    // Everything read so far.
    const std::string &output() const { return output_; }

private:
    pid_t pid_ = 0;
    int fd_ = -1;
    std::string name_;
    std::string output_;
};

}  // namespace vorl::test
