// paint_test.cpp: painting the current path: the source, fills and their rule, strokes and their width
// under the transforms, and dashes.
#include <gtest/gtest.h>

#include <numbers>

#include "graphics_test_support.h"

namespace vorl::test {
namespace {

// The opaque pixels of one row, as [first, last] columns; {-1, -1} when none.
std::pair<int, int> painted_columns(const Canvas &canvas, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < canvas.surface->image.getWidth(); ++x)
        if (canvas.pixel(x, y).getAlpha() > 127) {
            if (first < 0)
                first = x;
            last = x;
        }
    return {first, last};
}

TEST(JgraphicsPaint, FillPreserveKeepsThePathAndFillEmptiesIt)
{
    Canvas canvas(10, 10);
    t_jgraphics *g = canvas.g.get();
    jgraphics_rectangle(g, 2, 2, 4, 4);
    jgraphics_fill_preserve(g);
    EXPECT_EQ(current_elements(g).size(), 6u);
    jgraphics_stroke_preserve(g);
    EXPECT_EQ(current_elements(g).size(), 6u);
    jgraphics_fill(g);
    EXPECT_TRUE(current_elements(g).empty());
    jgraphics_rectangle(g, 2, 2, 4, 4);
    jgraphics_stroke(g);
    EXPECT_TRUE(current_elements(g).empty());
    EXPECT_EQ(canvas.pixel(4, 4), juce::Colours::black);
}

TEST(JgraphicsPaint, TheFillRuleDecidesAboutNestedRectangles)
{
    const struct {
        t_jgraphics_fill_rule rule;
        bool inner_filled;
    } cases[] = {{JGRAPHICS_FILL_RULE_WINDING, true}, {JGRAPHICS_FILL_RULE_EVEN_ODD, false}};
    for (const auto &c : cases) {
        Canvas canvas(20, 20);
        t_jgraphics *g = canvas.g.get();
        jgraphics_set_fill_rule(g, c.rule);
        jgraphics_rectangle(g, 0, 0, 20, 20);
        jgraphics_rectangle(g, 5, 5, 10, 10);
        jgraphics_fill(g);
        EXPECT_EQ(canvas.pixel(2, 2).getAlpha(), 255);
        EXPECT_EQ(canvas.pixel(10, 10).getAlpha(), c.inner_filled ? 255 : 0);
    }
}

TEST(JgraphicsPaint, SourcesAndAlpha)
{
    Canvas canvas(10, 10);
    t_jgraphics *g = canvas.g.get();
    jgraphics_set_source_rgba(g, 1, 0, 0, 0.5);
    EXPECT_EQ(g->state->colour, juce::Colour::fromRGBA(255, 0, 0, 128));
    jgraphics_rectangle(g, 0, 0, 5, 10);
    jgraphics_fill(g);
    EXPECT_NEAR(canvas.pixel(2, 2).getAlpha(), 128, 1);
    const t_jrgba green{0, 1, 0, 1};
    jgraphics_set_source_jrgba(g, &green);
    jgraphics_rectangle(g, 5, 0, 5, 10);
    jgraphics_fill_with_alpha(g, 0.25);
    EXPECT_NEAR(canvas.pixel(7, 2).getAlpha(), 64, 1);
    jgraphics_set_source_jrgba(g, nullptr);
    jgraphics_set_source(g, nullptr);
    EXPECT_EQ(g->state->source, nullptr);
    // With no source the Graphics paints with what it holds.
    jgraphics_rectangle(g, 0, 0, 10, 10);
    jgraphics_fill(g);
    EXPECT_EQ(canvas.pixel(7, 2), juce::Colours::black);
}

TEST(JgraphicsPaint, StrokeWidthFollowsTheTransforms)
{
    const struct {
        const char *name;
        void (*transform)(t_jgraphics *);
        bool dashed;
        int width;  // in toolkit pixels, of a line of width 2
    } cases[] = {
        {"identity", [](t_jgraphics *) {}, false, 2},
        {"scale 3", [](t_jgraphics *g) { jgraphics_scale(g, 3, 3); }, false, 6},
        {"scale 3, dashed", [](t_jgraphics *g) { jgraphics_scale(g, 3, 3); }, true, 6},
        {"rotate a quarter turn", [](t_jgraphics *g) { jgraphics_rotate(g, std::numbers::pi / 2); }, false, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(60, 60);
        t_jgraphics *g = canvas.g.get();
        c.transform(g);
        jgraphics_set_line_width(g, 2);
        if (c.dashed) {
            const double dashes[] = {100, 1};
            jgraphics_set_dash(g, dashes, 2, 0);
        }
        // A vertical line through device x = 30.
        double ux1 = 30, uy1 = 5, ux2 = 30, uy2 = 55;
        jgraphics_device_to_user(g, &ux1, &uy1);
        jgraphics_device_to_user(g, &ux2, &uy2);
        jgraphics_move_to(g, ux1, uy1);
        jgraphics_line_to(g, ux2, uy2);
        jgraphics_stroke(g);
        const auto [first, last] = painted_columns(canvas, 30);
        EXPECT_EQ(last - first + 1, c.width);
    }
}

TEST(JgraphicsPaint, DashesAreScaledIntoDeviceSpace)
{
    Canvas canvas(60, 4);
    t_jgraphics *g = canvas.g.get();
    jgraphics_scale(g, 2, 2);
    const double dashes[] = {4, 2};
    jgraphics_set_dash(g, dashes, 2, 0);
    jgraphics_move_to(g, 0, 1);
    jgraphics_line_to(g, 30, 1);
    jgraphics_stroke(g);
    // Dashes 8 long, gaps 4, in device pixels.
    for (int x = 0; x < 48; ++x)
        EXPECT_EQ(canvas.pixel(x, 2).getAlpha() > 127, x % 12 < 8) << x;
}

// A pattern of dashes without a positive length would never end in the toolkit: it strokes solid.
TEST(JgraphicsPaint, DashesWithoutAPositiveLengthStrokeSolid)
{
    const std::vector<double> patterns[] = {{0}, {0, 0}, {-1, 0, -2}};
    for (const auto &pattern : patterns) {
        Canvas canvas(20, 4);
        t_jgraphics *g = canvas.g.get();
        jgraphics_set_dash(g, pattern.data(), static_cast<long>(pattern.size()), 0);
        jgraphics_set_line_width(g, 2);
        jgraphics_move_to(g, 0, 2);
        jgraphics_line_to(g, 20, 2);
        jgraphics_stroke(g);
        EXPECT_EQ(painted_columns(canvas, 1), std::make_pair(0, 19));
    }
}

}  // namespace
}  // namespace vorl::test
