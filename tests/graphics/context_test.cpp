// context_test.cpp: drawing contexts: their private surface, the saved states, the user transform,
// groups and their size, the clip, the shared pattern and the rounding rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/context/jpattern.h"
#include "graphics_test_support.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

TEST(JgraphicsContext, NullTargetDrawsOnAPrivateSurfaceFreedWithIt)
{
    t_jgraphics *g = jgraphics_create(nullptr);
    ASSERT_NE(g, nullptr);
    t_jsurface *target = jgraphics_get_target(g);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_width(target), 1);
    EXPECT_EQ(jgraphics_image_surface_get_height(target), 1);
    EXPECT_EQ(jgraphics_get_group_target(g), target);
    // The context and its state hold the surface's only references.
    EXPECT_EQ(target->refcount, 2);
    jgraphics_set_source_rgba(g, 1, 0, 0, 1);
    // Reaches one unit past the single pixel on all sides, so the pixel is fully covered.
    jgraphics_rectangle(g, -1, -1, 3, 3);
    jgraphics_fill(g);
    EXPECT_TRUE(close_to(target->image.getPixelAt(0, 0), juce::Colours::red));
    // Keeps the surface alive past the context. Otherwise the count could not be read after the
    // destroy; the 1 that remains is this reference, so the context and its state have dropped
    // theirs.
    jgraphics_surface_reference(target);
    jgraphics_destroy(g);
    EXPECT_EQ(target->refcount, 1);
    jgraphics_surface_destroy(target);
}

TEST(JgraphicsContext, ReferencesKeepTheContextUntilTheLastDestroy)
{
    Surface surface(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 4, 4));
    t_jgraphics *g = jgraphics_create(surface.get());
    EXPECT_EQ(jgraphics_reference(g), g);
    jgraphics_destroy(g);
    // One of the two references is gone, so g may still be read here.
    EXPECT_EQ(g->refcount, 1);
    // One reference is held by the test, one by the context and one by its state. The last destroy
    // gives back the latter two.
    EXPECT_EQ(surface->refcount, 3);
    jgraphics_destroy(g);
    EXPECT_EQ(surface->refcount, 1);
    jgraphics_destroy(nullptr);
}

