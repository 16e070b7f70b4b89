// surface_test.cpp: image surfaces in memory: making and releasing them, the cache shared by holders of
// one file, pixels one at a time and through locks, clearing, scrolling with the region it uncovers,
// the device offset, surfaces over the caller's memory, and drawing surfaces under the transforms.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "surface_test_support.h"

namespace vorl::test {
namespace {

TEST(JgraphicsSurface, ASizeOfZeroIsOnePixelOfTransparentArgb)
{
    Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 0, 0));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_width(s.get()), 1);
    EXPECT_EQ(jgraphics_image_surface_get_height(s.get()), 1);
    EXPECT_EQ(s->image.getFormat(), juce::Image::ARGB);
    const t_jrgba c = pixel_of(s.get(), 0, 0);
    EXPECT_EQ(c.red + c.green + c.blue + c.alpha, 0.0);
    EXPECT_EQ(s->refcount, 1);
    EXPECT_EQ(s->cache_key, nullptr);
    double x = -1, y = -1;
    jgraphics_surface_get_device_offset(s.get(), &x, &y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST(JgraphicsSurface, SizesPastTheLimitMakeNoSurface)
{
    const struct {
        double width;
        double height;
        bool fits;
    } cases[] = {
        {16384, 16384, true}, {16385, 1, false}, {1, 16385, false}, {32000, 32000, false}, {1e30, 1, false},
        {std::nan(""), 1, false},
    };
    // The limit is 16384 a side, itself included. The size check is called on its own because
    // making the largest surface would take 1 GiB at 4 bytes a pixel. It takes doubles, so 1e30 is
    // judged before any conversion to an integer, and NaN, for which both "less" and "greater" are
    // false, must end up refused.
    for (const auto &c : cases)
        EXPECT_EQ(vorl::graphics::surface_size_fits(c.width, c.height), c.fits) << c.width << " x " << c.height;
    EXPECT_EQ(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 16385, 1), nullptr);
    // The low 32 bits of 1L << 40 are all 0, so a height narrowed to int before the check would
    // pass as a size of zero and make a one-pixel surface.
    EXPECT_EQ(jgraphics_image_surface_create(JGRAPHICS_FORMAT_A8, 1, 1L << 40), nullptr);
}

TEST(JgraphicsSurface, NullAndImagelessSurfacesAreIgnored)
{
    EXPECT_EQ(jgraphics_surface_reference(nullptr), nullptr);
    jgraphics_surface_destroy(nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_width(nullptr), 0);
    EXPECT_EQ(jgraphics_image_surface_lockpixels(nullptr, 0, 0, 1, 1, nullptr, nullptr), nullptr);
    jgraphics_image_surface_clear(nullptr, 0, 0, 1, 1);
    jgraphics_image_surface_scroll(nullptr, 0, 0, 1, 1, 1, 1, nullptr);
    jgraphics_surface_set_device_offset(nullptr, 1, 1);
    jgraphics_surface_get_device_offset(nullptr, nullptr, nullptr);
    // A surface around a borrowed Graphics has no pixels.
    juce::Image backing(juce::Image::ARGB, 4, 4, true);
    juce::Graphics borrowed(backing);
    t_jsurface imageless(borrowed, 4, 4);
    EXPECT_EQ(jgraphics_image_surface_get_height(&imageless), 0);
    EXPECT_EQ(jgraphics_image_surface_lockpixels_readonly(&imageless, 0, 0, 1, 1, nullptr, nullptr), nullptr);
}

TEST(JgraphicsSurface, PixelsOutsideTheImageReadAsTransparentBlackAndIgnoreWrites)
{
    Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 2, 2));
    jgraphics_image_surface_set_pixel(s.get(), 1, 1, {1, 0, 0, 1});
    jgraphics_image_surface_set_pixel(s.get(), 5, 5, {1, 1, 1, 1});
    EXPECT_EQ(pixel_of(s.get(), 1, 1).red, 1.0);
    const t_jrgba outside = pixel_of(s.get(), 5, -1);
    EXPECT_EQ(outside.red + outside.green + outside.blue + outside.alpha, 0.0);
}

