// jgraphics_tester_unitfigures.cpp: the figures box's figures drawn in a unit square scaled to the box
// (0 to 19): arcs, curves, fills and strokes, gradients, images, caps, joins, dashes, a clock, a group
// and an offscreen surface.
#include <cmath>
#include <numbers>

#include "views/jgraphicstester/jgraphics_tester.h"
#include "vorl/path.h"
#include "vorl/post.h"

namespace {

// Draws figures in coordinates from 0 to 1, which a scale at the start of each one stretches to
// the size it is given. Line widths and dash lengths are in the same units and so grow with the
// box. Shared helpers set up that space, build a common outline and fill and stroke one path in
// two colours; the table at the end makes the figures selectable by number. The sample image
// figures load their file anew at each paint and release it themselves.
constexpr double pi = std::numbers::pi;

// The unit square scaled to the figure's size, with the figures' common line width.
void unit_space(t_jgraphics *g, double width, double height)
{
    jgraphics_scale(g, width, height);
    // In a 128 pixel box this is a line of about 5 pixels. If the box is not square the unit
    // square is stretched unequally, and lines take different thicknesses across and down.
    jgraphics_set_line_width(g, 0.04);
}

void red_marks(t_jgraphics *g)
{
    jgraphics_set_source_rgba(g, 1, 0.2, 0.2, 0.6);
    jgraphics_set_line_width(g, 0.03);
}

void fill_then_stroke(t_jgraphics *g, const t_jrgba &fill, const t_jrgba &stroke)
{
    jgraphics_set_source_jrgba(g, &fill);
    // The path must survive the fill, since the stroke uses the same one. The stroke then clears
    // it for the next shape.
    jgraphics_fill_preserve(g);
    jgraphics_set_source_jrgba(g, &stroke);
    jgraphics_stroke(g);
}

void fill_blue_stroke_black(t_jgraphics *g) { fill_then_stroke(g, {0, 0, 1, 1}, {0, 0, 0, 1}); }

void arc_figure(t_jgraphics *g, double width, double height, bool negative)
{
    unit_space(g, width, height);
    const double xc = 0.5;
    const double yc = 0.5;
    const double radius = 0.4;
    // The angles are 45 and 180 degrees. The plain arc takes the 135 degrees between them in the
    // increasing direction; the negative arc goes the other way round and covers the remaining
    // 225.
    const double a1 = 45.0 * pi / 180.0;
    const double a2 = 180.0 * pi / 180.0;
    if (negative)
        jgraphics_arc_negative(g, xc, yc, radius, a1, a2);
    else
        jgraphics_arc(g, xc, yc, radius, a1, a2);
    jgraphics_stroke(g);
    red_marks(g);
    jgraphics_arc(g, xc, yc, 0.05, 0, 2 * pi);
    jgraphics_fill(g);
    // Joins the arc's two ends through the centre. They are worked out with the arc's own angles,
    // about (0.78, 0.78) and (0.1, 0.5), so the red lines should meet the black arc exactly.
    jgraphics_move_to(g, xc + radius * std::cos(a1), yc + radius * std::sin(a1));
    jgraphics_line_to(g, xc, yc);
    jgraphics_line_to(g, xc + radius * std::cos(a2), yc + radius * std::sin(a2));
    jgraphics_stroke(g);
}

void snippet_arc(t_jgraphics *g, double w, double h) { arc_figure(g, w, h, false); }

void snippet_arc_negative(t_jgraphics *g, double w, double h) { arc_figure(g, w, h, true); }

void snippet_curve_rectangle(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    jgraphics_rectangle_rounded(g, 0.1, 0.1, 0.8, 0.8, 0.4, 0.4);
    // The stroke is half transparent and lies astride the edge, so its inner half mixes with the
    // blue fill and its outer half with the background.
    fill_then_stroke(g, {0.5, 0.5, 1, 1}, {0.5, 0, 0, 0.5});
}

void snippet_curve_to(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    jgraphics_move_to(g, 0.1, 0.5);
    jgraphics_curve_to(g, 0.4, 0.9, 0.6, 0.1, 0.9, 0.5);
    jgraphics_stroke(g);
    red_marks(g);
    // The red lines join each end of the curve to its control point, which shows how the two inner
    // points pull the curve.
    jgraphics_move_to(g, 0.1, 0.5);
    jgraphics_line_to(g, 0.4, 0.9);
    jgraphics_move_to(g, 0.6, 0.1);
    jgraphics_line_to(g, 0.9, 0.5);
    jgraphics_stroke(g);
}

// The outline with one curved side that several figures fill, stroke or dash.
void outline(t_jgraphics *g)
{
    // Runs (0.5, 0.1), (0.9, 0.9), (0.5, 0.9) and curves back to (0.5, 0.5). It is left open on
    // purpose for the callers: the filled figures close it up to the start, while the path and
    // dash figures stroke it open.
    jgraphics_move_to(g, 0.5, 0.1);
    jgraphics_line_to(g, 0.9, 0.9);
    jgraphics_rel_line_to(g, -0.4, 0.0);
    jgraphics_curve_to(g, 0.2, 0.9, 0.2, 0.5, 0.5, 0.5);
}


void snippet_fill_and_stroke2(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    outline(g);
    jgraphics_close_path(g);
    // A second closed shape in the same path, a diamond with corners (0.25, 0.1), (0.45, 0.3),
    // (0.25, 0.5) and (0.05, 0.3). One fill and one stroke then handle both shapes together.
    jgraphics_move_to(g, 0.25, 0.1);
    jgraphics_rel_line_to(g, 0.2, 0.2);
    jgraphics_rel_line_to(g, -0.2, 0.2);
    jgraphics_rel_line_to(g, -0.2, -0.2);
    jgraphics_close_path(g);
    fill_blue_stroke_black(g);
}

void snippet_fill_and_stroke(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    outline(g);
    jgraphics_close_path(g);
    fill_blue_stroke_black(g);
}

// Takes over the pattern: it is released here once it is the source, so the caller must not use or
// destroy it afterwards. The drawing that follows relies on the context's own hold on it.
void gradient_source(t_jgraphics *g, t_jpattern *p)
{
    jgraphics_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    jgraphics_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 1);
    jgraphics_set_source(g, p);
    jgraphics_pattern_destroy(p);
}

