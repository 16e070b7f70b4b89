// Copying, moving and deleting files and folder trees, removing extended attributes, and finding the
// bundle folder of an image.
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "platform/fsops.h"
#include "support/platform/scratch_folder.h"

namespace fs = std::filesystem;
using namespace vorl::platform;

namespace {

// Runs the folder, file and attribute operations on real items in a scratch folder made for each
// test, and checks the two image look-ups on their own. The fixture builds its trees with write,
// runs an operation on paths under root_, then compares the names left behind through tree and the
// contents through read, so stray leftovers show as well as missing items. In these checks 0 means
// done, a negative value means failure, and 1 comes from deleting a folder that is not there.
class FsOps : public ::testing::Test {
protected:
    std::string write(const std::string &relative, const std::string &text) const
    {
        return scratch_.write(relative, text);
    }
    static std::string read(const fs::path &path) { return vorl::test::ScratchFolder::read(path); }
    // Every item below the folder, as paths relative to it.
    static std::set<std::string> tree(const fs::path &folder)
    {
        std::set<std::string> items;
        // Folders are listed as items of their own, and by default the iterator does not descend
        // through symbolic links, so a link counts as one name.
        for (const auto &entry : fs::recursive_directory_iterator(folder))
            items.insert(entry.path().lexically_relative(folder).string());
        return items;
    }

