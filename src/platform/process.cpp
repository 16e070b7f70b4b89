// process.cpp: facts about the running process, and the debugger-string call.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits.h>
#include <unistd.h>

#include "platform/process.h"

// The running process as /proc describes it, so that code deep in the system can read the
// command line without main() handing it down.
namespace vorl::platform {

std::string executable_path()
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof buffer)
        return {};
    return std::string(buffer, static_cast<size_t>(length));
}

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
