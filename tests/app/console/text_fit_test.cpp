// text_fit_test.cpp: text cut into fixed buffers on whole UTF-8 characters.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "app/console/text_fit.h"

namespace vorl::console {
namespace {

struct FitCase {
    std::string text;
    size_t capacity;
    size_t fitted;
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, CutsOnCharacterBoundary)
{
    EXPECT_EQ(utf8_fit(GetParam().text, GetParam().capacity), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(Texts, Fit,
                         ::testing::Values(FitCase{"abc", 8, 3}, FitCase{"abcdefgh", 8, 7}, FitCase{"abcdefg", 8, 7},
                                           FitCase{"abcdef\xC3\xA9", 8, 6},      // é would end past the zero
                                           FitCase{"abcde\xC3\xA9x", 8, 7},      // é fits whole
                                           FitCase{"ab\xE2\x96\xBE\xE2\x96\xBE", 6, 5},  // ▾ cut before its start
                                           FitCase{"abc", 0, 0}, FitCase{"", 4, 0}));

TEST(CopyFitted, TerminatesAndKeepsWholeCharacters)
{
    std::array<char, 4> buffer;
    EXPECT_STREQ(copy_fitted(buffer, "a\xC3\xA9z", "test"), "a\xC3\xA9");
    EXPECT_STREQ(copy_fitted(buffer, "ab\xC3\xA9", "test"), "ab");
}

TEST(MenuLabel, LongLabelsAreCutToTheBufferOnACharacterBoundary)
{
    EXPECT_EQ(menu_label("%s (this patcher)", "main"), "main (this patcher)");
    const std::string name = std::string(509, 'p') + "\u25BE\u25BE";  // a three-byte character across byte 511
    const std::string label = menu_label("%s", name.c_str());
    EXPECT_EQ(label, std::string(509, 'p'));
    EXPECT_LT(label.size(), kMenuLabelBuffer);
}

}  // namespace
}  // namespace vorl::console
