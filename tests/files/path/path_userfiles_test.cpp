// path_userfiles_test.cpp: the user's list of files added to the search path one by one: adding and
// removing files (refused on the search path, in the application's user folder and in projects; a
// file gone is dropped), many at once in one transaction, whole folders added to the search path, and
// the list's older form imported once at start-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "files/textprefs/textpreferences.h"
#include "kernel/core/init.h"
#include "locate_support.h"
#include "project_double.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"

namespace vorl::test {
namespace {

// Sets the tables of ProjectDouble in place of a real project database, so a test can read what
// was entered (database), what was listed (listed) and how many transactions ran. The documents
// folder is moved under the test's own folder, which puts the user folder "Documents/Vorl 9" there
// as well.
class UserFiles : public LocateTest {
protected:
    void SetUp() override
    {
        LocateTest::SetUp();
        table_.install_tables();
        saved_flags_ = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
        setenv("XDG_DOCUMENTS_DIR", make_folder("Documents").c_str(), 1);
        // This asks for the cache without filling it. The scan happens at the first use, so files
        // and search folders a test sets up before its first lookup are included.
        path_buildcache();
    }
    void TearDown() override
    {
        unsetenv("XDG_DOCUMENTS_DIR");
        vorl_target_flags_exchange(saved_flags_);
        ProjectDouble::remove_tables();
        LocateTest::TearDown();
    }
    // The application's absolute form of a name under the test's folder.
    std::string absolute(const std::string &relative) const
    {
        char out[VORL_PATH_CHARS];
        EXPECT_EQ(path_nameconform(native(relative).c_str(), out, PATH_STYLE_DEFAULT, PATH_TYPE_ABSOLUTE), 0);
        return out;
    }
    // The names go in as native paths, whether or not anything exists there. The caller frees the
    // array with object_free.
    _atomarray *paths(const std::vector<std::string> &relatives) const
    {
        std::vector<atom> atoms(relatives.size());
        for (size_t i = 0; i < relatives.size(); ++i)
            atom_setsym(&atoms[i], gensym(native(relatives[i]).c_str()));
        return atomarray_new(static_cast<long>(atoms.size()), atoms.data());
    }
    bool found(const char *name) { return locate(name).answer == 0; }

