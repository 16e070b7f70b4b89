// picture_test.cpp: a small scene with every shape, painted headless and compared with a reference
// picture of our own making within a tolerance (antialiasing may differ a little between toolkit
// builds). Run with VORL_WRITE_REFERENCE=1 to write the reference anew after a deliberate change; a
// failing run leaves what it drew beside the build for a look.
#include <gtest/gtest.h>

#include <numbers>

#include "graphics_test_support.h"
#include "support/graphics/reference_picture.h"

namespace vorl::test {
namespace {

constexpr double pi = std::numbers::pi;

void fill_rgb(t_jgraphics *g, double r, double gr, double b)
{
    jgraphics_set_source_rgba(g, r, gr, b, 1);
    jgraphics_fill(g);
}

void stroke_rgb(t_jgraphics *g, double r, double gr, double b, double width)
{
    jgraphics_set_source_rgba(g, r, gr, b, 1);
    jgraphics_set_line_width(g, width);
    jgraphics_stroke(g);
}

// Makes a gradient from one colour to another the source; the context keeps the only reference.
void set_gradient_source(t_jgraphics *g, t_jpattern *gradient, t_jrgba from, t_jrgba to)
{
    jgraphics_pattern_add_color_stop_rgba(gradient, 0, from.red, from.green, from.blue, from.alpha);
    jgraphics_pattern_add_color_stop_rgba(gradient, 1, to.red, to.green, to.blue, to.alpha);
    jgraphics_set_source(g, gradient);
    jgraphics_pattern_destroy(gradient);
}

void paint_scene(t_jgraphics *g)
{
    jgraphics_rectangle(g, 0, 0, 240, 160);
    fill_rgb(g, 1, 1, 1);

    // Plain shapes.
    jgraphics_rectangle(g, 40, 30, -30, -20);
    fill_rgb(g, 0.85, 0.2, 0.2);
    jgraphics_rectangle_rounded(g, 50, 10, 40, 20, 12, 8);
    stroke_rgb(g, 0.1, 0.6, 0.2, 3);
    jgraphics_ellipse(g, 100, 8, 40, 24);
    fill_rgb(g, 0.2, 0.3, 0.9);
    jgraphics_save(g);
    jgraphics_scale(g, 0.5, 0.5);
    jgraphics_oval(g, 150, 8, 30, 24);
    fill_rgb(g, 0.9, 0.6, 0.1);
    jgraphics_restore(g);
    jgraphics_triangle(g, 190, 32, 210, 6, 230, 32);
    jgraphics_set_line_join(g, JGRAPHICS_LINE_JOIN_ROUND);
    stroke_rgb(g, 0.5, 0.1, 0.6, 4);
    jgraphics_set_line_join(g, JGRAPHICS_LINE_JOIN_MITER);

    // Arcs, a pie and a bubble.
    jgraphics_set_line_cap(g, JGRAPHICS_LINE_CAP_ROUND);
    jgraphics_arc(g, 25, 65, 15, 1.5 * pi, 0);
    stroke_rgb(g, 0.8, 0.1, 0.1, 4);
    jgraphics_arc_negative(g, 65, 65, 15, 0, pi / 2);
    stroke_rgb(g, 0.1, 0.5, 0.8, 3);
    jgraphics_set_line_cap(g, JGRAPHICS_LINE_CAP_BUTT);
    jgraphics_move_to(g, 90, 50);
    jgraphics_ovalarc(g, 110, 65, 18, 10, 0, pi);
    stroke_rgb(g, 0.2, 0.2, 0.2, 2);
    jgraphics_piesegment(g, 150, 65, 16, -pi / 4, pi, 0.4);
    fill_rgb(g, 0.95, 0.75, 0.1);
    jgraphics_bubble(g, 175, 48, 55, 26, 6, 185, 86, JGRAPHICS_BUBBLE_SIDE_BOTTOM, 0.2, 8);
    jgraphics_set_source_rgba(g, 0.7, 0.9, 1, 1);
    jgraphics_fill_preserve(g);
    stroke_rgb(g, 0.1, 0.3, 0.5, 1.5);

    // A dashed curve, under a rotation.
    jgraphics_save(g);
    jgraphics_translate(g, 20, 130);
    jgraphics_rotate(g, -0.2);
    jgraphics_move_to(g, 0, 0);
    jgraphics_curve_to(g, 20, -30, 40, 30, 60, 0);
    jgraphics_rel_line_to(g, 10, 0);
    const double dashes[] = {6, 3};
    jgraphics_set_dash(g, dashes, 2, 0);
    stroke_rgb(g, 0.3, 0.3, 0.3, 2);
    jgraphics_restore(g);

    // Gradients.
    set_gradient_source(g, jgraphics_pattern_create_linear(100, 0, 150, 0), {0.1, 0.7, 0.3, 1}, {0.9, 0.9, 0.2, 1});
    jgraphics_rectangle(g, 100, 105, 50, 40);
    jgraphics_fill(g);
    set_gradient_source(g, jgraphics_pattern_create_radial(185, 125, 0, 205, 125, 0), {1, 1, 1, 1},
                        {0.6, 0.1, 0.5, 1});
    jgraphics_ellipse(g, 165, 105, 40, 40);
    jgraphics_fill(g);

    // A group painted back at half strength, and a clipped square.
    jgraphics_push_group(g);
    jgraphics_rectangle(g, 205, 95, 30, 30);
    fill_rgb(g, 0, 0, 0);
    jgraphics_pop_group_to_source(g);
    jgraphics_rectangle(g, 200, 90, 40, 40);
    jgraphics_fill_with_alpha(g, 0.5);
    jgraphics_save(g);
    jgraphics_clip(g, 60, 100, 15, 15);
    jgraphics_rectangle(g, 55, 95, 30, 30);
    fill_rgb(g, 0.2, 0.8, 0.8);
    jgraphics_restore(g);
}

TEST(JgraphicsPicture, TheSceneOfEveryShapeMatchesItsReference)
{
    // The group needs a size: the scene is painted through a context on a Graphics with a drawing area.
    juce::Image image(juce::Image::ARGB, 240, 160, true);
    {
        juce::Graphics graphics(image);
        Context g(jgraphics_create_internal(graphics, {}, 240, 160));
        paint_scene(g.get());
    }
    if (wrote_reference(image, "graphics/shapes.png"))
        GTEST_SKIP() << "reference written";
    // Allow a few edge pixels to differ in antialiasing.
    expect_like_reference(image, "graphics/shapes.png", 24, "graphics-shapes-actual.png");
}

}  // namespace
}  // namespace vorl::test
