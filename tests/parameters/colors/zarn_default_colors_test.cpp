// The partner host's default colours by number: the table's entries as fractions of 255, and a zero
// colour for any number outside it.
#include <gtest/gtest.h>

#include "parameters/colors/zarn_default_colors.h"

namespace {

TEST(ZarnDefaultColors, EntriesAreTheTablesColoursAndNumbersOutsideItGiveZero)
{
    EXPECT_EQ(zarn_default_color_count(), 72);
    const struct {
        long index;
        double red, green, blue, alpha;
    } cases[] = {
        {0, 135, 135, 135, 255},   // surface_bg
        {15, 64, 52, 239, 255},    // midi_assignment
        {42, 79, 163, 252, 255},   // freeze_color
        {46, 0, 0, 0, 0},          // input_curve_outline_color, a zero colour in the table itself
        {71, 190, 152, 255, 255},  // scale_awareness, the last
        {72, 0, 0, 0, 0},
        {-1, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.index);
        t_jrgba colour{0.5, 0.5, 0.5, 0.5};
        EXPECT_EQ(zarn_default_color_rgba(&colour, c.index), &colour);
        EXPECT_DOUBLE_EQ(colour.red, c.red / 255);
        EXPECT_DOUBLE_EQ(colour.green, c.green / 255);
        EXPECT_DOUBLE_EQ(colour.blue, c.blue / 255);
        EXPECT_DOUBLE_EQ(colour.alpha, c.alpha / 255);
    }
    EXPECT_EQ(zarn_default_color_rgba(nullptr, 42), nullptr);
}

}  // namespace
