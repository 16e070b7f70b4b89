// jack_dummy_server.h: a JACK server of the benchmark's own, "jackd --no-realtime -n vorl-bench-<pid>-<n>
// -d dummy -r 48000 -p 256", which needs no sound card, named in JACK_DEFAULT_SERVER (with
// JACK_NO_START_SERVER) for every client the benchmark opens after it, and ended by its process id. It
// takes its turn among the servers of the tests and benchmarks on the machine first (one at a time:
// tests/support/platform/jack_turn.h), and none comes up when the turn does not come.
#pragma once

#include <jack/jack.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "../../tests/support/platform/jack_turn.h"
#include "quiet_program.h"

namespace vorl::bench {

struct JackDummyServer {
    static constexpr int sample_rate = 48000;
    static constexpr int period = 256;
    vorl::platform::FileLock turn;  // held until the server has ended
    QuietStart server;
    static inline int count = 0;
    std::string name = "vorl-bench-" + std::to_string(getpid()) + "-" + std::to_string(count++);

    JackDummyServer()
    {
        if (!vorl::test::wait_for_jack_turn(turn))
            return;
        server = start_quietly_with({"jackd", "--no-realtime", "-n", name, "-d", "dummy", "-r",
                                     std::to_string(sample_rate), "-p", std::to_string(period)},
                                    {});
        setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
        setenv("JACK_NO_START_SERVER", "1", 1);
    }
    ~JackDummyServer() { end_quietly(server); }
    JackDummyServer(const JackDummyServer &) = delete;
    JackDummyServer &operator=(const JackDummyServer &) = delete;

    // A client of the server, once it is up (within ten seconds).
    jack_client_t *client(const char *client_name) const
    {
        for (int i = 0; server.pid && i < 200; ++i) {
            jack_status_t status;
            if (jack_client_t *c = jack_client_open(client_name, JackNoStartServer, &status))
                return c;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return nullptr;
    }
    // Whether a client can reach it, once it is up.
    bool up() const
    {
        jack_client_t *c = client("bench-probe");
        if (c)
            jack_client_close(c);
        return c != nullptr;
    }
};

}  // namespace vorl::bench
