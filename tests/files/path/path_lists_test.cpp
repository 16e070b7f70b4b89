// path_lists_test.cpp: the search and default lists: adds with and without subfolders, the folders a
// walk never adds, removals by root and by parent, rescans of a changed folder, the default path's
// guards, and the remote path synchroniser's notifications.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "path_support.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/eventcontext.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// A stand-in for the remote path synchroniser: it records what it is told.
struct Synchroniser {
    // As the sole member it shares its address with the struct, so the pointer from object_alloc
    // serves as either, and TearDown can free it through this field.
    object ob;
};
// The notification methods below are plain functions without access to the fixture, so they record
// here. TearDown empties it for the next test.
std::vector<std::string> g_told;

// Both numbers arrive in pointer-sized arguments and are turned back into integers, so adding
// folder 12 without its subfolders is recorded as "added 12 0".
void *path_added(Synchroniser *, void *folder, void *recursive)
{
    g_told.push_back("added " + std::to_string(reinterpret_cast<long>(folder)) + " " +
                     std::to_string(reinterpret_cast<long>(recursive)));
    return nullptr;
}

void *path_removed(Synchroniser *, void *folder)
{
    g_told.push_back("removed " + std::to_string(reinterpret_cast<long>(folder)));
    return nullptr;
}

class PathLists : public PathTest {
protected:
    // The symbol is cleared before the object is freed, so that nothing can reach a freed object
    // through it. Tests that bind no synchroniser leave the pointer null and skip the freeing.
    void TearDown() override
    {
        gensym("##remotevorlpathsync_instance##")->thing = nullptr;
        if (synchroniser_)
            freeobject(&synchroniser_->ob);
        g_told.clear();
        PathTest::TearDown();
    }
    void bind_synchroniser()
    {
        // A static local is set up once per process, so the class is registered on the first call
        // and shared by later tests, while the object is made anew for each.
        static vorlclass *const c = [] {
            vorlclass *made = class_new("testpathsync", nullptr, nullptr, sizeof(Synchroniser), nullptr, 0);
            class_addmethod(made, as_method(path_added), "notifypathadded", AT_DIRECT, 0);
            class_addmethod(made, as_method(path_removed), "notifypathwillberemoved", AT_DIRECT, 0);
            return made;
        }();
        synchroniser_ = static_cast<Synchroniser *>(object_alloc(c));
        // The path code finds its synchroniser through this symbol, so a test has to call this
        // before the adds it wants announced.
        gensym("##remotevorlpathsync_instance##")->thing = synchroniser_;
    }
    // The search list as relative names of the test's folder ("" for the folder itself).
    std::vector<std::string> search_names() const
    {
        std::vector<std::string> names;
        for (const pathlink *entry = g_path_pathlist_search; entry; entry = entry->next) {
            char name[VORL_PATH_CHARS];
            EXPECT_EQ(path_topathname(entry->folder, "", name), 0);
            const std::string base = conform(native(), 0, PATH_TYPE_ABSOLUTE);
            const std::string text = name;
            // The extra 1 skips the slash after the base: with the base "Test HD:/t", the entry
            // "Test HD:/t/lib/a" becomes "lib/a". Lengths alone are compared, so this fits folders
            // inside the test's own folder.
            names.push_back(text.size() > base.size() ? text.substr(base.size() + 1) : "");
        }
        return names;
    }
    // Null when the folder is not in the list. Several tests follow the result without a check, so
    // they compare search_names() first.
    const pathlink *entry_of(const std::string &relative) const
    {
        const short folder = folder_id(relative);
        for (const pathlink *entry = g_path_pathlist_search; entry; entry = entry->next)
            if (entry->folder == folder)
                return entry;
        return nullptr;
    }

    Synchroniser *synchroniser_ = nullptr;
};

TEST_F(PathLists, TheSameFolderAddedTwiceIsOneEntryAndIsAnnouncedOnce)
{
    make_folder("lib");
    bind_synchroniser();
    const short lib = folder_id("lib");
    path_addpath(lib, 0, 0);
    path_addpath(lib, 0, 0);
    // The third add names the folder by its full path instead of its identifier, and must still
    // meet the entry that is already there.
    path_addnamed(1, native("lib").c_str(), 0);
    EXPECT_EQ(folders(g_path_pathlist_search), std::vector<short>{lib});
    EXPECT_EQ(g_told, std::vector<std::string>{"added " + std::to_string(lib) + " 0"});
    path_removepath(lib);
    EXPECT_EQ(g_path_pathlist_search, nullptr);
    EXPECT_EQ(g_told.back(), "removed " + std::to_string(lib));
}

