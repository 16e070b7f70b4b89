// path_relative_test.cpp: relative path names from a folder to a file or folder and back: the text
// between siblings, into a subfolder and of a folder to itself, a name on another volume kept whole,
// and texts resolved back (levels up, the folder itself, backslashes, folders made on request, a colon
// or a walk above the top refused).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "path_support.h"
#include "vorl/path.h"

namespace vorl::test {
namespace {

using RelativePath = PathTest;

TEST_F(RelativePath, TextFromAFolderToAFileOrFolder)
{
    make_file("proj2/a.wav");
    make_file("proj1/data/x.txt");
    make_folder("proj1/sub");
    char full[VORL_PATH_CHARS];
    auto full_of = [&](const char *folder, const char *file) {
        EXPECT_EQ(path_topathname(folder_id(folder), file, full), 0);
        return std::string(full);
    };
    const struct {
        const char *base;
        std::string target;
        vorl_err result;
        std::string text;
    } cases[] = {
        {"proj1", full_of("proj2", "a.wav"), 0, "../proj2/a.wav"},
        {"proj1", full_of("proj1/data", "x.txt"), 0, "./data/x.txt"},
        {"proj1", full_of("proj1", ""), 0, "."},
        {"proj1/sub", full_of("proj2", ""), 0, "../../proj2"},
        {"proj1", "Elsewhere:/media/a.wav", -1, "Elsewhere:/media/a.wav"},  // another volume: kept whole
    };
    for (const auto &c : cases) {
        char out[VORL_PATH_CHARS] = "junk";
        EXPECT_EQ(path_torelativepath(folder_id(c.base), c.target.c_str(), out), c.result) << c.target;
        EXPECT_EQ(std::string(out), c.text) << c.target;
    }
}

TEST_F(RelativePath, TextResolvedBackFromAFolder)
{
    make_file("proj2/a.wav");
    make_file("proj1/data/x.txt");
    make_file("proj1/top.txt");
    const short base = folder_id("proj1");
    const struct {
        const char *text;
        vorl_err result;
        short folder;
        const char *name;
    } cases[] = {
        {"../proj2/a.wav", 0, folder_id("proj2"), "a.wav"},
        {"..\\proj2\\a.wav", 0, folder_id("proj2"), "a.wav"},
        {"./data/x.txt", 0, folder_id("proj1/data"), "x.txt"},
        {"top.txt", 0, base, "top.txt"},
        {".", 0, base, ""},
        {"..", 0, folder_id(""), ""},
        {"a:b", -1, 0, ""},
        {"", -1, 0, ""},
        {"./missing/x.txt", -1, 0, ""},
    };
    for (const auto &c : cases) {
        char name[VORL_PATH_CHARS] = "junk";
        short folder = 77;
        const vorl_err result = path_fromrelativepath(base, c.text, name, &folder, 0);
        EXPECT_EQ(result, c.result) << c.text;
        if (result == 0) {
            EXPECT_EQ(folder, c.folder) << c.text;
            EXPECT_STREQ(name, c.name) << c.text;
        }
    }
    EXPECT_EQ(path_fromrelativepath(base, nullptr, nullptr, nullptr, 0), -1);
}

TEST_F(RelativePath, LevelsUpStopAtTheTopOfTheVolume)
{
    // A folder two levels below the root: "../../tmp" climbs to the root and down again; one level
    // more walks above the top.
    char made[] = "/tmp/vorl-relative-XXXXXX";
    ASSERT_NE(mkdtemp(made), nullptr);
    short base = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(made, &base, name), 0);
    short tmp = 0;
    ASSERT_EQ(path_frompathname("/tmp", &tmp, name), 0);
    short folder = 0;
    EXPECT_EQ(path_fromrelativepath(base, "../../tmp", name, &folder, 0), 0);
    EXPECT_EQ(folder, tmp);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(path_fromrelativepath(base, "../../../tmp", name, &folder, 0), -1);
    std::filesystem::remove_all(made);
}

TEST_F(RelativePath, MissingFoldersAreMadeOnRequest)
{
    make_folder("proj1");
    const short base = folder_id("proj1");
    char name[VORL_PATH_CHARS];
    short folder = 0;
    EXPECT_EQ(path_fromrelativepath(base, "./new/deeper", name, &folder, 0), -1);
    EXPECT_FALSE(std::filesystem::exists(native("proj1/new")));
    EXPECT_EQ(path_fromrelativepath(base, "./new/deeper", name, &folder, 1), 0);
    EXPECT_TRUE(std::filesystem::is_directory(native("proj1/new/deeper")));
    EXPECT_EQ(folder, folder_id("proj1/new/deeper"));
}

}  // namespace
}  // namespace vorl::test
