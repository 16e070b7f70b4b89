// Type codes as text and symbols, and the suffixes of names taken apart.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/filetypes/filetypes.h"
#include "kernel/base/fourcc.h"
#include "vorl/symbol.h"

using vorl::fourcc;

namespace {

// A code is exactly four characters: shorter text is filled with blanks, so "ab" becomes "ab  ",
// and longer text is cut, so "toolong" becomes "tool". The first character is in the highest byte,
// as 0x54455854 for TEXT shows.
TEST(TypeCodes, FromText)
{
    const std::pair<const char *, uint32_t> cases[] = {
        {"TEXT", 0x54455854}, {"ab", fourcc("ab  ")}, {"", fourcc("    ")}, {"toolong", fourcc("tool")},
        {"qj@c", fourcc("qj@c")},
    };
    for (const auto &[text, code] : cases) {
        uint32_t type = 0;
        fileformat_cstrtofiletype(text, &type);
        EXPECT_EQ(type, code) << text;
        // Cleared so that the symbol version has to write its own answer and cannot pass on the
        // one from the text version.
        type = 0;
        fileformat_symtofiletype(gensym(text), &type);
        EXPECT_EQ(type, code) << text;
    }
}

TEST(TypeCodes, ToTextAndSymbol)
{
    struct Case {
        uint32_t code;
        const char *text;
        const char *symbol;
    };
    // The text form keeps all four characters, while the symbol form drops blanks at the end but
    // not inside: "a b " becomes "a b". A code of blanks alone keeps one, so the symbol is never
    // empty.
    const Case cases[] = {
        {fourcc("TEXT"), "TEXT", "TEXT"}, {fourcc("ab  "), "ab  ", "ab"}, {fourcc("    "), "    ", " "},
        {fourcc("a b "), "a b ", "a b"},  {fourcc("qj@c"), "qj@c", "qj@c"},
    };
    for (const Case &c : cases) {
        // Filled with x so that a missing terminator shows: without one, TEXT would read as
        // "TEXTx".
        char text[6] = "xxxxx";
        fileformat_typetostring(c.code, text);
        EXPECT_STREQ(text, c.text);
        symbol *s = nullptr;
        fileformat_filetypetosym(c.code, &s);
        EXPECT_EQ(s, gensym(c.symbol)) << c.text;
    }
}

TEST(NameSuffixes, SuffixFromTheLastDot)
{
    const std::string long_suffix = "a." + std::string(80, 'x');
    struct Case {
        const char *name;
        const char *suffix;
        long dot;  // the answer's offset in the name, -1 for null
    };
    const Case cases[] = {
        {"Song.PAT", ".PAT", 4}, {"a.b.c", ".c", 3}, {"noext", "", -1}, {".txt", ".txt", 0}, {"end.", ".", 3},
    };
    for (const Case &c : cases) {
        // The old content shows that a name without a dot really empties the buffer, besides
        // answering null.
        char suffix[FILEFORMAT_SUFFIX_CHARS] = "junk";
        const char *dot = fileformat_suffix(c.name, suffix);
        EXPECT_STREQ(suffix, c.suffix) << c.name;
        EXPECT_EQ(dot ? dot - c.name : -1, c.dot) << c.name;
    }
    char suffix[FILEFORMAT_SUFFIX_CHARS];
    fileformat_suffix(long_suffix.c_str(), suffix);
    // The 81 characters from the dot on are cut to 63, the dot and 62 letters, and the result is
    // still terminated.
    EXPECT_EQ(std::string(suffix), "." + std::string(62, 'x'));
}

TEST(NameSuffixes, Divide)
{
    struct Case {
        const char *name;
        const char *base;
        const char *suffix;
    };
    // A dot at the very start belongs to the base, so ".hidden" has no suffix here, although
    // fileformat_suffix takes the whole of ".txt" as one. Otherwise the name is split at the last
    // dot.
    const Case cases[] = {
        {"Song.pat", "Song", ".pat"}, {"a.b.c", "a.b", ".c"}, {"noext", "noext", ""}, {".hidden", ".hidden", ""},
        {".hidden.txt", ".hidden", ".txt"},
    };
    for (const Case &c : cases) {
        char base[64] = "junk";
        char suffix[FILEFORMAT_SUFFIX_CHARS] = "junk";
        fileformat_divide(c.name, suffix, base);
        EXPECT_STREQ(base, c.base) << c.name;
        EXPECT_STREQ(suffix, c.suffix) << c.name;
    }
}

// The suffix buffer is both input and output: it arrives holding the last suffix and is replaced
// by the double one only when the answer is 1. Letter case is ignored in the test but kept in the
// result, and a plain .xml name stays as it was.
TEST(NameSuffixes, XmlDoubleSuffix)
{
    struct Case {
        const char *name;
        const char *suffix;
        short answer;
        const char *after;
    };
    const Case cases[] = {
        {"a.vorlpat.xml", ".xml", 1, ".vorlpat.xml"},
        {"a.b.vorlpat.XML", ".XML", 1, ".vorlpat.XML"},
        {"a.xml", ".xml", 0, ".xml"},
        {"a.vorlpat.txt", ".txt", 0, ".txt"},
    };
    for (const Case &c : cases) {
        char suffix[FILEFORMAT_SUFFIX_CHARS];
        std::strcpy(suffix, c.suffix);
        EXPECT_EQ(fileformat_isxml_doublesuffix(c.name, suffix), c.answer) << c.name;
        EXPECT_STREQ(suffix, c.after) << c.name;
    }
}

TEST(NameSuffixes, LowerStringLowersAsciiCapitalsOnly)
{
    // The last two bytes are one accented capital in UTF-8; they must pass unchanged, since
    // lowering single bytes could break the character.
    char text[] = "AbC.PAT\xc3\x89";
    lower_string(text);
    EXPECT_STREQ(text, "abc.pat\xc3\x89");
}

}  // namespace
