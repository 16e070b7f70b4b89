// typelist_locate_test.cpp: files found by name for the objects that open them: full path names, bare
// names in the default and search lists, names of files still to be made, and lookups by a file type
// list with its suffixes.
#include <cstring>
#include <string>

#include "files/path/typelist_locate.h"
#include "typed_path_support.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Runs three lookup functions over tables of cases, with real files made in the test's own
// folders. Each test makes its files first, then sets up the default and search lists where it
// needs them, and then checks the result, the folder and the name that come back. The fixture adds
// nothing of its own to the typed base, so file types are those of the fresh built-in registry.
// The calls write into the caller's variables, so a loop gives each case new ones.
class PathLocate : public TypedPathTest {};

TEST_F(PathLocate, PotentialNamesNeedAnExistingFolder)
{
    make_file("a/there.txt");
    struct Case {
        std::string name;
        vorl_err result;
        std::string folder;
        const char *file;
    };
    // Only the folder has to exist: "a/new.txt" succeeds with no such file, "missing/new.txt"
    // fails. A folder alone gives an empty file name, and a bare name fails because it names no
    // folder.
    const Case cases[] = {
        {native("a/there.txt"), 0, "a", "there.txt"},
        {native("a/new.txt"), 0, "a", "new.txt"},
        {native("a"), 0, "a", ""},
        {native("missing/new.txt"), -1, "", ""},
        {"new.txt", -1, "", ""},
    };
    for (const Case &c : cases) {
        short path = 0;
        // The filler text shows that the empty name expected for "a" was written by the call and
        // not simply left there.
        char file[VORL_PATH_CHARS] = "unchanged";
        EXPECT_EQ(path_frompotentialpathname(c.name.c_str(), &path, file), c.result) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(path, folder_id(c.folder)) << c.name;
            EXPECT_STREQ(file, c.file) << c.name;
        }
    }
}

TEST_F(PathLocate, BareNamesComeFromTheDefaultListBeforeTheSearchList)
{
    make_file("default/both.txt");
    make_file("search/both.txt");
    make_file("search/only.txt");
    make_file("search/data.bin", "\x01\x02");
    path_setdefault(folder_id("default"), 0);
    path_addpath(folder_id("search"), 0, 0);
    const uint32_t text = FILETYPE_TEXT;
    struct Case {
        std::string name;
        const uint32_t *types;
        short count;
        vorl_err result;
        std::string folder;
        const char *found;
    };
    // "both.txt" is in both folders and must come from "default". "data.bin" is found without a
    // type list but gives 1 when only text is wanted.
    const Case cases[] = {
        {"both.txt", nullptr, 0, 0, "default", "both.txt"},
        {"only.txt", &text, 1, 0, "search", "only.txt"},
        {"data.bin", &text, 1, 1, "", "data.bin"},
        {"data.bin", nullptr, 0, 0, "search", "data.bin"},
        {native("search/only.txt"), nullptr, 0, 0, "search", "only.txt"},
        {"absent.txt", nullptr, 0, 1, "", "absent.txt"},
    };
    for (const Case &c : cases) {
        // The name is both input and output, so each case needs a writable copy: a full path comes
        // back cut to "only.txt", while a failed lookup leaves the name as it was.
        char name[VORL_PATH_CHARS];
        std::strcpy(name, c.name.c_str());
        short path = 0;
        uint32_t type = 0;
        EXPECT_EQ(locatefile_extended(name, &path, &type, c.types, c.count), c.result) << c.name;
        EXPECT_STREQ(name, c.found) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(path, folder_id(c.folder)) << c.name;
        }
    }
}

TEST_F(PathLocate, ATypeListAddsItsSuffixesToBareNames)
{
    make_file("search/notes.txt");
    make_file("search/song.mid");
    path_addpath(folder_id("search"), 0, 0);
    // One list mixes a suffix, ".mid", with a type, "TEXT"; the entry's kind tells which of the
    // two matched.
    filetypelist list{};
    atom types[2];
    atom_setsym(types, gensym(".mid"));
    atom_setsym(types + 1, gensym("TEXT"));
    filetypelist_addtypes(&list, 2, types, 1);
    struct Case {
        const char *name;
        vorl_err result;
        const char *found;
        char kind;
    };
    const Case cases[] = {
        {"notes.txt", 0, "notes.txt", FILETYPELIST_TYPE},
        {"song", 0, "song.mid", FILETYPELIST_SUFFIX},
        {"song.mid", 0, "song.mid", FILETYPELIST_SUFFIX},
        {"notes", 0, "notes.txt", FILETYPELIST_TYPE},  // the search path tries the wanted types' suffixes
        {"nothing", -1, "", 0},
    };
    for (const Case &c : cases) {
        char name[VORL_PATH_CHARS];
        std::strcpy(name, c.name);
        // Starting from 1 proves that a failed lookup resets the folder to 0. It empties the name
        // as well, unlike the lookup in the test above.
        short path = 1;
        filetypelist_entry entry{};
        EXPECT_EQ(path_locatefile_filetypelist(name, &path, &entry, &list), c.result) << c.name;
        EXPECT_STREQ(name, c.found) << c.name;
        EXPECT_EQ(path, c.result == 0 ? folder_id("search") : 0) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(entry.kind, c.kind) << c.name;
        }
    }
}

}  // namespace
}  // namespace vorl::test
