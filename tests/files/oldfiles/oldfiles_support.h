// oldfiles_support.h: what the older-file tests share: a folder of their own under the build tree,
// files written byte by byte, and the kernel brought up with the character-set converter.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kernel/buffers/binbuf_support.h"
#include "support/platform/process_test_path.h"

namespace vorl::test {

class OldfilesTest : public BinbufTest {
protected:
    void SetUp() override
    {
        BinbufTest::SetUp();
        folder_ = process_test_path(std::filesystem::path("oldfiles") /
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    std::string path_of(const std::string &name) const { return (folder_ / name).string(); }
    std::string write_bytes(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(path_of(name), std::ios::binary) << bytes;
        return path_of(name);
    }
    static std::string bytes_of(const std::string &path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The names in the folder, in order.
    std::vector<std::string> folder_names() const
    {
        std::vector<std::string> names;
        for (const auto &entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};

}  // namespace vorl::test