TEST_F(PathLists, RecursiveAddsWalkSubfoldersButNotHiddenOrModuleFolders)
{
    // The folder b is made before a, yet the list below has a first: the walk goes by name and
    // puts a folder's subfolders right after it. The package X.qjo is passed over as well, and
    // node_modules is skipped at either depth.
    for (const char *folder : {"lib/b/deep", "lib/a", "lib/.git/objects", "lib/node_modules/x", "lib/X.qjo/inner",
                               "lib/a/node_modules"})
        make_folder(folder);
    make_file("lib/file.txt");
    path_addpath(folder_id("lib"), 1, 0);
    EXPECT_EQ(search_names(), (std::vector<std::string>{"lib", "lib/a", "lib/b", "lib/b/deep"}));
    const pathlink *deep = entry_of("lib/b/deep");
    ASSERT_NE(deep, nullptr);
    // An entry keeps two links: root is the folder that was added, parent the one directly above.
    // For lib/b/deep these are lib and lib/b, and the added folder itself has parent 0.
    EXPECT_EQ(deep->root, folder_id("lib"));
    EXPECT_EQ(deep->parent, folder_id("lib/b"));
    EXPECT_EQ(deep->recursive, 1);
    EXPECT_EQ(entry_of("lib")->parent, 0);
    EXPECT_EQ(path_folder_filtered(folder_id("lib/.git")), 1);
    EXPECT_EQ(path_folder_filtered(folder_id("lib/node_modules")), 1);
    EXPECT_EQ(path_folder_filtered(folder_id("lib/a")), 0);
}

TEST_F(PathLists, SkippedNamesAreLeftOutWhileTheSkipListIsOn)
{
    make_folder("lib/userguide/x");
    make_folder("lib/kept");
    // The name has to be listed and the skip list switched on before the add, since names are
    // tested during the walk.
    path_skiplist_add("userguide");
    path_skiplist_enable(true);
    path_addpath(folder_id("lib"), 1, 0);
    // Switched off and emptied right after the add, as the list belongs to the process and would
    // affect the walks of later tests.
    path_skiplist_enable(false);
    path_skiplist_clear();
    EXPECT_EQ(search_names(), (std::vector<std::string>{"lib", "lib/kept"}));
}

TEST_F(PathLists, ARecursiveAddOfAVolumeRootIsRefused)
{
    short root = 0;
    char file[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname("/", &root, file), 0);
    EXPECT_EQ(path_isroot(root), 1);
    EXPECT_EQ(path_isroot(folder_id()), 0);
    path_addpath(root, 1, 0);
    // The refusal covers the root folder itself too, not just the walk below it.
    EXPECT_EQ(g_path_pathlist_search, nullptr);
    EXPECT_TRUE(was_posted("cannot build search path from root directory"));
    path_addpath(root, 0, 0);  // without its subfolders it is taken
    EXPECT_EQ(folders(g_path_pathlist_search), std::vector<short>{root});
}

