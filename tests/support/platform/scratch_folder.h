// scratch_folder.h: a folder of the running test's own under the build tree's test home, empty at the
// start and removed at the end, with small helpers to write and read files in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorl::test {

class ScratchFolder {
public:
    // test-home/<group>/<suite>.<test>.<process id> of the running test, made empty: the process id keeps
    // a test run alone apart from the same test running at once inside its program's whole run.
    explicit ScratchFolder(const std::string &group);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }
    // Writes the bytes to the relative path (making its folders) and answers the full path.
    std::string write(const std::string &relative, std::string_view bytes) const;
    // Makes the folder and answers its full path.
    std::string make_folder(const std::string &relative) const;
    static std::string read(const std::filesystem::path &file);

private:
    std::filesystem::path path_;
};

}  // namespace vorl::test
