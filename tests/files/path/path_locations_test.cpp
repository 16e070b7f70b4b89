// path_locations_test.cpp: folders found by their own name on the search path and in the current
// project, the listings of path lists, and where folders lie: inside another, among the well-known
// folders, in a project; finding a file further down a folder tree and telling that a tree holds
// nothing of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "kernel/core/init.h"
#include "locate_support.h"
#include "project_double.h"
#include "vorl/core.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

class Locations : public LocateTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the project tables are in place
        // only while LocateTest's own set-up stands.
        LocateTest::SetUp();
        table_.install_tables();
    }
    void TearDown() override
    {
        ProjectDouble::remove_tables();
        LocateTest::TearDown();
    }
    // The folder path_nameinpath finds (0 when it answers -1).
    static short named(const char *name, short key = 0)
    {
        // Folds the answer code and the output into one value, so a test can compare it with
        // folder_id() in a single line. An answer other than 0 counts as nothing found.
        short path = 0;
        return path_nameinpath(name, key, &path) == 0 ? path : 0;
    }

    ProjectDouble table_;
};

TEST_F(Locations, SearchPathFoldersAreFoundByTheirOwnNameInListOrder)
{
    make_folder("one/lib");
    make_folder("two/lib");
    make_file("elsewhere/lib", "a file of the same name");
    // An entry is matched by its own last name and not by what it holds: "elsewhere" comes first
    // and contains something called lib, yet one/lib is the answer. It also wins over two/lib,
    // because the earlier entry is taken.
    search({"elsewhere", "one/lib", "two/lib"});
    short path = 0;
    EXPECT_EQ(nameinpath("lib", &path), 0);
    EXPECT_EQ(path, folder_id("one/lib"));
    // Refused in turn: an empty name, a different case, a mere beginning of a name, a name no
    // entry has, and null.
    for (const char *refused : {"", "Lib", "li", "missing", static_cast<const char *>(nullptr)}) {
        // 77 is a marker: if it is still there after the call, a failed search did not write to
        // its output.
        short untouched = 77;
        EXPECT_EQ(nameinpath(refused, &untouched), -1) << (refused ? refused : "null");
        EXPECT_EQ(untouched, 77);
    }
}

TEST_F(Locations, AKeyKeepsTheSearchToOneFoldersEntries)
{
    make_folder("top/x/lib");
    make_folder("top/y/lib");
    // Only top is added by name, yet the folders below it become entries too: the next check finds
    // top/x/lib, two levels down. With no key both lib folders qualify and the one under x is met
    // first.
    path_addpath(folder_id("top"), 1, 0);
    EXPECT_EQ(named("lib"), folder_id("top/x/lib"));
    // With a key, an entry counts when it is the key itself or lies directly in it. So top/y leads
    // past top/x/lib to its own lib, while top, whose direct entries are x and y, has no lib to
    // offer.
    EXPECT_EQ(named("lib", folder_id("top/y")), folder_id("top/y/lib"));
    EXPECT_EQ(named("y", folder_id("top/y")), folder_id("top/y")) << "the key's own entry is a candidate";
    EXPECT_EQ(named("lib", folder_id("top")), 0) << "grandchildren are not the key's entries";
}

TEST_F(Locations, TheProjectsPathListIsSearchedAfterTheSearchPath)
{
    make_folder("project/lib");
    make_folder("project/media");
    make_folder("searched/lib");
    table_.pathlist = {folder_id("project/media"), folder_id("project/lib")};
    // Asked with the list already filled but the project closed, so the answer two lines down can
    // only come from opening it.
    EXPECT_EQ(named("lib"), 0) << "no project is open";
    table_.open = true;
    EXPECT_EQ(named("lib"), folder_id("project/lib"));
    // The key rule holds for the project's list as well: media has no lib directly in it, while
    // project/lib as its own key is a candidate.
    EXPECT_EQ(named("lib", folder_id("project/media")), 0);
    EXPECT_EQ(named("lib", folder_id("project/lib")), folder_id("project/lib"));
    short path = 0;
    // The two halves of the search can be called separately. This one looks at the search path
    // alone and fails although the project would have a match.
    EXPECT_EQ(path_nameinpath_iterate_searchpath("lib", 0, &path), -1);
    search({"searched/lib"});
    // Both lists now offer a lib. The search path is asked first and wins, while the project half
    // on its own still answers project/lib.
    EXPECT_EQ(named("lib"), folder_id("searched/lib"));
    EXPECT_EQ(path_nameinpath_iterate_project("lib", 0, &path), 0);
    EXPECT_EQ(path, folder_id("project/lib"));
}

