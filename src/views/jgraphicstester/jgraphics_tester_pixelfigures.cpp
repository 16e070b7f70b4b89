// jgraphics_tester_pixelfigures.cpp: the figures box's figures drawn in pixels of the box (20 to 31):
// even-odd fills, surfaces as sources and drawn images, text, scrolling, strokes, ovals against
// ellipses, gradients and the seams between fills; and the figures of what "read" loaded.
#include <algorithm>
#include <cmath>

#include "views/jgraphicstester/jgraphics_tester.h"
#include "vorl/jfont.h"
#include "vorl/symbol.h"

namespace vorl::views {
namespace {

// Draws figures that work directly in the width and height they are given, mostly with fixed pixel
// distances. Each gets a context whose matrix and black source tester_paint has already set, adds
// its own path, colour or surface, and releases the surfaces, patterns and fonts it made. The
// text, image and SVG figures fetch their data through current_tester, so they depend on being
// called inside a paint. The scroll figure is the exception to drawing afresh: it keeps a surface
// between paints and moves it on by one column each time.
long whole(double v) { return std::max(1L, std::lround(v)); }

void black(t_jgraphics *g) { jgraphics_set_source_rgba(g, 0, 0, 0, 1); }

// Diagonal stripes on a fresh surface of the figure's size.
t_jsurface *striped_surface(double w, double h)
{
    t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, whole(w), whole(h));
    if (!s)
        return nullptr;  // too large to make: the figure fills with no stripes
    t_jgraphics *g = jgraphics_create(s);
    jgraphics_set_source_rgba(g, 0.2, 0.4, 0.9, 1);
    jgraphics_set_line_width(g, 4);
    // Each line rises at 45 degrees from the bottom edge to the top. Starting at -h lets the
    // stripes reach the top left corner: the first line runs from (-h, h) to (0, 0). On a 128 by
    // 128 surface d goes from -128 to 124, which makes 22 stripes.
    for (double d = -h; d < w; d += 12) {
        jgraphics_move_to(g, d, h);
        jgraphics_line_to(g, d + h, 0);
    }
    jgraphics_stroke(g);
    jgraphics_destroy(g);
    return s;
}

// The tester's text in "Arial" 16, laid out in the rectangle with the justification.
void draw_text(t_jgraphics *g, const char *text, double x, double y, double w, double h,
               t_jgraphics_text_justification justification)
{
    // Font and layout live for one call. The nine cells of the text layout figure therefore make
    // and release nine of each in a paint.
    t_jfont *font = jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 16);
    t_jtextlayout *layout = jtextlayout_create();
    jtextlayout_set(layout, text, font, x, y, w, h, justification, JGRAPHICS_TEXTLAYOUT_NOWRAP);
    jtextlayout_draw(layout, g);
    jtextlayout_destroy(layout);
    jfont_destroy(font);
}

// Falls back to an empty string outside a paint or when the tester has no text. The pointer
// belongs to the symbol, so the caller must not free it.
const char *tester_text()
{
    const t_jgraphics_tester *x = current_tester();
    return x && x->text ? x->text->name : "";
}

// The scroll figure's surface and the row of its next dark pixel, shared by all testers for the run.
struct ScrollState {
    t_jsurface *surface = nullptr;
    // Counts paints and is never wrapped here; the figure takes it modulo the surface's height.
    long row = 0;
};

ScrollState &scroll_state()
{
    // Made at the first use and kept until the program ends, so the surface outlives the box that
    // first painted it.
    static ScrollState state;
    return state;
}

}  // namespace

void snippet_doughnut(t_jgraphics *g, double w, double h)
{
    // Under the even-odd rule a point covered twice is left empty. In a 128 by 128 box the squares
    // cover 0 to 100 and 28 to 128, so the 72 by 72 overlap becomes the hole. From 200 pixels on
    // they no longer overlap and both are filled whole.
    jgraphics_set_fill_rule(g, JGRAPHICS_FILL_RULE_EVEN_ODD);
    jgraphics_rectangle(g, 0, 0, 100, 100);
    jgraphics_rectangle(g, w - 100, h - 100, 100, 100);
    jgraphics_fill(g);
    // The rule is state of the context, so it is set back for whatever is filled next.
    jgraphics_set_fill_rule(g, JGRAPHICS_FILL_RULE_WINDING);
}

void jgraphics_tester_fill_path_with_surface(t_jgraphics *g, double w, double h)
{
    t_jsurface *stripes = striped_surface(w, h);
    jgraphics_rectangle_rounded(g, 0, 0, w, h, 20, 20);
    jgraphics_set_source_surface(g, stripes, 0, 0);
    // Keeps the path, so that the black outline below follows the same rounded rectangle.
    jgraphics_fill_preserve(g);
    black(g);
    jgraphics_set_line_width(g, 2);
    jgraphics_stroke(g);
    jgraphics_surface_destroy(stripes);
}