TEST_F(PathLists, RemovalsByRootAndByParent)
{
    make_folder("one/a/deep");
    make_folder("one/b");
    make_folder("two/c");
    path_addpath(folder_id("one"), 1, 0);
    path_addpath(folder_id("two"), 1, 0);
    ASSERT_EQ(search_names(), (std::vector<std::string>{"one", "one/a", "one/a/deep", "one/b", "two", "two/c"}));

    pathlink *copy = nullptr;
    path_copylist(g_path_pathlist_search, &copy);
    // The copy has entries of its own: it is freed on the next line, and the search list is still
    // used afterwards.
    EXPECT_EQ(folders(copy), folders(g_path_pathlist_search));
    path_freelist(copy);

    // With 1 as the last argument the removal goes all the way down: one/a/deep goes although its
    // parent is one/a. The folder one stays.
    path_removechildren(&g_path_pathlist_search, folder_id("one"), 1);
    EXPECT_EQ(search_names(), (std::vector<std::string>{"one", "two", "two/c"}));
    // Removing an added folder also takes the entries that came with it, here two/c.
    path_removepath(folder_id("two"));
    EXPECT_EQ(search_names(), std::vector<std::string>{"one"});

    // Children at the head of the list.
    pathlink **list = &g_path_pathlist_help;
    const short parent = folder_id("two");
    // Entries are built by hand so that both children come first in the list. The folder one/b is
    // given two as its parent, which is not so on disk, because the removal goes by the entry's
    // own field.
    for (const char *child : {"two/c", "one/b"}) {
        auto *entry = static_cast<pathlink *>(sysmem_newptrclear(sizeof(pathlink)));
        *entry = {folder_id(child), parent, 0, nullptr, parent, 1};
        pathlink_append(list, entry, nullptr);
    }
    path_build(list, folder_id("one"), 0);
    // Both leading entries go, so the head itself has to move to the entry for one, which is why
    // the list is passed by its address.
    path_removechildren(list, parent, 0);
    EXPECT_EQ(folders(*list), std::vector<short>{folder_id("one")});
}

TEST_F(PathLists, RemovingAFolderTakesItsDescendantsWhenAsked)
{
    make_folder("top/a/b");
    path_addpath(folder_id("top"), 1, 0);
    // The 1 takes top/a/b along with top/a. The entry for top is above the removed folder and
    // stays.
    path_remove(&g_path_pathlist_search, folder_id("top/a"), 1);
    EXPECT_EQ(search_names(), std::vector<std::string>{"top"});
}

TEST_F(PathLists, ARescanFollowsTheFolderOnDisk)
{
    make_folder("lib/old/inner");
    make_folder("lib/stays");
    path_addpath(folder_id("lib"), 1, 0);
    ASSERT_EQ(search_names(), (std::vector<std::string>{"lib", "lib/old", "lib/old/inner", "lib/stays"}));
    std::filesystem::remove_all(native("lib/old"));
    make_folder("lib/new/x");
    // The changes on disk do not touch the list until this notice arrives. The rescan then drops
    // old with its subfolder, leaves the listed folders in their places and appends the new ones,
    // so new comes after stays and not in order of name.
    path_pathcache_notifyfolderchanged(nullptr, folder_id("lib"));
    EXPECT_EQ(search_names(), (std::vector<std::string>{"lib", "lib/stays", "lib/new", "lib/new/x"}));
    EXPECT_EQ(entry_of("lib/new")->root, folder_id("lib"));
    EXPECT_EQ(entry_of("lib/new")->parent, folder_id("lib"));
    EXPECT_EQ(entry_of("lib/new/x")->parent, folder_id("lib/new"));

    // Fetched while the folder exists, because a missing name no longer leads to an identifier.
    // The rescan of the vanished folder then empties the list.
    const short lib = folder_id("lib");
    std::filesystem::remove_all(native("lib"));
    path_pathcache_notifyfolderchanged(nullptr, lib);
    EXPECT_EQ(g_path_pathlist_search, nullptr);
}

TEST_F(PathLists, MarksAreSetOnChildrenAndAllTheWayDownWhenAsked)
{
    make_folder("top/a/a1/a2");
    make_folder("top/b");
    path_addpath(folder_id("top"), 1, 0);
    // Gives the marked folders in list order, so the expected names follow the order of the walk.
    auto marked = [this] {
        std::vector<std::string> names;
        for (const std::string &name : search_names())
            if (entry_of(name)->mark)
                names.push_back(name);
        return names;
    };
    // The third argument chooses between direct children and the whole tree below, and the fourth
    // is the mark to set. The named folder itself is left out.
    path_settemp_children(&g_path_pathlist_search, folder_id("top"), 0, 1);
    EXPECT_EQ(marked(), (std::vector<std::string>{"top/a", "top/b"}));
    path_settemp_children(&g_path_pathlist_search, folder_id("top"), 1, 1);
    EXPECT_EQ(marked(), (std::vector<std::string>{"top/a", "top/a/a1", "top/a/a1/a2", "top/b"}));
    // Clears the marks on a1 and a2 but not on top/a, since the call changes what is below the
    // folder it is given.
    path_settemp_children(&g_path_pathlist_search, folder_id("top/a"), 1, 0);
    EXPECT_EQ(marked(), (std::vector<std::string>{"top/a", "top/b"}));
}

