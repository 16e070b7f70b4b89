// sysfile_test_support.h: what the tests of open files share: files in the tests' own folder and
// their contents.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/platform/process_test_path.h"

namespace vorl::test {

// The full name of a file in the test process's own folder under the build tree (made when missing).
inline std::string temp_file(const char *name)
{
    const auto folder = process_test_path("sysfile");
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

inline std::string contents(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace vorl::test