TEST(JgraphicsSurface, LocksGiveThePixelsAndOneLockEndsTheLast)
{
    Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 8, 4));
    int line = 0, pixel = 0;
    // The pointer is to the pixel at (2, 1), the corner of the locked section and not of the
    // image. The steps are those of the whole image: rows are at least 8 * 4 = 32 bytes apart, not
    // the section's 3 * 4 = 12, and data + line + pixel is (3, 2).
    unsigned char *data = jgraphics_image_surface_lockpixels(s.get(), 2, 1, 3, 2, &line, &pixel);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(pixel, 4);
    EXPECT_GE(line, 8 * 4);
    // Blue, green, red, alpha in memory: opaque green at (2, 1) and (3, 2).
    for (unsigned char *p : {data, data + line + pixel}) {
        const std::array<unsigned char, 4> green{0, 255, 0, 255};
        std::copy(green.begin(), green.end(), p);
    }
    // A second lock ends the first; a read-only lock sees what it wrote.
    const unsigned char *read = jgraphics_image_surface_lockpixels_readonly(s.get(), 3, 2, 1, 1, nullptr, nullptr);
    ASSERT_NE(read, nullptr);
    // Byte 1 is green. The write lock has not been released by hand, so 255 here means that taking
    // the new lock also made its bytes visible.
    EXPECT_EQ(read[1], 255);
    jgraphics_image_surface_unlockpixels_readonly(s.get(), nullptr);
    EXPECT_EQ(s->pixel_lock, nullptr);
    EXPECT_EQ(pixel_of(s.get(), 2, 1).green, 1.0);
    EXPECT_EQ(pixel_of(s.get(), 3, 2).alpha, 1.0);
    EXPECT_EQ(pixel_of(s.get(), 4, 1).alpha, 0.0);
    // A lock still held when the surface goes is ended with it.
    ASSERT_NE(jgraphics_image_surface_lockpixels(s.get(), 0, 0, 8, 4, nullptr, nullptr), nullptr);
}

TEST(JgraphicsSurface, ClearMakesARectangleTransparentBlack)
{
    Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 4, 4));
    s->image.clear(s->image.getBounds(), juce::Colours::white);
    // The last two numbers are a width and a height: columns and rows 1 and 2 are cleared, so (2,
    // 2) goes and (3, 3) stays.
    jgraphics_image_surface_clear(s.get(), 1, 1, 2, 2);
    EXPECT_EQ(pixel_of(s.get(), 0, 0).alpha, 1.0);
    EXPECT_EQ(pixel_of(s.get(), 1, 1).alpha, 0.0);
    EXPECT_EQ(pixel_of(s.get(), 2, 2).red, 0.0);
    EXPECT_EQ(pixel_of(s.get(), 3, 3).alpha, 1.0);
}

TEST(JgraphicsSurface, ScrollMovesTheSectionAndGivesWhatItUncovers)
{
    // Each uncovered list is what the moved section no longer covers. For (5, 5) that is a strip
    // 100 wide and 5 high along the top and one 5 wide and 95 high down the left below it, without
    // overlap. Moved past its own size, as by 200, the whole section is uncovered.
    const struct {
        int dx, dy;
        std::vector<juce::Rectangle<int>> uncovered;
    } cases[] = {
        {0, 10, {{0, 0, 100, 10}}},
        {0, -10, {{0, 90, 100, 10}}},
        {-20, 0, {{80, 0, 20, 100}}},
        {5, 5, {{0, 0, 100, 5}, {0, 5, 5, 95}}},
        {0, 0, {}},
        {200, 0, {{0, 0, 100, 100}}},
    };
    for (const auto &c : cases) {
        Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 100, 100));
        jgraphics_image_surface_set_pixel(s.get(), 50, 50, {1, 0, 0, 1});
        t_jpath *invalid = nullptr;
        jgraphics_image_surface_scroll(s.get(), 0, 0, 100, 100, c.dx, c.dy, &invalid);
        // A path comes back even when nothing moved, just an empty one.
        ASSERT_NE(invalid, nullptr);
        PathObject owned(invalid);
        juce::RectangleList<int> expected;
        for (const auto &r : c.uncovered)
            expected.add(r);
        const juce::Path &got = *jgraphics_juce_path_from_path(invalid);
        // Bounds alone would pass an L-shaped region and its full box alike, so pixel centres are
        // sampled on every third row and column too, 34 x 34 of them. Centres keep clear of the
        // edges, which lie on whole numbers.
        EXPECT_EQ(got.getBounds().toNearestInt(), expected.getBounds()) << c.dx << "," << c.dy;
        for (int y = 0; y < 100; y += 3)
            for (int x = 0; x < 100; x += 3)
                ASSERT_EQ(got.contains(x + 0.5f, y + 0.5f), expected.containsPoint({x, y})) << x << "," << y;
        // Shifts below 50 keep the marked pixel inside the image, at (30, 50) for a shift of -20;
        // moved by 200 it would land at x 250 and is lost.
        if (std::abs(c.dx) < 50 && std::abs(c.dy) < 50) {
            EXPECT_EQ(pixel_of(s.get(), 50 + c.dx, 50 + c.dy).red, 1.0) << c.dx << "," << c.dy;
        }
    }
    // Without a path asked for, the section still moves.
    Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 10, 10));
    jgraphics_image_surface_set_pixel(s.get(), 1, 1, {1, 0, 0, 1});
    jgraphics_image_surface_scroll(s.get(), 0, 0, 10, 10, 2, 3, nullptr);
    EXPECT_EQ(pixel_of(s.get(), 3, 4).red, 1.0);
}