TEST(JgraphicsContext, AZoomedContextScalesWhatItPaintsButNotItsDeviceSpace)
{
    Surface surface(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 10, 10));
    // The zoom is part of the base transform, not of the user transform. The 2 by 2 rectangle
    // therefore covers pixels 0 to 3 in both directions, while user and device coordinates stay
    // equal.
    Context g(jgraphics_create_zoomed(surface.get(), 2));
    jgraphics_rectangle(g.get(), 0, 0, 2, 2);
    jgraphics_fill(g.get());
    EXPECT_EQ(surface->image.getPixelAt(3, 3), juce::Colours::black);
    EXPECT_EQ(surface->image.getPixelAt(4, 4).getAlpha(), 0);
    double x = 1, y = 1;
    jgraphics_user_to_device(g.get(), &x, &y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST(JgraphicsContext, RestoreBringsBackEverySettingAndLeavesThePath)
{
    Canvas canvas(10, 10);
    t_jgraphics *g = canvas.g.get();
    // Set before the save, so the restore has to bring back the lengths and the offset after they
    // were cleared inside.
    const double dashes[] = {4, 2};
    jgraphics_set_dash(g, dashes, 2, 1.5);
    jgraphics_move_to(g, 1, 2);
    jgraphics_line_to(g, 3, 4);
    const auto path_before = current_elements(g);

    jgraphics_save(g);
    jgraphics_set_line_width(g, 7);
    jgraphics_set_line_cap(g, JGRAPHICS_LINE_CAP_ROUND);
    jgraphics_set_line_join(g, JGRAPHICS_LINE_JOIN_BEVEL);
    jgraphics_set_fill_rule(g, JGRAPHICS_FILL_RULE_EVEN_ODD);
    jgraphics_set_source_rgba(g, 0, 1, 0, 0.5);
    jgraphics_set_dash(g, nullptr, 0, 0);
    jgraphics_translate(g, 5, 5);
    jgraphics_rotate(g, 1);
    // Path points are stored in device space as they are added. The rotation leaves (0, 0) in
    // place and the translation moves it to (5, 5), which is what the path still holds after the
    // restore.
    jgraphics_line_to(g, 0, 0);
    jgraphics_restore(g);

    EXPECT_EQ(jgraphics_get_line_width(g), 1.0);
    EXPECT_EQ(jgraphics_get_line_cap(g), JGRAPHICS_LINE_CAP_BUTT);
    EXPECT_EQ(jgraphics_get_line_join(g), JGRAPHICS_LINE_JOIN_MITER);
    EXPECT_EQ(jgraphics_get_fill_rule(g), JGRAPHICS_FILL_RULE_WINDING);
    EXPECT_EQ(g->state->colour, juce::Colours::black);
    EXPECT_EQ(g->state->dash_lengths, (std::vector<float>{4, 2}));
    EXPECT_EQ(g->state->dash_offset, 1.5);
    // The inverse is kept beside the transform, so both have to come back. One restored without
    // the other would make device_to_user disagree with user_to_device.
    EXPECT_TRUE(g->state->user.isIdentity());
    EXPECT_TRUE(g->state->inverse.isIdentity());
    // The line added inside stays: the path is not part of the state.
    const auto path_after = current_elements(g);
    ASSERT_EQ(path_after.size(), path_before.size() + 1);
    EXPECT_EQ(path_after[2].x1, 5.0f);
    EXPECT_EQ(path_after[2].y1, 5.0f);
}

TEST(JgraphicsContext, RestoreWithNothingSavedChangesNothing)
{
    Canvas canvas(10, 10);
    t_jgraphics *g = canvas.g.get();
    jgraphics_set_line_width(g, 3);
    jgraphics_scale(g, 2, 2);
    // The pointer is compared, not just the settings: a restore with nothing saved has to keep the
    // very state object, since the context cannot do without one.
    t_jgraphics_state *state = g->state.get();
    jgraphics_restore(g);
    EXPECT_EQ(g->state.get(), state);
    EXPECT_EQ(jgraphics_get_line_width(g), 3.0);
    double x = 1, y = 1;
    jgraphics_user_to_device(g, &x, &y);
    EXPECT_EQ(x, 2.0);
}

TEST(JgraphicsContext, MatricesComeBackInSinglePrecision)
{
    Canvas canvas(10, 10);
    t_jgraphics *g = canvas.g.get();
    // None of these but 7 has an exact binary form, so the value that comes back tells single from
    // double precision. Only y0 can be compared with the number as written.
    const t_jgraphics_matrix m{0.1, 0.2, 0.3, 0.4, 1.0 / 3, 7};
    jgraphics_set_matrix(g, &m);
    t_jgraphics_matrix back{};
    jgraphics_get_matrix(g, &back);
    EXPECT_EQ(back.xx, static_cast<double>(0.1f));
    EXPECT_EQ(back.yx, static_cast<double>(0.2f));
    EXPECT_EQ(back.xy, static_cast<double>(0.3f));
    EXPECT_EQ(back.yy, static_cast<double>(0.4f));
    EXPECT_EQ(back.x0, static_cast<double>(1.0f / 3));
    EXPECT_EQ(back.y0, 7.0);
    jgraphics_identity_matrix(g);
    jgraphics_get_matrix(g, &back);
    EXPECT_EQ(back.xx, 1.0);
    EXPECT_EQ(back.x0, 0.0);
}

struct TransformCase {
    const char *name;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*apply)(t_jgraphics *);
    double x, y;           // a user point
    double dx, dy;         // where it lands in device space
};

// The step added last acts on a point first, unlike jgraphics_matrix_translate and its kin on a
// plain matrix. Translate then scale takes (1, 1) to (2, 3) and then to (12, 23). Scale then
// translate takes it to (11, 21) and then to (22, 63).
const TransformCase transform_cases[] = {
    {"translate then scale", [](t_jgraphics *g) { jgraphics_translate(g, 10, 20); jgraphics_scale(g, 2, 3); },
     1, 1, 12, 23},
    {"scale then translate", [](t_jgraphics *g) { jgraphics_scale(g, 2, 3); jgraphics_translate(g, 10, 20); },
     1, 1, 22, 63},
    {"rotate a quarter turn", [](t_jgraphics *g) { jgraphics_rotate(g, std::numbers::pi / 2); }, 1, 0, 0, 1},
    {"transform by a matrix",
     [](t_jgraphics *g) {
         jgraphics_translate(g, 5, 0);
         // Doubles and moves down by 1, so (1, 1) becomes (2, 3); the earlier translation then
         // makes it (7, 3).
         const t_jgraphics_matrix m{2, 0, 0, 2, 0, 1};
         jgraphics_transform(g, &m);
     },
     1, 1, 7, 3},
};

