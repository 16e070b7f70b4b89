// Copying and moving single files by full path name, the bundle of loaded code, the user's data
// folders and removing extended attributes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/xattr.h>
#include <zlib.h>

#include <cstdlib>

#include <filesystem>
#include <string>

#include "files/path/path_native.h"
#include "support/logging/log_capture.h"
#include "support/platform/scratch_folder.h"
#include "vorl/fshelpers.h"
#include "vorl/path.h"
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

    // root_ is initialised from scratch_, so scratch_ must be declared first.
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
    // Moving and copying share one function, and both must answer -1. For the move it matters as
    // well that the source is still there after the refusal.
    for (const Case c : {Case{0, "move"}, Case{1, "copy"}}) {
        // Each round has a capture of its own, so the message from the move cannot satisfy the
        // check for the copy.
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
    // The same file under a different text, so comparing the two names as strings would not be
    // enough. The folder sub must exist for the name to resolve, and it is made on the next line.
    const std::string same = (root_ / "sub" / ".." / "a.txt").string();
    fs::create_directories(root_ / "sub");
    for (const std::string &other : {file, same}) {
        EXPECT_EQ(cocoa_utils_copyfile(file.c_str(), other.c_str()), 0);
        // Replacing a file by first deleting the destination would lose the contents here, as
        // source and destination are one file.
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
    // From here on a is gone, which the failing copy below relies on. Its result lies below -1,
    // apart from the plain -1 that a null name or a refused folder gives.
    EXPECT_FALSE(fs::exists(a));
    // A source that is missing gives the platform's error and leaves the destination alone.
    EXPECT_LT(cocoa_utils_copyfile(a.c_str(), b.c_str()), -1);
    EXPECT_EQ(read(b), "new");
    EXPECT_EQ(cocoa_utils_copyfile(nullptr, b.c_str()), -1);
}

TEST_F(FsHelpers, RemovingAnAttributeFromAnItemOrAWholeTree)
{
    // On Linux, ordinary programs may set attributes in the "user." namespace, so the test needs
    // no special rights.
    constexpr const char *attribute = "user.vorl.mark";
    // The checks below use these positions: 0 and 1 are files in the tree, 2 and 3 its folders,
    // and 4 a file beside it that must keep its mark until the last step.
    const std::string names[] = {write("tree/a.txt", "a"), write("tree/sub/b.txt", "b"), (root_ / "tree" / "sub").string(),
                                 (root_ / "tree").string(), write("outside.txt", "o")};
    for (const std::string &name : names)
        if (setxattr(name.c_str(), attribute, "1", 1, 0) != 0)
            GTEST_SKIP() << "no extended attributes here";
    // With no buffer and a size of 0, getxattr answers the length of the value, or -1 when the
    // attribute is missing.
    const auto marked = [&](const std::string &name) { return getxattr(name.c_str(), attribute, nullptr, 0) >= 0; };
    short root = 0;
    char file[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(root_.c_str(), &root, file), 0);
    short tree = 0;
    ASSERT_EQ(path_frompathname((root_ / "tree").c_str(), &tree, file), 0);

    // The steps go from the narrowest to the widest, so that each still finds marks to remove and
    // others that it must leave alone.
    EXPECT_EQ(cocoa_utils_removexattr(tree, "a.txt", attribute), 0);  // one file only
    EXPECT_FALSE(marked(names[0]));
    EXPECT_TRUE(marked(names[1]));
    EXPECT_EQ(cocoa_utils_removexattr(root, "tree", attribute), 0);  // a folder and everything below it
    for (const std::string &name : {names[1], names[2], names[3]})
        EXPECT_FALSE(marked(name)) << name;
    EXPECT_TRUE(marked(names[4]));
    EXPECT_EQ(cocoa_utils_removexattr(root, "tree", attribute), 0);  // nothing left to remove is no error
    EXPECT_EQ(cocoa_utils_removexattr(root, "", attribute), 0);      // the folder itself
    EXPECT_FALSE(marked(names[4]));
    EXPECT_EQ(cocoa_utils_removexattr(3, "a.txt", attribute), -1);   // no path can be formed
}

TEST_F(FsHelpers, TheUsersDataFolders)
{
    // The value is copied at once, because setenv may invalidate the pointer that getenv answered.
    // Afterwards old serves only to tell whether the variable was set.
    const char *old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    const fs::path data = root_ / "data";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    short path = 0;
    cocoa_utils_appsupportfolderpath(&path);
    EXPECT_NE(path, 0);
    EXPECT_EQ(vorl::files::folder_native(path), data.string());  // made when missing
    // A variable that was not set is removed again rather than set to an empty text, which would
    // be a different state.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    // 17 is a marker: the call is expected to leave the variable untouched, and a written 0 would
    // show.
    short shared = 17;
    cocoa_utils_usersharedfolderpath(&shared);
    EXPECT_EQ(shared, 17);
}

TEST_F(FsHelpers, TheTestProgramLiesInNoBundle)
{
    EXPECT_EQ(GetCurrentlyExecutingBundle(), nullptr);
}

TEST_F(FsHelpers, CodeLoadedFromABundleFindsIt)
{
    // A copy of a library this program links, placed inside a bundle folder and loaded from there.
    Dl_info info{};
    // Asks the loader which file holds zlibVersion, so the test needs no fixed library path.
    ASSERT_NE(dladdr(reinterpret_cast<const void *>(&zlibVersion), &info), 0);
    const fs::path bundle = root_ / "Plug.qjo";
    const fs::path image = bundle / "Contents" / "Linux" / "plug.so";
    fs::create_directories(image.parent_path());
    fs::copy_file(fs::canonical(info.dli_fname), image);
    // The copy is a separate file, so the loader maps it beside the zlib already linked. A link to
    // the original would lead back to the image outside the bundle.
    void *handle = dlopen(image.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    // The function is looked up through the handle to get the copy's address; the program's own
    // zlibVersion lies in the library outside the bundle.
    void *function = dlsym(handle, "zlibVersion");
    ASSERT_NE(function, nullptr);
    char *found = GetCurrentlyExecutingBundleOfFunction(function);
    ASSERT_NE(found, nullptr);
    // Both sides are compared as paths, and the expected one is made canonical in case the scratch
    // folder is reached through a link.
    EXPECT_EQ(fs::path(found), fs::canonical(bundle));
    // The answered text belongs to the caller. It is freed after the comparison, and the library
    // is closed last because function points into it.
    sysmem_freeptr(found);
    dlclose(handle);
}

}  // namespace
