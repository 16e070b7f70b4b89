// box_text_metrics_test.cpp: the fonts' measures the graphics layer answers for sizing boxes to their
// text: real advances (a proportional font's narrow and wide letters differ), the line height of the
// font and legacy font numbers by name; none once taken back.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/fonts/jfont_boxmetrics.h"
#include "vorl/jfont.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

double width_of(const char *text, double size = 12.0)
{
    return vorl::graphics::box_text_metrics()->width(gensym("Arial"), size, 0, text, std::strlen(text));
}

TEST(BoxTextMetrics, InstalledTheyMeasureWithTheFontsAndTakenBackThereAreNone)
{
    fontinfo_init();
    vorl::graphics::install_box_text_metrics();
    ASSERT_NE(vorl::graphics::box_text_metrics(), nullptr);
    const double narrow = width_of("iiii");
    const double wide = width_of("WWWW");
    EXPECT_GT(narrow, 0.0);
    EXPECT_GT(wide, narrow) << "a proportional font";
    EXPECT_NEAR(width_of("iiiiWWWW"), narrow + wide, 0.5);
    EXPECT_GT(width_of("WWWW", 24.0), wide * 1.5) << "the size counts";
    const double line = vorl::graphics::box_text_metrics()->line_height(gensym("Arial"), 12.0, 1);
    EXPECT_GT(line, 10.0);
    EXPECT_LT(line, 20.0);
    EXPECT_EQ(vorl::graphics::box_text_metrics()->legacy_font_name(134), gensym("Courier"));

    vorl::graphics::uninstall_box_text_metrics();
    EXPECT_EQ(vorl::graphics::box_text_metrics(), nullptr);
}

}  // namespace
}  // namespace vorl::test
