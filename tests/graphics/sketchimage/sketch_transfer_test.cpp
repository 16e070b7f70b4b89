// sketch_transfer_test.cpp: pixel and channel transfers into an Image, from another Image, from
// itself and from a stand-in of the script host's "sketch" (a surface and its attribute "fsaa").
#include <gtest/gtest.h>

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "graphics/support/script_objects.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"

namespace vorl::test {
namespace {

// The script host's drawing class as far as the transfers use it.
struct FakeSketch {
    object ob;
    // Read by offset through the attribute fsaa, so the field must keep the place and width that
    // fake_sketch_class() declares.
    int64_t fsaa;
    t_jsurface *surface;
};

// The sketch still owns the surface it hands out and destroys it when freed, so a caller must not.
t_jsurface *fake_sketch_surface(FakeSketch *x) { return x->surface; }
void fake_sketch_free(FakeSketch *x) { jgraphics_surface_destroy(x->surface); }

vorlclass *fake_sketch_class()
{
    // Built once, on first use, with no constructor: sketch() allocates objects from the returned
    // class itself and fills in the fields.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("sketch", nullptr, as_method(fake_sketch_free), sizeof(FakeSketch), nullptr, 0);
        class_addattr(k, static_cast<object *>(attr_offset_new("fsaa", _common_symbols->s_long, 0, nullptr, nullptr,
                                                               offsetof(FakeSketch, fsaa))));
        class_addmethod(k, as_method(fake_sketch_surface), "getsurface", AT_DIRECT, 0);
        return k;
    }();
    return c;
}

class SketchTransfer : public ScriptObjects {
protected:
    // A sketch whose every pixel has the bytes, at twice the size with fsaa.
    FakeSketch *sketch(long width, long height, bool fsaa, std::vector<int> bgra)
    {
        auto *x = static_cast<FakeSketch *>(object_alloc(fake_sketch_class()));
        x->fsaa = fsaa ? 1 : 0;
        // With fsaa each logical pixel has a 2 by 2 block behind it, so a 2 by 2 sketch gets a 4
        // by 4 surface.
        const long k = fsaa ? 2 : 1;
        x->surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, width * k, height * k);
        const juce::Image::BitmapData data(x->surface->image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < data.height; ++y)
            for (int px = 0; px < data.width; ++px)
                for (int i = 0; i < 4; ++i)
                    data.getPixelPointer(px, y)[i] = static_cast<unsigned char>(bgra[static_cast<size_t>(i)]);
        // Not made through make(), so this list is what gets it freed.
        sketches_.push_back(x);
        return x;
    }
    void TearDown() override
    {
        for (FakeSketch *x : sketches_)
            object_free(x);
        ScriptObjects::TearDown();
    }
    // A 4 by 1 Image whose pixel x has blue x + 1.
    object *strip()
    {
        object *image = make("sketch_image", "4 1");
        for (int px = 0; px < 4; ++px)
            set_bytes(image, px, 0, {px + 1, 0, 0, 255});
        return image;
    }
    // Reads the first four pixels of row 0 unchecked, so the image must be at least 4 wide.
    static std::vector<int> blues(object *image)
    {
        std::vector<int> out;
        for (long px = 0; px < 4; ++px)
            out.push_back(bytes_at(image, px, 0)[0]);
        return out;
    }

private:
    std::vector<FakeSketch *> sketches_;
};

TEST_F(SketchTransfer, CopiedRegionsAreClippedToBothImages)
{
    struct Case {
        const char *args;  // after the source
        std::vector<int> blues;
    };
    // The numbers after the source are destination x and y, source x and y, width and height. With
    // "-2 0 0 0 4 4" source pixels 0 and 1 fall left of the image and pixel 2, blue 3, lands at 0;
    // the 4 rows asked for are cut to 1. Uncovered pixels keep blue 9, and a copy that falls
    // wholly outside still answers 0.
    const Case cases[] = {
        {"", {1, 2, 3, 4}},
        {"-2 0 0 0 4 4", {3, 4, 9, 9}},
        {"1 0", {9, 1, 2, 3}},
        {"4 0", {9, 9, 9, 9}},
        {"5 0", {9, 9, 9, 9}},
        {"0 0 3 0", {4, 9, 9, 9}},
        {"2 0 0 0 1 1", {9, 9, 1, 9}},
    };
    for (const Case &c : cases) {
        object *dst = make("sketch_image", "4 1");
        send(dst, "clear", "0 0 0.0353 1");  // blue 9
        EXPECT_EQ(send(dst, "copypixels", c.args, {object_atom(strip())}), 0) << c.args;
        EXPECT_EQ(blues(dst), c.blues) << c.args;
    }
    EXPECT_EQ(send(make("sketch_image"), "copypixels", "", {object_atom(make("mgraphics_path"))}), 0);
}

// Source and destination overlap. Moving 1 2 3 4 right by one must give 1 1 2 3; copying pixel by
// pixel from the left would read pixels already overwritten and give 1 1 1 1. The second copy goes
// left, where the last pixel has no source and stays 3.
TEST_F(SketchTransfer, AStraightCopyWithinOneImageMovesRowsAsBlocks)
{
    object *image = strip();
    EXPECT_EQ(send(image, "copypixels", "1 0 0 0 3 1", {object_atom(image)}), 0);
    EXPECT_EQ(blues(image), (std::vector<int>{1, 1, 2, 3}));
    EXPECT_EQ(send(image, "copypixels", "0 0 1 0", {object_atom(image)}), 0);
    EXPECT_EQ(blues(image), (std::vector<int>{1, 2, 3, 3}));
}

