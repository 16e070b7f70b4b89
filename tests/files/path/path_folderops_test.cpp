// path_folderops_test.cpp: folders made (kept or replaced), copied with and without their subfolders,
// merged, moved and deleted by folder and name, and copies that leave named items out.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "path_support.h"
#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using PathFolders = PathTest;

// Every file and folder under the folder, relative to it.
std::set<std::string> tree(const std::string &folder)
{
    std::set<std::string> out;
    // Folders are entries too, so an empty one shows up in the result. The iterator promises no
    // order among them, and the set makes comparisons independent of it.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder))
        out.insert(entry.path().lexically_relative(folder).string());
    return out;
}

TEST_F(PathFolders, CreatingKeepsOrReplacesAnExistingFolder)
{
    make_file("a/kept/x.txt");
    make_file("a/replaced/x.txt");
    make_file("a/file.txt");
    const short a = folder_id("a");
    const short kept = folder_id("a/kept");
    short made = 0;

    EXPECT_EQ(path_createfolder(a, "kept", &made), 0);
    // Creating over an existing folder gives back the identifier it already had and leaves x.txt
    // in it.
    EXPECT_EQ(made, kept);
    EXPECT_TRUE(std::filesystem::exists(native("a/kept/x.txt")));

    EXPECT_EQ(path_createnewfolder(a, "replaced", &made), 0);
    EXPECT_NE(made, 0);
    EXPECT_TRUE(std::filesystem::is_empty(native("a/replaced")));
    char name[VORL_PATH_CHARS];
    // With an empty file name this asks for the folder itself and succeeds only if it exists, so
    // the identifier returned for the replaced folder must lead to the new one.
    EXPECT_EQ(path_topathname(made, "", name), 0);

    EXPECT_EQ(path_createfolder(a, "new", &made), 0);
    EXPECT_EQ(made, folder_id("a/new"));

    // In turn: a file in the way without and with replacing, a parent that does not exist, an
    // empty name, and an identifier that is no folder. Replacing applies to folders alone, so
    // file.txt must survive the second row.
    const struct {
        short path;
        const char *name;
        long replace;
    } failures[] = {{a, "file.txt", 0}, {a, "file.txt", 1}, {a, "missing/deeper", 0}, {a, "", 0}, {10, "x", 0}};
    for (const auto &c : failures) {
        // Set to 5 before each call, so the 0 checked below shows that a failure clears the
        // result.
        made = 5;
        EXPECT_EQ(path_docreatefolder(c.path, c.name, &made, c.replace), -1) << c.name;
        EXPECT_EQ(made, 0) << c.name;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(native("a/file.txt")));
}

TEST_F(PathFolders, AReplacedFolderLeavesTheSearchPath)
{
    make_folder("a/lib/sub");
    const short a = folder_id("a");
    const short lib = folder_id("a/lib");
    // The recursive add lists lib and lib/sub, so the empty list at the end means that replacing
    // lib also took out the entry of its subfolder.
    path_addpath(lib, 1, 0);
    ASSERT_FALSE(folders(g_path_pathlist_search).empty());
    short made = 0;
    EXPECT_EQ(path_createnewfolder(a, "lib", &made), 0);
    EXPECT_TRUE(folders(g_path_pathlist_search).empty());
}

