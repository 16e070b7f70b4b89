// sketch_image_test.cpp: the script-level Image: its construction and size, the operations on its
// pixels and channels, flips, transposition and rescaling, and its exchange with named matrices.
#include <gtest/gtest.h>

#include "graphics/support/fake_plq_extension.h"
#include "graphics/support/script_objects.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/bitwrap.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

// Sends the script-level Image its messages as text and checks the answer codes, the size and the
// raw bytes of its surface. Where a test has a table, each row makes an image, sends one message
// and compares the outcome. Bytes are listed blue, green, red, alpha, whereas colours in messages
// go red, green, blue, alpha. Objects from make() are freed by the fixture at tear-down, while
// those built directly with object_new_typed are freed in the test.
class SketchImage : public ScriptObjects {
protected:
    static std::pair<int64_t, int64_t> size_of(object *image)
    {
        auto *x = reinterpret_cast<t_sketch_image *>(image);
        EXPECT_EQ(jgraphics_image_surface_get_width(x->surface), x->width);
        EXPECT_EQ(jgraphics_image_surface_get_height(x->surface), x->height);
        return {x->width, x->height};
    }
};

TEST_F(SketchImage, ItsSizeIsBoundedAndItStartsOpaqueBlack)
{
    struct Case {
        const char *args;
        int64_t width, height;
    };
    // One number sets both sides, no number gives 32 by 32, and each side is held to 1 to 16384:
    // "0 -3" becomes 1 by 1 and "100000 2" becomes 16384 by 2.
    for (const Case &c : {Case{"", 32, 32}, Case{"10", 10, 10}, Case{"0 -3", 1, 1}, Case{"7 3", 7, 3},
                          Case{"100000 2", 16384, 2}}) {
        object *image = make("sketch_image", c.args);
        ASSERT_NE(image, nullptr) << c.args;
        EXPECT_EQ(size_of(image), std::make_pair(c.width, c.height)) << c.args;
        EXPECT_EQ(bytes_at(image, c.width - 1, c.height - 1), (std::vector<int>{0, 0, 0, 255})) << c.args;
    }
    object *image = make("sketch_image");
    // White first, so that black after the resize shows the old pixels were dropped.
    send(image, "clear", "1 1 1 1");
    long five = 5;
    object_attr_setlong_array(image, gensym("size"), 1, &five);
    EXPECT_EQ(size_of(image), std::make_pair(int64_t{5}, int64_t{5}));
    EXPECT_EQ(bytes_at(image, 4, 4), (std::vector<int>{0, 0, 0, 255}));
    long zero_and_huge[2] = {0, 1L << 40};
    object_attr_setlong_array(image, gensym("size"), 2, zero_and_huge);
    EXPECT_EQ(size_of(image), std::make_pair(int64_t{1}, int64_t{16384}));
}

TEST_F(SketchImage, PixelsAreSetStraightAndReadAsBytesOver255)
{
    object *image = make("sketch_image");
    // Red stays 255 beside alpha 0.5, where a premultiplied pixel would hold 127. Fractions are
    // cut, not rounded: 0.5 * 255 = 127.5 is stored as 127.
    EXPECT_EQ(send(image, "setpixel", "0 0 1 0 0 0.5"), 0);
    EXPECT_EQ(bytes_at(image, 0, 0), (std::vector<int>{0, 0, 255, 127}));
    send(image, "getpixel", "0 0");
    EXPECT_EQ(floats(), (std::vector<double>{1, 0, 0, 127.0f / 255.0f}));
    for (const char *outside : {"-1 0", "32 0", "0 32"}) {
        send(image, "getpixel", outside);
        EXPECT_EQ(floats(), (std::vector<double>{0, 0, 0, 1})) << outside;
        EXPECT_EQ(send(image, "setpixel", outside), -1) << outside;
    }
    // Components are clamped to 0 to 1 before scaling: 2 gives red 255 and -1 gives green 0. The
    // alpha left out counts as 1.
    send(image, "clear", "2 -1 0.5");
    EXPECT_EQ(bytes_at(image, 31, 31), (std::vector<int>{127, 0, 255, 255}));
}

