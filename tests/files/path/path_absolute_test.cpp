// path_absolute_test.cpp: full path names of files in the platform's own form and as UTF-16 and back,
// the full path of what a name and a type list find, and the folder of an open collective's file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/path/typelist_locate.h"
#include "locate_support.h"
#include "vorl/charset.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using Absolute = LocateTest;

TEST_F(Absolute, SystemAndPlatformPathsAreTheNativeNames)
{
    // Of the two names used below, only here.txt is made on disk, so the calls that accept
    // not-yet.txt show that they build a name without looking the file up.
    make_file("dir/here.txt");
    const short dir = folder_id("dir");
    char out[VORL_PATH_CHARS];
    ASSERT_EQ(path_toabsolutesystempath(dir, "here.txt", out), 0);
    EXPECT_EQ(std::string(out), native("dir/here.txt"));
    ASSERT_EQ(path_toabsolutesystempath(dir, "not-yet.txt", out), 0) << "the file need not exist";
    EXPECT_EQ(std::string(out), native("dir/not-yet.txt"));
    ASSERT_EQ(path_toabsoluteplatformpath(dir, "here.txt", out, 0), 0);
    EXPECT_EQ(std::string(out), native("dir/here.txt"));
    ASSERT_EQ(path_toabsoluteplatformpath(dir, "not-yet.txt", out, 1), 0);
    EXPECT_EQ(std::string(out), native("dir/not-yet.txt"));
    EXPECT_NE(path_toabsoluteplatformpath(dir, "not-yet.txt", out, 0), 0) << "without the flag it must exist";
    EXPECT_NE(path_toabsolutesystempath(dir, "a", nullptr), 0);
    EXPECT_NE(path_toabsolutesystempath(1234, "a", out), 0) << "no such folder";
}

TEST_F(Absolute, UnicodeNamesGoThereAndBack)
{
    make_file("dir/caf\xC3\xA9.txt");
    const short dir = folder_id("dir");
    // The pointer starts as 1 and the length as 99, so the checks below rest on values the call
    // has stored.
    unsigned short *unicode = reinterpret_cast<unsigned short *>(1);
    long length = 99;
    ASSERT_EQ(path_topotentialunicodename(dir, "caf\xC3\xA9.txt", &unicode, &length), 0);
    ASSERT_NE(unicode, nullptr);
    const std::string expected = native("dir/caf\xC3\xA9.txt");
    long bytes = 0;
    char *back = charset_unicodetoutf8(unicode, length, &bytes);
    EXPECT_EQ(std::string(back), expected);
    // The name caf\xC3\xA9.txt takes 9 bytes in UTF-8 but 8 units in UTF-16, as C3 A9 becomes one
    // unit. The difference of exactly one holds as long as the rest of the full path is plain
    // ASCII.
    EXPECT_EQ(length, static_cast<long>(expected.size()) - 1) << "the accented letter is one unit";
    sysmem_freeptr(back);

    short path = 0;
    char name[VORL_PATH_CHARS];
    EXPECT_EQ(path_fromunicodepathname(unicode, &path, name, 1), 0);
    EXPECT_EQ(path, dir);
    EXPECT_STREQ(name, "caf\xC3\xA9.txt");
    // Freed only here because the way back, from UTF-16 to folder and name, reads the same buffer.
    sysmem_freeptr(unicode);

    unicode = charset_utf8tounicode(native("dir/new.txt").c_str(), &length);
    EXPECT_EQ(path_fromunicodepathname(unicode, &path, name, 1), -1) << "it must exist";
    // An earlier success left dir in path, so it is zeroed to make the next check depend on this
    // call.
    path = 0;
    EXPECT_EQ(path_fromunicodepathname(unicode, &path, name, 0), 0);
    EXPECT_EQ(path, dir);
    EXPECT_STREQ(name, "new.txt");
    sysmem_freeptr(unicode);

    unicode = reinterpret_cast<unsigned short *>(1);
    length = 99;
    EXPECT_EQ(path_topotentialunicodename(1234, "a", &unicode, &length), -1);
    EXPECT_EQ(unicode, nullptr) << "cleared first";
    EXPECT_EQ(length, 0);
    EXPECT_EQ(path_topotentialunicodename(dir, "a", nullptr, &length), -1);
    EXPECT_EQ(path_fromunicodepathname(nullptr, &path, name, 0), -1);
}

TEST_F(Absolute, TheFullPathOfWhatANameFinds)
{
    make_file("lib/found.txt");
    make_file("lib/tune.vorlpat", "{}");
    make_file("away/loose.txt");
    make_file("away/loose.vorlpat", "{}");
    // The folder away stays off the search path, so the rows below reach its files by full name.
    search({"lib"});
    char full[VORL_PATH_CHARS];
    // The calls share one buffer, and returning a string copies it, so a row keeps its text when
    // the next call overwrites full.
    auto full_of = [&](const char *folder, const char *file) {
        EXPECT_EQ(path_topathname(folder_id(folder), file, full), 0);
        return std::string(full);
    };
    // A result of 0 means found, 1 means nothing has that name, and -1 is what an existing file
    // gives when its type is not in the list, as loose.vorlpat does for TEXT. The bare name tune
    // finds tune.vorlpat because the JSON type supplies the ending.
    struct Case {
        std::string name;
        std::vector<const char *> types;
        vorl_err result;
        std::string expected;
    } cases[] = {
        {"found.txt", {"TEXT"}, 0, full_of("lib", "found.txt")},
        {"found.txt", {}, 0, full_of("lib", "found.txt")},
        {"tune", {"JSON"}, 0, full_of("lib", "tune.vorlpat")},
        {native("away/loose.txt"), {"TEXT"}, 0, full_of("away", "loose.txt")},
        {native("away/loose.vorlpat"), {"TEXT"}, -1, ""},
        {native("away/absent.txt"), {"TEXT"}, 1, ""},
        {"absent.txt", {"TEXT"}, 1, ""},
        // The name of a search-path folder stands for that folder.
        {"lib", {}, 0, full_of("lib", "")},
    };
    for (const Case &c : cases) {
        // A row without types passes a count of 0, which accepts found.txt whatever its type.
        std::vector<uint32_t> codes;
        for (const char *type : c.types)
            codes.push_back(fourcc(type));
        // Starts as a real symbol, so the null expected of failing rows must have been stored by
        // the call.
        symbol *out = gensym("garbage");
        EXPECT_EQ(path_absolutepath(&out, gensym(c.name.c_str()), codes.data(), static_cast<long>(codes.size())),
                  c.result)
            << c.name;
        if (c.result == 0)
            EXPECT_EQ(out ? std::string(out->name) : "null", c.expected) << c.name;
        else
            EXPECT_EQ(out, nullptr) << c.name;
    }
    EXPECT_EQ(path_absolutepath(nullptr, gensym("found.txt"), nullptr, 0), -1);
}

}  // namespace
}  // namespace vorl::test
