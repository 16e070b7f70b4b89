// remote_instance.h: what the remote tests share: this test program as an instance of its own, which
// serves on its socket from a short runtime folder made for the program, and the second instance they
// talk to, the remote host program, started on a real local socket, waited for with a deadline and
// ended by its process id.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "vorl/object.h"

namespace vorl::test {

// Starts this program's remote layer once (the runtime folder set first, for the program and for every
// host it starts) and runs the main queue until its server listens.
void start_remote_here();
// The program's runtime folder ($XDG_RUNTIME_DIR).
const std::string &remote_runtime_folder();
// This program's socket name.
std::string own_remote_url();

// Runs the main queue until the condition holds or the patience runs out: whether it held.
template <typename Condition>
bool pump_until(Condition condition, std::chrono::milliseconds patience = std::chrono::seconds(10));

class RemoteHost {
public:
    // Starts the host with the arguments ("--sms" to serve) and, when it serves, waits until its global
    // object answers; the test fails when it does not within the patience.
    explicit RemoteHost(std::vector<std::string> arguments = {"--sms"});
    ~RemoteHost();
    RemoteHost(const RemoteHost &) = delete;
    RemoteHost &operator=(const RemoteHost &) = delete;

    pid_t pid() const { return pid_; }
    // The remote id of the proxy through which the host was first reached.
    long first_id() const { return first_id_; }
    // Its socket name and socket file.
    std::string url() const;
    std::string socket_file() const;
    // A new proxy of the object bound to the name there (the test frees it), or null.
    object *get(const char *name) const;
    // Sends the object "remotetest" the message: the long its result holds (-1000 when it failed).
    long ask(const char *message, std::vector<atom> arguments = {}) const;

private:
    pid_t pid_ = 0;
    long first_id_ = 0;
};

// The path of the host program.
std::string remote_host_program();

// Atoms for the requests.
atom long_atom(long value);
atom sym_atom(const std::string &text);

}  // namespace vorl::test

#include "support/kernel/main_queue.h"

#include <thread>

namespace vorl::test {

template <typename Condition>
bool pump_until(Condition condition, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        drain_main_queue();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace vorl::test
