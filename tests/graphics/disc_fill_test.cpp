// disc_fill_test.cpp: discs and half discs filled from kept copies cover the pixels the path fill covers,
// at whole and sub-pixel places, under zooms, over what was drawn before, again from the kept copy, and
// the cases a copy cannot stand for fall back to the path.
#include "graphics/context/disc_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "graphics_test_support.h"

namespace vorl::test {
namespace {

using vorl::graphics::DiscPart;

constexpr double kPi = 3.14159265358979323846;

// The same disc filled as a path, as the views filled their iolets before.
void fill_path_disc(t_jgraphics *g, double x, double y, double size, DiscPart part, const t_jrgba &colour)
{
    if (part == DiscPart::whole) {
        jgraphics_ellipse(g, x, y, size, size);
    } else {
        const double r = size / 2;
        const bool upper = part == DiscPart::upper;
        jgraphics_arc(g, x + r, y + r, r, upper ? kPi : 0.0, upper ? 2 * kPi : kPi);
        jgraphics_close_path(g);
    }
    jgraphics_set_source_jrgba(g, &colour);
    jgraphics_fill(g);
}

// The largest difference of any channel between the two canvases.
int largest_difference(const Canvas &a, const Canvas &b)
{
    int most = 0;
    for (int y = 0; y < a.surface->image.getHeight(); ++y)
        for (int x = 0; x < a.surface->image.getWidth(); ++x) {
            const juce::Colour p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(p.getRed() - q.getRed()), std::abs(p.getGreen() - q.getGreen()),
                             std::abs(p.getBlue() - q.getBlue()), std::abs(p.getAlpha() - q.getAlpha())});
        }
    return most;
}

int painted_pixels(const Canvas &c)
{
    int n = 0;
    for (int y = 0; y < c.surface->image.getHeight(); ++y)
        for (int x = 0; x < c.surface->image.getWidth(); ++x)
            n += c.pixel(x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}

struct DiscCase {
    const char *name;
    DiscPart part;
    double x, y, size;
    double zoom;
    t_jrgba colour;
};

class DiscFill : public testing::TestWithParam<DiscCase> {};

TEST_P(DiscFill, TheCopyCoversThePixelsOfThePathFill)
{
    const DiscCase &k = GetParam();
    Canvas copied(40, 40), filled(40, 40);
    for (Canvas *c : {&copied, &filled}) {
        // Something beneath, half covered, so that blending shows too.
        const t_jrgba under{0.2, 0.6, 0.9, 1.0};
        jgraphics_rectangle(c->g.get(), 0, 0, 40, 20);
        jgraphics_set_source_jrgba(c->g.get(), &under);
        jgraphics_fill(c->g.get());
        jgraphics_scale(c->g.get(), k.zoom, k.zoom);
    }
    // Twice: the second is drawn from the kept copy.
    for (int pass = 0; pass < 2; ++pass) {
        vorl::graphics::fill_disc(copied.g.get(), k.x, k.y, k.size, k.part, k.colour);
        fill_path_disc(filled.g.get(), k.x, k.y, k.size, k.part, k.colour);
    }
    EXPECT_GT(painted_pixels(filled), 0);
    EXPECT_LE(largest_difference(copied, filled), 2);
    EXPECT_TRUE(current_elements(copied.g.get()).empty()) << "the path is left empty";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiscFill,
    testing::Values(DiscCase{"LowerHalfAtWholePixels", DiscPart::lower, 10, 16, 7, 1, {0.1, 0.1, 0.1, 1}},
                    DiscCase{"UpperHalfHalfAPixelDown", DiscPart::upper, 10, 16.5, 7, 1, {0.8, 0.2, 0.1, 1}},
                    DiscCase{"InnerHalfAtAThirdOfAPixel", DiscPart::lower, 11.33, 17.7, 5, 1, {1, 1, 1, 1}},
                    DiscCase{"TranslucentWholeDisc", DiscPart::whole, 8.25, 12.5, 11, 1, {0, 0.5, 0, 0.4}},
                    DiscCase{"HalfZoomedByOneAndAHalf", DiscPart::lower, 6.1, 9.5, 7, 1.5, {0.3, 0.3, 0.3, 1}},
                    DiscCase{"WholeZoomedByTwo", DiscPart::whole, 5, 5.5, 7, 2, {0.9, 0.9, 0.1, 0.8}},
                    DiscCase{"PartlyOutsideTheImage", DiscPart::upper, -3.4, 36.2, 7, 1, {0, 0, 0, 1}}),
    [](const testing::TestParamInfo<DiscCase> &c) { return std::string(c.param.name); });

// Under the Graphics' own clips and origin, the copy drawn through the clip's rectangles covers what the
// path fill covers.
TEST(DiscFillUnderClips, TheCopyCoversThePixelsOfThePathFillThroughEveryClip)
{
    const struct {
        const char *name;
        void (*prepare)(juce::Graphics &graphics);
    } settings[] = {
        {"a clip of many rectangles, as a round lens cuts",
         [](juce::Graphics &g) { g.reduceClipRegion(lens_like_clip()); }},
        {"a clip through the disc", [](juce::Graphics &g) { g.reduceClipRegion(0, 0, 40, 19); }},
        {"a moved origin", [](juce::Graphics &g) { g.setOrigin({3, -2}); }},
    };
    const t_jrgba colour{0.8, 0.2, 0.1, 1.0};
    for (const auto &setting : settings)
        for (const DiscPart part : {DiscPart::upper, DiscPart::whole}) {
            Canvas copied(40, 40), filled(40, 40);
            for (Canvas *c : {&copied, &filled})
                setting.prepare(*c->g->state->graphics());
            vorl::graphics::fill_disc(copied.g.get(), 16.3, 14.5, 9, part, colour);
            fill_path_disc(filled.g.get(), 16.3, 14.5, 9, part, colour);
            EXPECT_GT(painted_pixels(filled), 10) << setting.name;
            EXPECT_LE(largest_difference(copied, filled), 2) << setting.name;
        }
}

// A turned transform, or a path already begun, is no case for a copy: the fill is the path's, pixel for
// pixel.
TEST(DiscFillFallback, ATurnedTransformOrAPathBegunFillsThePath)
{
    const t_jrgba colour{0.5, 0.1, 0.7, 1.0};
    for (const bool turned : {true, false}) {
        Canvas copied(40, 40), filled(40, 40);
        for (Canvas *c : {&copied, &filled}) {
            if (turned) {
                jgraphics_translate(c->g.get(), 20, 5);
                jgraphics_rotate(c->g.get(), 0.5);
            } else {
                jgraphics_rectangle(c->g.get(), 1, 1, 3, 3);
            }
        }
        vorl::graphics::fill_disc(copied.g.get(), 10, 10, 9, DiscPart::upper, colour);
        fill_path_disc(filled.g.get(), 10, 10, 9, DiscPart::upper, colour);
        EXPECT_EQ(largest_difference(copied, filled), 0) << (turned ? "turned" : "path begun");
        EXPECT_EQ(copied.pixel(2, 2).getAlpha() > 0, !turned) << "the path begun is filled with the disc";
    }
}

}  // namespace
}  // namespace vorl::test
