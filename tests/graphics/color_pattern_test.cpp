// color_pattern_test.cpp: colours and their conversion to the toolkit's 8-bit channels, the colour
// arithmetic, matrices, patterns with their kinds, placement and gradients, and the image file types.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "graphics/context/jpattern.h"
#include "graphics_test_support.h"

namespace vorl::test {
namespace {

// Channels are cut to 0..1, multiplied by 255 and rounded with halves going up. In the first row
// 1.2 becomes 255, 0.5 is 127.5 levels and becomes 128, and -0.3 becomes 0. The 254.5 in the third
// row tells halves-up from halves-to-even, which would give 254.
TEST(JgraphicsColor, ChannelsAreClampedScaledAndRounded)
{
    const struct {
        t_jrgba in;
        juce::uint8 r, g, b, a;
    } cases[] = {
        {{1.2, 0.5, -0.3, 1}, 255, 128, 0, 255},
        {{0.498, 0, 0, 1}, 127, 0, 0, 255},
        {{0, 1.0 / 255, 254.5 / 255, 0.5}, 0, 1, 255, 128},
        {{0, 0, 0, -1}, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const auto colour = juce_color_from_jrgba(&c.in);
        EXPECT_EQ(colour.getRed(), c.r);
        EXPECT_EQ(colour.getGreen(), c.g);
        EXPECT_EQ(colour.getBlue(), c.b);
        EXPECT_EQ(colour.getAlpha(), c.a);
    }
    // An 8-bit value k has to come back as exactly k / 255.0. The compare has no tolerance, so a
    // division done in single precision would fail at 77, for example.
    for (int k : {0, 1, 77, 128, 254, 255}) {
        const t_jrgba c{k / 255.0, 0, 0, 1};
        EXPECT_EQ(jrgba_from_juce_color(juce_color_from_jrgba(&c)).red, k / 255.0);
    }
}

TEST(JgraphicsColor, ArithmeticIsQuantisedExceptATransparentOverlay)
{
    // 0.3 * 255 is 76.5, so a red channel that skipped the 8-bit step would not be a whole number
    // of levels below.
    const t_jrgba base{0.3, 0.6, 0.9, 1};
    t_jrgba out{};
    jgraphics_jrgba_overlay(&out, &base, &base);
    EXPECT_EQ(out.red * 255, std::nearbyint(out.red * 255));
    // An overlay with alpha 0 hands back the base colour itself. 0.3 is no multiple of 1/255, so
    // the exact compares fail if this path is quantised too.
    const t_jrgba clear{1, 1, 1, 0};
    jgraphics_jrgba_overlay(&out, &base, &clear);
    EXPECT_EQ(out.red, 0.3);
    EXPECT_EQ(out.green, 0.6);
    EXPECT_EQ(out.blue, 0.9);

    // Amounts 0 and 1 give the two ends without error. The middle is 127.5 levels, which 8 bits
    // cannot hold, hence the tolerance of one level.
    const t_jrgba black{0, 0, 0, 1}, white{1, 1, 1, 1};
    jgraphics_jrgba_interpolate(&out, &black, &white, 0);
    EXPECT_EQ(out.red, 0);
    jgraphics_jrgba_interpolate(&out, &black, &white, 1);
    EXPECT_EQ(out.red, 1);
    jgraphics_jrgba_interpolate(&out, &black, &white, 0.5);
    EXPECT_NEAR(out.red, 0.5, 1.0 / 255);

    t_jrgba grey{0.5, 0.5, 0.5, 1};
    jgraphics_jrgba_brighter(&out, &grey, 0.5);
    EXPECT_GT(out.red, grey.red);
    jgraphics_jrgba_darker(&out, &grey, 0.5);
    EXPECT_LT(out.red, grey.red);
    // The brightness is set in place, and a negative amount darkens by its size. out still holds
    // the result of jgraphics_jrgba_darker with 0.5, so no call that writes out may come between
    // the two.
    t_jrgba same = grey;
    jgraphics_jrgba_set_brightness(&same, -0.5);
    EXPECT_EQ(same.red, out.red);
    jgraphics_jrgba_contrasting(&out, &black, 1);
    // A sum above 1.5 means the channels average more than one half: the contrast to black is a
    // light colour, whatever its exact shade.
    EXPECT_GT(out.red + out.green + out.blue, 1.5);
    jgraphics_jrgba_contrastwith(&out, &black, &white);
    EXPECT_EQ(out.alpha, 1);

    // Clipping works in place and does not quantise: 0.25 is 63.75 levels and has to survive
    // exactly, while 1.5 and 2 drop to 1 and -1 rises to 0.
    t_jrgba over{1.5, -1, 0.25, 2};
    jgraphics_clip_rgba(&over);
    EXPECT_EQ(over.red, 1);
    EXPECT_EQ(over.green, 0);
    EXPECT_EQ(over.blue, 0.25);
    EXPECT_EQ(over.alpha, 1);
}

TEST(JgraphicsColor, HueSaturationAndBrightnessRoundTrip)
{
    t_jrgba red{};
    jgraphics_jrgba_fromhsb(&red, 0, 1, 1, 1);
    EXPECT_EQ(red.red, 1);
    EXPECT_EQ(red.green, 0);
    double h, s, b;
    // Hue is a fraction of a full turn, so blue at 240 degrees is 240 / 360 = 2/3. That has no
    // exact binary form, hence the tolerance; saturation and brightness are exactly 1.
    const t_jrgba blue{0, 0, 1, 1};
    jgraphics_jrgba_gethsb(&blue, &h, &s, &b);
    EXPECT_NEAR(h, 2.0 / 3, 1e-6);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(b, 1);
}

TEST(JgraphicsColor, HexTextPutsAlphaFirst)
{
    const t_jrgba red{1, 0, 0, 1};
    // The second argument decides whether alpha is written: 0 gives six digits, 1 gives eight.
    EXPECT_STREQ(jgraphics_jrgba_tohexstring(&red, 0), "FF0000");
    EXPECT_STREQ(jgraphics_jrgba_tohexstring(&red, 1), "FFFF0000");
    // 0.5 becomes 128, which is 80 in hex, so the text reads alpha 80, red 00, green 80, blue FF.
    const t_jrgba faint{0, 0.5, 1, 0.5};
    EXPECT_STREQ(jgraphics_jrgba_tohexstring(&faint, 1), "800080FF");
}

TEST(JgraphicsMatrix, InitCallsAreExact)
{
    t_jgraphics_matrix m;
    jgraphics_matrix_init_rotate(&m, std::numbers::pi / 2);
    // The cosine of the double nearest to pi / 2 is about 6e-17, not 0. The exact compare demands
    // that the field keeps this very double, neither snapped to 0 nor passed through single
    // precision.
    EXPECT_EQ(m.xx, std::cos(std::numbers::pi / 2));
    EXPECT_EQ(m.yx, 1);
    EXPECT_EQ(m.xy, -1);
    EXPECT_EQ(m.yy, std::cos(std::numbers::pi / 2));
    double x = 1, y = 0;
    jgraphics_matrix_transform_point(&m, &x, &y);
    EXPECT_NEAR(x, 0, 1e-7);
    EXPECT_NEAR(y, 1, 1e-7);
    jgraphics_matrix_init(&m, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6);
    EXPECT_EQ(m.xx, 0.1);
    EXPECT_EQ(m.y0, 0.6);
}

TEST(JgraphicsMatrix, MultiplyAppliesTheFirstThenTheSecond)
{
    t_jgraphics_matrix translate, scale, r;
    jgraphics_matrix_init_translate(&translate, 10, 0);
    jgraphics_matrix_init_scale(&scale, 2, 2);
    // Both rows send (1, 1) through the product a * b. Moving first gives (11, 1), then doubling
    // gives (22, 2); doubling first gives (2, 2), then moving gives (12, 2).
    const struct {
        const t_jgraphics_matrix *a, *b;
        double x, y;
    } cases[] = {{&translate, &scale, 22, 2}, {&scale, &translate, 12, 2}};
    for (const auto &c : cases) {
        jgraphics_matrix_multiply(&r, c.a, c.b);
        double x = 1, y = 1;
        jgraphics_matrix_transform_point(&r, &x, &y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    // The result may be one of the inputs.
    jgraphics_matrix_multiply(&translate, &translate, &scale);
    // The offset 10 was scaled by 2. This product overwrites translate, so it has to come after
    // the loop, whose cases point at that matrix.
    EXPECT_EQ(translate.x0, 20);
}

TEST(JgraphicsMatrix, OperationsFollowTheMatrixAndSingularOnesStay)
{
    t_jgraphics_matrix m;
    jgraphics_matrix_init_scale(&m, 2, 2);
    // The new step is applied after what the matrix already does: (1, 1) is doubled to (2, 2) and
    // then moved to (7, 2). The other order would give x = 12. Transforms of a drawing context
    // work the other way round.
    jgraphics_matrix_translate(&m, 5, 0);
    double x = 1, y = 1;
    jgraphics_matrix_transform_point(&m, &x, &y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 2);
    // The scale turns (7, 2) into (7, 6) and the rotation by 0 changes nothing, so the inverse has
    // to take (7, 6) back to (1, 1).
    jgraphics_matrix_scale(&m, 1, 3);
    jgraphics_matrix_rotate(&m, 0);
    jgraphics_matrix_invert(&m);
    x = 7, y = 6;
    jgraphics_matrix_transform_point(&m, &x, &y);
    EXPECT_NEAR(x, 1, 1e-6);
    EXPECT_NEAR(y, 1, 1e-6);
    // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse, and the matrix has to stay as
    // it was.
    t_jgraphics_matrix singular{1, 2, 2, 4, 3, 3};
    jgraphics_matrix_invert(&singular);
    EXPECT_EQ(singular.xx, 1);
    EXPECT_EQ(singular.yx, 2);
    EXPECT_EQ(singular.x0, 3);
    jgraphics_matrix_init_identity(&m);
    EXPECT_EQ(m.xx, 1);
    EXPECT_EQ(m.xy, 0);
}

TEST(JgraphicsPattern, KindsAndTheirDefaults)
{
    Surface surface(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 2, 2));
    const struct {
        t_jpattern *p;
        t_jgraphics_pattern_type type;
        t_jgraphics_extend extend;
    } cases[] = {
        {jgraphics_pattern_create_rgba(1, 0, 0, 1), JGRAPHICS_PATTERN_TYPE_SOLID, JGRAPHICS_EXTEND_NONE},
        {jgraphics_pattern_create_for_surface(surface.get()), JGRAPHICS_PATTERN_TYPE_SURFACE, JGRAPHICS_EXTEND_NONE},
        {jgraphics_pattern_create_linear(0, 0, 1, 1), JGRAPHICS_PATTERN_TYPE_LINEAR, JGRAPHICS_EXTEND_PAD},
        {jgraphics_pattern_create_radial(0, 0, 1, 1, 1, 2), JGRAPHICS_PATTERN_TYPE_RADIAL, JGRAPHICS_EXTEND_PAD},
    };
    for (const auto &c : cases) {
        // Takes over the pattern from the table, so that it is destroyed at the end of this round.
        // The reference count after the loop depends on that.
        Pattern p(c.p);
        EXPECT_EQ(jgraphics_pattern_get_type(p.get()), c.type);
        EXPECT_EQ(jgraphics_pattern_get_extend(p.get()), c.extend);
        EXPECT_EQ(jgraphics_pattern_get_surface(p.get()),
                  c.type == JGRAPHICS_PATTERN_TYPE_SURFACE ? surface.get() : nullptr);
        jgraphics_pattern_set_extend(p.get(), JGRAPHICS_EXTEND_REFLECT);
        EXPECT_EQ(jgraphics_pattern_get_extend(p.get()), JGRAPHICS_EXTEND_REFLECT);
        // Stops go to gradients only.
        jgraphics_pattern_add_color_stop_rgba(p.get(), 0.5, 1, 1, 1, 1);
        // The cast is null for the solid and the surface pattern, for which the call above merely
        // has to do no harm. A gradient starts without stops, so it now has exactly one.
        if (auto *gradient = dynamic_cast<t_jpattern_gradient *>(p.get())) {
            EXPECT_EQ(gradient->gradient.getNumColours(), 1);
        }
    }
    // The surface pattern took a reference when it was made and gave it back when destroyed, which
    // leaves the one held here.
    EXPECT_EQ(surface->refcount, 1);
    EXPECT_EQ(jgraphics_pattern_get_surface(nullptr), nullptr);
    EXPECT_EQ(jgraphics_pattern_create_for_surface(nullptr), nullptr);
    jgraphics_pattern_destroy(nullptr);
}

TEST(JgraphicsPattern, ReferencesAndMatrices)
{
    Surface surface(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 2, 2));
    t_jpattern *p = jgraphics_pattern_create_for_surface(surface.get());
    // One reference is held here and one by the pattern. A second reference to the pattern adds
    // none to the surface, so the first destroy below leaves this count alone.
    EXPECT_EQ(surface->refcount, 2);
    EXPECT_EQ(jgraphics_pattern_reference(p), p);
    jgraphics_pattern_destroy(p);
    EXPECT_EQ(surface->refcount, 2);
    // Later steps apply after earlier ones, as with plain matrices: the offset 10 is doubled to
    // 20. The other order would leave it at 10.
    jgraphics_pattern_translate(p, 10, 0);
    jgraphics_pattern_scale(p, 2, 2);
    jgraphics_pattern_rotate(p, 0);
    t_jgraphics_matrix m;
    jgraphics_pattern_get_matrix(p, &m);
    EXPECT_EQ(m.xx, 2);
    EXPECT_EQ(m.x0, 20);
    // A pattern keeps its matrix in single precision, so 0.1 comes back as the double value of
    // 0.1f, not as 0.1.
    const t_jgraphics_matrix set{1, 0, 0, 1, 0.1, 0};
    jgraphics_pattern_set_matrix(p, &set);
    jgraphics_pattern_get_matrix(p, &m);
    EXPECT_EQ(m.x0, static_cast<double>(0.1f));
    jgraphics_pattern_identity_matrix(p);
    jgraphics_pattern_get_matrix(p, &m);
    EXPECT_EQ(m.x0, 0);
    jgraphics_pattern_translate(nullptr, 1, 1);
    jgraphics_pattern_destroy(p);
    EXPECT_EQ(surface->refcount, 1);
}

TEST(JgraphicsPattern, ARadialGradientEndsOnTheCircleThroughItsSecondPoint)
{
    Canvas canvas(120, 1);
    t_jgraphics *g = canvas.g.get();
    // The colours run from the centre (0, 0) out to distance 50, where the second point lies. The
    // radii 10 and 100 play no part: with 100 as the end, pixel 25 would be near 64 instead of
    // 128.
    Pattern radial(jgraphics_pattern_create_radial(0, 0, 10, 50, 0, 100));
    jgraphics_pattern_add_color_stop_rgba(radial.get(), 0, 0, 0, 0, 1);
    jgraphics_pattern_add_color_stop_rgba(radial.get(), 1, 1, 1, 1, 1);
    jgraphics_set_source(g, radial.get());
    jgraphics_rectangle(g, 0, 0, 120, 1);
    jgraphics_fill(g);
    EXPECT_NEAR(canvas.pixel(25, 0).getRed(), 128, 8);
    EXPECT_LT(canvas.pixel(45, 0).getRed(), 250);
    // Past the circle the last stop's colour goes on unchanged, as the gradients' default extend
    // is pad.
    for (int x : {52, 80, 110})
        EXPECT_EQ(canvas.pixel(x, 0), juce::Colours::white) << x;
}

TEST(JgraphicsPattern, AProportionStopTakesTheMiddleColour)
{
    Pattern linear(jgraphics_pattern_create_linear(0, 0, 100, 0));
    jgraphics_pattern_add_color_stop_rgba(linear.get(), 0, 0, 0, 0, 1);
    jgraphics_pattern_add_color_stop_rgba(linear.get(), 1, 1, 1, 1, 1);
    // The stop gets the colour halfway between the two ends, about 128, although it sits at 0.2.
    // Without it the gradient would show about 51 there.
    jgraphics_pattern_add_color_for_proportion(linear.get(), 0.2);
    const auto &gradient = dynamic_cast<t_jpattern_gradient *>(linear.get())->gradient;
    ASSERT_EQ(gradient.getNumColours(), 3);
    EXPECT_EQ(gradient.getColourPosition(1), 0.2);
    EXPECT_NEAR(gradient.getColour(1).getRed(), 128, 1);
}

TEST(JgraphicsPattern, AnImagePatternFillsTheSameEachTime)
{
    Surface image(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 4, 4));
    jgraphics_image_surface_set_pixel(image.get(), 1, 1, {1, 0, 0, 1});
    Pattern pattern(jgraphics_pattern_create_for_surface(image.get()));
    Canvas first(8, 8), second(8, 8);
    // One pattern serves both canvases and is filled twice on each. If the alpha of a fill stuck
    // to the pattern, the second canvas would come out fainter than the first.
    for (Canvas *canvas : {&first, &second}) {
        jgraphics_set_source(canvas->g.get(), pattern.get());
        for (int i = 0; i < 2; ++i) {
            jgraphics_rectangle(canvas->g.get(), 0, 0, 4, 4);
            jgraphics_fill_with_alpha(canvas->g.get(), 0.5);
        }
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(first.pixel(x, y), second.pixel(x, y));
    // Pixel (1, 1) of the image at user point (1, 1): half red twice over.
    EXPECT_NEAR(first.pixel(1, 1).getAlpha(), 191, 2);
    EXPECT_EQ(first.pixel(2, 2).getAlpha(), 0);
}

TEST(JgraphicsPattern, ThePatternMatrixMapsUserToPatternSpace)
{
    Surface image(jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, 2, 2));
    jgraphics_image_surface_set_pixel(image.get(), 0, 0, {0, 0, 1, 1});
    Pattern pattern(jgraphics_pattern_create_for_surface(image.get()));
    // User (5, 5) is pattern (0, 0).
    jgraphics_pattern_translate(pattern.get(), -5, -5);
    Canvas canvas(8, 8);
    jgraphics_set_source(canvas.g.get(), pattern.get());
    jgraphics_rectangle(canvas.g.get(), 5, 5, 1, 1);
    jgraphics_fill(canvas.g.get());
    EXPECT_TRUE(close_to(canvas.pixel(5, 5), juce::Colours::blue));
    EXPECT_EQ(canvas.pixel(4, 4).getAlpha(), 0);
}

TEST(JgraphicsSurface, ImageFileTypesAreTheInterfacesOwnTable)
{
    long count = 0;
    uint32_t *types = nullptr;
    // Starts at 1 so that the 0 expected below proves it was written: the table was not allocated
    // for the caller, who must not free it.
    char alloc = 1;
    jgraphics_getfiletypes(nullptr, &count, &types, &alloc);
    // Stops the test if the table is short, since the checks below read up to index 33.
    ASSERT_EQ(count, 34);
    EXPECT_EQ(alloc, 0);
    EXPECT_EQ(types[0], 0x4D6F6F56u);   // MooV
    EXPECT_EQ(types[3], 0x4D504720u);   // "MPG "
    EXPECT_EQ(types[7], types[30]);     // "FLI " twice
    EXPECT_EQ(types[33], 0x73766720u);  // "svg "
}

}  // namespace
}  // namespace vorl::test
