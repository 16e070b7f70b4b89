// window_manager.h: openbox on the display the tests use, for the length of a scope: started by its
// process id, waited for until it manages windows, and ended by that id (killed, failing the test, when
// it does not end when asked). Tests where stacking, focus, activation or frames matter start one.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>

#include "support/platform/child_process.h"

namespace vorl::test {

class WindowManager {
public:
    // Its start-up command touches a file in the folder once it runs. Asked to end, it has the patience
    // to do so.
    explicit WindowManager(const std::filesystem::path &folder, std::chrono::milliseconds patience = kEndPatience);
    ~WindowManager();
    WindowManager(const WindowManager &) = delete;
    WindowManager &operator=(const WindowManager &) = delete;

    // Whether it started and, within thirty seconds (a loaded machine is slow to start it), came up.
    bool ready() const;

private:
    std::filesystem::path ready_file_;
    std::chrono::milliseconds patience_;
    pid_t pid_ = -1;
};

}  // namespace vorl::test
