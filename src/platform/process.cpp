// process.cpp: the running process as /proc describes it, so that code deep in the system can read the
// command line without main() handing it down.
#include "platform/process.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <limits.h>
#include <unistd.h>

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

std::vector<std::string> process_arguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    for (size_t start = 0; start < all.size();) {
        const size_t end = all.find('\0', start);
        arguments.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    if (!arguments.empty())
        arguments.erase(arguments.begin());  // the program itself
    return arguments;
}

}  // namespace vorl::platform
