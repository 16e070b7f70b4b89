// unicode_test.cpp: UTF-16 to UTF-8 and back, UTF-8 brought to the composed form, and how text that
// is not valid UTF-8 is reported and degraded rather than taken as something else.
#include "kernel/object/object_test_support.h"
#include "kernel/charset/charset.h"
#include "vorl/charset.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorl::test {
namespace {

// Converts between UTF-16 units and UTF-8 in both directions and brings UTF-8 to its composed
// form, comparing text, counts and posted errors. The conversions return a terminated block even
// for null or empty input, while the conform functions make one just when they return 1; either
// way the caller frees it with sysmem_freeptr. Messages are cleared before each test, so the list
// from errors() belongs to that test alone.
class Unicode : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        objects_up();
        charset_init();
    }
    void SetUp() override { core_double().clear(); }
    // Picks out the messages of the error kind, in the order posted, so lines of other kinds don't
    // disturb the comparison.
    static std::vector<std::string> errors()
    {
        std::vector<std::string> texts;
        for (const PostedLine &line : posted_of_kind(POST_KIND_ERROR))
            texts.push_back(line.text);
        return texts;
    }
};

const std::string kComposedE = "\xC3\xA9";      // e with acute accent, one code point
const std::string kDecomposedE = "e\xCC\x81";   // e followed by the combining acute accent

struct ToUtf8Case {
    const char *name;
    std::vector<unsigned short> units;
    long count;  // as passed; 0 reads up to the zero unit
    std::string text;
    // Not always the text's length. 0xE9 gives 3 * 1 + 1 = 4 although its text has two bytes, and
    // a surrogate pair gives 3 * 2 + 1 = 7. With a lone surrogate it is the number of units plus
    // one: four units give 5.
    long outcount;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes, so it has to stay in the namespace of the struct.
void PrintTo(const ToUtf8Case &c, std::ostream *os) { *os << c.name; }

class UnicodeToUtf8 : public Unicode, public ::testing::WithParamInterface<ToUtf8Case> {};

TEST_P(UnicodeToUtf8, GivesTheTextAndCount)
{
    long outcount = -1;
    char *text = UnicodeToUTF8(GetParam().units.data(), GetParam().count, &outcount);
    ASSERT_NE(text, nullptr);
    // Built up to the terminator and not from outcount, which may be larger than the text.
    EXPECT_EQ(std::string(text), GetParam().text);
    EXPECT_EQ(outcount, GetParam().outcount);
    sysmem_freeptr(text);
}

// Text with non-ASCII units comes back in a block of the composed text's greatest UTF-8 size plus one,
// and the count is that size; pure ASCII gives the text's length.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnicodeToUtf8,
    ::testing::Values(ToUtf8Case{"AsciiUpToTheZeroUnit", {65, 0}, 0, "A", 1},
                      ToUtf8Case{"AsciiByCount", {65, 66, 67}, 2, "AB", 2},
                      ToUtf8Case{"Empty", {0}, 0, "", 0},
                      ToUtf8Case{"Composed", {0xE9, 0}, 0, kComposedE, 4},
                      ToUtf8Case{"DecomposedIsComposed", {'e', 0x301, 0}, 0, kComposedE, 4},
                      ToUtf8Case{"SurrogatePair", {0xD83D, 0xDE00, 0}, 0, "\xF0\x9F\x98\x80", 7},
                      // A lone surrogate makes no UTF-8: the replacement character stands for it,
                      // and what does not fit in count + 1 bytes is cut at a character's end.
                      ToUtf8Case{"LoneSurrogateCutToFit", {'a', 'b', 'c', 0xD800, 0}, 0, "abc", 5},
                      ToUtf8Case{"LoneSurrogateReplaced", {0xD800, 'a', 'b', 'c', 'd', 0}, 0, "\xEF\xBF\xBD" "ab", 6}),
    CaseName());

TEST_F(Unicode, Utf16WithoutUnitsIsEmpty)
{
    long outcount = -1;
    char *text = UnicodeToUTF8(nullptr, 5, &outcount);
    // Null units give an empty text in a block of its own, whatever the count says, and that block
    // has to be freed like any other.
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(outcount, 0);
    sysmem_freeptr(text);
}

struct ToUtf16Case {
    const char *name;
    const char *text;
    std::vector<unsigned short> units;
    bool reported;
};

void PrintTo(const ToUtf16Case &c, std::ostream *os) { *os << c.name; }

class Utf8ToUnicode : public Unicode, public ::testing::WithParamInterface<ToUtf16Case> {};

TEST_P(Utf8ToUnicode, GivesTheUnitsAndReportsInvalidText)
{
    long length = -1;
    unsigned short *units = UTF8ToUnicode(GetParam().text, &length);
    ASSERT_NE(units, nullptr);
    // The length leaves out the closing zero unit, which the next check looks for just past the
    // counted units.
    EXPECT_EQ(std::vector<unsigned short>(units, units + length), GetParam().units);
    EXPECT_EQ(units[length], 0);
    // One message per call, however many bytes are bad: the case with three asterisks expects a
    // single line as well.
    const std::vector<std::string> expected_errors =
        GetParam().reported ? std::vector<std::string>{"Attempting to convert non UTF-8 characters"}
                            : std::vector<std::string>{};
    EXPECT_EQ(errors(), expected_errors);
    sysmem_freeptr(units);
}

