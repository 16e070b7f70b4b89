// jack_turn.h: the turn the JACK servers of the tests and the benchmarks take, one at a time on the
// machine for the user, whichever build tree runs them. JACK keeps a client's socket in its folder
// under a path made of the client's name and the user's id alone, not the server's name, so that two
// clients of one name (vorl's own, or a tool's such as jack_lsp or jack_connect) opening at once on
// two servers take each other's socket and both fail; and it lets a user run eight servers at most.
// The turn is a lock in JACK's folder, waited for with a deadline and held until the server has
// ended. Header-only, so that the benchmarks take it too.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/fileops.h"

namespace vorl::test {

// How long a server waits for its turn: the JACK tests of a whole run hold it for about a minute
// together on a loaded machine, and a test has two minutes.
inline constexpr std::chrono::seconds kJackTurnPatience{90};

inline std::string jack_turn_path() { return "/dev/shm/vorl-jack-tests-" + std::to_string(getuid()) + ".lock"; }

// Waits for the turn, held by the lock from then on: false when other servers held it all the patience.
inline bool wait_for_jack_turn(platform::FileLock &turn)
{
    const std::string path = jack_turn_path();
    const int made = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (made >= 0)
        close(made);
    const auto deadline = std::chrono::steady_clock::now() + kJackTurnPatience;
    while (!turn.try_existing(path)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace vorl::test