void snippet_gradient(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    gradient_source(g, jgraphics_pattern_create_linear(0, 0, 0, 1));
    jgraphics_rectangle(g, 0, 0, 1, 1);
    jgraphics_fill(g);
    // The inner circle lies up and to the left of the disc's centre, which puts the white
    // highlight there and makes the disc look like a ball. The new source replaces the
    // background's gradient, so that square must be filled first.
    gradient_source(g, jgraphics_pattern_create_radial(0.45, 0.4, 0.1, 0.4, 0.4, 0.5));
    jgraphics_arc(g, 0.5, 0.5, 0.3, 0, 2 * pi);
    jgraphics_fill(g);
}

// The sample image, looked up on the search path at every paint.
t_jsurface *sample_image()
{
    char name[VORL_PATH_CHARS] = "prototypes1.png";
    short path = 0;
    uint32_t type = 0;
    t_jsurface *s = locatefile_extended(name, &path, &type, nullptr, 0) == 0
                        ? jgraphics_image_surface_create_from_file(name, path)
                        : nullptr;
    if (!s)
        object_post(reinterpret_cast<object *>(vorl::views::current_tester()), "can't find prototypes1.png");
    return s;
}

void snippet_image(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    t_jsurface *image = sample_image();
    if (!image)
        return;
    const double iw = static_cast<double>(jgraphics_image_surface_get_width(image));
    const double ih = static_cast<double>(jgraphics_image_surface_get_height(image));
    // The steps act on the image in reverse order: its centre goes to the origin, its size shrinks
    // to 1 by 1, it turns by 45 degrees and moves to the middle of the square. For a 200 by 100
    // image the point (100, 50) ends at (0.5, 0.5).
    jgraphics_translate(g, 0.5, 0.5);
    jgraphics_rotate(g, 45 * pi / 180);
    jgraphics_scale(g, 1.0 / iw, 1.0 / ih);
    jgraphics_translate(g, -0.5 * iw, -0.5 * ih);
    jgraphics_set_source_surface(g, image, 0, 0);
    jgraphics_paint(g);
    jgraphics_surface_destroy(image);
}