TEST(JgraphicsContext, UserTransformsMapPointsBothWays)
{
    for (const auto &c : transform_cases) {
        SCOPED_TRACE(c.name);
        // A new canvas for each case, so the transforms do not pile up.
        Canvas canvas(10, 10);
        t_jgraphics *g = canvas.g.get();
        c.apply(g);
        double x = c.x, y = c.y;
        jgraphics_user_to_device(g, &x, &y);
        EXPECT_NEAR(x, c.dx, 1e-5);
        EXPECT_NEAR(y, c.dy, 1e-5);
        // Goes on from the device point just computed. The tolerance leaves room for the
        // transform's single precision.
        jgraphics_device_to_user(g, &x, &y);
        EXPECT_NEAR(x, c.x, 1e-5);
        EXPECT_NEAR(y, c.y, 1e-5);
    }
}

TEST(JgraphicsContext, AGroupOnAnImageSurfaceIsOnePixel)
{
    Canvas canvas(50, 40);
    t_jgraphics *g = canvas.g.get();
    // On an image surface the group does not take the size of its target: it is 1 by 1 although
    // the canvas is 50 by 40.
    jgraphics_push_group(g);
    t_jsurface *group = jgraphics_get_group_target(g);
    EXPECT_NE(group, jgraphics_get_target(g));
    EXPECT_EQ(jgraphics_image_surface_get_width(group), 1);
    EXPECT_EQ(jgraphics_image_surface_get_height(group), 1);
    // The context gives up its hold on the group here. The caller has the single reference left
    // and has to destroy it.
    t_jsurface *popped = jgraphics_pop_group_surface(g);
    EXPECT_EQ(popped, group);
    EXPECT_EQ(jgraphics_get_group_target(g), jgraphics_get_target(g));
    EXPECT_EQ(popped->refcount, 1);
    jgraphics_surface_destroy(popped);
}

TEST(JgraphicsContext, AGroupOnAPaintCallbackCoversTheDrawingAreaUnderTheBase)
{
    juce::Image image(juce::Image::ARGB, 100, 100, true);
    juce::Graphics graphics(image);
    // The group's size is the drawing area under the base transform: 30 by 20 scaled by 2 gives 60
    // by 40 pixels, not the 100 by 100 of the image.
    Context g(jgraphics_create_internal(graphics, juce::AffineTransform::scale(2.0f), 30, 20));
    jgraphics_push_group(g.get());
    t_jsurface *group = jgraphics_get_group_target(g.get());
    EXPECT_EQ(jgraphics_image_surface_get_width(group), 60);
    EXPECT_EQ(jgraphics_image_surface_get_height(group), 40);
    Pattern pattern(jgraphics_pop_group(g.get()));
    EXPECT_EQ(jgraphics_pattern_get_type(pattern.get()), JGRAPHICS_PATTERN_TYPE_SURFACE);
    // The context has let go of the group, and the pattern now keeps that same surface alive.
    EXPECT_EQ(jgraphics_pattern_get_surface(pattern.get()), group);
}

// What a group records lands back where it was drawn, also under a zooming base transform.
TEST(JgraphicsContext, APoppedGroupPaintsWhereItWasDrawnUnderAZoom)
{
    juce::Image image(juce::Image::ARGB, 40, 40, true);
    {
        // Lives in a scope of its own, so drawing has ended before the image's pixels are read.
        juce::Graphics graphics(image);
        Context g(jgraphics_create_internal(graphics, juce::AffineTransform::scale(2.0f), 20, 20));
        jgraphics_push_group(g.get());
        jgraphics_set_source_rgba(g.get(), 0, 0, 1, 1);
        jgraphics_rectangle(g.get(), 0, 0, 5, 5);
        jgraphics_fill(g.get());
        jgraphics_pop_group_to_source(g.get());
        // Larger than what the group recorded. 5 units are 10 pixels, so pixel 9 is blue and pixel
        // 11 is clear, and the clear pixel at 30 shows that the picture is not repeated.
        jgraphics_rectangle(g.get(), 0, 0, 20, 20);
        jgraphics_fill(g.get());
    }
    EXPECT_EQ(image.getPixelAt(9, 9), juce::Colours::blue);
    EXPECT_EQ(image.getPixelAt(11, 11).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(30, 30).getAlpha(), 0);
}

TEST(JgraphicsContext, GroupsTakeTheFontOfTheGraphicsTheyCover)
{
    Canvas canvas(10, 10);
    t_jgraphics *g = canvas.g.get();
    // Set before the push, because the group takes the font at that moment.
    canvas.surface->graphics->setFont(23.0f);
    jgraphics_push_group(g);
    EXPECT_EQ(jgraphics_get_group_target(g)->graphics->getCurrentFont().getHeight(), 23.0f);
    Pattern pattern(jgraphics_pop_group(g));
}

