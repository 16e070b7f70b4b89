// runtime_folder.cpp: short runtime folders for test homes, counted so that the last user removes one.
#include "support/platform/runtime_folder.h"

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace vorl::test {

namespace {

// Counts the RuntimeFolder objects of this process by folder path: the first makes the folder and
// the last removes it. One mutex guards the counts and the work on the disk, so a folder is never
// made by one thread while another is removing it.
std::mutex &keepers_lock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::filesystem::path, int> &keepers()
{
    static std::map<std::filesystem::path, int> counts;
    return counts;
}

}  // namespace

std::filesystem::path runtime_folder_of(const std::filesystem::path &home)
{
    char name[64];
    // The path is made absolute and normalised first, so that "home" and "./home" hash alike. The
    // name takes at most 35 characters of the 64.
    std::snprintf(name, sizeof name, "vorl-rt-%u-%016zx", static_cast<unsigned>(geteuid()),
                  std::hash<std::string>{}(std::filesystem::absolute(home).lexically_normal().string()));
    return std::filesystem::path("/tmp") / name;
}

RuntimeFolder::RuntimeFolder(const std::filesystem::path &home) : path_(runtime_folder_of(home))
{
    std::lock_guard held(keepers_lock());
    // A path not yet in the map starts at 0: the first keeper sees 0 and goes on, the second sees
    // 1 and returns.
    if (keepers()[path_]++ > 0)
        return;
    std::error_code failed;
    std::filesystem::create_directories(path_, failed);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, failed);
}

RuntimeFolder::~RuntimeFolder()
{
    std::lock_guard held(keepers_lock());
    if (--keepers()[path_] > 0)
        return;
    keepers().erase(path_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vorl::test
