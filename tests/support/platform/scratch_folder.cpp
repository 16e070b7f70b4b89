// scratch_folder.cpp: the running test's own folder.
#include "support/platform/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "support/platform/process_test_path.h"

namespace vorl::test {

// Makes an empty folder named after the running test, and writes, creates and reads files for it.
// Whatever an earlier process of the same id left there is removed first. Errors in making it
// throw, while the destructor ignores those of the removal.
ScratchFolder::ScratchFolder(const std::string &group)
{
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    // There is no current test outside a test's run, in a global's constructor for example.
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "outside-a-test";
    // Parameterised tests are named "Prefix/Suite.Case/3": one folder each, so that removing it leaves
    // no parent behind.
    std::replace(name.begin(), name.end(), '/', '-');
    path_ = process_test_path(std::filesystem::path(group) / name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string &relative, std::string_view bytes) const
{
    // The path must be relative: joining an absolute one would replace path_ and write outside the
    // folder.
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
}

std::string ScratchFolder::make_folder(const std::string &relative) const
{
    const std::filesystem::path folder = path_ / relative;
    std::filesystem::create_directories(folder);
    return folder.string();
}

std::string ScratchFolder::read(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vorl::test
