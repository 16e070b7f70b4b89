// jack_server.h: a JACK server of the test's own, "jackd -n vorl-<pid>-<n> -d dummy -r 48000 -p 256",
// which needs no sound card: started under a name no other test uses, waited for until its clients can
// connect, and ended by its process id with a deadline. It runs in real time where the system permits
// it (jackd runs on without where it does not), so that a loaded machine does not starve its periods.
// The JACK clients of the test (the library's and the tools') find it through JACK_DEFAULT_SERVER,
// which it sets for its life along with JACK_NO_START_SERVER, so that nothing starts a server of its own.
// The server first waits for its turn on the machine (support/platform/jack_turn.h) and holds it until
// it has ended. One test holds one server at a time.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/fileops.h"

namespace vorl::test {

class JackServer {
public:
    JackServer();
    ~JackServer();
    JackServer(const JackServer &) = delete;
    JackServer &operator=(const JackServer &) = delete;

    // Empty when the server runs, else why it does not (no jackd on the PATH, no turn within the
    // deadline, or it did not come up).
    const std::string &unavailable() const { return reason_; }
    const std::string &name() const { return name_; }
    static constexpr int sample_rate = 48000;
    static constexpr int period = 256;

private:
    platform::FileLock turn_;
    pid_t pid_ = 0;
    std::string name_;
    std::string reason_;
    std::optional<std::string> old_server_, old_no_start_;
};

}  // namespace vorl::test
