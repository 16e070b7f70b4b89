// kept_coverage_test.cpp: filling path objects whose coverage is kept: the pixels are those of appending
// the path and filling, on the first fill and on the later ones painted from the kept table, under
// transforms, clips (also of many rectangles), a user transform and either fill rule; a table is kept
// from the second fill on and goes with its path object. A kept outline paints what the toolkit's fill of its path paints, also after it is
// given another outline.
#include "graphics/context/kept_coverage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "graphics_test_support.h"

namespace vorl::test {
namespace {

// A bent, curved outline like a cord's, and a second loop crossing it, so that the fill rule matters.
PathObject cord_like_path()
{
    Canvas recorder(1, 1);
    t_jgraphics *g = recorder.g.get();
    jgraphics_move_to(g, 6.3, 4.2);
    jgraphics_curve_to(g, 6.3, 30, 40, 10, 41.7, 43.1);
    PathObject line(jgraphics_copy_path(g));
    PathObject outline(jgraphics_path_createstroked(line.get(), 2, JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_ROUND));
    jgraphics_new_path(g);
    jgraphics_append_path(g, outline.get());
    jgraphics_ellipse(g, 12.5, 12.5, 20, 14);
    jgraphics_ellipse(g, 16.5, 15.5, 10, 7);
    return PathObject(jgraphics_copy_path(g));
}

struct Setting {
    const char *name;
    juce::AffineTransform base;
    juce::AffineTransform user;
    t_jgraphics_fill_rule rule;
    void (*prepare)(juce::Graphics &graphics);
};

// The path filled in a translucent colour over an opaque background, by appending and filling or as a
// path object.
juce::Image painted(const Setting &setting, t_jpath *path, bool as_object)
{
    juce::Image image(juce::Image::ARGB, 64, 64, true);
    juce::Graphics graphics(image);
    graphics.fillAll(juce::Colours::white);
    setting.prepare(graphics);
    Context g(jgraphics_create_internal(graphics, setting.base, 64, 64));
    const t_jgraphics_matrix user = vorl::graphics::to_matrix(setting.user);
    jgraphics_set_matrix(g.get(), &user);
    jgraphics_set_fill_rule(g.get(), setting.rule);
    jgraphics_set_source_rgba(g.get(), 0.2, 0.5, 0.7, 0.8);
    if (as_object) {
        vorl::graphics::fill_path_object(g.get(), path);
    } else {
        jgraphics_append_path(g.get(), path);
        jgraphics_fill(g.get());
    }
    return image;
}

int differing_pixels(const juce::Image &a, const juce::Image &b)
{
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
    return differing;
}

int painted_pixels(const juce::Image &image)
{
    int painted = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            painted += image.getPixelAt(x, y) != juce::Colours::white ? 1 : 0;
    return painted;
}

void no_preparation(juce::Graphics &) {}

// Rows that fall into two rectangles, apart and touching.
juce::RectangleList<int> side_by_side_clip()
{
    juce::RectangleList<int> pieces;
    for (const juce::Rectangle<int> piece : {juce::Rectangle<int>(0, 0, 20, 30), {26, 5, 12, 30}, {38, 12, 20, 40},
                                             {3, 30, 17, 20}})
        pieces.addWithoutMerging(piece);
    return pieces;
}

const Setting settings[] = {
    {"plain", {}, {}, JGRAPHICS_FILL_RULE_WINDING, no_preparation},
    {"even-odd rule", {}, {}, JGRAPHICS_FILL_RULE_EVEN_ODD, no_preparation},
    {"moved by a twentieth of a pixel", juce::AffineTransform::translation(0.05f, 0.05f), {}, JGRAPHICS_FILL_RULE_WINDING,
     no_preparation},
    {"zoomed and moved by fractions of a pixel", juce::AffineTransform::scale(1.3f).translated(0.37f, 0.6f), {},
     JGRAPHICS_FILL_RULE_WINDING, no_preparation},
    {"turned by the user transform", {}, juce::AffineTransform::rotation(0.3f, 30, 30), JGRAPHICS_FILL_RULE_WINDING,
     no_preparation},
    {"moved origin", {}, {}, JGRAPHICS_FILL_RULE_WINDING, [](juce::Graphics &graphics) { graphics.setOrigin({3, 2}); }},
    {"a clip through the shape", {}, {}, JGRAPHICS_FILL_RULE_WINDING,
     [](juce::Graphics &graphics) { graphics.reduceClipRegion(0, 0, 25, 40); }},
    {"a clip with a hole", {}, {}, JGRAPHICS_FILL_RULE_WINDING,
     [](juce::Graphics &graphics) { graphics.excludeClipRegion({15, 15, 10, 10}); }},
    {"a clip of stacked rectangles, as a round lens cuts", {}, {}, JGRAPHICS_FILL_RULE_WINDING,
     [](juce::Graphics &graphics) { graphics.reduceClipRegion(lens_like_clip()); }},
    {"a clip of rectangles side by side", juce::AffineTransform::scale(1.3f).translated(0.37f, 0.6f), {},
     JGRAPHICS_FILL_RULE_EVEN_ODD, [](juce::Graphics &graphics) { graphics.reduceClipRegion(side_by_side_clip()); }},
};

TEST(KeptCoverage, FillsFromTheKeptTablePaintTheSamePixelsAsFillingAnew)
{
    PathObject path = cord_like_path();
    // Each setting after each other one, so that every fill meets a table kept for another placement,
    // rule or clip, or for its own.
    for (const Setting &before : settings)
        for (const Setting &setting : settings) {
            painted(before, path.get(), true);
            const juce::Image expected = painted(setting, path.get(), false);
            // The first keeps nothing, the second keeps its table, the third paints from it.
            for (int fill = 1; fill <= 3; ++fill) {
                const juce::Image ours = painted(setting, path.get(), true);
                EXPECT_EQ(differing_pixels(ours, expected), 0) << setting.name << " after " << before.name << ", fill " << fill;
            }
            EXPECT_GT(painted_pixels(expected), 150) << setting.name;
        }
}

// A path filled once keeps no table; filled again it does, and the table goes with the path object.
TEST(KeptCoverage, ATableIsKeptFromTheSecondFillAndGoesWithItsPathObject)
{
    const size_t before = vorl::graphics::kept_coverage_count();
    PathObject path = cord_like_path();
    painted(settings[0], path.get(), true);
    EXPECT_EQ(vorl::graphics::kept_coverage_count(), before);
    painted(settings[0], path.get(), true);
    EXPECT_EQ(vorl::graphics::kept_coverage_count(), before + 1);
    path.reset();
    EXPECT_EQ(vorl::graphics::kept_coverage_count(), before);
}

// The kept tables are bounded: one more path than the bound lets the others' go.
TEST(KeptCoverage, NoMoreTablesAreKeptThanTheBound)
{
    std::vector<PathObject> paths;
    paths.reserve(vorl::graphics::kMostKept + 1);
    for (size_t n = 0; n <= vorl::graphics::kMostKept; ++n) {
        paths.push_back(cord_like_path());
        painted(settings[0], paths.back().get(), true);
        painted(settings[0], paths.back().get(), true);
        ASSERT_LE(vorl::graphics::kept_coverage_count(), vorl::graphics::kMostKept);
    }
    EXPECT_GE(vorl::graphics::kept_coverage_count(), 1u) << "the last painted keeps its table";
}

// Each fill of an outline, the first and those from its kept table, paints what the toolkit's fillPath
// paints; an outline given in its place, with the same bounds and rule, is filled as itself; the table
// goes with the outline.
TEST(KeptCoverage, AnOutlineIsFilledAsTheToolkitFillsItsPath)
{
    juce::Path ring, square;
    ring.addEllipse(6.5f, 4.25f, 50, 40);
    ring.addEllipse(16, 14, 20, 15);
    ring.setUsingNonZeroWinding(false);
    square.addRectangle(ring.getBounds());
    square.setUsingNonZeroWinding(false);
    const auto paint = [](const Setting &setting, const std::function<void(juce::Graphics &)> &fill) {
        juce::Image image(juce::Image::ARGB, 64, 64, true);
        juce::Graphics g(image);
        g.fillAll(juce::Colours::white);
        setting.prepare(g);
        g.addTransform(setting.user.followedBy(setting.base));
        g.setColour(juce::Colour::fromFloatRGBA(0.2f, 0.5f, 0.7f, 0.8f));
        fill(g);
        return image;
    };
    const size_t before = vorl::graphics::kept_coverage_count();
    {
        vorl::graphics::KeptOutline outline;
        for (const juce::Path *path : {&ring, &square}) {
            outline.set(*path);
            for (const Setting &setting : settings) {
                const juce::Image expected = paint(setting, [&](juce::Graphics &g) { g.fillPath(*path); });
                for (int fill = 1; fill <= 3; ++fill)
                    EXPECT_EQ(differing_pixels(paint(setting, [&](juce::Graphics &g) { outline.fill(g); }), expected), 0)
                        << setting.name << (path == &ring ? ", ring" : ", square") << ", fill " << fill;
            }
        }
        EXPECT_EQ(vorl::graphics::kept_coverage_count(), before + 1);
    }
    EXPECT_EQ(vorl::graphics::kept_coverage_count(), before);
}

TEST(KeptCoverage, AContextWithAPathAlreadyBegunFillsBothTogether)
{
    PathObject path = cord_like_path();
    const auto paint = [&](bool as_object) {
        Canvas canvas(64, 64);
        jgraphics_rectangle(canvas.g.get(), 40, 2, 10, 10);
        if (as_object) {
            vorl::graphics::fill_path_object(canvas.g.get(), path.get());
        } else {
            jgraphics_append_path(canvas.g.get(), path.get());
            jgraphics_fill(canvas.g.get());
        }
        return canvas.surface->image.createCopy();
    };
    const juce::Image ours = paint(true);
    EXPECT_EQ(differing_pixels(ours, paint(false)), 0);
    EXPECT_EQ(ours.getPixelAt(45, 7).getAlpha(), 255);
}

}  // namespace
}  // namespace vorl::test