TEST_F(PathLists, TheRescanWalkAppendsNewSubfoldersAndUnmarksListedOnes)
{
    make_folder("top/old");
    path_addpath(folder_id("top"), 1, 0);
    // Marked by hand, as a rescan does with listed folders it has yet to meet. The walk clears the
    // mark of a folder it comes across, so entries still marked afterwards are those it did not
    // find.
    const_cast<pathlink *>(entry_of("top/old"))->mark = 1;
    pathobject listed;
    pathobject added;
    // Made after the recursive add, so it is on disk but not yet in the list.
    make_folder("top/new");
    ASSERT_EQ(path_resolve(folder_id("top/old"), &listed), 0);
    ASSERT_EQ(path_resolve(folder_id("top/new"), &added), 0);
    const short top = folder_id("top");
    EXPECT_EQ(path_watch_updatefolder(&g_path_pathlist_search, &listed, top, top), 255);
    EXPECT_EQ(entry_of("top/old")->mark, 0);
    // A folder that is not listed gets an entry at the end, with the root and parent passed here
    // and no mark. The result is the same 255 as for the listed one.
    EXPECT_EQ(path_watch_updatefolder(&g_path_pathlist_search, &added, top, top), 255);
    EXPECT_EQ(search_names(), (std::vector<std::string>{"top", "top/old", "top/new"}));
    const pathlink *entry = entry_of("top/new");
    EXPECT_EQ(entry->root, top);
    EXPECT_EQ(entry->parent, top);
    EXPECT_EQ(entry->recursive, 1);
    EXPECT_EQ(entry->mark, 0);
}

TEST_F(PathLists, TheDefaultPathAndItsGuards)
{
    make_folder("a");
    make_folder("b");
    char name[VORL_PATH_CHARS];
    EXPECT_EQ(path_getdefault(), 0);
    EXPECT_EQ(path_topathname(0, "", name), -1);  // no default path: identifier 0 names nothing
    path_setdefault(folder_id("a"), 0);
    EXPECT_EQ(path_getdefault(), folder_id("a"));
    EXPECT_EQ(path_topathname(0, "", name), 0);
    EXPECT_EQ(std::string(name), conform(native("a"), 0, PATH_TYPE_ABSOLUTE));
    path_setdefault(10, 0);  // only folders are taken
    EXPECT_EQ(path_getdefault(), folder_id("a"));
    eventcontext_begin(1, 0, 0, nullptr);  // during start-up the default path stays
    path_setdefault(folder_id("b"), 0);
    eventcontext_end();
    EXPECT_EQ(path_getdefault(), folder_id("a"));
    // The same call as inside the event context, now taking effect, so it was the context that
    // held it back. The new folder replaces the old one and is not added beside it.
    path_setdefault(folder_id("b"), 0);
    EXPECT_EQ(folders(g_path_pathlist_default), std::vector<short>{folder_id("b")});
}

TEST_F(PathLists, NextInAList)
{
    make_folder("a");
    make_folder("b");
    path_addpath(folder_id("a"), 0, 0);
    path_addpath(folder_id("b"), 0, 0);
    // The variable is both input and output: 0 asks for the first entry, and the folder found is
    // passed in again to get the one after it.
    short path = 0;
    EXPECT_EQ(path_getnext(g_path_pathlist_search, &path), 0);
    EXPECT_EQ(path, folder_id("a"));
    EXPECT_EQ(path_getnext(g_path_pathlist_search, &path), 0);
    EXPECT_EQ(path, folder_id("b"));
    EXPECT_EQ(path_getnext(g_path_pathlist_search, &path), -1);
    // An identifier that is not in the list has no successor, so the call fails and does not start
    // over from the first entry.
    path = -30000;
    EXPECT_EQ(path_getnext(g_path_pathlist_search, &path), -1);
    path = 0;
    EXPECT_EQ(path_getnext(nullptr, &path), -1);
}

}  // namespace
}  // namespace vorl::test