void snippet_imagepattern(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    t_jsurface *image = sample_image();
    if (!image)
        return;
    const double iw = static_cast<double>(jgraphics_image_surface_get_width(image));
    const double ih = static_cast<double>(jgraphics_image_surface_get_height(image));
    t_jpattern *p = jgraphics_pattern_create_for_surface(image);
    jgraphics_pattern_set_extend(p, JGRAPHICS_EXTEND_REPEAT);
    jgraphics_translate(g, 0.5, 0.5);
    jgraphics_rotate(g, pi / 4);
    // A unit square turned by 45 degrees is about 1.41 wide. Dividing by that root makes its
    // corners just touch the edges of the box.
    jgraphics_scale(g, 1 / std::sqrt(2.0), 1 / std::sqrt(2.0));
    jgraphics_translate(g, -0.5, -0.5);
    t_jgraphics_matrix m{};
    // A pattern's matrix leads from drawing units to image pixels, so a larger scale gives smaller
    // tiles. With iw * 5, a step of 0.2 crosses one whole image, which puts five repeats along
    // each side of the square.
    jgraphics_matrix_init_scale(&m, iw * 5.0, ih * 5.0);
    jgraphics_pattern_set_matrix(p, &m);
    jgraphics_set_source(g, p);
    jgraphics_rectangle(g, 0, 0, 1, 1);
    jgraphics_fill(g);
    jgraphics_pattern_destroy(p);
    jgraphics_surface_destroy(image);
}

void snippet_path(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    outline(g);
    jgraphics_stroke(g);
}

void snippet_set_line_cap(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    const t_jgraphics_line_cap caps[] = {JGRAPHICS_LINE_CAP_BUTT, JGRAPHICS_LINE_CAP_ROUND, JGRAPHICS_LINE_CAP_SQUARE};
    jgraphics_set_line_width(g, 0.12);
    for (int i = 0; i < 3; ++i) {
        // Each bar needs its own stroke, as the cap in force at the stroke applies to the whole
        // path.
        jgraphics_set_line_cap(g, caps[i]);
        jgraphics_move_to(g, 0.25 + 0.25 * i, 0.2);
        jgraphics_line_to(g, 0.25 + 0.25 * i, 0.8);
        jgraphics_stroke(g);
    }
    // The thin red lines mark the true ends at 0.2 and 0.8. The butt cap stops there, while the
    // round and square caps reach half a line width further, to 0.14 and 0.86.
    jgraphics_set_source_rgba(g, 1, 0.2, 0.2, 1);
    jgraphics_set_line_width(g, 0.01);
    for (int i = 0; i < 3; ++i) {
        jgraphics_move_to(g, 0.25 + 0.25 * i, 0.2);
        jgraphics_line_to(g, 0.25 + 0.25 * i, 0.8);
    }
    jgraphics_stroke(g);
}

void snippet_set_line_join(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    const t_jgraphics_line_join joins[] = {JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_JOIN_BEVEL,
                                           JGRAPHICS_LINE_JOIN_ROUND};
    jgraphics_set_line_width(g, 0.16);
    for (int i = 0; i < 3; ++i) {
        jgraphics_move_to(g, 0.3, 0.33 + 0.3 * i);
        jgraphics_rel_line_to(g, 0.2, -0.2);
        jgraphics_rel_line_to(g, 0.2, 0.2);
        // Setting the join after the path is built is enough, because it is read when the stroke
        // is made.
        jgraphics_set_line_join(g, joins[i]);
        jgraphics_stroke(g);
    }
}

