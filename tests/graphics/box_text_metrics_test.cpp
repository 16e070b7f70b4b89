// box_text_metrics_test.cpp: the font measures the graphics layer hands to the patcher layer for sizing
// boxes to their text: real advances (a proportional font's narrow and wide letters differ), the line
// height of the font, legacy font numbers by name; taken back, the plain estimate serves again.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/jfont.h"
#include "patcher/boxes/jbox_textfield.h"
#include "vorl/jfont.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

double width_of(const char *text, double size = 12.0)
{
    return vorl::patcher::text_metrics_in_use().width(gensym("Arial"), size, 0, text, std::strlen(text));
}

TEST(BoxTextMetrics, InstalledTheyMeasureWithTheFontsAndTakenBackThePlainEstimateReturns)
{
    fontinfo_init();
    vorl::graphics::install_box_text_metrics();
    const double narrow = width_of("iiii");
    const double wide = width_of("WWWW");
    EXPECT_GT(narrow, 0.0);
    EXPECT_GT(wide, narrow) << "a proportional font";
    EXPECT_NEAR(width_of("iiiiWWWW"), narrow + wide, 0.5);
    EXPECT_GT(width_of("WWWW", 24.0), wide * 1.5) << "the size counts";
    const double line = vorl::patcher::text_metrics_in_use().line_height(gensym("Arial"), 12.0, 1);
    EXPECT_GT(line, 10.0);
    EXPECT_LT(line, 20.0);
    EXPECT_EQ(vorl::patcher::legacy_font_name(134), gensym("Courier"));

    vorl::graphics::uninstall_box_text_metrics();
    EXPECT_DOUBLE_EQ(width_of("iiii"), width_of("WWWW"));
    EXPECT_EQ(vorl::patcher::legacy_font_name(134), gensym(""));
}

}  // namespace
}  // namespace vorl::test
