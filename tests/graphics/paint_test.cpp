// paint_test.cpp: painting the current path: the source, fills and their rule, strokes and their width
// under the transforms, and dashes; the source's colour scale and offset, painting the clip, and the
// immediate calls.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "graphics/context/jpattern.h"
#include "graphics_test_support.h"

namespace vorl::test {
namespace {

// The opaque pixels of one row, as [first, last] columns; {-1, -1} when none.
std::pair<int, int> painted_columns(const Canvas &canvas, int y)
{
    // Both stay -1 when the row has no pixel above half opacity.
    int first = -1, last = -1;
    for (int x = 0; x < canvas.surface->image.getWidth(); ++x)
        if (canvas.pixel(x, y).getAlpha() > 127) {
            // Only the outer ends are kept, so a gap between them does not show in the result.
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
    // Six is the element count of one rectangle as it is stored, here and in the tests below.
    EXPECT_EQ(current_elements(g).size(), 6u);
    jgraphics_stroke_preserve(g);
    EXPECT_EQ(current_elements(g).size(), 6u);
    jgraphics_fill(g);
    EXPECT_TRUE(current_elements(g).empty());
    // The fill has emptied the path, so the stroke needs a new rectangle before it can show that
    // it empties the path too.
    jgraphics_rectangle(g, 2, 2, 4, 4);
    jgraphics_stroke(g);
    EXPECT_TRUE(current_elements(g).empty());
    // No source was set, so a new context paints in opaque black.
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
        // Both rectangles run in the same direction, so the inner area is wound twice. The winding
        // rule fills it because 2 is not zero, and the even-odd rule leaves a hole because 2 is
        // even.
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
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(g->state->colour, juce::Colour::fromRGBA(255, 0, 0, 128));
    jgraphics_rectangle(g, 0, 0, 5, 10);
    jgraphics_fill(g);
    EXPECT_NEAR(canvas.pixel(2, 2).getAlpha(), 128, 1);
    const t_jrgba green{0, 1, 0, 1};
    jgraphics_set_source_jrgba(g, &green);
    jgraphics_rectangle(g, 5, 0, 5, 10);
    // The extra alpha multiplies that of the source: 1 times 0.25 gives 63.75, about 64.
    jgraphics_fill_with_alpha(g, 0.25);
    EXPECT_NEAR(canvas.pixel(7, 2).getAlpha(), 64, 1);
    jgraphics_set_source_jrgba(g, nullptr);
    jgraphics_set_source(g, nullptr);
    EXPECT_EQ(g->state->source, nullptr);
    // With no source the Graphics paints with what it holds.
    jgraphics_rectangle(g, 0, 0, 10, 10);
    jgraphics_fill(g);
    // Opaque black covers the quarter-strength green painted here before, so the last colour set
    // is not what a missing source falls back to.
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
            // At scale 3 the first dash is 300 pixels long, more than the 50 of the line. The
            // dashed way of stroking is taken, yet the measured row is still solid.
            const double dashes[] = {100, 1};
            jgraphics_set_dash(g, dashes, 2, 0);
        }
        // A vertical line through device x = 30.
        double ux1 = 30, uy1 = 5, ux2 = 30, uy2 = 55;
        // The ends are turned back through the transform in place, so the line lies at the same
        // device position in each case and only its width can differ.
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
    // At scale 2 this runs along device y = 2 from 0 to 60. The line width of 1 becomes 2, so row
    // 2 lies fully inside the dashes. The loop below reads four periods of 12 pixels.
    jgraphics_line_to(g, 30, 1);
    jgraphics_stroke(g);
    // Dashes 8 long, gaps 4, in device pixels.
    for (int x = 0; x < 48; ++x)
        EXPECT_EQ(canvas.pixel(x, 2).getAlpha() > 127, x % 12 < 8) << x;
}

// A pattern of dashes without a positive length, or with one that is not finite, would never end in
// the toolkit, and one so short that the path would take over a million dashes would take minutes and
// gigabytes: each strokes solid.
TEST(JgraphicsPaint, DashesWithoutAPositiveLengthStrokeSolid)
{
    // On the 20 pixels of this line, 1e-9 would mean 20 billion dashes, and the pair of 1e-5 two
    // million dashes and gaps.
    const std::vector<double> patterns[] = {{0}, {0, 0}, {-1, 0, -2}, {INFINITY, 1}, {std::nan(""), 1}, {1e-9},
                                            {1e-5, 1e-5}};
    for (const auto &pattern : patterns) {
        Canvas canvas(20, 4);
        t_jgraphics *g = canvas.g.get();
        jgraphics_set_dash(g, pattern.data(), static_cast<long>(pattern.size()), 0);
        jgraphics_set_line_width(g, 2);
        jgraphics_move_to(g, 0, 2);
        jgraphics_line_to(g, 20, 2);
        jgraphics_stroke(g);
        // The line is 2 wide around y = 2 and covers rows 1 and 2. Solid means that row 1 is
        // painted from its first column to its last.
        EXPECT_EQ(painted_columns(canvas, 1), std::make_pair(0, 19));
    }
}

// Shapes whose painted pixels reach past their path: antialiased edges at fractions of a pixel, miter
// points, square caps, round joins and dashes.
struct PaintedShape {
    const char *name;
    // Builds the path and sets the line style but must not paint: the direct version runs it on a
    // canvas used only for recording.
    void (*build)(t_jgraphics *g);
    bool stroke;
};

// A line of that width bent at its middle point.
void bent_line(t_jgraphics *g, double width, const std::array<double, 6> &p)
{
    // The six numbers are three points, each x then y.
    jgraphics_set_line_width(g, width);
    jgraphics_move_to(g, p[0], p[1]);
    jgraphics_line_to(g, p[2], p[3]);
    jgraphics_line_to(g, p[4], p[5]);
}

// Each shape is painted in each setting of the comparison test below, so a new entry here is
// covered without further code. The rectangle with the size -20 by -17 runs back from (30, 27) to
// (10, 10).
const PaintedShape painted_shapes[] = {
    {"ellipse at fractions of a pixel", [](t_jgraphics *g) { jgraphics_ellipse(g, 3.3, 4.7, 20.2, 9.9); }, false},
    {"rounded rectangle", [](t_jgraphics *g) { jgraphics_rectangle_rounded(g, 2.5, 2.5, 30, 16, 10, 6); }, false},
    {"rectangle on whole pixels", [](t_jgraphics *g) { jgraphics_rectangle(g, 30, 27, -20, -17); }, false},
    {"rectangle at fractions of a pixel", [](t_jgraphics *g) { jgraphics_rectangle(g, 3.25, 4.5, 20, 17); }, false},
    {"rectangle and a second shape",
     [](t_jgraphics *g) {
         jgraphics_rectangle(g, 10, 10, 20, 17);
         jgraphics_rectangle(g, 2, 2, 4, 4);
     },
     false},
    {"sharp miter", [](t_jgraphics *g) { bent_line(g, 4, {4, 30, 20, 8, 36, 30}); }, true},
    {"square caps and round joins",
     [](t_jgraphics *g) {
         // Cap and join belong to the state, which the direct version reads after build has run,
         // so shapes may set them freely.
         jgraphics_set_line_cap(g, JGRAPHICS_LINE_CAP_SQUARE);
         jgraphics_set_line_join(g, JGRAPHICS_LINE_JOIN_ROUND);
         bent_line(g, 5, {6.5, 6.5, 30, 6.5, 30, 30});
     },
     true},
    {"dashes",
     [](t_jgraphics *g) {
         const double dashes[] = {3, 2};
         jgraphics_set_dash(g, dashes, 2, 0);
         jgraphics_set_line_width(g, 3);
         jgraphics_move_to(g, 3, 3);
         // The slanted line puts the dash ends and edges at fractions of a pixel, where small
         // differences in the outline would change the antialiasing.
         jgraphics_line_to(g, 37, 33);
     },
     true},
};

// Paints the shape through a context on graphics, with a base transform.
void paint_shape(juce::Graphics &graphics, const juce::AffineTransform &base, const PaintedShape &shape)
{
    Context g(jgraphics_create_internal(graphics, base, 40, 40));
    // Must stay the same colour as in paint_shape_directly, or all comparisons between the two
    // would fail.
    jgraphics_set_source_rgba(g.get(), 0.2, 0.5, 0.7, 0.9);
    shape.build(g.get());
    if (shape.stroke)
        jgraphics_stroke(g.get());
    else
        jgraphics_fill(g.get());
}

// The same shape painted by the toolkit's own fill and stroke calls, with the same path and stroke.
void paint_shape_directly(juce::Graphics &graphics, const juce::AffineTransform &base, const PaintedShape &shape)
{
    // Used only to collect the path and line settings. It has no transform, so the path stays in
    // user units and the base is applied once, by the toolkit call.
    Canvas recorder(1, 1);
    shape.build(recorder.g.get());
    const auto &state = *recorder.g->state;
    const t_jrgba colour{0.2, 0.5, 0.7, 0.9};
    graphics.setColour(juce_color_from_jrgba(&colour));
    if (!shape.stroke) {
        graphics.fillPath(recorder.g->path, base);
        return;
    }
    // Dashes are laid out in device space, where the base transform does not widen them.
    const float k = state.dash_lengths.empty() ? std::sqrt(std::abs(base.getDeterminant())) : 1.0f;
    // strokePath transforms the points and then strokes them, so the base does not widen the line
    // and the width is multiplied by k. For a scale of 1.1 the determinant is 1.21 and k is 1.1.
    const auto type = vorl::graphics::stroke_type(state.line_width * k, state.line_join, state.line_cap);
    if (state.dash_lengths.empty()) {
        graphics.strokePath(recorder.g->path, type, base);
        return;
    }
    juce::Path outline;
    // Here the whole outline is made first and the base transforms it afterwards, width included.
    // That is why k is 1 for dashes: any other factor would scale the width twice.
    type.createDashedStroke(outline, recorder.g->path, state.dash_lengths.data(),
                            static_cast<int>(state.dash_lengths.size()), {}, 4.0f);
    graphics.fillPath(outline, base);
}

// Painting an image through a Graphics made by prepare (which may transform or clip it).
template <typename Paint, typename Prepare>
juce::Image painted(Paint paint, Prepare prepare)
{
    // Starts out transparent, so an alpha above 0 means that something painted there.
    juce::Image image(juce::Image::ARGB, 48, 48, true);
    juce::Graphics graphics(image);
    // Runs before the paint, so that origin, clip and scale are already in the Graphics when a
    // drawing context is made on it.
    prepare(graphics);
    paint(graphics);
    return image;
}

// The number of pixels that differ between two images of one size, and of those painted in a.
std::pair<int, int> differing_and_painted(const juce::Image &a, const juce::Image &b)
{
    // Both images must have the same size, since the loops take their bounds from the first alone.
    int differing = 0, painted_pixels = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x) {
            differing += a.getPixelAt(x, y) != b.getPixelAt(x, y) ? 1 : 0;
            // The second count lets the caller see that two equal images are not just two empty
            // ones.
            painted_pixels += a.getPixelAt(x, y).getAlpha() > 0 ? 1 : 0;
        }
    return {differing, painted_pixels};
}

TEST(JgraphicsPaint, FillsAndStrokesPaintExactlyTheToolkitsPixels)
{
    struct Setting {
        const char *name;
        juce::AffineTransform base;
        void (*prepare)(juce::Graphics &graphics);
    };
    const Setting settings[] = {
        {"plain", {}, [](juce::Graphics &) {}},
        {"zoomed by the base transform", juce::AffineTransform::scale(1.1f), [](juce::Graphics &) {}},
        {"moved origin and a clip through the shape",
         {},
         [](juce::Graphics &graphics) {
             graphics.setOrigin({3, 2});
             // The clip is given relative to the origin just moved, so it covers device columns 3
             // to 27. Shapes reaching past x = 25 are cut.
             graphics.reduceClipRegion(0, 0, 25, 40);
         }},
        {"scaled Graphics",
         {},
         [](juce::Graphics &graphics) { graphics.addTransform(juce::AffineTransform::scale(1.5f)); }},
    };
    for (const auto &setting : settings)
        for (const auto &shape : painted_shapes) {
            // Both versions get an image of their own and the same preparation, so only the way of
            // painting can cause a difference.
            const auto ours =
                painted([&](juce::Graphics &gr) { paint_shape(gr, setting.base, shape); }, setting.prepare);
            const auto toolkit =
                painted([&](juce::Graphics &gr) { paint_shape_directly(gr, setting.base, shape); }, setting.prepare);
            const auto [differing, painted_pixels] = differing_and_painted(ours, toolkit);
            // No tolerance: one pixel with a slightly different edge fails the test.
            EXPECT_EQ(differing, 0) << setting.name << ": " << shape.name;
            EXPECT_GT(painted_pixels, 20) << setting.name << ": " << shape.name;
        }
}

TEST(JgraphicsPaint, ImmediateFillUsesTheStateColourWhateverTheSource)
{
    Canvas canvas(10, 10);
    t_jgraphics *g = canvas.g.get();
    jgraphics_set_source_rgba(g, 1, 0, 0, 0.5);
    Pattern blue(jgraphics_pattern_create_rgba(0, 0, 1, 1));
    // Setting a pattern as the source leaves the state colour at half-transparent red, which the
    // immediate fill then uses.
    jgraphics_set_source(g, blue.get());
    jgraphics_rectangle(g, 0, 0, 10, 10);  // left alone by the immediate call
    jgraphics_rectangle_fill_fast(g, 2, 2, 4, 4);
    EXPECT_TRUE(close_to(canvas.pixel(3, 3), juce::Colour::fromRGBA(255, 0, 0, 128)));
    // Inside the path but outside the immediate rectangle: the call paints its own rectangle and
    // not the path.
    EXPECT_EQ(canvas.pixel(7, 7).getAlpha(), 0);
    EXPECT_EQ(current_elements(g).size(), 6u);
    // A width or height of zero or less paints nothing, at either position.
    for (const auto &[w, h] : {std::pair{0.0, 4.0}, {4.0, 0.0}, {-3.0, 4.0}, {4.0, -1.0}}) {
        jgraphics_rectangle_fill_fast(g, 6, 6, w, h);
        jgraphics_rectangle_fill_fast(g, 8, 8, w, h);
    }
    EXPECT_EQ(canvas.pixel(7, 7).getAlpha(), 0);
    EXPECT_EQ(canvas.pixel(8, 8).getAlpha(), 0);
}

TEST(JgraphicsPaint, ImmediateCallsGoThroughTheTransforms)
{
    Canvas canvas(40, 40);
    t_jgraphics *g = canvas.g.get();
    // Translated first and scaled second, a user coordinate u lands at 4 + 2u, so 1 becomes 6 and
    // 3 becomes 10.
    jgraphics_translate(g, 4, 4);
    jgraphics_scale(g, 2, 2);
    jgraphics_set_source_rgb(g, 0, 0, 0);
    jgraphics_rectangle_fill_fast(g, 1, 1, 2, 2);  // device 6..10
    EXPECT_EQ(painted_columns(canvas, 8), std::make_pair(6, 9));
    jgraphics_rectangle_draw_fast(g, 6, 6, 10, 10, 1);  // device 16..36, outline 2 wide inside
    // The left side covers columns 16 and 17 and the right side 34 and 35. The columns next to
    // them, 18 and 33, show that the outline stays 2 wide.
    EXPECT_EQ(canvas.pixel(17, 25).getAlpha(), 255);
    EXPECT_EQ(canvas.pixel(18, 25).getAlpha(), 0);
    EXPECT_EQ(canvas.pixel(34, 25).getAlpha(), 255);
    EXPECT_EQ(canvas.pixel(33, 25).getAlpha(), 0);
    jgraphics_line_draw_fast(g, 0, 0.5, 2, 0.5, 1);  // device (4, 5) to (8, 5), 2 wide
    EXPECT_EQ(canvas.pixel(6, 4).getAlpha(), 255);
    EXPECT_EQ(canvas.pixel(6, 5).getAlpha(), 255);
    EXPECT_EQ(canvas.pixel(6, 3).getAlpha(), 0);
}

TEST(JgraphicsPaint, ColourScaleAndOffsetActOnLaterColoursUntilRestore)
{
    Canvas canvas(4, 4);
    t_jgraphics *g = canvas.g.get();
    // Looks up the source at each call, because setting a colour may replace it. It works only
    // while the source is a solid colour, since the cast gives null for other patterns.
    auto solid_red = [g] { return dynamic_cast<t_jpattern_solid *>(g->state->source)->red; };
    jgraphics_save(g);
    jgraphics_scale_source_rgba(g, 0.5, 1, 1, 1);
    jgraphics_set_source_rgb(g, 1, 0, 0);
    EXPECT_DOUBLE_EQ(solid_red(), 0.5);
    EXPECT_EQ(g->state->colour, juce::Colour::fromRGB(128, 0, 0));
    // Scales multiply with the one in force: 0.5 times 0.5 turns a red of 1 into 0.25.
    jgraphics_scale_source_rgba(g, 0.5, 1, 1, 1);
    // The colour has to be set again, because the scale is applied when a colour is set and not
    // when it is painted.
    jgraphics_set_source_rgb(g, 1, 0, 0);
    EXPECT_DOUBLE_EQ(solid_red(), 0.25);
    jgraphics_restore(g);
    // The restore has dropped both scales, so the same colour now arrives unchanged.
    jgraphics_set_source_rgb(g, 1, 0, 0);
    EXPECT_DOUBLE_EQ(solid_red(), 1.0);
    // The offset is added unclamped; the toolkit colour is clamped.
    jgraphics_translate_source_rgba(g, 0.5, 0, 0, 0);
    jgraphics_set_source_rgba(g, 0.8, 0, 0, 1);
    // 0.8 plus 0.5 is 1.3, which the pattern keeps as it is, while the eight-bit colour stops at
    // 255.
    EXPECT_DOUBLE_EQ(solid_red(), 1.3);
    EXPECT_EQ(g->state->colour.getRed(), 255);
}

TEST(JgraphicsPaint, PaintFillsExactlyTheClipAndKeepsThePath)
{
    Canvas canvas(20, 20);
    t_jgraphics *g = canvas.g.get();
    jgraphics_translate(g, 2, 0);
    jgraphics_clip(g, 3, 4, 5, 6);  // device 5..10 × 4..10
    // This small path lies outside the clip and has no part in the painting. It is there to show
    // that paint does not use it up.
    jgraphics_rectangle(g, 0, 0, 1, 1);
    jgraphics_set_source_rgb(g, 0, 1, 0);
    jgraphics_paint(g);
    EXPECT_EQ(current_elements(g).size(), 6u);
    // Looks at every pixel of the canvas, so paint outside the clip and gaps inside it are both
    // caught.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(canvas.pixel(x, y).getAlpha(), (x >= 5 && x < 10 && y >= 4 && y < 10) ? 255 : 0) << x << "," << y;
    jgraphics_set_source_rgb(g, 0, 0, 1);
    jgraphics_paint_with_alpha(g, 0.5);
    // Blue at half strength over opaque green leaves about half of each.
    EXPECT_TRUE(close_to(canvas.pixel(6, 6), juce::Colour::fromRGB(0, 127, 128), 2));
}

TEST(JgraphicsPaint, ASurfaceSourceLandsAtItsPoint)
{
    Surface image(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 2, 2));
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 2; ++x)
            jgraphics_image_surface_set_pixel(image.get(), x, y, {1, 0, 0, 1});
    for (const auto &[x, y] : {std::pair{0.0, 0.0}, {3.0, 5.0}}) {
        Canvas canvas(10, 10);
        t_jgraphics *g = canvas.g.get();
        jgraphics_set_source_surface(g, image.get(), x, y);
        EXPECT_EQ(jgraphics_pattern_get_type(g->state->source), JGRAPHICS_PATTERN_TYPE_SURFACE);
        // The pattern made for the surface is held by the state alone, so it can go when the
        // source is replaced.
        EXPECT_EQ(g->state->source->refcount, 1);
        // As large as the surface and placed at its point, so the two corner pixels checked below
        // show that the image starts there and not at the canvas origin.
        jgraphics_rectangle(g, x, y, 2, 2);
        jgraphics_fill(g);
        EXPECT_EQ(canvas.pixel(static_cast<int>(x), static_cast<int>(y)), juce::Colours::red);
        EXPECT_EQ(canvas.pixel(static_cast<int>(x) + 1, static_cast<int>(y) + 1), juce::Colours::red);
    }
    Canvas canvas(4, 4);
    jgraphics_set_source_surface(canvas.g.get(), nullptr, 0, 0);  // no surface: the source stays
    EXPECT_EQ(jgraphics_pattern_get_type(canvas.g->state->source), JGRAPHICS_PATTERN_TYPE_SOLID);
}

