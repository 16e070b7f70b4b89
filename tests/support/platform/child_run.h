// child_run.h: programs that tests start, the sqlite3 shell among them: run without a shell,
// their standard output and error read back, and killed when they overstay their time.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vorl::test {

struct ChildRun {
    int status = -1;  // the exit status; -1 when it did not start, was killed or overstayed
    std::string output;
};

// Runs the program (found on PATH) with the arguments and these variables added to the environment.
ChildRun run_child(const std::vector<std::string> &arguments, const std::vector<std::string> &environment = {},
                   std::chrono::seconds deadline = std::chrono::seconds(60));

// The sqlite3 shell's output for the statements (or dot commands) on the file; fails the test when the
// shell does not read it.
std::string sqlite3_shell(const std::string &file, const std::string &sql);

}  // namespace vorl::test