    vorl::test::ScratchFolder scratch_{"fsops"};
    // Declared after scratch_ because members are initialised in that order and this one asks
    // scratch_ for its path.
    const fs::path root_ = scratch_.path();
};

TEST_F(FsOps, FolderCopyLeavesOutWholeComponentsBelowTheSource)
{
    // The source itself lies in a folder called tmp: only names below the source count.
    write("tmp/src/keep.txt", "k");
    // Begins with the excluded name but is another component, so it must be copied; matching by
    // prefix would lose it.
    write("tmp/src/tmpfile", "t");
    write("tmp/src/attempt/inner.txt", "i");
    write("tmp/src/tmp/gone.txt", "g");
    // Left out at the second level too, while the folder around it and its neighbour kept.txt are
    // copied.
    write("tmp/src/deep/tmp/gone.txt", "g");
    write("tmp/src/deep/kept.txt", "d");
    // Absent from the expected set below: the copy replaces the destination folder and does not
    // merge into it.
    write("dst/old.txt", "old");
    ASSERT_EQ(copy_folder((root_ / "tmp/src").string(), (root_ / "dst").string(), {"tmp"}), 0);
    EXPECT_EQ(tree(root_ / "dst"), (std::set<std::string>{"keep.txt", "tmpfile", "attempt", "attempt/inner.txt",
                                                            "deep", "deep/kept.txt"}));
    EXPECT_EQ(read(root_ / "dst/deep/kept.txt"), "d");
    // The source is left whole.
    EXPECT_TRUE(fs::exists(root_ / "tmp/src/tmp/gone.txt"));
}

TEST_F(FsOps, FolderCopyWithoutNamesCopiesEverything)
{
    write("src/a/b/c.txt", "c");
    // The target is relative, so it resolves inside the copy as well; the destination must hold a
    // link and not a second c.txt.
    fs::create_symlink("a/b/c.txt", root_ / "src/link");
    ASSERT_EQ(copy_folder((root_ / "src").string(), (root_ / "dst").string(), {}), 0);
    EXPECT_EQ(tree(root_ / "dst"), tree(root_ / "src"));
    EXPECT_TRUE(fs::is_symlink(root_ / "dst/link"));
    EXPECT_LT(copy_folder((root_ / "missing").string(), (root_ / "dst2").string(), {}), 0);
}

TEST_F(FsOps, FolderMoveAndDelete)
{
    write("src/a.txt", "a");
    write("dst/old.txt", "old");
    ASSERT_EQ(move_folder((root_ / "src").string(), (root_ / "dst").string()), 0);
    EXPECT_FALSE(fs::exists(root_ / "src"));
    EXPECT_EQ(tree(root_ / "dst"), (std::set<std::string>{"a.txt"}));
    EXPECT_EQ(delete_folder((root_ / "dst").string()), 0);
    EXPECT_FALSE(fs::exists(root_ / "dst"));
    EXPECT_EQ(delete_folder((root_ / "dst").string()), 1);
}

TEST_F(FsOps, FileCopyAndMove)
{
    const std::string a = write("a.txt", "new");
    const std::string b = write("b.txt", "old");
    ASSERT_EQ(copy_file(a, b), 0);
    EXPECT_EQ(read(b), "new");
    EXPECT_EQ(read(a), "new");
    const std::string c = (root_ / "c.txt").string();
    ASSERT_EQ(move_file(a, c), 0);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(read(c), "new");
    // Nothing but the two files is left behind.
    EXPECT_EQ(tree(root_), (std::set<std::string>{"b.txt", "c.txt"}));
}

// Both operations meet a missing source and a destination that already has contents. The final
// listing must show b.txt alone, so a temporary item left by a failed attempt would fail the test.
TEST_F(FsOps, AFailedCopyLeavesTheDestinationWhole)
{
    const std::string b = write("b.txt", "old");
    EXPECT_LT(copy_file((root_ / "missing").string(), b), 0);
    EXPECT_EQ(read(b), "old");
    EXPECT_LT(move_file((root_ / "missing").string(), b), 0);
    EXPECT_EQ(read(b), "old");
    EXPECT_EQ(tree(root_), (std::set<std::string>{"b.txt"}));
}

// Identity is asked for, not equal contents: a.txt and b.txt hold the same letter and are still
// two objects, while a hard link is the same object under another name.
TEST_F(FsOps, SameObject)
{
    const std::string a = write("a.txt", "a");
    fs::create_hard_link(a, root_ / "hard.txt");
    EXPECT_TRUE(same_object(a, (root_ / "." / "a.txt").string()));
    EXPECT_TRUE(same_object(a, (root_ / "hard.txt").string()));
    EXPECT_FALSE(same_object(a, write("b.txt", "a")));
    // Neither path exists, nor does x, so the file system cannot settle this; the answer has to
    // come from the paths themselves, where x/../none reduces to none.
    EXPECT_TRUE(same_object((root_ / "none").string(), (root_ / "x/../none").string()));
}

TEST_F(FsOps, AttributesLeaveTheWholeTree)
{
    const std::string top = (root_ / "tree").string();
    const std::string inner = write("tree/sub/file.txt", "x");
    const std::string other = write("tree/other.txt", "y");
    const char *name = "user.vorl.test";
    // This first write doubles as a probe for user attributes; once it has succeeded, a failure of
    // the later ones is a real one.
    if (setxattr(top.c_str(), name, "1", 1, 0) != 0)
        GTEST_SKIP() << "the file system keeps no user attributes";
    ASSERT_EQ(setxattr(inner.c_str(), name, "1", 1, 0), 0);
    ASSERT_EQ(setxattr(other.c_str(), "user.vorl.keep", "1", 1, 0), 0);
    EXPECT_EQ(remove_xattr_tree(top, name), 0);
    char value[4];
    EXPECT_LT(getxattr(top.c_str(), name, value, sizeof value), 0);
    EXPECT_LT(getxattr(inner.c_str(), name, value, sizeof value), 0);
    // getxattr returns the size of the value, here one byte, which shows that an attribute of
    // another name outlives the removal.
    EXPECT_EQ(getxattr(other.c_str(), "user.vorl.keep", value, sizeof value), 1);
    // Items without it, and a missing item, are no error.
    EXPECT_EQ(remove_xattr_tree(top, name), 0);
    EXPECT_EQ(remove_xattr_tree((root_ / "missing").string(), name), 0);
}

TEST(BundleOfImage, CandidatesBeforeContentsComponents)
{
    const std::string app = "/opt/Vorl.app";
    struct Case {
        const char *image;
        const char *bundle;
    };
    const Case cases[] = {
        {"/opt/Vorl.app/Contents/Linux/vorl", "/opt/Vorl.app"},
        {"/opt/Vorl.app/Contents/PlugIns/X.bundle/Contents/Linux/x.so", "/opt/Vorl.app"},
        {"/home/me/Y.qjo/Contents/Linux/y.so", "/home/me/Y.qjo"},
        {"/home/me/Outer/Contents/Y.qjo/Contents/Linux/y.so", "/home/me/Outer/Contents/Y.qjo"},
        {"/usr/lib/libz.so.1", ""},
        {"/home/me/Contents", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(bundle_of_image(c.image, app), c.bundle) << c.image;
    // The image of the second case again, now with no application folder to match, so the
    // innermost candidate is taken.
    EXPECT_EQ(bundle_of_image("/opt/Vorl.app/Contents/PlugIns/X.bundle/Contents/Linux/x.so", ""),
              "/opt/Vorl.app/Contents/PlugIns/X.bundle");
}

TEST(ImageOfAddress, TheProgramItself)
{
    // Static, so that it lies in the program's own image; a local variable would be on the stack,
    // which belongs to no image.
    static int marker;
    const std::string image = image_of_address(&marker);
    EXPECT_EQ(fs::path(image).filename(), "vorl_tests_platform");
    EXPECT_EQ(image_of_address(nullptr), "");
}

}  // namespace
