// fileref_test.cpp: file reference records made from full paths and from folders and names, with
// symbolic links resolved as aliases, packages told by suffix, and names and dates filled on demand.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "typed_path_support.h"
#include "vorl/fileformat.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {


using Filerefs = TypedPathTest;

// With folder identifier 0 the name has to be a full path, native or conformed; with another
// identifier it is looked up inside that folder. A name that leads to nothing gives -1, as does an
// identifier that leads to no folder.
TEST_F(Filerefs, RecordsOfExistingObjectsOnly)
{
    make_file("lib/f.txt", "abc");
    const short lib = folder_id("lib");
    const struct {
        short path;
        std::string name;
        vorl_err result;
        int32_t flags;
    } cases[] = {
        {0, native("lib/f.txt"), 0, 0},
        {0, conform(native("lib/f.txt"), 0, PATH_TYPE_ABSOLUTE), 0, 0},
        {0, native("lib"), 0, FILEREF_FLAG_FOLDER},
        {lib, "f.txt", 0, 0},
        {lib, "", 0, FILEREF_FLAG_FOLDER},  // the folder itself
        {lib, "g.txt", -1, 0},
        {lib, "bad\xFF", -1, 0},            // not UTF-8: no record
        {10, "f.txt", -1, 0},
        {-30000, "f.txt", -1, 0},
    };
    for (const auto &c : cases) {
        fileref ref;
        EXPECT_EQ(fileref_frompath(&ref, c.path, c.name.c_str()), c.result) << c.path << " " << c.name;
        // The record is declared afresh and not initialised, so its flags are read only after a
        // call that filled it.
        if (c.result == 0) {
            EXPECT_EQ(ref.flags & FILEREF_FLAG_FOLDER, c.flags) << c.name;
        }
    }
    fileref ref;
    // The size of 3 is the length of "abc", and the parent is the very identifier the record was
    // asked with.
    ASSERT_EQ(fileref_frompath(&ref, lib, "f.txt"), 0);
    EXPECT_STREQ(ref.name->name, "f.txt");
    EXPECT_EQ(ref.parent, lib);
    EXPECT_EQ(ref.size, 3u);
    EXPECT_EQ(ref.package_state, FILEREF_PACKAGE_NO);
    EXPECT_EQ(fileref_frompath(nullptr, lib, "f.txt"), -1);
}

TEST_F(Filerefs, SymbolicLinksAreAliases)
{
    make_folder("target");
    make_file("file.txt", "12345");
    std::filesystem::create_directory_symlink(native("target"), native("to-folder"));
    std::filesystem::create_symlink(native("file.txt"), native("to-file"));
    fileref ref;
    ASSERT_EQ(fileref_fromstring_impl(&ref, native("to-folder").c_str(), 0), 0);
    EXPECT_EQ(ref.flags & FILEREF_FLAG_FOLDER, 0);  // unresolved: the link itself
    // Both answers start at -1, a value the call does not give here, so a result that was never
    // written would show.
    long is_folder = -1;
    long was_alias = -1;
    EXPECT_EQ(fileref_resolvealias(&ref, 1, &is_folder, &was_alias), 0);
    EXPECT_EQ(was_alias, 1);
    EXPECT_EQ(is_folder, 1);
    EXPECT_EQ(std::string(ref.ref.path), native("target"));

    // With a last argument of 1 the link is resolved while the record is made. The record then
    // mixes two sources: size and reference come from the target, 5 bytes for "12345", but the
    // name stays that of the link.
    ASSERT_EQ(fileref_fromstring_impl(&ref, native("to-file").c_str(), 1), 0);
    EXPECT_EQ(ref.size, 5u);
    EXPECT_STREQ(ref.name->name, "to-file");  // the name it was asked by
    EXPECT_EQ(std::string(ref.ref.path), native("file.txt"));

    ASSERT_EQ(fileref_fromstring_impl(&ref, native("file.txt").c_str(), 0), 0);
    // For a plain file the call also succeeds, and it sets the alias answer back from the 1 left
    // by the link above to 0.
    EXPECT_EQ(fileref_resolvealias(&ref, 1, &is_folder, &was_alias), 0);
    EXPECT_EQ(was_alias, 0);
}

