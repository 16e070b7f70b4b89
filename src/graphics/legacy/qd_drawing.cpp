// qd_drawing.cpp: the legacy pen's lines, rectangles, ovals, arcs and rounded rectangles drawn on the
// state's context, and the polygons and regions it records as paths.
#include <numbers>

#include "vorl/qd.h"

namespace {

// Draws with the stored pen either at once or, between an open and its matching close, by adding
// moves and lines to the context's current path. That path is shared by everything here: ovals,
// arcs, rounded rectangles and given paths each begin a new one, so only pen moves and lines
// belong inside a recording. Closing hands back a copy of the path, which the paint and frame
// calls can load again later. Framed ovals, arcs and rounded rectangles are drawn inward by half
// the pen so that the stroke stays within the rectangle.
constexpr double pi = std::numbers::pi;

// A legacy rectangle as origin and size, which is the form the context's calls take, instead of
// four edges.
struct Box {
    double left;
    double top;
    double w;
    double h;
};

Box box_of(const t_qdrect *r)
{
    return {static_cast<double>(r->left), static_cast<double>(r->top), static_cast<double>(r->right - r->left),
            static_cast<double>(r->bottom - r->top)};
}

// The rectangle inset by half the pen, so that a stroke of the pen's width stays inside it.
Box pen_inset(const Box &b, double p) { return {b.left + p / 2, b.top + p / 2, b.w - p, b.h - p}; }

// Takes an untyped pointer so that one test serves both the legacy and the floating-point
// rectangles.
bool drawable(const t_qd *x, const void *r) { return x && x->g && r; }

// Reads x unchecked, so callers test it first.
bool recording(const t_qd *x) { return x->mode != QD_RECORD_NONE; }

// One stroke that covers the pixels below and right of the pen; square ends for horizontal and
// vertical segments, round ends otherwise.
void draw_segment(t_qd *x, double x1, double y1, double x2, double y2)
{
    t_jgraphics *g = x->g;
    // The same half width shifts both axes. With a pen of 1, a line from (0,0) to (10,0) runs
    // along y 0.5 and fills y 0 to 1; the square ends carry it from x 0 to 11, so the last pixel
    // is covered.
    const double half = x->penwidth / 2;
    jgraphics_new_path(g);
    jgraphics_move_to(g, x1 + half, y1 + half);
    jgraphics_line_to(g, x2 + half, y2 + half);
    jgraphics_set_line_width(g, x->penwidth);
    jgraphics_set_line_cap(g, x1 == x2 || y1 == y2 ? JGRAPHICS_LINE_CAP_SQUARE : JGRAPHICS_LINE_CAP_ROUND);
    jgraphics_stroke(g);
}

// qd_PenSize only stores the size, so the width is sent to the context just before the stroke.
void stroke_with_pen(t_qd *x)
{
    jgraphics_set_line_width(x->g, x->penwidth);
    jgraphics_stroke(x->g);
}

// The arc about the rectangle's centre, radii rx and ry, as the legacy angles give it.
void add_arc(t_qd *x, const Box &b, double rx, double ry, int16_t start, int16_t arc)
{
    // Legacy angles start at the top, the context's at the right, hence the added 270 degrees.
    // With y pointing down, a start of 0 becomes 270 degrees (the top) and 90 becomes 360 (the
    // right).
    const double a1 = start * pi / 180.0 + 3.0 * pi / 2.0;
    jgraphics_new_path(x->g);
    jgraphics_ovalarc(x->g, b.left + b.w / 2, b.top + b.h / 2, rx, ry, a1, a1 + arc * pi / 180.0);
}

// The rounded rectangle inside the pen as the context's path; false when nothing can be drawn.
bool rounded_path(t_qd *x, const t_qdrect *r, int16_t cornerwidth, int16_t cornerheight)
{
    if (!drawable(x, r))
        return false;
    const Box b = pen_inset(box_of(r), x->penwidth);
    jgraphics_new_path(x->g);
    jgraphics_rectangle_rounded(x->g, b.left, b.top, b.w, b.h, cornerwidth, cornerheight);
    return true;
}

// An open during a recording is ignored: the first mode and the path gathered so far stay.
void open_recording(t_qd *x, int16_t mode)
{
    if (!x || recording(x))
        return;
    x->mode = mode;
    jgraphics_new_path(x->g);
}

// The mode must be the one that was opened; a mismatch returns null and the recording goes on. On
// a match the outline is joined back to its start and a copy is returned, which the caller later
// frees with qd_KillPoly or qd_DisposeRgn.
t_jpath *close_recording(t_qd *x, int16_t mode)
{
    if (!x || x->mode != mode)
        return nullptr;
    x->mode = QD_RECORD_NONE;
    jgraphics_close_path(x->g);
    return jgraphics_copy_path(x->g);
}

// The context's path becomes the given one.
bool take_path(t_qd *x, t_jpath *path)
{
    if (!x || !x->g || !path)
        return false;
    jgraphics_new_path(x->g);
    jgraphics_append_path(x->g, path);
    return true;
}

}  // namespace

// The pen position is kept in both modes, but the context hears of the move only while recording.
void qd_MoveTo(t_qd *x, double px, double py)
{
    if (!x)
        return;
    if (recording(x))
        jgraphics_move_to(x->g, px, py);
    x->penx = px;
    x->peny = py;
}

void qd_Move(t_qd *x, double dx, double dy)
{
    if (x)
        qd_MoveTo(x, x->penx + dx, x->peny + dy);
}

// Draws from the stored pen position, then moves the pen to the end point. The pen moves even when
// there is no context to draw on.
void qd_LineTo(t_qd *x, double px, double py)
{
    if (!x)
        return;
    if (recording(x))
        jgraphics_line_to(x->g, px, py);
    else if (x->g)
        draw_segment(x, x->penx, x->peny, px, py);
    x->penx = px;
    x->peny = py;
}

