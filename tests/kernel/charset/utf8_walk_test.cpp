// utf8_walk_test.cpp: counting the characters of UTF-8 text and stepping over them.
#include <gtest/gtest.h>

#include <string>

#include "vorl/charset.h"

namespace vorl::test {
namespace {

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

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Count,
                         ::testing::Values(CountCase{"Ascii", "abc", 3, 3}, CountCase{"Empty", "", 0, 0},
                                           CountCase{"TwoAndThreeByte", "a\xC3\xA9\xE2\x82\xAC", 3, 6},
                                           CountCase{"FourByte", "\xF0\x9F\x8E\xB5x", 2, 5},
                                           CountCase{"StopsAtStrayContinuation", "ab\x80" "cd", 2, 2}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Utf8Count, NullTextIsNone)
{
    long bytes = -1;
    EXPECT_EQ(charset_utf8_count(nullptr, &bytes), 0);
    EXPECT_EQ(bytes, 0);
}

TEST(Utf8Offset, StepsForwardAndBackOverWholeCharacters)
{
    std::string text = "a\xC3\xA9\xE2\x82\xAC" "b";
    long bytes = 0;
    char *third = charset_utf8_offset(text.data(), 2, &bytes);
    EXPECT_EQ(third, text.data() + 3);
    EXPECT_EQ(bytes, 3);
    char *back = charset_utf8_offset(third, -1, &bytes);
    EXPECT_EQ(back, text.data() + 1);
    EXPECT_EQ(bytes, -2);
}

TEST(Utf8Offset, StopsAtTheEndAndRefusesAStrayContinuation)
{
    std::string text = "ab";
    EXPECT_EQ(charset_utf8_offset(text.data(), 10, nullptr), text.data() + 2);
    std::string broken = "a\x80z";
    EXPECT_EQ(charset_utf8_offset(broken.data(), 2, nullptr), nullptr);
    EXPECT_EQ(charset_utf8_offset(nullptr, 1, nullptr), nullptr);
}

}  // namespace
}  // namespace vorl::test