// Asterisks stand for bytes, not characters: C0 AF becomes two and ED A0 80 three, while ASCII
// beside them is kept. For the valid four-byte case, U+1F600 less 0x10000 is 0xF600; its upper ten
// bits, 0x3D, give 0xD83D and its lower ten, 0x200, give 0xDE00.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToUnicode,
    ::testing::Values(ToUtf16Case{"Ascii", "Ab", {'A', 'b'}, false},
                      ToUtf16Case{"TwoByteCharacter", "caf\xC3\xA9", {'c', 'a', 'f', 0xE9}, false},
                      ToUtf16Case{"FourByteCharacter", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}, false},
                      ToUtf16Case{"Empty", "", {}, false},
                      ToUtf16Case{"Null", nullptr, {}, false},
                      ToUtf16Case{"LoneLatin1Byte", "\xE9", {'*'}, true},
                      ToUtf16Case{"CutSequence", "a\xC3", {'a', '*'}, true},
                      ToUtf16Case{"OverlongSlash", "a\xC0\xAF" "b", {'a', '*', '*', 'b'}, true},
                      ToUtf16Case{"EncodedSurrogate", "\xED\xA0\x80", {'*', '*', '*'}, true},
                      // One fault turns every non-ASCII byte to an asterisk, valid ones too.
                      ToUtf16Case{"ValidBesideInvalid", "\xC3\xA9\xFF", {'*', '*', '*'}, true}),
    CaseName());

TEST_F(Unicode, RoundTripKeepsComposedText)
{
    // Every character is already in composed form. Decomposed text would not come back byte for
    // byte, because UnicodeToUTF8 composes.
    const std::string text = "na\xC3\xAFve \xE2\x82\xAC \xF0\x9F\x98\x80";
    long length = 0;
    unsigned short *units = UTF8ToUnicode(text.c_str(), &length);
    // The count from the first conversion is passed on, and the count result may be null.
    char *back = UnicodeToUTF8(units, length, nullptr);
    EXPECT_EQ(std::string(back), text);
    sysmem_freeptr(units);
    sysmem_freeptr(back);
}

struct ConformCase {
    const char *name;
    std::string text;
    long length;  // bytes looked at; -1 for the whole text
    // 1 when a composed copy was made, 0 when there is none, be it because the text is plain
    // ASCII, because it is invalid or because an argument is missing.
    long result;
    std::string conformed;
};

void PrintTo(const ConformCase &c, std::ostream *os) { *os << c.name; }

class Conform : public Unicode, public ::testing::WithParamInterface<ConformCase> {};

TEST_P(Conform, CopiesOnlyNonAsciiValidText)
{
    const ConformCase &c = GetParam();
    char *out = nullptr;
    long size = -1;
    const long length = c.length < 0 ? static_cast<long>(c.text.size()) : c.length;
    EXPECT_EQ(vorlstring_conform(c.text.c_str(), length, &out, &size), c.result);
    if (c.result) {
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(std::string(out), c.conformed);
        // The size is more than the text's length, so it can't be used as a character or byte
        // count.
        EXPECT_GT(size, static_cast<long>(c.conformed.size()));
        sysmem_freeptr(out);
    } else {
        EXPECT_EQ(out, nullptr);
        // Without a copy the size is left as it was, so the starting value of -1 survives.
        EXPECT_EQ(size, -1);
    }
}

// Text that is already composed is still copied, as the choice depends on non-ASCII bytes and not
// on whether anything changes. With length 4 just "cafe" is looked at, so the combining accent
// further on doesn't count and the result is 0.
INSTANTIATE_TEST_SUITE_P(Cases, Conform,
                         ::testing::Values(ConformCase{"Ascii", "plain", -1, 0, ""},
                                           ConformCase{"AlreadyComposed", "caf" + kComposedE, -1, 1, "caf" + kComposedE},
                                           ConformCase{"Decomposed", "caf" + kDecomposedE, -1, 1, "caf" + kComposedE},
                                           ConformCase{"NonAsciiPastTheLength", "cafe" + kDecomposedE, 4, 0, ""},
                                           ConformCase{"InvalidUtf8", "caf\xE9", -1, 0, ""}),
                         CaseName());

TEST_F(Unicode, ConformNeedsTextAndAResultPointer)
{
    char *out = nullptr;
    EXPECT_EQ(vorlstring_conform(nullptr, 3, &out, nullptr), 0);
    EXPECT_EQ(vorlstring_conform(kComposedE.c_str(), 2, nullptr, nullptr), 0);
    EXPECT_EQ(vorlstring_conform_cfstring(nullptr, 2, &out, nullptr), 0);
    // A single unit with no zero after it: the count passed alone says where the text ends.
    const unsigned short e[] = {0xE9};
    EXPECT_EQ(vorlstring_conform_cfstring(e, 1, nullptr, nullptr), 0);
    // Checked before the successful call, to show that the refusals left the pointer alone.
    EXPECT_EQ(out, nullptr);
    // The size pointer may be null; the result pointer may not.
    ASSERT_EQ(vorlstring_conform_cfstring(e, 1, &out, nullptr), 1);
    EXPECT_EQ(std::string(out), kComposedE);
    sysmem_freeptr(out);
}

}  // namespace
}  // namespace vorl::test