// Paints the whole canvas in a colour of its own and tells which pixels took it.
juce::Rectangle<int> painted_area(Canvas &canvas, juce::Colour colour)
{
    t_jgraphics *g = canvas.g.get();
    // The identity makes the rectangle below count in device pixels whatever transform the caller
    // set. The restore gives back that transform and the caller's colour, so measuring does not
    // disturb the test.
    jgraphics_save(g);
    jgraphics_identity_matrix(g);
    const t_jrgba c = jrgba_from_juce_color(colour);
    jgraphics_set_source_jrgba(g, &c);
    jgraphics_rectangle(g, 0, 0, 100, 100);
    jgraphics_fill(g);
    jgraphics_restore(g);
    // Grows to the bounding box of the matching pixels, so gaps inside it do not show. The match
    // is exact: the colour has to be opaque and not yet used on this canvas. The canvas has to be
    // 100 by 100.
    juce::Rectangle<int> area;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (canvas.pixel(x, y) == colour)
                area = area.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : area.getUnion({x, y, 1, 1});
    return area;
}

TEST(JgraphicsContext, AClipEndsWithTheRestore)
{
    Canvas canvas(100, 100);
    t_jgraphics *g = canvas.g.get();
    jgraphics_clip(g, 0, 0, 80, 80);
    jgraphics_save(g);
    jgraphics_translate(g, 10, 10);
    // Given in user space, so the translation puts it at (10, 10). It also lies within the first
    // clip, to which the restore returns.
    jgraphics_clip(g, 0, 0, 20, 30);
    EXPECT_EQ(painted_area(canvas, juce::Colours::red), juce::Rectangle<int>(10, 10, 20, 30));
    jgraphics_restore(g);
    EXPECT_EQ(painted_area(canvas, juce::Colours::blue), juce::Rectangle<int>(0, 0, 80, 80));
}

// A clip to a rectangle cuts as the toolkit's clip to the rectangle's path: on whole pixels and where only
// the bottom and right edges fall between pixels to the same pixels, else within one level; through turns
// and scaled Graphics, under a clip of many rectangles, and for rectangles given with negative or no size.
// After the restore the clip is the one before (the strip painted then is in both pictures): a save the
// Graphics held pending is made first.
TEST(JgraphicsContext, AClipToARectangleCutsAsTheToolkitsClipToItsPath)
{
    struct Case {
        const char *name;
        juce::Rectangle<float> area;  // as jgraphics_clip takes it: x, y, width, height
        // Applied to both pictures: the context gets it as its base, and the toolkit's path is
        // transformed by it.
        juce::AffineTransform base;
        void (*prepare)(juce::Graphics &graphics);
        // The largest difference allowed in a colour channel, in 8-bit levels.
        int tolerance;
    };
    const auto nothing = [](juce::Graphics &) {};
    const Case cases[] = {
        {"on whole pixels", {7, 7, 40, 22}, {}, nothing, 0},
        {"bottom and right between pixels, as a box's text height leaves them", {7, 7, 40.6f, 22.4f}, {}, nothing, 0},
        {"every edge between pixels", {3.25f, 4.5f, 20, 17}, {}, nothing, 1},
        {"moved by the base transform", {3, 4, 20, 17}, juce::AffineTransform::translation(0.3f, 0.7f), nothing, 1},
        {"zoomed by the base transform", {3, 4, 20, 17}, juce::AffineTransform::scale(1.3f), nothing, 1},
        {"turned by the base transform", {10, 4, 20, 17}, juce::AffineTransform::rotation(0.4f), nothing, 0},
        {"negative size", {30, 27, -20, -17.5f}, {}, nothing, 1},
        {"no size", {10, 10, 0, 20}, {}, nothing, 0},
        {"moved origin", {7, 7, 40, 22.4f}, {}, [](juce::Graphics &graphics) { graphics.setOrigin({3, 2}); }, 0},
        {"scaled Graphics", {7, 7, 30, 22.4f}, {},
         [](juce::Graphics &graphics) { graphics.addTransform(juce::AffineTransform::scale(1.5f)); }, 0},
        {"under a clip of many rectangles", {5, 5, 44, 40.4f}, {},
         [](juce::Graphics &graphics) { graphics.reduceClipRegion(lens_like_clip()); }, 0},
    };
    // Painted over white, so partly covered edge pixels get shades between the two and a small
    // difference in coverage can be measured.
    const juce::Colour inside = juce::Colour::fromFloatRGBA(0.2f, 0.5f, 0.7f, 0.8f), after = juce::Colours::orange;
    for (const Case &k : cases) {
        // Paints the same scene by either route: with jgraphics_clip and jgraphics_restore, or
        // with the toolkit's own calls. Everything outside those two steps is shared, so a
        // difference comes from the clip or from its undoing.
        const auto paint = [&](bool ours) {
            juce::Image image(juce::Image::ARGB, 64, 64, true);
            juce::Graphics graphics(image);
            graphics.fillAll(juce::Colours::white);
            k.prepare(graphics);
            Context g(jgraphics_create_internal(graphics, k.base, 64, 64));
            jgraphics_save(g.get());
            if (ours) {
                jgraphics_clip(g.get(), k.area.getX(), k.area.getY(), k.area.getWidth(), k.area.getHeight());
            } else {
                graphics.saveState();
                juce::Path rectangle;
                rectangle.addRectangle(k.area.getX(), k.area.getY(), k.area.getWidth(), k.area.getHeight());
                graphics.reduceClipRegion(rectangle, k.base);
            }
            // Painted through the Graphics itself, not the context, so the picture shows the clip
            // that was really put on it.
            graphics.setColour(inside);
            graphics.fillAll();
            if (ours)
                jgraphics_restore(g.get());
            else
                graphics.restoreState();
            // Painted after the restore across the full width. A clip left in place would cut this
            // strip and make the pictures differ.
            graphics.setColour(after.withAlpha(0.5f));
            graphics.fillRect(0, 60, 64, 4);
            return image;
        };
        const juce::Image ours = paint(true), toolkit = paint(false);
        int worst = 0, painted_pixels = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const juce::Colour a = ours.getPixelAt(x, y), b = toolkit.getPixelAt(x, y);
                // Alpha is left out because both pictures start from opaque white.
                worst = std::max({worst, std::abs(a.getRed() - b.getRed()), std::abs(a.getGreen() - b.getGreen()),
                                  std::abs(a.getBlue() - b.getBlue())});
                // Counts pixels above the strip that the clipped fill changed.
                painted_pixels += y < 60 && a != juce::Colours::white ? 1 : 0;
            }
        EXPECT_LE(worst, k.tolerance) << k.name;
        // Two pictures left white would match as well, so the fill must have reached more than 100
        // pixels. With no width there is nothing to paint.
        if (k.area.getWidth() != 0)
            EXPECT_GT(painted_pixels, 100) << k.name;
    }
}