TEST_F(Filerefs, PackagesByTheirSuffix)
{
    // The suffix is registered first, so that the K.vorlkit row tests a known document suffix and
    // not merely an unknown one.
    fileformat_add(gensym(".vorlkit"), gensym("VKIT"), 0, nullptr, ps_);
    const struct {
        const char *name;
        bool folder;
        long package;
        uint32_t type;
    } cases[] = {
        {"X.qjo", true, 1, 0x694C6158},      // 'iLaX'
        {"Y.component", true, 1, 0x41557069},  // 'AUpi'
        {"Z.app", true, 1, 0x4150504C},       // 'APPL'
        {"B.Bundle", true, 1, 0x424E444C},    // 'BNDL': bundle suffixes compare without case
        {"K.vorlkit", true, 0, FILETYPE_FOLDER},  // a registered document suffix makes no bundle
        {"plain", true, 0, FILETYPE_FOLDER},
        {"dotted.d", true, 0, FILETYPE_FOLDER},
        {"file.qjo", false, 0, 0x694C6158},   // files are never packages, but typed by their suffix
    };
    for (const auto &c : cases) {
        if (c.folder)
            make_folder(c.name);
        else
            make_file(c.name);
        fileref ref;
        ASSERT_EQ(fileref_frompath(&ref, 0, native(c.name).c_str()), 0) << c.name;
        EXPECT_EQ(fileref_ispackage(&ref), c.package) << c.name;
        // The package test only answers, so the flag is set by hand before the type is asked for.
        // X.qjo thus gets the type of its suffix, while K.vorlkit, without the flag, is typed as a
        // folder.
        if (c.package)
            ref.flags |= FILEREF_FLAG_PACKAGE;
        EXPECT_EQ(fileref_getfiletype(&ref, 0), c.type) << c.name;
        // The type counts as final after the first answer, for folders and files alike.
        EXPECT_NE(ref.flags & FILEREF_FLAG_TYPE_FINAL, 0);
    }
}

TEST_F(Filerefs, NamesDatesAndTypesOnDemand)
{
    make_file("lib/data", "1234");
    fileref ref;
    ASSERT_EQ(fileref_frompath(&ref, folder_id("lib"), "data"), 0);
    // The copy keeps its file reference but loses name, creation date, size and parent, so what
    // the calls below return must be found again from the reference.
    fileref bare = ref;
    bare.name = nullptr;
    bare.created = 0;
    bare.size = 0;
    bare.parent = 0;
    char name[VORL_PATH_CHARS];
    EXPECT_EQ(fileref_getname(&bare, name), 0);
    EXPECT_STREQ(name, "data");
    uint64_t size = 0, created = 0;
    // Dates that are not wanted may be passed as null.
    EXPECT_EQ(fileref_getdatesandsize(&bare, nullptr, nullptr, &created, &size), 0);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(created, ref.created);
    EXPECT_EQ(fileref_getfiletype(&bare, 0), 0u);  // no format types the file
    EXPECT_EQ(bare.parent, folder_id("lib"));      // found from the reference and registered
    // A null record is an error, and the size goes from the 4 read above to 0, so no stale value
    // is left with the caller.
    EXPECT_EQ(fileref_getdatesandsize(nullptr, nullptr, nullptr, nullptr, &size), -1);
    EXPECT_EQ(size, 0u);
    std::filesystem::remove(native("lib/data"));
    // The creation date is emptied again because the call above may have filled it; with the file
    // removed it cannot be filled a second time, and the call gives -1.
    bare.created = 0;
    EXPECT_EQ(fileref_getdatesandsize(&bare, nullptr, nullptr, nullptr, &size), -1);
    bare.name = nullptr;
    // A lost file is no error here: the answer stays 0 and the buffer is emptied from "data" to
    // "", so a caller has to test the text and not the answer.
    EXPECT_EQ(fileref_getname(&bare, name), 0);
    EXPECT_STREQ(name, "");  // gone: no name can be had
}

}  // namespace
}  // namespace vorl::test