TEST(JgraphicsPaint, DiagonalLinesRunDownToTheLeft)
{
    Canvas canvas(40, 20);
    t_jgraphics *g = canvas.g.get();
    jgraphics_diagonal_line_fill(g, 2, 0, 0, 40, 20);
    EXPECT_TRUE(current_elements(g).empty());
    // Nothing is left on the stack of saved states, so the call undoes its own saves. The line
    // width read at the end is back at 1 for the caller too.
    EXPECT_EQ(g->saved.size(), 0u);
    // The line from (10, 0) passes (5, 5); lines are 5 apart and 2 wide, so (7.5, 5) lies between.
    EXPECT_GT(canvas.pixel(5, 5).getAlpha(), 127);
    // This pixel's centre, (7.5, 4.5), is about 1.4 from the line through (10, 0), beyond its half
    // width of 1. The centre of pixel (5, 5) is only about 0.7 away.
    EXPECT_LT(canvas.pixel(7, 4).getAlpha(), 64);
    EXPECT_EQ(jgraphics_get_line_width(g), 1.0);
}

// A spacing or an area that is not positive draws nothing instead of looping for ever.
TEST(JgraphicsPaint, DiagonalLinesWithoutSpacingOrAreaDrawNothing)
{
    // Each row gives the spacing, the width and the height. One value at a time is zero or
    // negative, so each of the three is tested by itself.
    const double cases[][3] = {{0, 10, 10}, {-1, 10, 10}, {2, 0, 10}, {2, 10, 0}};
    for (const auto &c : cases) {
        Canvas canvas(10, 10);
        jgraphics_diagonal_line_fill(canvas.g.get(), c[0], 0, 0, c[1], c[2]);
        EXPECT_EQ(canvas.pixel(5, 5).getAlpha(), 0);
    }
}

}  // namespace
}  // namespace vorl::test