void snippet_dash(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    // Lengths alternate between drawn and skipped: 0.2 on, 0.05 off, 0.05 on, 0.05 off, then again
    // from the start after 0.35.
    const double dashes[] = {0.2, 0.05, 0.05, 0.05};
    jgraphics_set_dash(g, dashes, 4, 0);
    outline(g);
    jgraphics_stroke(g);
}

void snippet_long_lines(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    const struct {
        double x1, y1, x2, y2, r, gr, b;
    } lines[] = {
        {0.1, -50, 0.1, 50, 1, 0, 0},
        {-50, 0.1, 50, 0.1, 1, 1, 0},
        {-50, -50, 50, 50, 0, 1, 0},
        {-50, 50, 50, -50, 0, 0, 1},
    };
    for (const auto &l : lines) {
        jgraphics_move_to(g, l.x1, l.y1);
        jgraphics_line_to(g, l.x2, l.y2);
        jgraphics_set_source_rgba(g, l.r, l.gr, l.b, 1);
        jgraphics_stroke(g);
    }
}

void snippet_multi_segment_caps(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    // Three separate segments in one path. The single stroke puts round caps on the ends of each,
    // which reach from 0.14 to 0.86.
    for (double y : {0.3, 0.5, 0.7}) {
        jgraphics_move_to(g, 0.2, y);
        jgraphics_line_to(g, 0.8, y);
    }
    jgraphics_set_line_width(g, 0.12);
    jgraphics_set_line_cap(g, JGRAPHICS_LINE_CAP_ROUND);
    jgraphics_stroke(g);
}

void snippet_self_intersect(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    jgraphics_move_to(g, 0.3, 0.3);
    jgraphics_line_to(g, 0.7, 0.3);
    // Turns back along the line just drawn and then goes down from its middle. The path is stroked
    // once as a whole, so the overlap is part of a single shape.
    jgraphics_line_to(g, 0.5, 0.3);
    jgraphics_line_to(g, 0.5, 0.7);
    jgraphics_set_line_width(g, 0.22);
    jgraphics_set_line_cap(g, JGRAPHICS_LINE_CAP_ROUND);
    jgraphics_set_line_join(g, JGRAPHICS_LINE_JOIN_ROUND);
    jgraphics_stroke(g);
}

void snippet_clock(t_jgraphics *g, double w, double h)
{
    // Does not call unit_space, since it sets its own line width before it strokes. The white
    // ground hides a background pattern inside the square.
    jgraphics_scale(g, w, h);
    jgraphics_rectangle(g, 0, 0, 1, 1);
    jgraphics_set_source_rgba(g, 1, 1, 1, 1);
    jgraphics_fill(g);
    jgraphics_set_source_rgba(g, 0, 0, 0, 1);
    jgraphics_arc(g, 0.5, 0.5, 0.4, 0, 2 * pi);
    jgraphics_set_line_width(g, 0.05);
    jgraphics_stroke(g);
    jgraphics_set_source_rgba(g, 1, 0.2, 0.2, 0.6);
    jgraphics_arc(g, 0.5, 0.1, 0.05, 0, 2 * pi);
    jgraphics_fill(g);
    jgraphics_set_source_rgba(g, 0, 0, 0, 1);
    jgraphics_set_line_cap(g, JGRAPHICS_LINE_CAP_ROUND);
    jgraphics_move_to(g, 0.5, 0.5);
    // The hands are fixed. Angles start at the right and grow clockwise, as y points down: -30
    // degrees puts the short hand's tip near (0.67, 0.4), and 108 degrees puts the long one's near
    // (0.40, 0.80).
    jgraphics_line_to(g, 0.5 + 0.2 * std::cos(-pi / 6), 0.5 + 0.2 * std::sin(-pi / 6));
    jgraphics_move_to(g, 0.5, 0.5);
    jgraphics_line_to(g, 0.5 + 0.32 * std::cos(pi * 0.6), 0.5 + 0.32 * std::sin(pi * 0.6));
    jgraphics_stroke(g);
}