TEST_F(SketchImage, ChannelsAreClearedAndAdjustedByName)
{
    struct Case {
        const char *message, *args;
        std::vector<int> before, after;  // bytes blue, green, red, alpha
        long result;
    };
    // Without arguments clearchannel writes 1 to red. adjustchannel multiplies and then adds: 200
    // * 0.5 + 0.1 * 255 = 125.5, kept as 125. Results outside a byte are clamped, so 200 * 2 gives
    // 255 and 200 * -1 gives 0. An unknown channel answers -1 and leaves the pixel alone.
    // Premultiplying takes 200 at alpha 128 to 100 and the reverse brings it back; at alpha 0 the
    // colour becomes 0, and at alpha 1 the quotient is capped at 255.
    const Case cases[] = {
        {"clearchannel", "alpha 0", {1, 2, 3, 4}, {1, 2, 3, 0}, 0},
        {"clearchannel", "", {1, 2, 3, 4}, {1, 2, 255, 4}, 0},
        {"clearchannel", "purple 0", {1, 2, 3, 4}, {1, 2, 3, 4}, -1},
        {"adjustchannel", "red 0.5 0.1", {0, 0, 200, 255}, {0, 0, 125, 255}, 0},
        {"adjustchannel", "blue 2", {200, 0, 0, 255}, {255, 0, 0, 255}, 0},
        {"adjustchannel", "green -1", {0, 200, 0, 255}, {0, 0, 0, 255}, 0},
        {"adjustchannel", "mauve 2", {200, 0, 0, 255}, {200, 0, 0, 255}, -1},
        {"premultiply", "", {200, 0, 0, 128}, {100, 0, 0, 128}, 0},
        {"premultiply", "", {200, 9, 9, 0}, {0, 0, 0, 0}, 0},
        {"unpremultiply", "", {100, 0, 0, 128}, {200, 0, 0, 128}, 0},
        {"unpremultiply", "", {200, 200, 0, 1}, {255, 255, 0, 1}, 0},
        {"alphachroma", "0 1 0 0.1 0.1 0 1", {0, 255, 0, 9}, {0, 255, 0, 0}, 0},
        {"alphachroma", "0 1 0 0.1 0.1 0 1", {10, 255, 20, 9}, {10, 255, 20, 50}, 0},
        {"alphachroma", "0 1 0 0.1 0.1 0 1", {25, 255, 25, 9}, {25, 255, 25, 255}, 0},
        {"alphachroma", "0 1 0 0.1 0 0.2 0.8", {0, 255, 25, 9}, {0, 255, 25, 51}, 0},
        {"alphachroma", "0 1 0 0.1 0 0.2 0.8", {0, 255, 26, 9}, {0, 255, 26, 204}, 0},
    };
    for (const Case &c : cases) {
        object *image = make("sketch_image", "2 2");
        set_bytes(image, 1, 1, c.before);
        EXPECT_EQ(send(image, c.message, c.args), c.result) << c.message << " " << c.args;
        EXPECT_EQ(bytes_at(image, 1, 1), c.after) << c.message << " " << c.args;
    }
}