// The bounds of the pixels painted on a surface.
juce::Rectangle<int> painted_bounds(t_jsurface *s)
{
    juce::RectangleList<int> painted;
    for (int y = 0; y < s->image.getHeight(); ++y)
        for (int x = 0; x < s->image.getWidth(); ++x)
            if (s->image.getPixelAt(x, y).getAlpha() > 0)
                painted.add({x, y, 1, 1});
    return painted.getBounds();
}

TEST(JgraphicsSurface, TheDeviceOffsetPutsTheOriginAtTheRoundedTotalOffset)
{
    // Each offset is a total that replaces the one before: 10 given twice paints at 10, not 20.
    const struct {
        const char *name;
        std::vector<juce::Point<double>> offsets;
        bool context_first;
        double size;
        juce::Rectangle<int> painted;
    } cases[] = {
        {"the same offset twice moves once", {{10, 0}, {10, 0}}, true, 5, {10, 0, 5, 5}},
        // Moving by the rounded differences (0, then 0) would leave the origin at 0, not at 0.8.
        {"fractional offsets", {{0.4, 0}, {0.8, 0}}, true, 2, {1, 0, 2, 2}},
        {"an offset before the first context", {{4.4, 6.6}}, false, 2, {4, 7, 2, 2}},
        {"back to nothing", {{3, 3}, {0, 0}}, true, 2, {0, 0, 2, 2}},
    };
    for (const auto &c : cases) {
        Surface s(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 30, 20));
        // A context made before the offsets has to be moved along with them, while one made after
        // has to start out moved, so both orders are tried.
        Context g(c.context_first ? jgraphics_create(s.get()) : nullptr);
        for (const auto &offset : c.offsets)
            jgraphics_surface_set_device_offset(s.get(), offset.x, offset.y);
        if (!g)
            g.reset(jgraphics_create(s.get()));
        jgraphics_rectangle_fill_fast(g.get(), 0, 0, c.size, c.size);
        EXPECT_EQ(painted_bounds(s.get()), c.painted) << c.name;
        double x = -1, y = -1;
        // One output is asked for at a time, since either pointer may be null. The values come
        // back as they were set: 0.8 stays 0.8 although the drawing lands on pixel 1.
        jgraphics_surface_get_device_offset(s.get(), &x, nullptr);
        jgraphics_surface_get_device_offset(s.get(), nullptr, &y);
        EXPECT_EQ(x, c.offsets.back().x) << c.name;
        EXPECT_EQ(y, c.offsets.back().y) << c.name;
    }
}

// The side of the square painted from the top-left corner of a cleared surface, along its diagonal.
int painted_side(t_jsurface *s)
{
    // Walks the diagonal and stops at the first transparent pixel, so a square not starting at (0,
    // 0) counts as 0 and a rectangle by its shorter side. For the 12.4 by 12.6 destination the
    // answer is 12 whether the height becomes 12 or 13.
    int side = 0;
    while (side < s->image.getWidth() && pixel_of(s, side, side).alpha > 0)
        ++side;
    return side;
}