void jgraphics_tester_antialiased_lines(t_jgraphics *g, double w, double h)
{
    black(g);
    jgraphics_set_line_width(g, 1);
    for (double x = 10; x < w; x += 10) {
        // The half pixel centres a line of width 1 on a pixel column: x = 10 covers exactly 10 to
        // 11. On the whole number it would straddle two columns and be smoothed into a wider,
        // paler line. The user's transform can undo this alignment.
        jgraphics_move_to(g, x + 0.5, 0);
        jgraphics_line_to(g, x + 0.5, h);
    }
    for (double y = 10; y < h; y += 10) {
        jgraphics_move_to(g, 0, y + 0.5);
        jgraphics_line_to(g, w, y + 0.5);
    }
    jgraphics_stroke(g);
}

void jgraphics_tester_image_surface_draw(t_jgraphics *g, double w, double h)
{
    constexpr long side = 256;
    t_jsurface *s = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, side, side);
    // Writes 65,536 pixels one by one at each paint, so this figure exercises single pixel access
    // as well as the scaled drawing of the square into the box.
    for (long y = 0; y < side; ++y)
        for (long x = 0; x < side; ++x)
            jgraphics_image_surface_set_pixel(s, x, y, {0.1, 0.1, 1, 1});
    jgraphics_image_surface_draw(g, s, {0, 0, side, side}, {0, 0, w, h});
    jgraphics_surface_destroy(s);
}

void jgraphics_tester_textlayout(t_jgraphics *g, double w, double h)
{
    using J = t_jgraphics_text_justification;
    const J columns[] = {JGRAPHICS_TEXT_JUSTIFICATION_LEFT, JGRAPHICS_TEXT_JUSTIFICATION_HCENTERED,
                         JGRAPHICS_TEXT_JUSTIFICATION_RIGHT};
    const J rows[] = {JGRAPHICS_TEXT_JUSTIFICATION_TOP, JGRAPHICS_TEXT_JUSTIFICATION_VCENTERED,
                      JGRAPHICS_TEXT_JUSTIFICATION_BOTTOM};
    const double cw = w / 3;
    const double ch = h / 3;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            black(g);
            jgraphics_rectangle(g, c * cw, r * ch, cw, ch);
            jgraphics_set_line_width(g, 1);
            jgraphics_stroke(g);
            // One horizontal and one vertical flag are joined for each cell; c = 2 and r = 0 give
            // right and top. The | yields a plain integer, hence the cast back to the enumeration.
            draw_text(g, tester_text(), c * cw, r * ch, cw, ch, static_cast<J>(columns[c] | rows[r]));
        }
}

void jgraphics_tester_scroll(t_jgraphics *g, double w, double h)
{
    ScrollState &state = scroll_state();
    const long pw = whole(w);
    const long ph = whole(h);
    // The first paint fixes the surface's size for the run. A box that is resized, or a second
    // tester of another size, goes on using it, which is why the code below asks the surface for
    // its width and height.
    if (!state.surface) {
        state.surface = jgraphics_image_surface_create(JGRAPHICS_FORMAT_ARGB32, pw, ph);
        for (long y = 0; y < ph; ++y)
            for (long x = 0; x < pw; ++x)
                jgraphics_image_surface_set_pixel(state.surface, x, y, {0.7, 0.7, 0.7, 1});
    }
    if (!state.surface)
        return;  // too large to make
    const long sw = jgraphics_image_surface_get_width(state.surface);
    const long sh = jgraphics_image_surface_get_height(state.surface);
    // Shifts the picture one pixel to the left, which frees the rightmost column. That column is
    // then painted light with a single dark pixel, so the order matters: drawing first would shift
    // the new column away from the edge.
    jgraphics_image_surface_scroll(state.surface, 0, 0, static_cast<int>(sw), static_cast<int>(sh), -1, 0, nullptr);
    for (long y = 0; y < sh; ++y)
        jgraphics_image_surface_set_pixel(state.surface, sw - 1, y, {0.9, 0.9, 0.9, 1});
    // The dark pixel moves down one row per paint and wraps at the bottom: with 128 rows, count
    // 130 lands on row 2. Over many paints this leaves a slanting trail. The height is at least 1
    // through whole, so the remainder is defined.
    jgraphics_image_surface_set_pixel(state.surface, sw - 1, state.row % sh, {0.3, 0.3, 0.3, 1});
    ++state.row;
    jgraphics_image_surface_draw_fast(g, state.surface);
}