void red_ground(t_jgraphics *g)
{
    jgraphics_rectangle(g, 0, 0, 1, 1);
    jgraphics_set_source_rgba(g, 1, 0, 0, 1);
    jgraphics_fill(g);
}

void green_square_stroked_blue(t_jgraphics *g)
{
    jgraphics_rectangle(g, 0.25, 0.25, 0.5, 0.5);
    fill_then_stroke(g, {0, 1, 0, 1}, {0, 0, 1, 1});
}

void snippet_group(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    red_ground(g);
    // Drawing goes to a separate layer until the pop, and that layer is then painted at half
    // strength as one picture. Halving the fill and the stroke separately would let the green show
    // through the inner half of the blue line.
    jgraphics_push_group(g);
    green_square_stroked_blue(g);
    jgraphics_pop_group_to_source(g);
    jgraphics_paint_with_alpha(g, 0.5);
}

void snippet_offscreen(t_jgraphics *g, double w, double h)
{
    unit_space(g, w, h);
    const long pw = std::lround(w);
    const long ph = std::lround(h);
    t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, pw, ph);
    t_jgraphics *offscreen = jgraphics_create(s);
    // The new context has its own matrix and line width, so it needs the same set-up as the box's
    // context to draw the square at the same size.
    unit_space(offscreen, w, h);
    green_square_stroked_blue(offscreen);
    jgraphics_destroy(offscreen);
    red_ground(g);
    // Undoes the scale from unit_space, so that one pixel of the surface covers one pixel of the
    // figure: at width 128 the scales 128 and 1/128 cancel. Without it the surface would be
    // enlarged by the box's size.
    jgraphics_scale(g, 1.0 / w, 1.0 / h);
    t_jpattern *p = jgraphics_pattern_create_for_surface(s);
    jgraphics_set_source(g, p);
    jgraphics_paint_with_alpha(g, 0.5);
    jgraphics_pattern_destroy(p);
    jgraphics_surface_destroy(s);
}

}  // namespace

namespace vorl::views {

void jgraphics_tester_rectangle(t_jgraphics *g, double width, double height)
{
    unit_space(g, width, height);
    // Centred on the origin, so with the identity transform just its lower right quarter falls
    // inside the box, with edges at half the width and height. This makes rotation and scaling
    // about the origin easy to see; a "translate" brings the rest into view.
    jgraphics_rectangle(g, -0.5, -0.5, 1, 1);
    jgraphics_set_source_rgba(g, 0, 0, 0, 1);
    jgraphics_stroke(g);
}

// A figure's position is the number that "int" takes, so inserting or moving an entry changes what
// existing numbers show. The count must agree with tester_figure_count: too many entries do not
// compile, and missing ones become null pointers, which tester_paint treats as no figure.
const std::array<TesterFigure, tester_figure_count> tester_figures{
    jgraphics_tester_rectangle,
    snippet_arc,
    snippet_arc_negative,
    snippet_curve_rectangle,
    snippet_curve_to,
    snippet_fill_and_stroke2,
    snippet_fill_and_stroke,
    snippet_gradient,
    snippet_image,
    snippet_imagepattern,
    snippet_path,
    snippet_set_line_cap,
    snippet_set_line_join,
    snippet_dash,
    snippet_long_lines,
    snippet_multi_segment_caps,
    snippet_self_intersect,
    snippet_clock,
    snippet_group,
    snippet_offscreen,
    snippet_doughnut,
    jgraphics_tester_fill_path_with_surface,
    jgraphics_tester_antialiased_lines,
    jgraphics_tester_image_surface_draw,
    jgraphics_tester_textlayout,
    jgraphics_tester_scroll,
    jgraphics_tester_showtext,
    jgraphics_tester_strokeroundedrect,
    jgraphics_tester_textlayouttransformed,
    jgraphics_tester_ellipsevsoval,
    jgraphics_tester_gradientmath,
    jgraphics_tester_edges,
};

}  // namespace vorl::views
