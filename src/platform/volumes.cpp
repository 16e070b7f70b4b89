// volumes.cpp: volume names from the mount folders' layout, matched as text against the patterns.
#include "platform/volumes.h"

#include <cstdlib>
#include <glob.h>
#include <mutex>
#include <sys/stat.h>

namespace vorl::platform {
namespace {

std::mutex s_patterns_mutex;

std::vector<std::string> &patterns()
{
    static std::vector<std::string> s_patterns{"/media/*/", "/run/media/*/", "/mnt/"};
    return s_patterns;
}

// Matches the pattern at the start of the path; the length matched, or 0.
size_t match_prefix(std::string_view pattern, std::string_view path)
{
    size_t at = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '*') {
            const size_t end = path.find('/', at);
            if (end == at || end == std::string_view::npos)
                return 0;
            at = end;
        } else if (at < path.size() && path[at] == pattern[i]) {
            ++at;
        } else {
            return 0;
        }
    }
    return at;
}

// The text with glob's special characters taken literally ('*' too unless keep_star).
std::string escaped(std::string_view text, bool keep_star)
{
    std::string out;
    for (const char c : text) {
        if (c == '?' || c == '[' || c == ']' || c == '\\' || (c == '*' && !keep_star))
            out += '\\';
        out += c;
    }
    return out;
}

bool is_folder(const std::string &path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string boot_volume_name()
{
    const char *name = std::getenv("VORL_BOOT_VOLUME");
    return name && *name ? name : "Root";
}

std::vector<std::string> volume_mount_patterns()
{
    std::lock_guard lock(s_patterns_mutex);
    return patterns();
}

void set_volume_mount_patterns(std::vector<std::string> replacement)
{
    std::lock_guard lock(s_patterns_mutex);
    patterns() = std::move(replacement);
}

std::string volume_mount_folder(std::string_view volume)
{
    if (volume.empty() || volume.find('/') != std::string_view::npos)
        return {};
    for (const std::string &pattern : volume_mount_patterns()) {
        const std::string candidate = pattern + std::string(volume);
        if (pattern.find('*') == std::string::npos) {
            if (is_folder(candidate))
                return candidate;
            continue;
        }
        glob_t found {};
        const std::string wanted = escaped(pattern, true) + escaped(volume, false);
        const bool hit = glob(wanted.c_str(), GLOB_ONLYDIR | GLOB_NOSORT, nullptr, &found) == 0 &&
                         found.gl_pathc > 0;
        std::string first = hit ? found.gl_pathv[0] : "";
        globfree(&found);
        if (hit)
            return first;
    }
    return {};
}

bool volume_of_native_path(std::string_view path, std::string &volume, std::string *rest)
{
    for (const std::string &pattern : volume_mount_patterns()) {
        const size_t start = match_prefix(pattern, path);
        if (start == 0 || start >= path.size())
            continue;
        const size_t end = path.find('/', start);
        volume = std::string(path.substr(start, end - start));
        if (rest)
            *rest = end == std::string_view::npos ? std::string() : std::string(path.substr(end + 1));
        return true;
    }
    return false;
}

}  // namespace vorl::platform