    ProjectDouble table_;
    int saved_flags_ = 0;
};

// path_addfile makes a file known in three places: the cache, the database and the user's list.
// path_doaddfile with 0 as its last argument fills the first two and leaves the list alone.
TEST_F(UserFiles, AnAddedFileIsFoundAndListed)
{
    make_file("loose/a.txt");
    EXPECT_FALSE(found("a.txt"));
    EXPECT_EQ(path_addfile(native("loose/a.txt").c_str()), 0);
    EXPECT_EQ(locate("a.txt"), (Found{0, "a.txt", folder_id("loose"), fourcc("TEXT")}));
    EXPECT_TRUE(table_.database.count(absolute("loose/a.txt")));
    EXPECT_EQ(table_.listed, std::set<std::string>{absolute("loose/a.txt")});
    EXPECT_EQ(path_file_inpreferences(absolute("loose/a.txt").c_str()), 1);

    make_file("loose/b.txt");
    EXPECT_EQ(path_doaddfile(native("loose/b.txt").c_str(), 0), 0) << "entered, not listed";
    EXPECT_TRUE(found("b.txt"));
    EXPECT_TRUE(table_.database.count(absolute("loose/b.txt")));
    EXPECT_FALSE(table_.listed.count(absolute("loose/b.txt")));
}

TEST_F(UserFiles, FoldersThatRefuseFilesAddedOneByOne)
{
    // With this extension registered, show.vorlproj marks its folder as a project, and that is why
    // "project" refuses c.txt.
    fileformat_add(gensym(".vorlproj"), gensym("mPrj"), 0, nullptr, gensym(""));
    make_file("searched/a.txt");
    make_file("Documents/Vorl 9/mine/b.txt");
    make_file("project/show.vorlproj", "{}");
    make_file("project/c.txt");
    make_file("free/d.txt");
    search({"searched"});
    struct Case {
        // "mine" lies one level below the user folder, so the refusal covers its subfolders too.
        // "free" shows that an ordinary folder is accepted.
        const char *folder;
        short allowed;
    } cases[] = {{"searched", 0}, {"Documents/Vorl 9/mine", 0}, {"project", 0}, {"free", 1}};
    for (const Case &c : cases)
        EXPECT_EQ(path_canaddpath(folder_id(c.folder)), c.allowed) << c.folder;
    for (const char *file : {"searched/a.txt", "Documents/Vorl 9/mine/b.txt", "project/c.txt"})
        EXPECT_EQ(path_addfile(native(file).c_str()), -1) << file;
    EXPECT_TRUE(table_.listed.empty());
    EXPECT_TRUE(table_.database.empty());
}

TEST_F(UserFiles, AFileThatIsGoneIsDroppedFromTheList)
{
    make_file("loose/gone.txt");
    ASSERT_EQ(path_addfile(native("loose/gone.txt").c_str()), 0);
    std::filesystem::remove(native("loose/gone.txt"));
    // Adding a file that no longer exists fails, but it is not without effect: the entry left from
    // the first call is taken out of the list, the database and the cache.
    EXPECT_EQ(path_addfile(native("loose/gone.txt").c_str()), -1);
    EXPECT_TRUE(table_.listed.empty());
    EXPECT_TRUE(table_.database.empty());
    EXPECT_FALSE(found("gone.txt")) << "the cache forgot it too";
}

TEST_F(UserFiles, RemovingAFileTakesItOutOfTheCacheTheDatabaseAndTheList)
{
    make_file("loose/Mixed.txt");
    ASSERT_EQ(path_addfile(native("loose/Mixed.txt").c_str()), 0);
    EXPECT_EQ(path_removefile(native("loose/Mixed.txt").c_str()), 0);
    EXPECT_FALSE(found("Mixed.txt"));
    EXPECT_TRUE(table_.listed.empty());
    EXPECT_TRUE(table_.database.empty());
    EXPECT_EQ(path_removefile(native("loose/Mixed.txt").c_str()), -1) << "neither cached nor in the database";

    // A file of a search-path folder leaves the cache only when it is on the list.
    make_file("searched/kept.txt");
    // Being cached through a search folder is not enough for removal: the file is not on the list,
    // so the call answers -1 and the name can still be found.
    search({"searched"});
    EXPECT_EQ(path_removefile(native("searched/kept.txt").c_str()), -1);
    EXPECT_TRUE(found("kept.txt"));
    // Put into the double directly, because path_addfile refuses files of a search folder. Once
    // listed, the file can be removed from the cache although it is still on the disk.
    table_.listed.insert(absolute("searched/kept.txt"));
    EXPECT_EQ(path_removefile(native("searched/kept.txt").c_str()), 0);
    EXPECT_FALSE(found("kept.txt"));
    EXPECT_TRUE(table_.listed.empty());
    EXPECT_EQ(path_removefile(native("nowhere/x.txt").c_str()), -1);
}

TEST_F(UserFiles, ManyFilesChangeInOneTransaction)
{
    make_file("loose/a.txt");
    make_file("loose/b.txt");
    make_file("searched/c.txt");
    search({"searched"});
    // Two of the four can be added: c.txt lies in a search folder and missing.txt does not exist.
    // Hence the answer 2, and one transaction around the whole batch instead of one per file.
    _atomarray *files = paths({"loose/a.txt", "loose/b.txt", "searched/c.txt", "loose/missing.txt"});
    EXPECT_EQ(path_addfiles(files), 2);
    EXPECT_EQ(table_.transactions_started, 1);
    EXPECT_EQ(table_.transactions_ended, 1);
    EXPECT_EQ(table_.listed.size(), 2u);
    // The answer is 0 although two files were removed, so unlike that of path_addfiles it is no
    // count.
    EXPECT_EQ(path_removefiles(files), 0);
    EXPECT_TRUE(table_.listed.empty());
    EXPECT_EQ(table_.transactions_ended, 2);
    object_free(files);

    _atomarray *empty = atomarray_new(0, nullptr);
    EXPECT_EQ(path_addfiles(empty), 0);
    EXPECT_EQ(path_removefiles(nullptr), 0);
    EXPECT_EQ(table_.transactions_started, 2) << "nothing to do, no transaction";
    object_free(empty);
}

TEST_F(UserFiles, FoldersOfThePathsGivenJoinTheSearchPath)
{
    make_folder("whole");
    make_file("holder/file.txt");
    make_file("searched/x.txt");
    search({"searched"});
    // A folder joins as itself and a file brings in the folder that holds it. "searched" is
    // already on the list and "missing" does not exist, so 2 are added, behind the folder already
    // there and in the order given.
    _atomarray *given = paths({"whole", "holder/file.txt", "searched", "missing"});
    EXPECT_EQ(path_addfolders(given), 2);
    EXPECT_EQ(folders(g_path_pathlist_search),
              (std::vector<short>{folder_id("searched"), folder_id("whole"), folder_id("holder")}));
    path_freecache();
    EXPECT_EQ(path_addfolders(given), 0) << "no cache";
    object_free(given);
}

TEST_F(UserFiles, TheOlderListIsImportedOnceAtStartUp)
{
    make_file("loose/a.txt");
    short preferences = 0;
    ASSERT_EQ(preferences_path("", 1, &preferences), 0);
    // The older form is a dictionary whose "filepaths" entry holds absolute names. One of the two
    // names has no file behind it.
    _dictionary *older = dictionary_new();
    atom listed[2];
    atom_setsym(listed, gensym(absolute("loose/a.txt").c_str()));
    atom_setsym(listed + 1, gensym(absolute("loose/gone.txt").c_str()));
    dictionary_appendatomarray(older, gensym("filepaths"), reinterpret_cast<object *>(atomarray_new(2, listed)));
    ASSERT_EQ(dictionary_write(older, "vorlfilepaths.json", preferences), 0);
    object_free(older);

    path_readfiles_frompreferences();
    EXPECT_EQ(table_.imports, 1);
    EXPECT_EQ(table_.listed, std::set<std::string>{absolute("loose/a.txt")}) << "the file gone is dropped";
    EXPECT_TRUE(found("a.txt"));
    EXPECT_EQ(table_.transactions_started, 1);
    _dictionary *written = nullptr;
    // The import writes the file back with "imported" set to 1, the mark that keeps a later start
    // from importing it again.
    ASSERT_EQ(dictionary_read("vorlfilepaths.json", preferences, &written), 0);
    long imported = 0;
    EXPECT_EQ(dictionary_getlong(written, gensym("imported"), &imported), 0);
    EXPECT_EQ(imported, 1);
    object_free(written);

    // Emptying the list makes a second import visible: had the older file been read in again,
    // a.txt would be back.
    table_.listed.clear();
    path_readfiles_frompreferences();
    EXPECT_EQ(table_.imports, 1) << "imported once only";
    EXPECT_TRUE(table_.listed.empty());
    EXPECT_EQ(table_.transactions_started, 1) << "an empty list needs no transaction";
}

}  // namespace
}  // namespace vorl::test
