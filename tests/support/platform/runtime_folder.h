// runtime_folder.h: a test home's runtime folder ($XDG_RUNTIME_DIR), where the program keeps its local
// sockets. A local socket's path must fit in 108 bytes, which a folder inside the build tree does not
// promise (a deep clone, a long test name and two process ids overflow it, and the server then cannot
// listen), so the folder is a short one in /tmp named after the home: every process of one home meets
// there, and the homes of two tests never do.
#pragma once

#include <filesystem>

namespace vorl::test {

// /tmp/vorl-rt-<user>-<hash of the home's path>, made or not.
std::filesystem::path runtime_folder_of(const std::filesystem::path &home);

// Keeps a home's runtime folder made (mode 0700) while it lives; the last keeper of a home in this
// program removes it with whatever the processes left in it.
class RuntimeFolder {
public:
    explicit RuntimeFolder(const std::filesystem::path &home);
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder &) = delete;
    RuntimeFolder &operator=(const RuntimeFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace vorl::test
