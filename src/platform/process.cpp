// process.cpp: facts about the running process, and the debugger-string call.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/process.h"

// The running process as /proc describes it, so that code deep in the system can read the
// command line without main() handing it down.
namespace vorl::platform {

namespace {

std::string link_target(const std::string &link)
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return {};
    return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace

std::string executable_path() { return link_target("/proc/self/exe"); }

std::string process_name() { return program_invocation_short_name; }

std::vector<std::string> command_line()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    for (size_t start = 0; start < all.size();) {
        const size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    return arguments;
}

std::vector<std::string> process_arguments()
{
    std::vector<std::string> arguments = command_line();
    if (!arguments.empty())
        arguments.erase(arguments.begin());  // the program itself
    return arguments;
}

long process_id() { return static_cast<long>(getpid()); }

std::vector<std::pair<std::string, std::string>> environment()
{
    std::vector<std::pair<std::string, std::string>> variables;
    for (char **entry = environ; entry && *entry; ++entry) {
        const std::string text(*entry);
        const size_t equals = text.find('=');
        if (equals != std::string::npos)
            variables.emplace_back(text.substr(0, equals), text.substr(equals + 1));
    }
    return variables;
}

}  // namespace vorl::platform

// Child processes over posix_spawn and waitpid; other processes through /proc.
namespace vorl::platform {

namespace {

// Starts the program with the spawn call given (by path or searched on PATH): the program's name is
// the child's argv[0] and each argument reaches it as one element, never through a shell.
long spawn_with(decltype(&posix_spawn) spawn, const std::string &program, const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    // The child starts with no signal blocked, whatever the parent blocks to read its own signals.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = 0;
    const int failed = spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0)
        return -1;
    return static_cast<long>(pid);
}

}  // namespace

long spawn_process(const std::string &executable, const std::vector<std::string> &arguments)
{
    return spawn_with(posix_spawn, executable, arguments);
}

long spawn_program(const std::string &name, const std::vector<std::string> &arguments)
{
    return spawn_with(posix_spawnp, name, arguments);
}

// Identifiers of 0 and below name process groups to kill and waitpid: never a process here.
bool process_exists(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH); }

void reap_in_background(long pid)
{
    if (pid <= 0)
        return;
    std::thread([pid] {
        int status = 0;
        while (::waitpid(static_cast<pid_t>(pid), &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

bool open_with_desktop(const std::string &address)
{
    const long pid = spawn_program("xdg-open", {address});
    reap_in_background(pid);
    return pid > 0;
}

Reaped reap_child(long pid, int &status)
{
    if (pid <= 0)
        return Reaped::failed;
    const pid_t result = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    if (result == 0)
        return Reaped::still_running;
    if (result > 0)
        return Reaped::ended;
    return errno == ECHILD ? Reaped::not_a_child : Reaped::failed;
}

bool kill_child(long pid)
{
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), SIGKILL) != 0)
        return false;
    // The kill signal cannot be caught, so waiting for the child is short.
    int status = 0;
    pid_t result = 0;
    do
        result = ::waitpid(static_cast<pid_t>(pid), &status, 0);
    while (result < 0 && errno == EINTR);
    return result == static_cast<pid_t>(pid);
}

std::string process_executable(long pid)
{
    return pid > 0 ? link_target("/proc/" + std::to_string(pid) + "/exe") : std::string{};
}

std::vector<long> processes_running(const std::string &executable)
{
    std::vector<long> pids;
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const long pid = std::stol(name);
        if (process_executable(pid) == executable)
            pids.push_back(pid);
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

bool process_is_64bit(long pid)
{
    const std::string executable = process_executable(pid);
    if (executable.empty())
        return false;
    std::ifstream file(executable, std::ios::binary);
    unsigned char ident[EI_NIDENT] = {};
    if (!file.read(reinterpret_cast<char *>(ident), sizeof ident))
        return false;
    return std::memcmp(ident, ELFMAG, SELFMAG) == 0 && ident[EI_CLASS] == ELFCLASS64;
}

}  // namespace vorl::platform

// The debugger-string call, written to standard error.
namespace vorl::platform {

void DebugStr(const unsigned char *text)
{
    // One write of the whole line, so that lines of several threads do not interleave.
    char line[256];  // at most 255 characters and the newline
    const std::size_t length = text[0];
    std::memcpy(line, text + 1, length);
    line[length] = '\n';
    std::fwrite(line, 1, length + 1, stderr);
}

}  // namespace vorl::platform
