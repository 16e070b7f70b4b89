// vorl_process.h: the vorl executable run as a user runs it, with its user folders in a home folder of
// the test's own and its runtime folder (where it keeps its local sockets) a short one named after that
// home, and its standard output and error read back through one pipe (with "--log", the console's lines
// as "<source>: <text>").
#pragma once

#include <chrono>

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/platform/runtime_folder.h"

namespace vorl::test {

struct VorlRun {
    std::string output;
    int status;
};

class VorlProcess {
public:
    // With quit_at_once, a SIGTERM is waiting for the process before it starts (blocked until its main
    // takes the signal over), so that it quits as soon as it has started. The process starts in the
    // working folder when one is given, else in the test's own.
    VorlProcess(const std::filesystem::path &home, const std::vector<std::string> &arguments, bool quit_at_once,
                const char *program_name = "vorl", const std::filesystem::path &working_folder = {});
    ~VorlProcess();
    VorlProcess(const VorlProcess &) = delete;
    VorlProcess &operator=(const VorlProcess &) = delete;

    // Reads the output until it holds the text; false when the output ends first or nothing has shown
    // it within three minutes (a process that hangs fails the test instead of stopping the run).
    bool wait_for(const std::string &text);
    // Reads whatever the process writes for that long (less when its output ends).
    void read_for(std::chrono::milliseconds span);
    void signal(int number);
    // Reads the rest of the output and waits for the end: the wait status, or -1. A process that has not
    // ended within three minutes is killed, and the test fails.
    int finish();
    const std::string &output() const { return output_; }
    pid_t pid() const { return pid_; }

private:
    // Appends what the process writes next; false at the end of its output or at the deadline.
    bool read_some(std::chrono::steady_clock::time_point deadline);

    RuntimeFolder runtime_;
    std::string name_;
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

// Runs the executable, which quits as soon as it has started.
VorlRun run_vorl(const std::filesystem::path &home, const std::vector<std::string> &arguments,
                 const char *program_name = "vorl", const std::filesystem::path &working_folder = {});

// An empty home folder for the run of that name, under the build tree's test homes.
std::filesystem::path fresh_home(const std::string &name);

// The text's lines, without their line breaks.
std::vector<std::string> lines_of(const std::string &text);

// The example patcher kept in the tree, which prints as it loads.
std::filesystem::path example_patcher();

}  // namespace vorl::test
