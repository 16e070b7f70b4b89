// window_manager.cpp: starting, awaiting and ending openbox.
#include "support/graphics/window_manager.h"

#include <spawn.h>

#include <chrono>
#include <string>
#include <thread>

extern char **environ;

namespace vorl::test {

WindowManager::WindowManager(const std::filesystem::path &folder, std::chrono::milliseconds patience)
    : ready_file_(folder / "openbox-ready"), patience_(patience)
{
    // A marker left in the folder by an earlier run would make ready() true before this openbox is
    // up.
    std::filesystem::remove(ready_file_);
    std::string program = "openbox", option = "--startup", startup = "touch '" + ready_file_.string() + "'";
    char *argv[] = {program.data(), option.data(), startup.data(), nullptr};
    // posix_spawnp returns an error number, and pid_ is unspecified after a failure, so it is set
    // back to -1, the value ready() and the destructor take as no child.
    if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv, environ) != 0)
        pid_ = -1;
}

WindowManager::~WindowManager()
{
    if (pid_ > 0)
        end_child(pid_, "openbox", SIGTERM, patience_);
}

bool WindowManager::ready() const
{
    // A failed start ends the wait at once; otherwise 600 polls of 50 ms make the thirty seconds.
    for (int i = 0; i < 600 && pid_ > 0 && !std::filesystem::exists(ready_file_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return pid_ > 0 && std::filesystem::exists(ready_file_);
}

}  // namespace vorl::test
