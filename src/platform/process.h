// process.h: facts about the running process (its executable, its name, its command line, its
// identifier and its environment) and the debugger-string call, which hands a short diagnostic text
// to whoever watches the process: here, standard error.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Facts about the running process: its executable, its name and its command line.
namespace vorl::platform {

// The absolute path of the running executable ("" when the system does not tell).
std::string executable_path();

// The name the process was started under (the last component of argv[0]).
std::string process_name();

// The whole command line as the process received it, the program first.
std::vector<std::string> command_line();
// The command-line arguments after the program name, as the process received them.
std::vector<std::string> process_arguments();

// The process identifier.
long process_id();

// The environment's variables as name and value, in the order the process holds them.
std::vector<std::pair<std::string, std::string>> environment();

}  // namespace vorl::platform

// Child processes and other processes by identifier.
namespace vorl::platform {

// Starts the executable directly (no shell) with the arguments after the program's own name, which is
// the executable path: the child's identifier, or -1 when it cannot be started.
long spawn_process(const std::string &executable, const std::vector<std::string> &arguments);
// The same for a program named without a folder, found on the PATH as the shell would find it (but
// without a shell): the child's identifier, or -1.
long spawn_program(const std::string &name, const std::vector<std::string> &arguments);

// Whether a process of that identifier exists (one of another user counts).
bool process_exists(long pid);

// What reaping a child without waiting found.
enum class Reaped { still_running, ended, not_a_child, failed };
// status receives the raw wait status when the child ended.
Reaped reap_child(long pid, int &status);

// Reaps the child on a thread of its own once it ends, for children nobody waits for.
void reap_in_background(long pid);

// Hands an address or path to the desktop's opener ("xdg-open") as its one argument, not waiting for
// it: whether the opener started. Callers decide which addresses may leave the application.
bool open_with_desktop(const std::string &address);

// Sends the kill signal and reaps the child: true when the child was reaped.
bool kill_child(long pid);

// The executable path of the process ("" when the system does not tell).
std::string process_executable(long pid);

// The processes running the executable at that path, by identifier in increasing order.
std::vector<long> processes_running(const std::string &executable);

// Whether the process runs a 64-bit executable; false when it cannot be told.
bool process_is_64bit(long pid);

}  // namespace vorl::platform

// The debugger-string call: hands a short diagnostic text to whoever watches the
// process. Here that is standard error.
namespace vorl::platform {

// Writes the length-prefixed text (a length byte, then that many characters) to standard error as
// one line.
void DebugStr(const unsigned char *text);

}  // namespace vorl::platform
