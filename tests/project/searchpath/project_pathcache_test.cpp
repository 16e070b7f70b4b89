// project_pathcache_test.cpp: the project's path cache on real folders: search path entries inside the
// project folder covered by its own entry and those outside added (in either order), an entry whose
// folder vanished pointed at the project folder's subfolder of its last name, the folders a project
// leaves out (dot folders, ".vorlignore", "node_modules", packages in deep scans, links), walks that
// neither follow symbolic links out of the project nor loop on them, the search path gathered for its
// editor and the file database (walked again only after a change), and new files entered alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "files/path/pathcache.h"
#include "project/core/project.h"
#include "project/items/project_add.h"
#include "project/items/project_lookup.h"
#include "project/searchpath/project_folderwalk.h"
#include "project/searchpath/project_searchpath.h"
#include "project/support/project_fixture.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

namespace fs = std::filesystem;

class ProjectPathCache : public ProjectTest {
protected:
    void add_entry(t_project *x, const std::string &path, long recursive)
    {
        project_searchpath_doadd(x, project_searchpath_entry_new(gensym(path.c_str()), nullptr, recursive, 1, 0), -1);
    }
    long registrations(t_project *x, short folder)
    {
        return static_cast<long>(std::count(x->registered->begin(), x->registered->end(), folder));
    }
    bool found(t_project *x, const char *file)
    {
        char name[VORL_PATH_CHARS];
        project_copyname(name, file);
        short folder = 0;
        return project_doresolvefile(x, name, &folder, nullptr, 0) == 0;
    }
};

TEST_F(ProjectPathCache, EntriesInsideTheProjectFolderAreCoveredAndOutsideOnesAdded)
{
    write("song/inner/a.txt", "x");
    write("outer/b.txt", "x");
    write("outer/deep/c.txt", "x");
    for (const bool inner_first : {true, false}) {
        t_project *x = make("Song", "song");
        ASSERT_NE(x, nullptr);
        if (inner_first) {
            add_entry(x, native("song/inner"), 1);
            add_entry(x, native("outer"), 0);
        } else {
            add_entry(x, native("outer"), 0);
            add_entry(x, native("song/inner"), 1);
        }
        project_pathcache_rebuild(x);
        EXPECT_EQ(registrations(x, folder_id("song/inner")), 1) << inner_first;  // through the project folder
        EXPECT_EQ(registrations(x, folder_id("outer")), 1);
        EXPECT_EQ(registrations(x, folder_id("outer/deep")), 0);  // the entry is not recursive
        EXPECT_TRUE(found(x, "a.txt"));
        EXPECT_TRUE(found(x, "b.txt"));
        EXPECT_FALSE(found(x, "c.txt"));
        const auto inner = std::find_if(x->searchpath->begin(), x->searchpath->end(),
                                        [&](auto *e) { return e->folder == folder_id("song/inner"); });
        ASSERT_NE(inner, x->searchpath->end());
        EXPECT_EQ((*inner)->inside, 1);
        EXPECT_EQ((*inner)->relative, 1);
        EXPECT_EQ((*x->searchpath)[0]->own, 1);
        object_free(x);
        forget(x);
    }
}

TEST_F(ProjectPathCache, AnEntryWhoseFolderVanishedIsPointedAtTheSubfolderOfItsName)
{
    write("song/media2/tone.wav", "x");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    project_searchpath_entry *entry = project_searchpath_entry_new(gensym("/no/such/place/media2"), nullptr, 1, 1, 0);
    EXPECT_EQ(project_searchpath_doadd(x, entry, -1), -1);
    entry->stored = dictionary_new();
    project_searchpath_entry *none = project_searchpath_entry_new(gensym("/no/such/place/absent"), nullptr, 1, 1, 0);
    project_searchpath_doadd(x, none, -1);
    project_pathcache_rebuild(x);
    EXPECT_STREQ(entry->path->name, "./media2");
    EXPECT_EQ(entry->folder, folder_id("song/media2"));
    EXPECT_STREQ(none->path->name, "/no/such/place/absent");  // nothing of that name in the project
    EXPECT_EQ(none->folder, 0);
}