TEST_F(Locations, ListingsPostAndCollectTheFullNames)
{
    // The double collects what is posted, which is where posted_texts() gets its lines. It has to
    // be installed before the first listing.
    core_double().install();
    make_folder("a");
    make_folder("b/c");
    search({"a", "b/c"});
    char full_a[VORL_PATH_CHARS];
    char full_c[VORL_PATH_CHARS];
    ASSERT_EQ(path_topathname(folder_id("a"), "", full_a), 0);
    ASSERT_EQ(path_topathname(folder_id("b/c"), "", full_c), 0);
    // Posts one line per entry, in list order, each with a space in front.
    path_printlist(g_path_pathlist_search);
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{std::string(" ") + full_a, std::string(" ") + full_c}));

    // The same list as one text: no leading space, and a newline after every name, the last
    // included. The caller owns the handle and frees it with sysmem_freehandle.
    char **text = path_tobuffer(g_path_pathlist_search);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(*text), std::string(full_a) + "\n" + full_c + "\n");
    sysmem_freehandle(text);
    // A null list still yields a handle, to an empty text, so it must be freed like the other.
    text = path_tobuffer(nullptr);
    EXPECT_STREQ(*text, "");
    sysmem_freehandle(text);

    // Drops the lines posted by the first listing, so that the comparison below sees only what
    // path_printnamed posts.
    core_double().clear();
    path_printnamed("c");
    path_printnamed("nothing-of-this-name");
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{std::string(" ") + full_c, " <no named path>"}));
}