TEST_F(SketchTransfer, BlendingWeighsTheSourceByItsAlphaAndTheTransferAlpha)
{
    struct Case {
        std::vector<int> source;
        const char *args;
        std::vector<int> result;
    };
    // The colour is weighed by the source alpha and the argument together, and the destination
    // keeps its alpha of 40. At 128 both sides count half: (200 + 20) / 2 = 110, and (51 + 20) / 2
    // = 35.5 is cut to 35. Full weight gives the source exactly, weight 0 leaves the destination.
    const Case cases[] = {
        {{200, 100, 50, 255}, "1", {200, 100, 50, 40}},
        {{200, 100, 51, 128}, "1", {110, 60, 35, 40}},
        {{200, 100, 50, 255}, "0", {20, 20, 20, 40}},
    };
    for (const Case &c : cases) {
        object *src = make("sketch_image", "1 1");
        set_bytes(src, 0, 0, c.source);
        object *dst = make("sketch_image", "1 1");
        set_bytes(dst, 0, 0, {20, 20, 20, 40});
        EXPECT_EQ(send(dst, "blendpixels", c.args, {object_atom(src)}), 0);
        EXPECT_EQ(bytes_at(dst, 0, 0), c.result) << c.args;
    }
}

TEST_F(SketchTransfer, ASketchGivesOpaquePixelsAveragedOverItsFsaaBlocks)
{
    // The sketch's alpha of 7 has no effect: blending below weighs by 0.5 alone, and copying
    // writes 255.
    FakeSketch *plain = sketch(2, 2, false, {200, 100, 50, 7});
    object *dst = make("sketch_image", "2 2");
    set_bytes(dst, 0, 0, {20, 20, 20, 40});
    EXPECT_EQ(send(dst, "blendpixels", "0.5", {object_atom(&plain->ob)}), 0);
    // N = 127: each byte (S * 127 + D * 129) >> 8, alpha kept.
    EXPECT_EQ(bytes_at(dst, 0, 0), (std::vector<int>{(200 * 127 + 20 * 129) >> 8, (100 * 127 + 20 * 129) >> 8,
                                                     (50 * 127 + 20 * 129) >> 8, 40}));
    EXPECT_EQ(send(dst, "copypixels", "", {object_atom(&plain->ob)}), 0);
    EXPECT_EQ(bytes_at(dst, 1, 1), (std::vector<int>{200, 100, 50, 255}));

    FakeSketch *fine = sketch(2, 2, true, {0, 0, 0, 255});
    const juce::Image::BitmapData data(fine->surface->image, juce::Image::BitmapData::writeOnly);
    data.getPixelPointer(2, 2)[0] = 100;  // one of the four behind logical pixel (1, 1)
    // The block behind (1, 1) holds one 100 and three 0 in blue, and 100 / 4 = 25.
    EXPECT_EQ(send(dst, "copypixels", "", {object_atom(&fine->ob)}), 0);
    EXPECT_EQ(bytes_at(dst, 1, 1), (std::vector<int>{25, 0, 0, 255}));

    // An Image made from a sketch takes its logical size.
    atom a = object_atom(&fine->ob);
    object *image = object_new_typed(gensym("nobox"), gensym("sketch_image"), 1, &a);
    EXPECT_EQ(reinterpret_cast<t_sketch_image *>(image)->width, 2);
    EXPECT_EQ(bytes_at(image, 1, 1), (std::vector<int>{25, 0, 0, 255}));
    object_free(image);
}

TEST_F(SketchTransfer, ChannelsAreCopiedOrBlendedByName)
{
    struct Case {
        const char *message, *args;
        std::vector<int> result;
        long answer;
    };
    // The names are source channel, then destination channel, red for both when left out. A 1
    // after them inverts the value, so red 200 arrives in alpha as 255 - 200 = 55. For
    // blendchannel the weight comes first: green (101 * 127 + 20 * 129) >> 8 = 60.
    const Case cases[] = {
        {"copychannel", "red alpha 1", {10, 20, 30, 55}, 0},
        {"copychannel", "", {10, 20, 200, 40}, 0},
        {"blendchannel", "0.5 green green 0", {10, 60, 30, 40}, 0},
        {"copychannel", "violet red", {10, 20, 30, 40}, -1},
    };
    for (const Case &c : cases) {
        object *src = make("sketch_image", "1 1");
        set_bytes(src, 0, 0, {50, 101, 200, 255});
        object *dst = make("sketch_image", "2 2");
        set_bytes(dst, 0, 0, {10, 20, 30, 40});
        EXPECT_EQ(send(dst, c.message, c.args, {object_atom(src)}), c.answer) << c.args;
        EXPECT_EQ(bytes_at(dst, 0, 0), c.result) << c.message << " " << c.args;
    }
    // Unlike copypixels, which answers 0 for a path object, the channel copy answers -1.
    EXPECT_EQ(send(make("sketch_image"), "copychannel", "red red", {object_atom(make("mgraphics_path"))}), -1);
}

}  // namespace
}  // namespace vorl::test
