// Copying and moving single files by full path name, and the bundle of loaded code.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "support/log_capture.h"
#include "support/scratch_folder.h"
#include "vorl/fshelpers.h"
#include "vorl/sysmem.h"

namespace fs = std::filesystem;

namespace {

class FsHelpers : public ::testing::Test {
protected:
    std::string write(const std::string &relative, const std::string &text) const
    {
        return scratch_.write(relative, text);
    }
    static std::string read(const std::string &path) { return vorl::test::ScratchFolder::read(path); }

    vorl::test::ScratchFolder scratch_{"fshelpers"};
    const fs::path root_ = scratch_.path();
};

TEST_F(FsHelpers, NeverOverwritesAFolder)
{
    const std::string file = write("a.txt", "a");
    const std::string folder = write("folder/inside.txt", "i");
    const std::string folder_path = (root_ / "folder").string();
    struct Case {
        long copy;
        const char *verb;
    };
    for (const Case c : {Case{0, "move"}, Case{1, "copy"}}) {
        vorl::test::LogCapture log;
        EXPECT_EQ(cocoa_utils_copymovefile(file.c_str(), folder_path.c_str(), c.copy), -1);
        EXPECT_TRUE(log.contains("path: refusing to overwrite folder in " + std::string(c.verb) + ": " + folder_path))
            << c.verb;
        EXPECT_EQ(read(file), "a");
        EXPECT_EQ(read(folder), "i");
    }
}

TEST_F(FsHelpers, CopyingAFileOntoItselfChangesNothing)
{
    const std::string file = write("a.txt", "a");
    const std::string same = (root_ / "sub" / ".." / "a.txt").string();
    fs::create_directories(root_ / "sub");
    for (const std::string &other : {file, same}) {
        EXPECT_EQ(cocoa_utils_copyfile(file.c_str(), other.c_str()), 0);
        EXPECT_EQ(cocoa_utils_movefile(file.c_str(), other.c_str()), 0);
        EXPECT_EQ(read(file), "a");
    }
}

TEST_F(FsHelpers, CopyAndMoveReplaceAFile)
{
    const std::string a = write("a.txt", "new");
    const std::string b = write("b.txt", "old");
    EXPECT_EQ(cocoa_utils_copyfile(a.c_str(), b.c_str()), 0);
    EXPECT_EQ(read(b), "new");
    const std::string c = write("c.txt", "older");
    EXPECT_EQ(cocoa_utils_movefile(a.c_str(), c.c_str()), 0);
    EXPECT_EQ(read(c), "new");
    EXPECT_FALSE(fs::exists(a));
    // A source that is missing gives the platform's error and leaves the destination alone.
    EXPECT_LT(cocoa_utils_copyfile(a.c_str(), b.c_str()), -1);
    EXPECT_EQ(read(b), "new");
    EXPECT_EQ(cocoa_utils_copyfile(nullptr, b.c_str()), -1);
}

TEST_F(FsHelpers, TheTestProgramLiesInNoBundle)
{
    EXPECT_EQ(GetCurrentlyExecutingBundle(), nullptr);
}

TEST_F(FsHelpers, CodeLoadedFromABundleFindsIt)
{
    // A copy of a library this program links, placed inside a bundle folder and loaded from there.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<const void *>(&zlibVersion), &info), 0);
    const fs::path bundle = root_ / "Plug.qjo";
    const fs::path image = bundle / "Contents" / "Linux" / "plug.so";
    fs::create_directories(image.parent_path());
    fs::copy_file(fs::canonical(info.dli_fname), image);
    void *handle = dlopen(image.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    void *function = dlsym(handle, "zlibVersion");
    ASSERT_NE(function, nullptr);
    char *found = GetCurrentlyExecutingBundleOfFunction(function);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(fs::path(found), fs::canonical(bundle));
    sysmem_freeptr(found);
    dlclose(handle);
}

}  // namespace