void jgraphics_tester_showtext(t_jgraphics *g, double, double)
{
    jgraphics_select_font_face(g, "Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_BOLD);
    jgraphics_set_font_size(g, 8);
    jgraphics_move_to(g, 5, 13);
    jgraphics_set_source_rgba(g, 0.7, 0.7, 0.7, 1);
    jgraphics_show_text(g, "f");
}

void jgraphics_tester_strokeroundedrect(t_jgraphics *g, double w, double h)
{
    // The path lies 50 in from the edges and the line is 50 wide, so the stroke covers the band
    // from 25 to 75 in from each edge. In a 128 pixel box the path is just 28 wide and the band
    // closes over the middle.
    jgraphics_rectangle_rounded(g, 50, 50, w - 100, h - 100, 10, 10);
    black(g);
    jgraphics_set_line_width(g, 50);
    jgraphics_stroke(g);
}

void jgraphics_tester_textlayouttransformed(t_jgraphics *g, double w, double h)
{
    black(g);
    draw_text(g, "herding cats", 0, 0, w, h / 2, JGRAPHICS_TEXT_JUSTIFICATION_CENTERED);
    // The second text uses the same coordinates as the first and moves down through the context's
    // matrix alone, so both halves should look alike.
    jgraphics_translate(g, 0, h / 2);
    draw_text(g, "herding cats", 0, 0, w, h / 2, JGRAPHICS_TEXT_JUSTIFICATION_CENTERED);
}

void jgraphics_tester_ellipsevsoval(t_jgraphics *g, double w, double h)
{
    // The shapes take the top left quarter of the box, and the line of 2 comes out 1 pixel wide.
    // The green ellipse is stroked over the red oval, so red that still shows marks where the two
    // outlines differ.
    jgraphics_scale(g, 0.5, 0.5);
    jgraphics_set_line_width(g, 2);
    jgraphics_oval(g, 0, 0, w, h);
    jgraphics_set_source_rgba(g, 1, 0, 0, 1);
    jgraphics_stroke(g);
    jgraphics_ellipse(g, 0, 0, w, h);
    jgraphics_set_source_rgba(g, 0, 1, 0, 1);
    jgraphics_stroke(g);
}

void jgraphics_tester_gradientmath(t_jgraphics *g, double w, double h)
{
    t_jpattern *p = jgraphics_pattern_create_linear(0, 0, 0, h);
    jgraphics_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    jgraphics_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 1);
    jgraphics_set_source(g, p);
    // The fill comes after this destroy, so it relies on the context keeping its own hold on the
    // source.
    jgraphics_pattern_destroy(p);
    jgraphics_rectangle(g, 0, 0, w, h);
    jgraphics_fill(g);
}

void jgraphics_tester_edges(t_jgraphics *g, double w, double h)
{
    black(g);
    const double hw = w / 2;
    const double hh = h / 2;
    // Four separate fills that share edges. At width 128 they meet on pixel 64; at 129 they meet
    // at 64.5, where each fill covers half a pixel and smoothing can show a seam.
    for (const t_rect &r : {t_rect{0, 0, hw, hh}, t_rect{hw, 0, w - hw, hh}, t_rect{0, hh, hw, h - hh},
                            t_rect{hw, hh, w - hw, h - hh}}) {
        jgraphics_rectangle(g, r.x, r.y, r.width, r.height);
        jgraphics_fill(g);
    }
}

void jgraphics_tester_image(t_jgraphics *g, double w, double h)
{
    const t_jgraphics_tester *x = current_tester();
    if (!x || !x->image)
        return;
    const auto iw = static_cast<double>(jgraphics_image_surface_get_width(x->image));
    const auto ih = static_cast<double>(jgraphics_image_surface_get_height(x->image));
    // The whole image is stretched to the figure's size, so its proportions are not kept: a 300 by
    // 100 image becomes square in a square box.
    jgraphics_image_surface_draw(g, x->image, {0, 0, iw, ih}, {0, 0, w, h});
}

void jgraphics_tester_svg(t_jgraphics *g, double w, double h)
{
    const t_jgraphics_tester *x = current_tester();
    if (!x || !x->svg || h <= 0)
        return;
    double sw = 0;
    double sh = 0;
    jsvg_get_size(x->svg, &sw, &sh);
    const double side = std::max(sw, sh);
    if (side <= 0)
        return;
    // Each copy is fitted into a square of the box's height; 5 units of the drawing's own size apart.
    const double scale = h / side;
    // Adding 1 gives at least one copy and lets the last run past the right edge. For a 300 by 100
    // box and a 50 by 20 drawing the scale is 2, the count is 300 / 105 + 1 = 3, and the copies
    // start at 0, 110 and 220 pixels.
    const long copies = static_cast<long>(w / (h + 5)) + 1;
    for (long i = 0; i < copies; ++i) {
        // Each copy starts from the figure's own matrix. Without the save and restore the scales
        // and offsets would pile up from copy to copy.
        jgraphics_save(g);
        jgraphics_scale(g, scale, scale);
        jgraphics_translate(g, static_cast<double>(i) * (side + 5), 0);
        jsvg_render(x->svg, g);
        jgraphics_restore(g);
    }
}

}  // namespace vorl::views
