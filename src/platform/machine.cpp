// machine.cpp: the machine and the operating system, read from uname, os-release and sysconf.
#include "platform/machine.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace vorl::platform {

namespace {

// The value of a key of os-release (quotes taken off), or "" when the files or the key are missing.
std::string os_release_value(const std::string &key)
{
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream file(path);
        if (!file)
            continue;
        std::string line;
        while (std::getline(file, line)) {
            if (line.compare(0, key.size() + 1, key + "=") != 0)
                continue;
            std::string value = line.substr(key.size() + 1);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return value;
        }
        return {};
    }
    return {};
}

bool read_uname(utsname &names) { return uname(&names) == 0; }

}  // namespace

std::string system_version_text()
{
    utsname names{};
    const std::string kernel = read_uname(names) ? std::string("Linux ") + names.release : "Linux";
    const std::string distribution = os_release_value("PRETTY_NAME");
    return distribution.empty() ? kernel : distribution + ", " + kernel;
}

bool system_version(long &major, long &minor, long &patch)
{
    major = minor = patch = 0;
    utsname names{};
    if (!read_uname(names))
        return false;
    std::sscanf(names.release, "%ld.%ld.%ld", &major, &minor, &patch);
    return true;
}

std::string machine_name()
{
    utsname names{};
    return read_uname(names) ? names.machine : "";
}

long processor_count()
{
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? count : 1;
}

uint64_t physical_memory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && page_size > 0 ? static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size) : 0;
}

std::string host_name()
{
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? name : "";
}

}  // namespace vorl::platform
