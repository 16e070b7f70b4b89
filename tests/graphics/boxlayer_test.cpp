// boxlayer_test.cpp: the box layer object: when it makes a new surface and context, how zoom and
// display scale size the surface, and which of its pixels a paint takes where.
#include "graphics/boxlayer/boxlayer.h"

#include <gtest/gtest.h>

#include "graphics_test_support.h"
#include "kernel/object/object_test_support.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

// Takes a box layer through start, drawing and end, then checks its state, its surface and the
// pixels painted from it. Each test gets a new layer from SetUp, which brings up the objects and
// the layer's class before making it. Tests that need only know whether a context was given use
// redrawn; the others call boxlayer_start and boxlayer_end themselves and draw in between.
class BoxLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        objects_up();
        boxlayer_initclass();
        layer = vorl::graphics::boxlayer_new(gensym("bg"));
        ASSERT_NE(layer, nullptr);
    }
    void TearDown() override { object_free(layer); }
    // Starts the layer and, when it gives a context, ends it; whether it gave one.
    bool redrawn(double w, double h, double zoom, double scale)
    {
        t_jgraphics *g = vorl::graphics::boxlayer_start(layer, w, h, zoom, scale);
        // Called even when start gave no context; it then returns -1, which is ignored here.
        vorl::graphics::boxlayer_end(layer);
        return g != nullptr;
    }
    long surface_width() const { return jgraphics_image_surface_get_width(layer->surface); }
    t_boxlayer *layer = nullptr;
};

TEST_F(BoxLayer, RedrawsOnlyWhenInvalidOrResized)
{
    EXPECT_EQ(layer->invalid, 1);
    EXPECT_TRUE(redrawn(50, 20, 1, 1));
    EXPECT_EQ(layer->invalid, 0);
    EXPECT_FALSE(redrawn(50, 20, 1, 1));
    object_method(layer, gensym("invalidate"));
    EXPECT_TRUE(redrawn(50, 20, 1, 1));
    // The layer is valid at this point, so the change of width from 50 to 60 is by itself enough
    // for a redraw.
    EXPECT_TRUE(redrawn(60, 20, 1, 1));
    EXPECT_EQ(object_method(layer, gensym("getsurface")), layer->surface);
}

TEST_F(BoxLayer, SurfaceFollowsZoomUpToFourAndTheDisplayScale)
{
    // The rows share one layer, so their order matters. The width is 50 times the zoom, held to 4,
    // times the scale: zoom 8 at scale 1 gives 200 again and redraws nothing, while scale 2 makes
    // it 400.
    const struct {
        double zoom;
        double scale;
        bool redraws;
        long width;
    } steps[] = {
        {1, 1, true, 50}, {2, 1, true, 100}, {4, 1, true, 200}, {8, 1, false, 200}, {8, 2, true, 400}, {1, 2, true, 100},
    };
    for (const auto &s : steps) {
        EXPECT_EQ(redrawn(50, 20, s.zoom, s.scale), s.redraws) << s.zoom << " " << s.scale;
        EXPECT_EQ(surface_width(), s.width) << s.zoom << " " << s.scale;
    }
    EXPECT_DOUBLE_EQ(layer->zoom, 1);
    EXPECT_DOUBLE_EQ(layer->clampedzoom, 1);
}

TEST_F(BoxLayer, EmptySizeMakesNothingAndStaysInvalid)
{
    // At zoom 1 and scale 1 a width of 0.4 is less than one pixel.
    EXPECT_FALSE(redrawn(0.4, 20, 1, 1));
    EXPECT_EQ(layer->surface, nullptr);
    EXPECT_EQ(layer->invalid, 1);
    EXPECT_EQ(vorl::graphics::boxlayer_end(layer), -1);
}

TEST_F(BoxLayer, SurfacePastTheSizeLimitIsNotMade)
{
    // 4000 box units at zoom 4 and scale 2 would be 32000 pixels a side, 4 GB.
    EXPECT_TRUE(redrawn(50, 20, 1, 1));
    EXPECT_FALSE(redrawn(4000, 4000, 4, 2));
    // A refused size also drops the surface made just before.
    EXPECT_EQ(layer->surface, nullptr);
    EXPECT_EQ(layer->invalid, 1);
    // 1e300 fits no integer type, so the size has to be judged before it is converted.
    EXPECT_FALSE(redrawn(1e300, 1, 1, 1));
    // The limit lies between these two: 2049 times 8 is 16392 pixels and is refused, 2048 times 8
    // is 16384 and is made.
    EXPECT_FALSE(redrawn(2049, 1, 4, 2));
    EXPECT_TRUE(redrawn(2048, 1, 4, 2));
    EXPECT_EQ(surface_width(), 16384);
}

TEST_F(BoxLayer, ContextDrawsInBoxUnits)
{
    t_jgraphics *g = vorl::graphics::boxlayer_start(layer, 10, 10, 2, 1);
    ASSERT_NE(g, nullptr);
    jgraphics_set_source_rgba(g, 1, 0, 0, 1);
    jgraphics_rectangle_fill_fast(g, 5, 0, 5, 10);
    vorl::graphics::boxlayer_end(layer);
    // At zoom 2, box unit 5 begins at pixel 10, so pixel 9 is still clear and pixel 10 is the
    // first red one.
    EXPECT_EQ(layer->surface->image.getPixelAt(9, 5).getAlpha(), 0);
    EXPECT_EQ(layer->surface->image.getPixelAt(10, 5), juce::Colours::red);
}

TEST_F(BoxLayer, PaintTakesTheSourceInLayerPixels)
{
    // A layer at scale 2 whose right half (box units 10 to 20) is red.
    t_jgraphics *g = vorl::graphics::boxlayer_start(layer, 30, 20, 1, 2);
    ASSERT_NE(g, nullptr);
    jgraphics_set_source_rgba(g, 1, 0, 0, 1);
    jgraphics_rectangle_fill_fast(g, 10, 0, 10, 20);
    vorl::graphics::boxlayer_end(layer);

    Canvas canvas(40, 30);
    const t_rect src{10, 0, 20, 20};
    EXPECT_EQ(vorl::graphics::boxlayer_paint(layer, canvas.g.get(), &src, 5, 5, 2), 0);
    EXPECT_EQ(canvas.pixel(6, 10), juce::Colours::red);
    EXPECT_EQ(canvas.pixel(14, 10), juce::Colours::red);
    EXPECT_EQ(canvas.pixel(16, 10).getAlpha(), 0);
    EXPECT_EQ(canvas.pixel(4, 10).getAlpha(), 0);
    // Without a context to paint into the call fails, though the layer has a surface.
    EXPECT_EQ(vorl::graphics::boxlayer_paint(layer, nullptr, &src, 5, 5, 2), -1);
}

}  // namespace
}  // namespace vorl::test
