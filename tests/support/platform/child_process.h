// child_process.h: the helper processes a test starts (a display server, a window manager, a second
// vorl, a tool) waited for with a deadline and, when they overstay it, killed by their process id, so
// that a child that hangs fails its own test, naming itself, instead of holding the whole run.
// Every fixture that starts a process waits for it and ends it through here; the waiting itself, without
// the reports, is child_wait.h's.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/platform/child_wait.h"

namespace vorl::test {

// How long a helper process has to end once asked to: generous for a loaded machine (where a display
// server has been seen to take over ten seconds), and well inside the time limit of the test that waits.
inline constexpr std::chrono::seconds kEndPatience{30};
// How long a tool has to do its work and end.
inline constexpr std::chrono::seconds kToolPatience{60};

// Waits for the child to end by itself. One that overstays the patience is killed with SIGKILL and
// reaped, and the running test fails with a message naming it. Answers the wait status.
int await_child(pid_t pid, std::string_view name, std::chrono::milliseconds patience = kEndPatience);

// Asks the child to end with the signal, then awaits it.
int end_child(pid_t pid, std::string_view name, int signal = SIGTERM,
              std::chrono::milliseconds patience = kEndPatience);

// Reads what the child writes to the descriptor, appending it to the text, until the child has ended
// and what it left in the pipe has been read (a grandchild that keeps the pipe open does not hold the
// reader). A child still running after the patience is killed as await_child kills it. Answers the
// wait status.
int read_until_end(pid_t pid, int fd, std::string &text, std::string_view name,
                   std::chrono::milliseconds patience);

struct ProgramRun {
    int status = -1;     // the wait status; -1 when the program could not be started
    std::string output;  // what it wrote to its standard output (and error, when asked)
    bool succeeded() const;
};

struct ProgramOptions {
    std::vector<std::string> environment;  // "NAME=value" entries set for it, over the test's own
    bool errors_too = false;               // its standard error read back with its output
    std::chrono::milliseconds patience = kToolPatience;
};

// A program started without a shell (a name without a folder is looked for on the PATH), its standard
// input empty and its standard output (and error, when asked) on a pipe, in the test's environment with
// the options' entries set over it: its process id (0 when it could not be started) and the pipe's
// reading end (-1 then), which the caller closes once it has ended the program.
struct StartedProgram {
    pid_t pid = 0;
    int output = -1;
};
StartedProgram start_program(std::vector<std::string> arguments, const ProgramOptions &options);

// Runs a program to its end as start_program starts it, its standard output read back, within the
// patience as read_until_end.
ProgramRun run_program(std::vector<std::string> arguments, const ProgramOptions &options = {});

}  // namespace vorl::test
