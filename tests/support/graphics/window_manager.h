// window_manager.h: openbox on the display the tests use, for the length of a scope: started by its
// process id, waited for until it manages windows, and ended by that id. Tests where stacking, focus,
// activation or frames matter start one.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace vorl::test {

class WindowManager {
public:
    // Its start-up command touches a file in the folder once it runs.
    explicit WindowManager(const std::filesystem::path &folder);
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // Whether it started and, within thirty seconds (a loaded machine is slow to start it), came up.
    bool ready() const;

private:
    std::filesystem::path ready_file_;
    pid_t pid_ = -1;
};

}  // namespace vorl::test