TEST(JgraphicsSurface, DrawingScalesTheSourceIntoTheMappedDestination)
{
    juce::Image red = filled(juce::Image::ARGB, 10, 10, juce::Colours::red);
    Surface image(jgraphics_image_surface_create_from_juce_image(red));
    const struct {
        const char *name;
        double zoom;
        t_rect src, dest;
        int side;
    } cases[] = {
        {"unscaled", 1, {0, 0, 10, 10}, {0, 0, 10, 10}, 10},
        {"dest twice the source", 1, {0, 0, 10, 10}, {0, 0, 20, 20}, 20},
        {"under a base scale of 2", 2, {0, 0, 10, 10}, {0, 0, 20, 20}, 40},
        {"a rounded destination", 1, {0, 0, 10, 10}, {0, 0, 12.4, 12.6}, 12},
    };
    for (const auto &c : cases) {
        Surface target(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 100, 100));
        // The zoom multiplies with the destination: 20 user units at a zoom of 2 cover 40 pixels,
        // so the 10-pixel source is enlarged four times.
        Context g(jgraphics_create_zoomed(target.get(), c.zoom));
        jgraphics_image_surface_draw(g.get(), image.get(), c.src, c.dest);
        EXPECT_EQ(painted_side(target.get()), c.side) << c.name;
        EXPECT_EQ(pixel_of(target.get(), c.side - 1, 0).red, 1.0) << c.name;
        EXPECT_EQ(pixel_of(target.get(), c.side, 0).alpha, 0.0) << c.name;
    }
}

TEST(JgraphicsSurface, DestinationsWithoutAreaDrawNothing)
{
    juce::Image red = filled(juce::Image::ARGB, 10, 10, juce::Colours::red);
    Surface image(jgraphics_image_surface_create_from_juce_image(red));
    // The rectangles are placed so that a wrong drawing would be seen. Under a scale of -1, x from
    // -20 to -10 maps to 10 to 20, inside the 30-pixel canvas; a height of -10 from y 20 spans 10
    // to 20.
    const struct {
        const char *name;
        double sx, sy;
        t_rect src, dest;
    } cases[] = {
        {"mirrored by the transform", -1, 1, {0, 0, 10, 10}, {-20, 0, 10, 10}},
        {"a negative height", 1, 1, {0, 0, 10, 10}, {0, 20, 10, -10}},
        {"an empty source", 1, 1, {0, 0, 0, 10}, {0, 0, 10, 10}},
        {"a source outside the image", 1, 1, {20, 20, 5, 5}, {0, 0, 10, 10}},
    };
    for (const auto &c : cases) {
        Canvas canvas(30, 30);
        jgraphics_scale(canvas.g.get(), c.sx, c.sy);
        jgraphics_image_surface_draw(canvas.g.get(), image.get(), c.src, c.dest);
        int painted = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                painted += canvas.pixel(x, y).getAlpha() > 0;
        EXPECT_EQ(painted, 0) << c.name;
    }
}

TEST(JgraphicsSurface, ImagesAreDrawnWithTheStateColoursOpacity)
{
    juce::Image red = filled(juce::Image::ARGB, 10, 10, juce::Colours::red);
    Surface image(jgraphics_image_surface_create_from_juce_image(red));
    for (const bool fast : {false, true}) {
        Canvas canvas(20, 20);
        // Only the alpha of the blue source colour may count. 0.5 of 255 gives about 128, and any
        // blue in the pixel would mean that the image had been tinted.
        jgraphics_set_source_rgba(canvas.g.get(), 0, 0, 1, 0.5);
        if (fast)
            jgraphics_image_surface_draw_fast(canvas.g.get(), image.get());
        else
            jgraphics_image_surface_draw(canvas.g.get(), image.get(), {0, 0, 10, 10}, {0, 0, 10, 10});
        EXPECT_NEAR(canvas.pixel(5, 5).getAlpha(), 128, 1) << fast;
        EXPECT_EQ(canvas.pixel(5, 5).getBlue(), 0) << fast;
    }
}

