// reachable_folder.h: a fresh 0755 folder of the test's own in the system's temporary folder, removed at
// the end. A test that works with the rights of an ordinary user (as root, which no file mode stops) needs
// its files where that user reaches them, wherever the build tree lies: a clone under a 0700 folder is out
// of that user's reach.
#pragma once

#include <filesystem>

namespace vorl::test {

class ReachableFolder {
public:
    // A death test's child runs the test again from its start; it takes the folder its parent made, named
    // in the environment, rather than making one that nobody would remove.
    ReachableFolder();
    ~ReachableFolder();
    ReachableFolder(const ReachableFolder &) = delete;
    ReachableFolder &operator=(const ReachableFolder &) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
    bool made_ = false;
};

}  // namespace vorl::test
