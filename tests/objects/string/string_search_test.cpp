// The character search that "string.indexof", "string.replace" and "string.toarray" share: indices
// count characters, characters match by their bytes, a start at or past the end finds nothing, and in
// text whose characters are broken a byte-wise match inside a character is no match.
#include <gtest/gtest.h>

#include <string>

#include "objects/string/string_ops.h"

namespace {

struct IndexofCase {
    const char *name;
    const char *text;
    const char *search;
    long start;
    long index;
};

class Indexof : public testing::TestWithParam<IndexofCase> {};

TEST_P(Indexof, AnswersTheCharacterIndex)
{
    const IndexofCase &c = GetParam();
    EXPECT_EQ(stringobj_indexof_impl(c.text, c.search, c.start), c.index);
}

const IndexofCase kSearchCases[] = {
    {"AtTheStart", "hello", "he", 0, 0},
    {"AfterAPartialMatch", "hello", "lo", 0, 3},
    {"TheFirstOfTwo", "hello", "l", 0, 2},
    {"FromAStart", "hello", "l", 3, 3},
    {"AStartAtTheEnd", "hello", "o", 5, -1},
    {"AStartPastTheEnd", "hello", "h", 9, -1},
    {"AnEmptySearchText", "hello", "", 0, -1},
    {"NotThere", "hello", "x", 0, -1},
    {"ALongerSearchText", "he", "hello", 0, -1},
    {"InCharacters", "aéétb", "ét", 0, 2},
    {"AStartInCharacters", "ééé", "é", 2, 2},
    {"FourByteCharacters", "a😀b😀c", "😀c", 0, 3},
    // The lead byte 0xC3 takes the "a" after it into its character: "a" alone first occurs at 3.
    {"NotInsideABrokenCharacter", "x\xC3" "ababa", "a", 0, 3},
    {"ABrokenCharacterMatchesItsBytes", "x\xC3" "ab", "\xC3" "a", 0, 1},
    // The text's characters end at a stray continuation byte.
    {"NotPastAStrayContinuationByte", "ab\xA9" "cd", "c", 0, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, Indexof, testing::ValuesIn(kSearchCases),
                         [](const auto &c) { return std::string(c.param.name); });

TEST(Indexof, NullTextsFindNothing)
{
    EXPECT_EQ(stringobj_indexof_impl(nullptr, "a", 0), -1);
    EXPECT_EQ(stringobj_indexof_impl("a", nullptr, 0), -1);
}

}  // namespace