TEST_F(ProjectPathCache, TheFolderFilterLeavesOutWhatAProjectNeverSearches)
{
    make_folder("song/plain");
    make_folder("song/.hidden");
    make_folder("song/CVS");
    make_folder("song/node_modules");
    make_folder("song/duplicates_2026");
    make_folder("song/discarded old");
    make_folder("song/export");
    write("song/ignored/.vorlignore", "");
    write("song/pkg/package.json", R"({"name": "pkg", "version": "1.0.0"})");
    write("song/notpkg/package.json", R"({"name": "notpkg"})");
    make_folder("elsewhere");
    fs::create_directory_symlink(native("elsewhere"), native("song/link"));
    const short song = folder_id("song");
    const struct {
        const char *name;
        long shallow;
        long deep;
    } cases[] = {{"plain", 0, 0},    {".hidden", 1, 1},         {"CVS", 1, 1},           {"node_modules", 1, 1},
                 {"packages", 1, 1}, {"duplicates_2026", 1, 1}, {"discarded old", 1, 1}, {"ignored", 1, 1},
                 {"pkg", 0, 1},      {"notpkg", 0, 0},          {"export", 0, 1},        {"missing", 1, 1},
                 {"link", 1, 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(project_folder_filtered_impl(nullptr, song, c.name, 0), c.shallow) << c.name;
        EXPECT_EQ(project_folder_filtered_impl(nullptr, song, c.name, 1), c.deep) << c.name;
    }
    // A folder of one of the project's other search path entries is left to that entry in deep scans.
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    project_searchpath_doadd(x, project_searchpath_entry_new(gensym(native("song/plain").c_str()), nullptr, 1, 1, 0),
                             -1);
    EXPECT_EQ(project_folder_filtered_impl(x, song, "plain", 1), 1);
    EXPECT_EQ(project_folder_filtered_impl(x, song, "plain", 0), 0);
}

TEST_F(ProjectPathCache, LeftOutFoldersAndLinksAreNeverCached)
{
    write("song/plain/sub/kept.txt", "x");
    write("song/.hidden/dot.txt", "x");
    write("song/node_modules/module.txt", "x");
    write("song/ignored/.vorlignore", "");
    write("song/ignored/inner/ignored.txt", "x");
    write("song/pkg/package.json", R"({"name": "pkg", "version": "1.0.0"})");
    write("song/pkg/inpackage.txt", "x");
    write("outside/secret.txt", "x");
    fs::create_directory_symlink(native("outside"), native("song/out"));
    fs::create_directory_symlink(native("song"), native("song/plain/loop"));
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    project_pathcache_rebuild(x);
    const struct {
        const char *file;
        bool found;
    } cases[] = {{"kept.txt", true},     {"dot.txt", false},      {"module.txt", false},
                 {"ignored.txt", false}, {"inpackage.txt", true}, {"secret.txt", false}};
    for (const auto &c : cases)
        EXPECT_EQ(found(x, c.file), c.found) << c.file;
    // Each real folder once: the loop through the link added nothing twice.
    for (const short folder : *x->registered)
        EXPECT_EQ(registrations(x, folder), 1);
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

TEST_F(ProjectPathCache, TheSearchPathIsGatheredWithTheSubfoldersTheFilterKeeps)
{
    write("song/media/tone.wav", "x");
    make_folder("lib/inner/deeper");
    make_folder("lib/node_modules/dep");
    make_folder("lib/.cache");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    ASSERT_EQ(project_add_file(x, "tone.wav", folder_id("song/media"), nullptr, nullptr), 1);
    add_entry(x, native("lib"), 1);
    long count = 0;
    short *folders = nullptr;
    object_method(x, gensym("getsearchpath"), &count, &folders);
    std::vector<short> got(folders, folders + count);
    sysmem_freeptr(folders);
    // Each folder once, in the order found: the item's folder, then the project folder's tree and lib's.
    const std::vector<short> wanted = {folder_id("song/media"), folder_id("song"), folder_id("lib"),
                                       folder_id("lib/inner"), folder_id("lib/inner/deeper")};
    EXPECT_EQ(got, wanted);
    char **text = static_cast<char **>(object_method(x, gensym("pathslot_listpaths")));
    ASSERT_NE(text, nullptr);
    const std::string listed = *text;
    sysmem_freehandle(text);
    EXPECT_NE(listed.find("lib/inner/deeper\n"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("node_modules"), std::string::npos) << listed;
    EXPECT_EQ(listed.find(".cache"), std::string::npos) << listed;
}

}  // namespace
}  // namespace vorl::test

namespace vorl::test {
namespace {

// The search path's folders are walked once per change: a folder made since is listed after the cache
// is made anew or the entries change, not before.
TEST_F(ProjectPathCache, TheSearchPathIsWalkedAgainOnlyAfterAChange)
{
    make_folder("lib/inner");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    add_entry(x, native("lib"), 1);
    auto gathered = [x] {
        long count = 0;
        short *folders = nullptr;
        object_method(x, gensym("getsearchpath"), &count, &folders);
        std::vector<short> got(folders, folders + count);
        sysmem_freeptr(folders);
        return got;
    };
    const std::vector<short> before = {folder_id("song"), folder_id("lib"), folder_id("lib/inner")};
    EXPECT_EQ(gathered(), before);
    make_folder("lib/later");
    EXPECT_EQ(gathered(), before);
    project_pathcache_rebuild(x);
    std::vector<short> after = before;
    after.push_back(folder_id("lib/later"));
    EXPECT_EQ(gathered(), after);
    // The editor makes lib's entry (slot 2) not recursive.
    object_method(x, gensym("pathslot_setflags"), reinterpret_cast<void *>(2), reinterpret_cast<void *>(0));
    EXPECT_EQ(gathered(), (std::vector<short>{folder_id("song"), folder_id("lib")}));
}

// A file made or copied into a folder of the cache is entered alone; into a folder made since, the cache
// is made anew; a file written over is not entered twice.
TEST_F(ProjectPathCache, ANewFileJoinsTheCacheWithoutAWalkOfTheFolders)
{
    write("song/data/old.txt", "x");
    t_project *x = make("Song", "song");
    ASSERT_NE(x, nullptr);
    const short data = folder_id("song/data");
    const short later = folder_id("song/later");
    ASSERT_TRUE(pathcache_fast_containsfolder(x->pathcache, data));
    ASSERT_FALSE(pathcache_fast_containsfolder(x->pathcache, later));
    const struct {
        const char *file;
        short folder;
        bool later_cached;  // the cache was made anew
        long names_added;
    } cases[] = {
        {"data/new.txt", data, false, 1}, {"data/old.txt", data, false, 0}, {"later/late.txt", later, true, 0}};
    for (const auto &c : cases) {
        write(std::string("song/") + c.file, "y");
        const long names = pathcache_fast_namecount(x->pathcache);
        const std::string name = fs::path(c.file).filename().string();
        project_pathcache_addfile(x, name.c_str(), c.folder);
        EXPECT_TRUE(found(x, name.c_str())) << c.file;
        EXPECT_EQ(pathcache_fast_containsfolder(x->pathcache, later) != 0, c.later_cached) << c.file;
        if (!c.later_cached)
            EXPECT_EQ(pathcache_fast_namecount(x->pathcache), names + c.names_added) << c.file;
    }
}

}  // namespace
}  // namespace vorl::test