TEST(JgraphicsContext, TheSharedPatternIsAOnePixelCheckerboard)
{
    Canvas canvas(4, 4);
    t_jgraphics *g = canvas.g.get();
    jgraphics_init();
    EXPECT_EQ(gensym("i_hate_vorlpatcher_unit_tests")->thing, reinterpret_cast<void *>(jmonitor_getdisplayrect));
    jgraphics_set_source_shared(g);
    // Starts well outside the canvas and covers all of it, so the pattern has to repeat itself.
    // Pixels where x + y is odd are white.
    jgraphics_rectangle(g, -8, -8, 16, 16);
    jgraphics_fill(g);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_TRUE(close_to(canvas.pixel(x, y), (x + y) % 2 ? juce::Colours::white : juce::Colours::black))
                << x << "," << y;
    // The context keeps the pattern it paints with after the shared one is released.
    jgraphics_cleanup();
    // The context holds a reference of its own, so its source stays valid. The second cleanup,
    // with nothing left to release, has to be harmless.
    EXPECT_EQ(jgraphics_pattern_get_type(g->state->source), JGRAPHICS_PATTERN_TYPE_SURFACE);
    jgraphics_cleanup();
}

TEST(JgraphicsContext, ADisplayPastTheListIsEmpty)
{
    for (long index : {-1L, 1000L}) {
        // Starts with values other than 0, so the checks show that an index out of range writes an
        // empty rectangle and does not just leave r alone.
        t_rect r{1, 2, 3, 4};
        jmonitor_getdisplayrect(0, index, &r);
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.width, 0);
        EXPECT_EQ(r.height, 0);
    }
}

TEST(JgraphicsRound, SmallExactHalvesRoundUp)
{
    // Halves go up towards positive infinity: 2.5 becomes 3 but -2.5 becomes -2. A value 1e-8
    // below a half still counts as one, while 1e-7 below does not. floor(x + 0.5) would fail the
    // third row, giving 2 for 2.49999999.
    const struct {
        double x;
        int32_t rounded;
    } cases[] = {{2.5, 3}, {-2.5, -2}, {2.49999999, 3}, {2.4999999, 2}, {3.5, 4}, {0.0, 0}, {-0.7, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(jgraphics_round(c.x), c.rounded) << c.x;
}

}  // namespace
}  // namespace vorl::test