TEST(JgraphicsSurface, DrawFastDrawsUnscaledAtTheMappedUserOrigin)
{
    juce::Image red = filled(juce::Image::ARGB, 10, 10, juce::Colours::red);
    Surface image(jgraphics_image_surface_create_from_juce_image(red));
    Surface target(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 60, 60));
    Context g(jgraphics_create_zoomed(target.get(), 2));
    // (3, 4.25) in user space is (6, 8.5) in toolkit pixels, which rounds to even: (6, 8).
    jgraphics_translate(g.get(), 3, 4.25);
    jgraphics_image_surface_draw_fast(g.get(), image.get());
    // At (6, 8) and unscaled, the image covers x 6 to 15 and y 8 to 17. Had the zoom of 2 enlarged
    // it, (16, 17) would be painted as well.
    EXPECT_EQ(pixel_of(target.get(), 5, 8).alpha, 0.0);
    EXPECT_EQ(pixel_of(target.get(), 6, 8).alpha, 1.0);
    EXPECT_EQ(pixel_of(target.get(), 15, 17).alpha, 1.0);
    EXPECT_EQ(pixel_of(target.get(), 16, 17).alpha, 0.0);
    EXPECT_EQ(pixel_of(target.get(), 6, 7).alpha, 0.0);
    // Nothing to draw from, nothing to draw on.
    jgraphics_image_surface_draw_fast(g.get(), nullptr);
    jgraphics_image_surface_draw(nullptr, image.get(), {0, 0, 1, 1}, {0, 0, 1, 1});
}

struct FreeRecord {
    int calls = 0;
};

// Receives the argument given when the surface was made. It only counts, as the bytes belong to a
// vector that frees them itself.
void count_free(void *arg) { ++static_cast<FreeRecord *>(arg)->calls; }

TEST(JgraphicsSurface, CallerMemoryIsDrawnInPlaceAndFreedWhenTheToolkitLetsGo)
{
    // Declared before the surface and the images, so it is still there whenever the last of them
    // lets go and calls back.
    FreeRecord freed;
    // Rows are 6 pixels apart for an image 5 wide, so each 24-byte row ends in 4 bytes of padding,
    // and a stride mistaken for 5 * 4 would shift the lower rows.
    std::vector<unsigned char> pixels(6 * 4 * 3, 0);
    Surface s(jgraphics_image_surface_create_for_data(pixels.data(), JGRAPHICS_FORMAT_ARGB32, 5, 3, 6 * 4,
                                                      count_free, &freed));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(jgraphics_image_surface_get_width(s.get()), 5);
    {
        Context g(jgraphics_create(s.get()));
        jgraphics_set_source_rgba(g.get(), 0, 1, 0, 1);
        jgraphics_rectangle_fill_fast(g.get(), 1, 1, 1, 1);
    }
    // The pixel at (1, 1) is the caller's bytes 24 + 4 onwards: blue, green, red, alpha.
    EXPECT_EQ(pixels[24 + 4 + 1], 255);
    EXPECT_EQ(pixels[24 + 4 + 3], 255);
    EXPECT_EQ(pixels[0 + 3], 0);
    // A copy of the image keeps the pixels after the surface is gone.
    juce::Image kept = s->image;
    s.reset();
    // The image in kept still refers to the caller's bytes, so destroying the surface alone must
    // not release them.
    EXPECT_EQ(freed.calls, 0);
    // Copies and conversions are the toolkit's own memory.
    juce::Image converted = kept.convertedToFormat(juce::Image::RGB);
    EXPECT_EQ(converted.getPixelAt(1, 1).getGreen(), 255);
    juce::Image duplicate = kept.createCopy();
    kept = {};
    EXPECT_EQ(freed.calls, 1);
    EXPECT_EQ(duplicate.getPixelAt(1, 1).getGreen(), 255);
}