TEST_F(PathFolders, CopiesMergesAndMoves)
{
    make_file("src/top.txt", "t");
    make_file("src/sub/deep.txt", "d");
    // The plain copy must lose stale.txt, since it replaces the folder in its way, while the merge
    // below keeps both theirs.txt files beside the copied ones.
    make_file("dst/copy/stale.txt");
    make_file("dst/merged/theirs.txt");
    make_file("dst/merged/sub/theirs.txt");
    const short src = folder_id("src");
    const short dst = folder_id("dst");
    const std::set<std::string> whole{"top.txt", "sub", "sub/deep.txt"};
    // Without recursion the folder sub is left out entirely and not made as an empty one. The row
    // flatmerge has no folder to merge into, so the merge makes it.
    const struct {
        const char *name;
        bool merge;
        long recursive;
        std::set<std::string> result;
    } cases[] = {
        {"copy", false, 1, whole},
        {"flat", false, 0, {"top.txt"}},
        {"merged", true, 1, {"top.txt", "theirs.txt", "sub", "sub/deep.txt", "sub/theirs.txt"}},
        {"flatmerge", true, 0, {"top.txt"}},
    };
    for (const auto &c : cases) {
        short made = 0;
        const vorl_err err = c.merge ? path_mergefolder(src, dst, c.name, c.recursive, &made)
                                     : path_copyfolder(src, dst, c.name, c.recursive, &made);
        EXPECT_EQ(err, 0) << c.name;
        EXPECT_EQ(made, folder_id(std::string("dst/") + c.name)) << c.name;
        EXPECT_EQ(tree(native(std::string("dst/") + c.name)), c.result) << c.name;
    }
    EXPECT_EQ(tree(native("src")), whole);

    short moved = 0;
    // Moved last, because the rows above and the check that copying left the source whole need src
    // in place.
    EXPECT_EQ(path_movefolder(src, dst, "moved", &moved), 0);
    EXPECT_EQ(tree(native("dst/moved")), whole);
    EXPECT_FALSE(std::filesystem::exists(native("src")));
    EXPECT_EQ(moved, folder_id("dst/moved"));
}

TEST_F(PathFolders, CopiesLeaveOutWholePathComponentsOnly)
{
    make_file("build/src/keep.txt");
    make_file("build/src/cache/x.txt");
    make_file("build/src/mycache/x.txt");
    make_file("build/src/sub/cache");
    make_folder("out");
    // The source's own path holds "build": a substring test on full paths would leave out everything.
    const short src = folder_id("build/src");
    const short out = folder_id("out");
    atom names[2];
    atom_setsym(&names[0], gensym("cache"));
    atom_setsym(&names[1], gensym("build"));
    _atomarray *leaveout = atomarray_new(2, names);
    short made = 0;
    EXPECT_EQ(cocoa_utils_path_copyfolder(src, out, "copy", &made, leaveout, 0), 0);
    // The copy leaves the list to its caller, so the test frees it once the call is done.
    object_free(leaveout);
    // The name cache drops both the folder and the file sub/cache, which leaves sub empty but
    // present. The folder mycache stays, as a part of a name is no match.
    EXPECT_EQ(tree(native("out/copy")), (std::set<std::string>{"keep.txt", "mycache", "mycache/x.txt", "sub"}));
    EXPECT_EQ(made, folder_id("out/copy"));
    // Failure is 1 here, where the path_ calls above return -1. The cause is the destination 10,
    // which is no folder, and not the null list.
    EXPECT_EQ(cocoa_utils_path_copyfolder(src, 10, "copy", &made, nullptr, 0), 1);
    EXPECT_EQ(made, 0);
}

TEST_F(PathFolders, DeletingFolderTrees)
{
    make_file("a/tree/sub/x.txt");
    const short a = folder_id("a");
    // Takes the folder with everything in it; a second call finds nothing left to delete and
    // returns 1.
    EXPECT_EQ(cocoa_utils_path_deletefolder(a, "tree"), 0);
    EXPECT_FALSE(std::filesystem::exists(native("a/tree")));
    EXPECT_EQ(cocoa_utils_path_deletefolder(a, "tree"), 1);
    EXPECT_EQ(cocoa_utils_path_deletefolder(10, "tree"), 1);
}

TEST_F(PathFolders, UserFolders)
{
    const std::string home = make_folder("home");
    // Copied into a string at once, because the later setenv may change the storage that getenv
    // points to.
    const std::string old_home = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", home.c_str(), 1);
    // A desktop folder named in the environment could take the place of the one under HOME that
    // the test expects.
    unsetenv("XDG_DESKTOP_DIR");
    EXPECT_EQ(path_userfolder(), folder_id("home"));
    EXPECT_EQ(path_desktopfolder(), 0);  // no Desktop folder yet
    make_folder("home/Desktop");
    // The same call found nothing a moment ago, so the folder is looked up anew and the earlier 0
    // is not remembered.
    EXPECT_EQ(path_desktopfolder(), folder_id("home/Desktop"));
    setenv("HOME", old_home.c_str(), 1);
}

}  // namespace
}  // namespace vorl::test