TEST_F(SketchImage, FlipsAndTranspositionMovePixels)
{
    struct Case {
        const char *message, *args;
        int64_t width, height;
        long x, y;  // where the pixel from (0, 0) of a 3 by 2 image lands
    };
    // flip without arguments mirrors both axes, so (0, 0) lands at (3 - 1, 2 - 1) = (2, 1). With
    // two, the first is for x and the second for y.
    for (const Case &c : {Case{"flip", "", 3, 2, 2, 1}, Case{"flip", "0 1", 3, 2, 0, 1}, Case{"flip", "1 0", 3, 2, 2, 0},
                          Case{"swapxy", "", 2, 3, 0, 0}}) {
        object *image = make("sketch_image", "3 2");
        set_bytes(image, 0, 0, {1, 2, 3, 4});
        set_bytes(image, 1, 0, {5, 6, 7, 8});
        EXPECT_EQ(send(image, c.message, c.args), 0);
        EXPECT_EQ(size_of(image), std::make_pair(c.width, c.height));
        EXPECT_EQ(bytes_at(image, c.x, c.y), (std::vector<int>{1, 2, 3, 4})) << c.message << " " << c.args;
    }
    // Transposing leaves (0, 0) where it is, so the table proves only the new size for swapxy.
    // Pixel (1, 0) has to move.
    object *turned = make("sketch_image", "3 2");
    set_bytes(turned, 1, 0, {5, 6, 7, 8});
    send(turned, "swapxy");
    EXPECT_EQ(bytes_at(turned, 0, 1), (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(SketchImage, RescalingKeepsAtLeastFourPixelsASide)
{
    struct Case {
        const char *args;
        int64_t width, height;
    };
    // A missing height keeps the present one, so "100" turns 32 by 32 into 100 by 32. The fill is
    // one flat colour because resampling leaves that unchanged.
    for (const Case &c : {Case{"2 2", 4, 4}, Case{"100", 100, 32}, Case{"8 6", 8, 6}}) {
        object *image = make("sketch_image");
        send(image, "clear", "0 0 1 1");
        EXPECT_EQ(send(image, "scale", c.args), 0);
        EXPECT_EQ(size_of(image), std::make_pair(c.width, c.height)) << c.args;
        EXPECT_EQ(bytes_at(image, 2, 2), (std::vector<int>{255, 0, 0, 255})) << c.args;
    }
    EXPECT_EQ(send(make("sketch_image"), "scale"), -1);
    // Without the resampling tables the image stays as it was.
    bitwrap_quit();
    object *image = make("sketch_image");
    EXPECT_EQ(send(image, "scale", "8 8"), -1);
    EXPECT_EQ(size_of(image), std::make_pair(int64_t{32}, int64_t{32}));
    // EXPECT does not leave the test on failure, so the tables are put back even if a check above
    // fails.
    bitwrap_init();
}

TEST_F(SketchImage, AnImageIsMadeFromAnotherImageOrADrawing)
{
    object *source = make("sketch_image", "3 2");
    set_bytes(source, 2, 1, {9, 8, 7, 255});
    object *drawing = make("mgraphics", "5 4");
    send(drawing, "set_source_rgb", "0 1 0");
    send(drawing, "paint");
    struct Case {
        object *from;
        const char *size;
        int64_t width, height;
        long x, y;
        std::vector<int> bytes;
    };
    // The source's own size wins: with "10 10" after it the new image is still 3 by 2.
    for (const Case &c : {Case{source, "", 3, 2, 2, 1, {9, 8, 7, 255}}, Case{drawing, "", 5, 4, 4, 3, {0, 255, 0, 255}},
                          Case{source, "10 10", 3, 2, 2, 1, {9, 8, 7, 255}}}) {
        std::vector<atom> args = atoms(c.size);
        args.insert(args.begin(), object_atom(c.from));
        object *image = object_new_typed(gensym("nobox"), gensym("sketch_image"), static_cast<long>(args.size()),
                                         args.data());
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(size_of(image), std::make_pair(c.width, c.height));
        EXPECT_EQ(bytes_at(image, c.x, c.y), c.bytes);
        object_free(image);
    }
    // Any other object leaves an image of its size, black.
    std::vector<atom> args = atoms("6 7");
    args.insert(args.begin(), object_atom(make("mgraphics_path")));
    object *image = object_new_typed(gensym("nobox"), gensym("sketch_image"), 3, args.data());
    EXPECT_EQ(size_of(image), std::make_pair(int64_t{6}, int64_t{7}));
    object_free(image);
}

// The object itself is still made, but its surface is null, and its methods have to answer without
// one. bytes_at must not be used on it, since it reads through the surface.
TEST_F(SketchImage, AFileNotOnTheSearchPathLeavesNoImage)
{
    object *image = make("sketch_image", "no_such_picture.png");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(was_posted("sketch_image: can't find file no_such_picture.png"));
    EXPECT_EQ(reinterpret_cast<t_sketch_image *>(image)->surface, nullptr);
    EXPECT_EQ(send(image, "clear"), -1);
    send(image, "getpixel", "0 0");
    EXPECT_EQ(floats(), (std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(send(make("sketch_image"), "read", "no_such_picture.png"), -1);
}

TEST_F(SketchImage, MatricesOfFourCharPlanesExchangeStraightPixels)
{
    FakeMatrix *m = make_fake_matrix("sketchtest_frames", 3, 2);
    // Cell (2, 1): alpha 128, red 200, green 100, blue 50.
    const size_t cell = 4 * (1 * 3 + 2);
    (*m->cells)[cell] = 128;
    (*m->cells)[cell + 1] = 200;
    (*m->cells)[cell + 2] = 100;
    (*m->cells)[cell + 3] = 50;
    object *image = make("sketch_image");
    EXPECT_EQ(send(image, "fromnamedmatrix", "sketchtest_frames"), 0);
    EXPECT_EQ(size_of(image), std::make_pair(int64_t{3}, int64_t{2}));
    // The matrix holds alpha, red, green, blue unmultiplied; the image holds blue, green, red
    // multiplied by alpha, then alpha: 200 * 128 / 255 = 100, 100 gives 50 and 50 gives 25.
    EXPECT_EQ(bytes_at(image, 2, 1), (std::vector<int>{25, 50, 100, 128}));
    EXPECT_EQ(m->locked, 0);

    long size[2] = {4, 5};
    object_attr_setlong_array(image, gensym("size"), 2, size);
    set_bytes(image, 3, 4, {25, 50, 100, 128});
    EXPECT_EQ(send(image, "tonamedmatrix", "sketchtest_frames"), 0);
    EXPECT_EQ(m->columns, 4);
    EXPECT_EQ(m->rows, 5);
    // Cell (3, 4) in rows of 4 cells starts at byte 76, the last 4 of 80.
    const size_t last = 4 * (4 * 4 + 3);
    EXPECT_EQ(std::vector<int>(m->cells->begin() + last, m->cells->begin() + last + 4),
              (std::vector<int>{128, 200, 100, 50}));

    // The fake reports this type through getinfo. The refusal must leave the image as it was,
    // which the unchanged 4 by 5 shows.
    m->type = gensym("float32");
    EXPECT_EQ(send(image, "fromnamedmatrix", "sketchtest_frames"), -1);
    EXPECT_EQ(size_of(image), std::make_pair(int64_t{4}, int64_t{5}));
    EXPECT_EQ(send(image, "fromnamedmatrix", "sketchtest_nothing"), -1);
    EXPECT_EQ(send(image, "tonamedmatrix"), -1);
    object_free(&m->ob);
}

}  // namespace
}  // namespace vorl::test