TEST(JgraphicsSurface, AlphaOnlyCallerMemoryHasFourBytesAPixel)
{
    // Four pixels of 4 bytes make a 16-byte row, though the format uses just one byte of each; the
    // rest are stepped over.
    std::vector<unsigned char> pixels(4 * 4 * 2, 0);
    Surface s(jgraphics_image_surface_create_for_data(pixels.data(), JGRAPHICS_FORMAT_A8, 4, 2, 16, nullptr,
                                                      nullptr));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->image.getFormat(), juce::Image::SingleChannel);
    {
        Context g(jgraphics_create(s.get()));
        jgraphics_rectangle_fill_fast(g.get(), 2, 1, 1, 1);
    }
    // Only the first byte of the pixel at (2, 1), bytes 16 + 8 on, is written.
    for (size_t i = 0; i < pixels.size(); ++i)
        EXPECT_EQ(pixels[i], i == 24 ? 255 : 0) << i;
}

TEST(JgraphicsSurface, CallerMemoryTooSmallForItsRowsIsRefused)
{
    std::vector<unsigned char> pixels(64, 0);
    // The least stride is the width times the bytes a pixel takes in the caller's memory: 4 * 4 =
    // 16 for ARGB32, 5 * 3 = 15 for RGB24 and again 4 * 4 = 16 for A8, so its stride of 4 is
    // refused. A width of 0 is refused too, whereas a surface with memory of its own becomes one
    // pixel wide.
    const struct {
        t_jgraphics_format format;
        long width, height, stride;
        bool made;
    } cases[] = {
        {JGRAPHICS_FORMAT_ARGB32, 4, 4, 16, true},  {JGRAPHICS_FORMAT_ARGB32, 4, 4, 15, false},
        {JGRAPHICS_FORMAT_RGB24, 5, 4, 15, true},   {JGRAPHICS_FORMAT_RGB24, 5, 4, 14, false},
        {JGRAPHICS_FORMAT_A8, 4, 4, 16, true},      {JGRAPHICS_FORMAT_A8, 4, 4, 4, false},
        {JGRAPHICS_FORMAT_ARGB32, 0, 4, 16, false}, {JGRAPHICS_FORMAT_ARGB32, 4, -1, 16, false},
    };
    for (const auto &c : cases) {
        Surface s(jgraphics_image_surface_create_for_data(pixels.data(), c.format, c.width, c.height, c.stride,
                                                          nullptr, nullptr));
        EXPECT_EQ(s != nullptr, c.made) << c.format << " " << c.width << " " << c.stride;
    }
    EXPECT_EQ(jgraphics_image_surface_create_for_data(nullptr, JGRAPHICS_FORMAT_ARGB32, 1, 1, 4, nullptr, nullptr),
              nullptr);
}

TEST(JgraphicsSurface, PremultiplyingCallerMemoryScalesColourByAlpha)
{
    // Rows of two pixels, 12 bytes apart: blue, green, red, alpha.
    std::vector<unsigned char> pixels{
        10, 20, 30, 255, 200, 100, 50, 0,   9, 9, 9, 9,  //
        200, 100, 255, 128, 255, 255, 255, 1, 9, 9, 9, 9,
    };
    Surface s(jgraphics_image_surface_create_for_data_premult(pixels.data(), JGRAPHICS_FORMAT_ARGB32, 2, 2, 12,
                                                              nullptr, nullptr));
    ASSERT_NE(s, nullptr);
    // The colours come out as (c * a + 127) >> 8 gives them: 255 at alpha 128 is 32767 >> 8 = 127,
    // where exact division gives 128, and 255 at alpha 1 is 382 >> 8 = 1. Alpha itself stays,
    // alpha 0 clears the colour, and the untouched 9s show that each row is worked on up to its
    // width and not its stride.
    const std::vector<unsigned char> expected{
        10, 20, 30, 255, 0, 0, 0, 0, 9, 9, 9, 9,  //
        100, 50, 127, 128, 1, 1, 1, 1, 9, 9, 9, 9,
    };
    EXPECT_EQ(pixels, expected);
    // Other formats are left as they are.
    std::vector<unsigned char> rgb{1, 2, 3, 4, 5, 6};
    Surface plain(jgraphics_image_surface_create_for_data_premult(rgb.data(), JGRAPHICS_FORMAT_RGB24, 2, 1, 6,
                                                                  nullptr, nullptr));
    // RGB24 has no alpha to scale by, so the six bytes must come through unchanged.
    EXPECT_EQ(rgb, (std::vector<unsigned char>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace vorl::test
