// reachable_folder.cpp: the test's folder that an ordinary user reaches.
#include "support/platform/reachable_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace vorl::test {
namespace {

// Shares one temporary folder between a process and the children that inherit its environment,
// through this variable. The process that finds it unset makes the folder and is the one to remove
// it.
constexpr const char *kMade = "VORL_TEST_REACHABLE_FOLDER";

}  // namespace

ReachableFolder::ReachableFolder()
{
    if (const char *made = std::getenv(kMade)) {
        path_ = made;
        // made_ stays false, so the destructor leaves the folder to its maker.
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "vorl-reachable-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return;
    path_ = std::filesystem::canonical(pattern);
    // mkdtemp makes the folder with mode 0700, which would keep other users out.
    chmod(path_.c_str(), 0755);
    setenv(kMade, path_.c_str(), 1);
    made_ = true;
}

ReachableFolder::~ReachableFolder()
{
    if (!made_)
        return;
    unsetenv(kMade);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace vorl::test