void qd_Line(t_qd *x, double dx, double dy)
{
    if (x)
        qd_LineTo(x, x->penx + dx, x->peny + dy);
}

// Takes both ends from the caller and, unlike qd_LineTo, leaves the pen position alone.
void qd_LineSegment(t_qd *x, double x1, double y1, double x2, double y2)
{
    if (!x || !x->g)
        return;
    if (recording(x)) {
        jgraphics_move_to(x->g, x1, y1);
        jgraphics_line_to(x->g, x2, y2);
    } else {
        draw_segment(x, x1, y1, x2, y2);
    }
}

void qd_PaintRect(t_qd *x, const t_qdrect *r)
{
    if (!drawable(x, r))
        return;
    const Box b = box_of(r);
    jgraphics_rectangle_fill_fast(x->g, b.left, b.top, b.w, b.h);
}

void qd_PaintTRect(t_qd *x, const t_rect *r)
{
    if (drawable(x, r))
        jgraphics_rectangle_fill_fast(x->g, r->x, r->y, r->width, r->height);
}

void qd_FrameRect(t_qd *x, const t_qdrect *r)
{
    if (!drawable(x, r))
        return;
    const Box b = box_of(r);
    jgraphics_rectangle_draw_fast(x->g, b.left, b.top, b.w, b.h, x->penwidth);
}

// Paints in the background colour by switching the context's source for one call. Afterwards the
// stored foreground becomes the source, not whatever was set on the context directly before.
void qd_EraseRect(t_qd *x, const t_qdrect *r)
{
    if (!drawable(x, r))
        return;
    jgraphics_set_source_jrgba(x->g, &x->back);
    qd_PaintRect(x, r);
    jgraphics_set_source_jrgba(x->g, &x->fore);
}

// A fill has no stroke to keep inside, so the oval uses the full rectangle, where qd_FrameOval
// insets it.
void qd_PaintOval(t_qd *x, const t_qdrect *r)
{
    if (!drawable(x, r))
        return;
    const Box b = box_of(r);
    jgraphics_new_path(x->g);
    jgraphics_ellipse(x->g, b.left, b.top, b.w, b.h);
    jgraphics_fill(x->g);
}

void qd_FrameOval(t_qd *x, const t_qdrect *r)
{
    if (!drawable(x, r))
        return;
    const Box b = pen_inset(box_of(r), x->penwidth);
    jgraphics_new_path(x->g);
    jgraphics_ellipse(x->g, b.left, b.top, b.w, b.h);
    stroke_with_pen(x);
}

void qd_PaintArc(t_qd *x, const t_qdrect *r, int16_t start, int16_t arc)
{
    if (!drawable(x, r))
        return;
    const Box b = box_of(r);
    add_arc(x, b, b.w / 2, b.h / 2, start, arc);
    // The line to the centre and the closing edge back to the arc's start turn the arc into a pie
    // slice.
    jgraphics_line_to(x->g, b.left + b.w / 2, b.top + b.h / 2);
    jgraphics_close_path(x->g);
    jgraphics_fill(x->g);
}

void qd_FrameArc(t_qd *x, const t_qdrect *r, int16_t start, int16_t arc)
{
    if (!drawable(x, r))
        return;
    const Box b = box_of(r);
    const double p = x->penwidth;
    // The radii shrink by half the pen: a rectangle 20 wide with a pen of 2 gives a radius of 9,
    // and the stroke's outer edge lands at 10. The arc stays open, with no lines to the centre.
    add_arc(x, b, b.w / 2 - p / 2, b.h / 2 - p / 2, start, arc);
    stroke_with_pen(x);
}

void qd_PaintRoundRect(t_qd *x, const t_qdrect *r, int16_t cornerwidth, int16_t cornerheight)
{
    if (!rounded_path(x, r, cornerwidth, cornerheight))
        return;
    // The path has to survive the fill, because the stroke after it runs along the same outline.
    jgraphics_fill_preserve(x->g);
    jgraphics_stroke(x->g);
}

void qd_FrameRoundRect(t_qd *x, const t_qdrect *r, int16_t cornerwidth, int16_t cornerheight)
{
    if (rounded_path(x, r, cornerwidth, cornerheight))
        stroke_with_pen(x);
}

// Polygons and regions are recorded in the same way; the mode only ties each open to its own
// close.
void qd_OpenPoly(t_qd *x) { open_recording(x, QD_RECORD_POLY); }

t_jpath *qd_ClosePoly(t_qd *x) { return close_recording(x, QD_RECORD_POLY); }

void qd_OpenRgn(t_qd *x) { open_recording(x, QD_RECORD_RGN); }

t_jpath *qd_CloseRgn(t_qd *x) { return close_recording(x, QD_RECORD_RGN); }

// The given path is appended to a fresh one on the context, so the caller keeps it and can paint
// it again.
void qd_PaintPoly(t_qd *x, t_jpath *path)
{
    if (take_path(x, path))
        jgraphics_fill(x->g);
}

void qd_PaintRgn(t_qd *x, t_jpath *path) { qd_PaintPoly(x, path); }

void qd_FramePoly(t_qd *x, t_jpath *path)
{
    if (take_path(x, path))
        stroke_with_pen(x);
}

void qd_FrameRgn(t_qd *x, t_jpath *path)
{
    if (take_path(x, path))
        jgraphics_stroke(x->g);
}

void qd_KillPoly(t_qd *, t_jpath *path) { jgraphics_path_destroy(path); }

void qd_DisposeRgn(t_qd *, t_jpath *path) { jgraphics_path_destroy(path); }
