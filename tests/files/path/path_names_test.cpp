// path_names_test.cpp: path names as text: last names, splits, "." and ".." applied, styles,
// separators, relative names and escaped plug-in names.
#include <gtest/gtest.h>

#include <string>

#include "vorl/path.h"

namespace vorl::test {
namespace {

// path_normalize works in place, so the text goes into a writable buffer first. std::string::copy
// writes no terminator, hence the extra line. The text must be shorter than VORL_PATH_CHARS, as
// the copy is bounded only by the text's own length.
std::string normalized(const std::string &text, char separator = '/')
{
    char buffer[VORL_PATH_CHARS];
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    path_normalize(buffer, separator);
    return buffer;
}

TEST(PathNames, NormalizeRemovesDotsAndAppliesParents)
{
    // Components are told apart by the given separator only. In "vol:/a/b/../c" the ".." removes
    // b, leaving "vol:/a/c". In "vol:/a/../../b" the first ".." removes a, the second finds
    // nothing more to remove, and b is lost with the rest. A dot at the very end goes together
    // with the separator before it.
    const struct {
        const char *in;
        char separator;
        const char *out;
    } cases[] = {
        {"vol:/a/b/../c", '/', "vol:/a/c"},
        {"vol:/a/./b", '/', "vol:/a/b"},
        {"vol:/..", '/', "vol:/"},
        {"vol:/a/b", '/', "vol:/a/b"},          // nothing to do: untouched
        {"vol:/a//b", '/', "vol:/a//b"},        // no dot component: untouched
        {"vol:/a/..", '/', "vol:/"},
        {"vol:/a/../../b", '/', "vol:/"},       // ".." past the first component ends the name
        {"/x/../y", '/', "/y"},                 // a boot name keeps its root
        {"/..", '/', "/"},
        {"./a/../b", '/', "./b"},
        {"vol:a:.:b", ':', "vol:a:b"},
        {"vol:\\a\\..\\b", '\\', "vol:\\b"},
        {"a/b/.", '/', "a/b"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalized(c.in, c.separator), c.out) << c.in;
}

TEST(PathNames, NormalizeCutsLongComponents)
{
    // A component keeps at most 511 characters, so 89 of the 600 are dropped. The "/./" is there
    // to have the name rebuilt: names without a dot component are left untouched.
    const std::string name = "vol:/" + std::string(600, 'n') + "/./x";
    EXPECT_EQ(normalized(name), "vol:/" + std::string(511, 'n') + "/x");
}

TEST(PathNames, StyleAndSeparatorOfNames)
{
    // The style numbers are 2 for colons, 3 for slashes and 4 for backslashes after a volume; -1
    // means none was recognised. The two functions can differ: "D:\\a" has style 4 but ':' as its
    // separator, and "a\\b" has no style but does have a separator. A slash outranks a colon, so
    // "a/b:c" is a slash name.
    const struct {
        const char *name;
        short style;
        char separator;
    } cases[] = {
        {"vol:/a", 3, '/'},   {"vol:a:b", 2, ':'}, {"D:\\a", 4, ':'}, {"/a", 3, '/'},
        {"abc", -1, 0},       {"a\\b", -1, '\\'},  {"", -1, 0},        {"a/b:c", 3, '/'},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(path_getstyle(c.name), c.style) << c.name;
        EXPECT_EQ(path_getseparator(c.name), c.separator) << c.name;
    }
    EXPECT_EQ(path_getstyle(nullptr), -1);
}

TEST(PathNames, SeparatorsAndRelativeNames)
{
    // The flag is not a copy of the answer: "a/b" has separators but leaves it 0, while a colon, a
    // backslash, a leading slash or a leading "./" sets it. The kind is 1 for a leading colon and
    // 2 for a leading dot with its separator. "../a" does not count as relative.
    const struct {
        const char *name;
        short has;
        short flag;
        short relative;
        short kind;
    } cases[] = {
        {"a/b", 1, 0, 0, 0}, {"a:b", 1, 1, 0, 0},  {"/a", 1, 1, 0, 0},  {"abc", 0, 0, 0, 0},
        {":a", 1, 1, 1, 1},  {"./a", 1, 1, 1, 2}, {".\\a", 1, 1, 1, 2}, {"a\\b", 1, 1, 0, 0},
        {"../a", 1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        // Starting from -7, a value neither function gives, shows that both outputs are written
        // even when the answer is 0.
        short flag = -7;
        short kind = -7;
        EXPECT_EQ(path_namehasseparators(c.name, &flag), c.has) << c.name;
        EXPECT_EQ(flag, c.flag) << c.name;
        EXPECT_EQ(path_nameisrelative(c.name, &kind), c.relative) << c.name;
        EXPECT_EQ(kind, c.kind) << c.name;
    }
    short flag = -7;
    // A null name counts as one without separators, and the flag is still written: it goes from -7
    // to 0.
    EXPECT_EQ(path_namehasseparators(nullptr, &flag), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(path_nameisrelative(nullptr, nullptr), 0);
}

TEST(PathNames, LastNamesAndSplits)
{
    // A separator at the end is ignored, so "a/b/" splits like "a/b". With no separator inside,
    // the whole name goes to the folder part and the file part stays empty, although path_lastname
    // does return it: "abc" has the last name "abc" but no file.
    const struct {
        const char *name;
        const char *last;
        const char *folder;
        const char *file;
    } cases[] = {
        {"vol:/a/b.txt", "b.txt", "vol:/a", "b.txt"},
        {"a/b/", "b", "a", "b"},
        {"abc", "abc", "abc", ""},
        {"abc/", "abc", "abc", ""},
        {"/", "", "", ""},
        {"", "", "", ""},
        {"vol:/a/b", "b", "vol:/a", "b"},
    };
    for (const auto &c : cases) {
        char last[VORL_PATH_CHARS];
        char folder[VORL_PATH_CHARS];
        char file[VORL_PATH_CHARS];
        path_lastname(c.name, last);
        path_splitnames(c.name, folder, file);
        EXPECT_STREQ(last, c.last) << c.name;
        EXPECT_STREQ(folder, c.folder) << c.name;
        EXPECT_STREQ(file, c.file) << c.name;
    }
}

TEST(PathNames, NameFromPathNameAndFinalSeparator)
{
    char name[VORL_PATH_CHARS];
    path_namefrompathname("vol:/a/b", name);
    EXPECT_STREQ(name, "b");
    path_namefrompathname("/a", name);  // a separator in the first position does not count
    EXPECT_STREQ(name, "/a");
    path_namefrompathname("abc", name);
    EXPECT_STREQ(name, "abc");

    // The style picks the character to add: 0 gives a slash, and so does the unknown style 9. A
    // name that already ends in a separator is left alone even if the style asks for another, as
    // "vol:/a/" with style 4 shows.
    const struct {
        const char *in;
        long style;
        const char *out;
    } cases[] = {{"vol:/a", 0, "vol:/a/"}, {"vol:a", 2, "vol:a:"}, {"vol:\\a", 4, "vol:\\a\\"},
                 {"vol:/a/", 4, "vol:/a/"}, {"x", 9, "x/"}};
    for (const auto &c : cases) {
        // Full path size, not the size of the input, because the separator is added in place.
        char text[VORL_PATH_CHARS];
        std::string(c.in).copy(text, VORL_PATH_CHARS);
        text[std::string(c.in).size()] = '\0';
        path_finalseparator(text, c.style);
        EXPECT_STREQ(text, c.out) << c.in;
    }
}

TEST(PathNames, PlugNamesEscapeSeparatorsBothWays)
{
    // Each separator is replaced by its decimal character code between "&#" and ";": 47 for the
    // slash, 58 for the colon, 92 for the backslash. A lone "&" is not escaped, and reading it
    // back leaves it alone because no "#" follows.
    const struct {
        const char *plain;
        const char *escaped;
    } cases[] = {{"a/b:c", "a&#47;b&#58;c"}, {"a&b", "a&b"}, {"x\\y", "x&#92;y"}, {"", ""}};
    for (const auto &c : cases) {
        char out[VORL_PATH_CHARS];
        path_sanitizeplugname(c.plain, out);
        EXPECT_STREQ(out, c.escaped);
        path_desanitizeplugname(c.escaped, out);
        EXPECT_STREQ(out, c.plain);
    }
    char out[VORL_PATH_CHARS];
    // Null input still produces a valid, empty output.
    path_sanitizeplugname(nullptr, out);
    EXPECT_STREQ(out, "");
    // Names that path_sanitizeplugname would not produce, so they are tested in the reading
    // direction only. Code 233 is above 127 and needs two bytes in UTF-8, C3 A9.
    const struct {
        const char *escaped;
        const char *plain;
    } unescapes[] = {
        {"&#233;t&#233;", "\xC3\xA9t\xC3\xA9"},  // codes above ASCII come out as UTF-8
        {"&#x41;", "&#x41;"},                    // not a decimal escape: copied
        {"a&#0;b", "a&#0;b"},                    // no zero byte is made
        {"a&#47", "a/"},                         // an escape without its ';' ends the text
    };
    for (const auto &c : unescapes) {
        path_desanitizeplugname(c.escaped, out);
        EXPECT_STREQ(out, c.plain) << c.escaped;
    }
}

}  // namespace
}  // namespace vorl::test