TEST_F(Locations, AFolderLiesInItselfAndInEachFolderAboveIt)
{
    make_folder("a/b/c");
    make_folder("x");
    // The relation has a direction and no depth limit: a/b/c lies in a, two levels up, but a does
    // not lie in a/b. A folder counts as lying in itself.
    struct Case {
        const char *folder;
        const char *ancestor;
        short expected;
    } cases[] = {{"a/b/c", "a", 1}, {"a/b/c", "a/b/c", 1}, {"a", "a", 1}, {"a", "a/b", 0}, {"x", "a", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(path_inpath(folder_id(c.folder), folder_id(c.ancestor)), c.expected) << c.folder << " in " << c.ancestor;
    // Id 0 names no folder, so it neither holds anything nor lies in anything.
    EXPECT_EQ(path_inpath(folder_id("a"), 0), 0);
    EXPECT_EQ(path_inpath(0, folder_id("a")), 0);
}

TEST_F(Locations, TheApplicationsAndTheUsersFoldersAreKnownLocations)
{
    // These variables move the user's folders into the test's own tree, so that the real ones are
    // neither read nor created.
    setenv("XDG_DATA_HOME", make_folder("data").c_str(), 1);
    setenv("XDG_DESKTOP_DIR", make_folder("Desktop").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", make_folder("Documents").c_str(), 1);
    // Has to come before the calls below, since they bring data/Vorl into being. Together with the
    // later is_directory check it shows that the folder was made on demand.
    EXPECT_FALSE(std::filesystem::exists(native("data/Vorl")));
    make_folder("app");
    // g_vorl_path is global and outlives the test. The exchange sets the new value and keeps the
    // old one, which the last line puts back.
    const short saved_app = std::exchange(g_vorl_path, folder_id("app"));
    for (const short known : {path_getapppath(), path_desktopfolder(), path_userdocfolder(), path_userfolder(),
                              path_tempfolder(), path_appsupport_vorlfolder()})
        EXPECT_EQ(path_isknownlocation(known), 1) << known;
    EXPECT_TRUE(std::filesystem::is_directory(native("data/Vorl"))) << "the maker's folder is made when missing";
    EXPECT_EQ(path_isknownlocation(folder_id("data/Vorl")), 1);
    make_folder("Desktop/inside");
    EXPECT_EQ(path_isknownlocation(folder_id("Desktop/inside")), 0) << "inside a known folder is not one";
    EXPECT_EQ(path_isknownlocation(folder_id("")), 0);
    EXPECT_EQ(path_isknownlocation(0), 0);
    for (const char *variable : {"XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR"})
        unsetenv(variable);
    g_vorl_path = saved_app;
}

TEST_F(Locations, ProjectFoldersHoldAProjectFileOrLieInTheProjectsDefaultFolders)
{
    fileformat_add(gensym(".vorlproj"), gensym("mPrj"), 0, nullptr, gensym(""));
    make_file("p/show.vorlproj", "{}");
    make_folder("p/sub/deeper");
    make_file("plain/show.txt");
    make_folder("defaults/inner/deep");
    // The folder p counts because a project file lies directly in it; plain holds a file too, but
    // of another kind.
    EXPECT_EQ(path_inprojectfolder_test(folder_id("p")), 1);
    EXPECT_EQ(path_inprojectfolder_test(folder_id("plain")), 0);
    EXPECT_EQ(path_inprojectfolder_test(0), 0);
    EXPECT_EQ(path_inprojectfolder(folder_id("p")), 1);
    // path_inprojectfolder also looks at the parent. For p/sub that is p, which has the file; for
    // p/sub/deeper it is p/sub, which has none.
    EXPECT_EQ(path_inprojectfolder(folder_id("p/sub")), 1) << "the parent holds the project file";
    EXPECT_EQ(path_inprojectfolder(folder_id("p/sub/deeper")), 0) << "one level up only";
    // Asked once before the project opens, so that the change to 1 below is due to the open
    // project and its default folder. That rule reaches deeper than the parent rule: defaults lies
    // two levels above deep.
    EXPECT_EQ(path_inprojectfolder(folder_id("defaults/inner/deep")), 0);
    table_.open = true;
    table_.defaults[1] = folder_id("defaults");
    EXPECT_EQ(path_inprojectfolder(folder_id("defaults/inner/deep")), 1);

    // A known location is never a project folder, whatever it holds.
    setenv("XDG_DESKTOP_DIR", make_folder("Desktop").c_str(), 1);
    // Without the known-location rule this file would make Desktop pass, just as show.vorlproj did
    // for p.
    make_file("Desktop/show.vorlproj", "{}");
    EXPECT_EQ(path_inprojectfolder_test(folder_id("Desktop")), 0);
    EXPECT_EQ(path_inprojectfolder(folder_id("Desktop")), 0);
    unsetenv("XDG_DESKTOP_DIR");
}

TEST_F(Locations, AFileIsResolvedFurtherDownInNameOrder)
{
    // Three folders hold an x.txt at different depths. The walk goes down each branch before
    // turning to the next in name order, so the one under a, two folders further down, beats the
    // one directly in c.
    make_file("tree/b/deep/x.txt", "b");
    make_file("tree/a/deeper/still/x.txt", "a");
    make_file("tree/c/x.txt", "c");
    make_file("tree/top.txt");
    struct Case {
        const char *name;
        const char *folder;
    } cases[] = {{"x.txt", "tree/a/deeper/still"}, {"top.txt", "tree"}, {"still", "tree/a/deeper/still"}};
    // For a file the output is the folder that holds it. A folder can be looked for too, and then
    // the output is that folder itself: "still" gives tree/a/deeper/still and not deeper.
    for (const Case &c : cases) {
        char name[VORL_PATH_CHARS];
        // The name is handed over as a writable char array, so each literal is copied into a
        // buffer of full path size.
        std::strcpy(name, c.name);
        short found = 0;
        EXPECT_EQ(path_resolvefile_recursive(name, folder_id("tree"), &found), 0) << c.name;
        EXPECT_EQ(found, folder_id(c.folder)) << c.name;
    }
    char name[VORL_PATH_CHARS] = "missing.txt";
    short found = 0;
    EXPECT_NE(path_resolvefile_recursive(name, folder_id("tree"), &found), 0);
    // A failed search leaves the caller's name as it was.
    EXPECT_STREQ(name, "missing.txt");
    EXPECT_EQ(path_resolvefile_recursive(nullptr, folder_id("tree"), &found), -1);
    EXPECT_EQ(path_resolvefile_recursive(name, folder_id("tree"), nullptr), -1);
    EXPECT_EQ(path_resolvefile_recursive(name, 0, &found), -1);
}

TEST_F(Locations, ALinkBackUpTheTreeEndsTheWalks)
{
    make_folder("loop/inner");
    // Followed blindly, the link gives loop/inner/back/inner/back and so on without end. Both
    // walks below must return, and the link does not count as content.
    std::filesystem::create_directory_symlink(native("loop"), native("loop/inner/back"));
    char name[VORL_PATH_CHARS] = "missing.txt";
    short found = 0;
    EXPECT_NE(path_resolvefile_recursive(name, folder_id("loop"), &found), 0);
    EXPECT_EQ(path_folder_is_essentially_empty(folder_id("loop")), 1);
}

TEST_F(Locations, AFolderHoldingOnlyHiddenNamesAndEmptyFoldersIsEssentiallyEmpty)
{
    // Names that begin with a dot are passed over at any depth, and so is whatever lies inside a
    // hidden folder: config has a plain name but sits in .git. One visible file, even a level down
    // as in sub/a.txt, makes the answer 0.
    struct Case {
        const char *folder;
        std::vector<const char *> files;
        std::vector<const char *> folders;
        short expected;
    } cases[] = {
        {"store", {".DS_Store"}, {"empty"}, 1},
        {"hidden", {".hidden", "nested/.also"}, {"nested/deeper/deepest"}, 1},
        {"nothing", {}, {}, 1},
        {"buried", {"sub/a.txt"}, {}, 0},
        {"hiddenfolder", {".git/config"}, {}, 1},
        {"plainfile", {"a.txt"}, {}, 0},
        {"package", {"Thing.app/inside.txt"}, {}, 0},
    };
    for (const Case &c : cases) {
        // Made separately because the row "nothing" lists neither files nor folders and would
        // otherwise not exist on disk.
        make_folder(c.folder);
        for (const char *file : c.files)
            make_file(std::string(c.folder) + "/" + file);
        for (const char *folder : c.folders)
            make_folder(std::string(c.folder) + "/" + folder);
        EXPECT_EQ(path_folder_is_essentially_empty(folder_id(c.folder)), c.expected) << c.folder;
    }
    make_folder("gone");
    // The id is taken while the folder still exists; removing the folder afterwards leaves an id
    // whose folder cannot be opened.
    const short gone = folder_id("gone");
    std::filesystem::remove_all(native("gone"));
    EXPECT_EQ(path_folder_is_essentially_empty(gone), 1) << "a folder that cannot be opened";
}

TEST_F(Locations, OnlyCachedFoldersAreOnTheSearchPath)
{
    make_folder("cached");
    make_folder("other");
    search({"cached"});
    // path_insearchpath answers from the cache and not from the list, so a folder just added is
    // unknown until path_buildcache has run.
    EXPECT_EQ(path_insearchpath(folder_id("cached")), 0) << "no cache yet";
    path_buildcache();
    EXPECT_EQ(path_insearchpath(folder_id("cached")), 1);
    EXPECT_EQ(path_insearchpath(folder_id("other")), 0);
}

}  // namespace
}  // namespace vorl::test
