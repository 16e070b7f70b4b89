// sysprocess.cpp: child processes: the argument text split into words, the child started directly with
// an argument vector (never through a shell), and the questions asked about processes by identifier.
#include "kernel/system/sysprocess.h"

#include <cstring>

#include "kernel/interface/interface_vorlcore.h"
#include "platform/process.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

using namespace vorl::platform;

namespace {

// A word outside quotes: every backslash-blank pair becomes a blank.
std::string unescape(const char *from, size_t length)
{
    std::string word;
    for (size_t i = 0; i < length; ++i)
        if (!(from[i] == '\\' && i + 1 < length && from[i + 1] == ' '))
            word += from[i];
    return word;
}

constexpr long fits_64bit = 0x1000000;

}  // namespace

namespace vorl::system {

std::vector<std::string> sysprocess_split_arguments(const char *text)
{
    std::vector<std::string> words;
    if (!text)
        return words;
    const size_t length = std::strlen(text);
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i <= length; ++i) {
        if (words.size() == SYSPROCESS_MAX_ARGUMENTS) {
            if (i < length)
                error("sysprocess_launch: too many arguments, skipping %s\n", text);
            break;
        }
        const bool escaped = i > 0 && text[i - 1] == '\\';
        if (i == length || (text[i] == ' ' && !escaped && !quoted)) {
            if (i > start)
                words.push_back(unescape(text + start, i - start));
            start = i + 1;
        } else if (text[i] == '"' && !escaped) {
            if (quoted)
                words.emplace_back(text + start, i - start);
            quoted = !quoted;
            start = i + 1;
        }
    }
    return words;
}

}  // namespace vorl::system

long sysprocess_execpath(const char *path, char *out)
{
    out[0] = '\0';
    if (path && std::strlen(path) < sysprocess_path_capacity)
        std::strcpy(out, path);
    return 0;
}

long sysprocess_launch(const char *path, const char *args) { return sysprocess_launch_withflags(path, args, 0); }

long sysprocess_launch_withflags(const char *path, const char *args, long)
{
    char executable[sysprocess_path_capacity];
    sysprocess_execpath(path, executable);
    if (!executable[0])
        return 0;
    return spawn_process(executable, vorl::system::sysprocess_split_arguments(args));
}

long sysprocess_kill(long pid) { return kill_child(pid) ? 0 : -1; }

long sysprocess_isrunning(long pid) { return sysprocess_isrunning_with_returnvalue(pid, nullptr); }

long sysprocess_isrunning_with_returnvalue(long pid, int64_t *status)
{
    if (!process_exists(pid))
        return 0;
    int wait_status = 0;
    switch (reap_child(pid, wait_status)) {
    case Reaped::still_running:
    case Reaped::not_a_child: return 1;
    case Reaped::ended:
        if (status)
            *status = wait_status;
        return 0;
    case Reaped::failed: return 0;
    }
    return 0;
}

long sysprocess_getid(const char *path)
{
    char executable[sysprocess_path_capacity];
    sysprocess_execpath(path, executable);
    if (!executable[0])
        return 0;
    for (long pid : processes_running(executable))
        if (pid)
            return pid;
    return 0;
}

long sysprocess_getcurrentid(void) { return process_id(); }

long sysprocess_getpath(long pid, char **path)
{
    if (!path)
        return -1;
    *path = nullptr;
    const std::string executable = process_executable(pid);
    if (executable.empty())
        return -1;
    if ((*path = static_cast<char *>(sysmem_newptr(executable.size() + 1))))
        std::memcpy(*path, executable.c_str(), executable.size() + 1);
    return -1;
}

long sysprocess_activate(long pid)
{
    if (!process_exists(pid))
        return -1;
    if (pid == process_id())
        vorlcore_application_activate();
    return 0;
}

long sysprocess_isfront() { return vorlcore_application_isfront(); }

long sysprocess_fitsarch(long pid) { return process_is_64bit(pid) ? fits_64bit : 0; }
