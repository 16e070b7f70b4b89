// utf8_walk_test.cpp: counting the characters of UTF-8 text and stepping over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "vorl/charset.h"

namespace vorl::test {
namespace {

// Counts, steps over, measures and copies the characters of UTF-8 text, trusting the lead byte for
// a character's length without checking the bytes after it. The functions differ in how they treat
// malformed text, which is what most of the cases pin down. None of them allocates here: stepping
// returns a pointer into the text itself, and copying fills a buffer the caller provides.
struct CountCase {
    const char *name;
    std::string text;
    long count;
    long bytes;
};

class Utf8Count : public ::testing::TestWithParam<CountCase> {};

TEST_P(Utf8Count, CharactersAndTheirBytes)
{
    long bytes = -1;
    EXPECT_EQ(charset_utf8_count(GetParam().text.c_str(), &bytes), GetParam().count);
    EXPECT_EQ(bytes, GetParam().bytes);
}

// C3 claims two bytes, so it swallows the 'a' after it and "b" is the second character: 2
// characters in 3 bytes. A stray continuation ends the count, and so does a character the
// terminator cuts short: after "a", E2 wants three bytes but finds two, leaving 1 and 1.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Count,
                         ::testing::Values(CountCase{"Ascii", "abc", 3, 3}, CountCase{"Empty", "", 0, 0},
                                           CountCase{"TwoAndThreeByte", "a\xC3\xA9\xE2\x82\xAC", 3, 6},
                                           CountCase{"FourByte", "\xF0\x9F\x8E\xB5x", 2, 5},
                                           CountCase{"StopsAtStrayContinuation", "ab\x80" "cd", 2, 2},
                                           CountCase{"LeadTakesItsLengthUnchecked", "\xC3" "ab", 2, 3},
                                           CountCase{"HighLeadCountsAsOne", "\xF8" "a", 2, 2},
                                           CountCase{"CutShortByTheEnd", "a\xE2\x82", 1, 1}),
                         [](const auto &case_info) { return std::string(case_info.param.name); });

TEST(Utf8Count, NullTextIsNone)
{
    long bytes = -1;
    EXPECT_EQ(charset_utf8_count(nullptr, &bytes), 0);
    // The byte count is set to 0 for null text, not left at its old value.
    EXPECT_EQ(bytes, 0);
}

TEST(Utf8Offset, StepsForwardAndBackOverWholeCharacters)
{
    std::string text = "a\xC3\xA9\xE2\x82\xAC" "b";
    long bytes = 0;
    char *third = charset_utf8_offset(text.data(), 2, &bytes);
    // Two characters are one byte and two bytes, so the third starts at offset 3.
    EXPECT_EQ(third, text.data() + 3);
    EXPECT_EQ(bytes, 3);
    char *back = charset_utf8_offset(third, -1, &bytes);
    EXPECT_EQ(back, text.data() + 1);
    // The byte distance carries the sign of the direction: the accented letter just passed is two
    // bytes long.
    EXPECT_EQ(bytes, -2);
}

TEST(Utf8Offset, StopsAtTheEndAndRefusesAStrayContinuation)
{
    std::string text = "ab";
    // Asking for more characters than there are stops at the terminator and is no error.
    EXPECT_EQ(charset_utf8_offset(text.data(), 10, nullptr), text.data() + 2);
    std::string broken = "a\x80z";
    // After the 'a' the walk meets 0x80, which can't start a character, and gives up with null.
    EXPECT_EQ(charset_utf8_offset(broken.data(), 2, nullptr), nullptr);
    EXPECT_EQ(charset_utf8_offset(nullptr, 1, nullptr), nullptr);
}

TEST(Utf8Offset, StepsOverTheBytesOfCharactersAsTheirLeadSays)
{
    std::string text = "\xC3\xA9!";
    long bytes = 0;
    EXPECT_EQ(charset_utf8_offset(text.data(), 1, &bytes), text.data() + 2);
    EXPECT_EQ(bytes, 2);
    EXPECT_EQ(charset_utf8_offset(text.data(), 2, &bytes), text.data() + 3);
    EXPECT_EQ(bytes, 3);
    EXPECT_EQ(charset_utf8_offset(text.data(), 3, &bytes), text.data() + 3) << "the terminator ends the walk";
    EXPECT_EQ(charset_utf8_offset(text.data() + 3, -1, &bytes), text.data() + 2);
    EXPECT_EQ(bytes, -1);
    // Starting inside a character is refused too, and the byte distance is then 0.
    EXPECT_EQ(charset_utf8_offset(text.data() + 1, 1, &bytes), nullptr);
    EXPECT_EQ(bytes, 0);
    // F0 claims four bytes but two are left, so the step ends at the terminator, offset 3.
    // charset_utf8_count stops before such a character instead.
    std::string cut = "a\xF0\x9F";
    EXPECT_EQ(charset_utf8_offset(cut.data(), 2, &bytes), cut.data() + 3) << "never past the terminator";
}

TEST(Utf8CharByteLength, ByTheLeadByte)
{
    // Covers both ends of each lead range. Continuation bytes give 0 like the terminator, so a
    // loop advancing by this length would stand still on them; F8 and above give 1.
    const std::pair<const char *, long> cases[] = {
        {"", 0}, {"a", 1}, {"\x7F", 1}, {"\x80", 0}, {"\xBF", 0}, {"\xC0", 2}, {"\xDF", 2},
        {"\xE0", 3}, {"\xEF", 3}, {"\xF0", 4}, {"\xF7", 4}, {"\xF8", 1}, {"\xFF", 1},
    };
    for (const auto &[text, length] : cases)
        EXPECT_EQ(charset_utf8_char_bytelength(text), length) << static_cast<int>(static_cast<unsigned char>(*text));
    EXPECT_EQ(charset_utf8_char_bytelength(nullptr), 0);
}

struct CopyCase {
    const char *name;
    std::string source;
    long count;
    // Room in bytes, with the terminator included.
    long size;
    // Counts characters, not bytes: "a" and a two-byte letter give 2.
    long copied;
    std::string written;
};

class Utf8CopyRange : public ::testing::TestWithParam<CopyCase> {};

TEST_P(Utf8CopyRange, CopiesWholeCharactersAndTerminates)
{
    const CopyCase &c = GetParam();
    // Filled with a marker so that any byte written beyond the terminator shows up below.
    std::string destination(16, 'X');
    EXPECT_EQ(charset_copyutf8range(c.source.c_str(), destination.data(), c.count, c.size), c.copied);
    EXPECT_EQ(std::string(destination.c_str()), c.written);
    EXPECT_TRUE(std::all_of(destination.begin() + static_cast<long>(c.written.size()) + 1, destination.end(),
                            [](char b) { return b == 'X'; }))
        << "nothing written past the terminator";
}

// A character is copied whole or not at all: "a", two bytes and the terminator need 4, so a size
// of 3 yields "a" alone. A stray 0x80 uses up one of the count but isn't written, which is why 2
// is returned for the text "b".
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8CopyRange,
    ::testing::Values(CopyCase{"NoRoomForTheTwoByteCharacter", "a\xC3\xA9", 5, 3, 1, "a"},
                      CopyCase{"RoomForBoth", "a\xC3\xA9", 5, 4, 2, "a\xC3\xA9"},
                      CopyCase{"CountLimits", "a\xC3\xA9", 1, 16, 1, "a"},
                      CopyCase{"FourByteNeedsFive", "\xF0\x9F\x8E\xB5", 1, 4, 0, ""},
                      CopyCase{"CutShortByTheEnd", "a\xE2\x82", 5, 16, 1, "a"},
                      CopyCase{"StrayByteCountedNotCopied", "\x80" "b", 2, 16, 2, "b"},
                      CopyCase{"StopsAtTheEnd", "ab", 9, 16, 2, "ab"},
                      CopyCase{"RoomOnlyForTheTerminator", "ab", 9, 1, 0, ""}),
    [](const auto &case_info) { return std::string(case_info.param.name); });

TEST(Utf8CopyRange, WritesNothingWithoutArgumentsOrRoom)
{
    char destination[4] = "XYZ";
    // With size 0 not even a terminator is written, whereas size 1 above gives an empty string.
    EXPECT_EQ(charset_copyutf8range("ab", destination, 2, 0), 0);
    EXPECT_STREQ(destination, "XYZ");
    EXPECT_EQ(charset_copyutf8range(nullptr, destination, 2, 4), 0);
    EXPECT_EQ(charset_copyutf8range("ab", nullptr, 2, 4), 0);
    EXPECT_STREQ(destination, "XYZ");
}

}  // namespace
}  // namespace vorl::test
