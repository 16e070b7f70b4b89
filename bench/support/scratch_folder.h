// scratch_folder.h: a folder of the run's own under the temporary folder, for a benchmark's scratch
// files. Its name holds the process id, so that runs overlapping on one machine never read or rewrite
// each other's files; it is made at once and removed with everything in it when the holder goes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vorl::bench {

class ScratchFolder {
public:
    explicit ScratchFolder(std::string_view stem)
        : path_(std::filesystem::temp_directory_path() / (std::string(stem) + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    const std::filesystem::path &path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path &name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace vorl::bench
