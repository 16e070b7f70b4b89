// path_ids_test.cpp: folders by path identifier: names of files in them, folders of names, subfolders,
// references, existence, dates, files opened through them, and the start of the path table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "path_support.h"
#include "vorl/symbol.h"
#include "vorl/sysfile.h"

namespace vorl::test {
namespace {

using PathIds = PathTest;

TEST_F(PathIds, NamesOfFilesInFolders)
{
    make_file("lib/there.txt");
    const short lib = folder_id("lib");
    // The expected names are built from the volume form of the folder, which starts with "Test
    // HD:/", and not from the native name.
    const std::string base = conform(native("lib"), 0, PATH_TYPE_ABSOLUTE);
    // With the check on, a missing file is an error; with it off, the name is built all the same.
    // An empty file name gives the folder without a closing slash. The row sub/../there.txt is
    // shortened although lib has no sub, so the dots are worked out in the text and not on disk.
    const struct {
        const char *file;
        short check;
        vorl_err result;
        std::string name;
    } cases[] = {
        {"there.txt", 1, 0, base + "/there.txt"},
        {"missing.txt", 1, -1, ""},
        {"missing.txt", 0, 0, base + "/missing.txt"},
        {"", 1, 0, base},
        {"sub/../there.txt", 0, 0, base + "/there.txt"},
    };
    for (const auto &c : cases) {
        char name[VORL_PATH_CHARS] = "";
        EXPECT_EQ(path_topotentialname(lib, c.file, name, c.check), c.result) << c.file;
        // A failed call promises nothing about the buffer, so the name is compared just for the
        // rows that succeed.
        if (c.result == 0) {
            EXPECT_EQ(std::string(name), c.name) << c.file;
        }
    }
    EXPECT_EQ(base.rfind("Test HD:/", 0), 0u);
    char name[VORL_PATH_CHARS];
    // This call has no check argument and behaves as if it were on: a missing file fails.
    EXPECT_EQ(path_topathname(lib, "missing.txt", name), -1);
    EXPECT_EQ(path_topathname(10, "", name), -1);
}

TEST_F(PathIds, FoldersOfNames)
{
    make_file("lib/f.txt");
    make_folder("lib/X.qjo");
    const short lib = folder_id("lib");
    // The first two rows give the same file in native and in volume form and must lead to the same
    // folder identifier. A name that is itself a folder returns an empty file part.
    const struct {
        std::string name;
        vorl_err result;
        short folder;
        const char *file;
    } cases[] = {
        {native("lib/f.txt"), 0, lib, "f.txt"},
        {conform(native("lib/f.txt"), 0, PATH_TYPE_ABSOLUTE), 0, lib, "f.txt"},
        {native("lib"), 0, lib, ""},
        {native("lib/X.qjo"), 0, lib, "X.qjo"},  // a package is a file of its folder
        {native("lib/missing"), -1, 0, ""},
    };
    for (const auto &c : cases) {
        short folder = 0;
        // Starts as junk, so the empty text expected for the missing name shows that a failure
        // clears the buffer.
        char file[VORL_PATH_CHARS] = "junk";
        EXPECT_EQ(path_frompathname(c.name.c_str(), &folder, file), c.result) << c.name;
        EXPECT_EQ(folder, c.folder) << c.name;
        EXPECT_STREQ(file, c.file) << c.name;
    }
}

TEST_F(PathIds, SubfoldersAndParents)
{
    make_folder("lib/sub");
    make_folder("lib/X.qjo");
    make_file("lib/file");
    const short lib = folder_id("lib");
    // Two results are given for each name because the two calls differ on packages: path_getpath
    // refuses X.qjo and path_getpath_pack takes it. A plain file fails with both.
    const struct {
        const char *name;
        vorl_err plain;
        vorl_err packages;
    } cases[] = {{"sub", 0, 0}, {"X.qjo", -1, 0}, {"file", -1, -1}, {"missing", -1, -1}};
    for (const auto &c : cases) {
        short found = 0;
        EXPECT_EQ(path_getpath(lib, c.name, &found), c.plain) << c.name;
        EXPECT_EQ(path_getpath_pack(lib, c.name, &found), c.packages) << c.name;
    }
    short sub = 0;
    ASSERT_EQ(path_getpath(lib, "sub", &sub), 0);
    EXPECT_EQ(sub, folder_id("lib/sub"));
    char name[VORL_PATH_CHARS];
    short parent = 0;
    // Splits a folder into its last name and the identifier of the folder above, which is the
    // reverse of the path_getpath call before it.
    EXPECT_EQ(path_getname(sub, name, &parent), 0);
    EXPECT_STREQ(name, "sub");
    EXPECT_EQ(parent, lib);
    EXPECT_EQ(path_getname(5, name, &parent), -1);
}

TEST_F(PathIds, ExistenceDatesAndReferences)
{
    make_file("lib/f.txt");
    const short lib = folder_id("lib");
    EXPECT_EQ(path_exists(lib, "f.txt"), 1);
    EXPECT_EQ(path_exists(lib, "g.txt"), 0);
    // Folder 0 stands for no folder here, and the name is then taken as a full path.
    EXPECT_EQ(path_exists(0, native("lib/f.txt").c_str()), 1);
    EXPECT_EQ(path_exists(12, "f.txt"), 0);
    uint64_t date = 0;
    EXPECT_EQ(path_getmoddate(lib, &date), 0);
    // The bound is 1617155200 in Unix time, which is in spring 2021. A date counted from 1970 by
    // mistake would be far below it and fail.
    EXPECT_GT(date, 3'700'000'000u);  // after 2021 in seconds since 1904
    EXPECT_EQ(path_getmoddate(lib, nullptr), -1);

    fsref folder;
    fsref file;
    // A null name makes the reference stand for the folder itself, and such a reference leads back
    // to its identifier.
    ASSERT_EQ(path_tofsref(lib, nullptr, &folder), 0);
    ASSERT_EQ(path_tofsref(lib, "f.txt", &file), 0);
    EXPECT_EQ(std::string(file.path), native("lib/f.txt"));
    EXPECT_EQ(path_fromfsref(&folder), lib);
    EXPECT_EQ(path_fromfsref(&file), 0);  // not a folder
    // Pins the size of the structure, so a change to its layout that alters the size is noticed
    // here.
    EXPECT_EQ(sizeof(fsref), 80u);
}

TEST_F(PathIds, FilesOpenByFolderAndName)
{
    make_file("lib/f.txt", "hello");
    const short lib = folder_id("lib");
    sysfile_handle file = nullptr;
    ASSERT_EQ(path_opensysfile("f.txt", lib, &file, READ_PERM), 0);
    // Eight zeroed bytes for five that are read, so the text is already terminated when it is
    // compared.
    char text[8] = {};
    uint64_t count = 5;
    EXPECT_EQ(sysfile_read(file, &count, text), 0);
    sysfile_close(file);
    EXPECT_STREQ(text, "hello");
    EXPECT_EQ(path_createsysfile("new.txt", lib, 0, &file), 0);
    sysfile_close(file);
    EXPECT_TRUE(std::filesystem::exists(native("lib/new.txt")));
    EXPECT_EQ(path_deletefile("new.txt", lib), 0);
    EXPECT_FALSE(std::filesystem::exists(native("lib/new.txt")));
    // The file exists in lib, but 11 is no folder, so there is no place to look for it.
    EXPECT_EQ(path_opensysfile("f.txt", 11, &file, READ_PERM), -1);
}

TEST_F(PathIds, StartingThePathTableBindsTheListsAndTheDefaultPath)
{
    path_getappfileref();
    path_init();
    // The symbols hold the address of the list heads and not of the first entries, so they stay
    // valid while entries come and go.
    EXPECT_EQ(gensym("##pathlist_search##")->thing, &g_path_pathlist_search);
    EXPECT_EQ(gensym("##pathlist_default##")->thing, &g_path_pathlist_default);
    EXPECT_NE(g_vorl_path, 0);
    EXPECT_EQ(path_getdefault(), g_vorl_path);
    EXPECT_EQ(path_getapppath(), g_vorl_path);
    // No "resources" beside the test program: the application folder is the support folder, listed.
    EXPECT_EQ(path_getsupportpath(), g_vorl_path);
    EXPECT_EQ(folders(g_path_pathlist_search), std::vector<short>{g_vorl_path});
    char app[VORL_PATH_CHARS];
    ASSERT_EQ(path_topathname(g_vorl_path, "", app), 0);
    // The prefix Q38: stands for the support folder. As that is the application folder here,
    // Q38:/help becomes its name followed by /help, and the next check turns it back.
    EXPECT_EQ(conform("Q38:/help", 0, PATH_TYPE_ABSOLUTE), std::string(app) + "/help");
    EXPECT_EQ(conform(std::string(app) + "/help", 0, PATH_TYPE_SUPPORT), "Q38:/help");
}

}  // namespace
}  // namespace vorl::test
