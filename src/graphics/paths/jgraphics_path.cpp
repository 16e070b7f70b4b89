// jgraphics_path.cpp: building the current path of a context from user-space points and arcs, and the
// queries on it. Points are mapped to device space when they are added.
#include "graphics/paths/jgraphics_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/context/jgraphics_juce.h"

namespace vorl::graphics {

juce::Point<float> to_device(const t_jgraphics *g, double x, double y)
{
    g->state->user.transformPoint(x, y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void append_user_shape(t_jgraphics *g, const juce::Path &shape) { g->path.addPath(shape, g->state->user); }

}  // namespace vorl::graphics

using vorl::graphics::add_in_user_space;
using vorl::graphics::to_device;

namespace {

constexpr double two_pi = 2.0 * std::numbers::pi;
// Longer sweeps only paint the same circle again, at the cost of a segment list that grows with them.
constexpr double max_sweep = 64.0 * two_pi;

// The end angle moved by whole turns to the first value at or after the start (or, for a negative
// sweep, at or before it); a loop adding turns one by one would never end for a huge angle.
double end_after(double start, double end)
{
    if (end >= start)
        return end;
    const double behind = std::fmod(start - end, two_pi);
    return behind == 0.0 ? start : start + two_pi - behind;
}
double end_before(double start, double end) { return -end_after(-start, -end); }

// The toolkit measures arc angles from 12 o'clock; ours start on the positive x axis.
float toolkit_angle(double angle) { return static_cast<float>(angle + std::numbers::pi / 2.0); }

// The start and end of an arc as the toolkit takes them: the start brought within a turn of 0 (the
// same place on the circle), so that a huge angle keeps its precision in the toolkit's floats.
struct ToolkitArc {
    float from, to;
};
ToolkitArc toolkit_arc(double angle1, double angle2)
{
    const double start = std::fmod(angle1, two_pi);
    return {toolkit_angle(start), toolkit_angle(start + (angle2 - angle1))};
}

juce::Rectangle<float> circle_box(double xc, double yc, double rx, double ry)
{
    return {static_cast<float>(xc - rx), static_cast<float>(yc - ry), static_cast<float>(2.0 * rx),
            static_cast<float>(2.0 * ry)};
}

// An arc of the ellipse in box (user space) between toolkit angles, joined to the current sub-path
// unless the path has no element yet.
void add_user_arc(t_jgraphics *g, const juce::Rectangle<float> &box, float from, float to)
{
    const bool start_new = !juce::Path::Iterator(g->path).next();
    add_in_user_space(g, [&](juce::Path &path) {
        path.addArc(box.getX(), box.getY(), box.getWidth(), box.getHeight(), from, to, start_new);
    });
}

// The current point back in user space.
juce::Point<double> user_current_point(const t_jgraphics *g)
{
    auto p = g->path.getCurrentPosition().toDouble();
    g->state->inverse.transformPoint(p.x, p.y);
    return p;
}

juce::Point<float> relative_to_device(const t_jgraphics *g, double dx, double dy)
{
    const auto c = user_current_point(g);
    return to_device(g, c.x + dx, c.y + dy);
}

}  // namespace

void jgraphics_new_path(t_jgraphics *g) { g->path.clear(); }

void jgraphics_close_path(t_jgraphics *g) { g->path.closeSubPath(); }

void jgraphics_move_to(t_jgraphics *g, double x, double y)
{
    if (vorl::graphics::all_finite(x, y))
        g->path.startNewSubPath(to_device(g, x, y));
}

void jgraphics_line_to(t_jgraphics *g, double x, double y)
{
    if (vorl::graphics::all_finite(x, y))
        g->path.lineTo(to_device(g, x, y));
}

void jgraphics_curve_to(t_jgraphics *g, double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (!vorl::graphics::all_finite(x1, y1, x2, y2, x3, y3))
        return;
    g->path.cubicTo(to_device(g, x1, y1), to_device(g, x2, y2), to_device(g, x3, y3));
}

void jgraphics_rel_move_to(t_jgraphics *g, double dx, double dy)
{
    if (!vorl::graphics::all_finite(dx, dy))
        return;
    g->path.startNewSubPath(relative_to_device(g, dx, dy));
}

void jgraphics_rel_line_to(t_jgraphics *g, double dx, double dy)
{
    if (vorl::graphics::all_finite(dx, dy))
        g->path.lineTo(relative_to_device(g, dx, dy));
}

void jgraphics_rel_curve_to(t_jgraphics *g, double dx1, double dy1, double dx2, double dy2, double dx3, double dy3)
{
    if (!vorl::graphics::all_finite(dx1, dy1, dx2, dy2, dx3, dy3))
        return;
    g->path.cubicTo(relative_to_device(g, dx1, dy1), relative_to_device(g, dx2, dy2), relative_to_device(g, dx3, dy3));
}

void jgraphics_arc(t_jgraphics *g, double xc, double yc, double radius, double angle1, double angle2)
{
    if (!vorl::graphics::all_finite(xc, yc, radius, angle1, angle2))
        return;
    angle2 = std::min(end_after(angle1, angle2), angle1 + max_sweep);
    const ToolkitArc arc = toolkit_arc(angle1, angle2);
    add_user_arc(g, circle_box(xc, yc, radius, radius), arc.from, arc.to);
}

void jgraphics_arc_negative(t_jgraphics *g, double xc, double yc, double radius, double angle1, double angle2)
{
    if (!vorl::graphics::all_finite(xc, yc, radius, angle1, angle2))
        return;
    angle2 = end_before(angle1, angle2);
    if (angle1 - angle2 > two_pi)
        angle2 = angle1 - two_pi;
    const ToolkitArc arc = toolkit_arc(angle1, angle2);
    add_user_arc(g, circle_box(xc, yc, radius, radius), arc.from, arc.to);
}

void jgraphics_ovalarc(t_jgraphics *g, double xc, double yc, double radiusx, double radiusy, double angle1,
                       double angle2)
{
    if (!vorl::graphics::all_finite(xc, yc, radiusx, radiusy, angle1, angle2))
        return;
    angle2 = end_after(angle1, angle2);
    if (angle2 - angle1 > two_pi)
        angle2 = angle1 + two_pi;
    const ToolkitArc arc = toolkit_arc(angle1, angle2);
    add_user_arc(g, circle_box(xc, yc, radiusx, radiusy), arc.from, arc.to);
}

void jgraphics_piesegment(t_jgraphics *g, double xc, double yc, double radius, double angle1, double angle2,
                          double innercircleproportion)
{
    if (!vorl::graphics::all_finite(xc, yc, radius, angle1, angle2))
        return;
    angle2 = end_after(angle1, angle2);
    angle2 = std::min(angle2, angle1 + 2.5 * std::numbers::pi);
    const ToolkitArc arc = toolkit_arc(angle1, angle2);
    add_in_user_space(g, [&](juce::Path &path) {
        path.addPieSegment(circle_box(xc, yc, radius, radius), arc.from, arc.to,
                           static_cast<float>(innercircleproportion));
    });
}

void jgraphics_get_current_point(t_jgraphics *g, double *x, double *y)
{
    const auto p = user_current_point(g);
    *x = p.x;
    *y = p.y;
}

void jgraphics_user_to_device(t_jgraphics *g, double *x, double *y)
{
    const auto p = to_device(g, *x, *y);
    *x = p.x;
    *y = p.y;
}

void jgraphics_device_to_user(t_jgraphics *g, double *x, double *y)
{
    auto px = static_cast<float>(*x);
    auto py = static_cast<float>(*y);
    g->state->inverse.transformPoint(px, py);
    *x = px;
    *y = py;
}

long jgraphics_in_fill(t_jgraphics *g, double x, double y) { return g->path.contains(to_device(g, x, y)) ? 1 : 0; }

long jgraphics_path_intersects_line(t_jgraphics *g, double x1, double y1, double x2, double y2)
{
    return g->path.intersectsLine({to_device(g, x1, y1), to_device(g, x2, y2)}) ? 1 : 0;
}

void jgraphics_fill_extents(t_jgraphics *g, double *x1, double *y1, double *x2, double *y2)
{
    juce::Point<float> low{1e9f, 1e9f};
    juce::Point<float> high{-1e9f, -1e9f};
    for (juce::PathFlatteningIterator it(g->path, {}, juce::Path::defaultToleranceForMeasurement); it.next();) {
        for (const juce::Point<float> p : {juce::Point<float>{it.x1, it.y1}, juce::Point<float>{it.x2, it.y2}}) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    const auto &inverse = g->state->inverse;
    low.applyTransform(inverse);
    high.applyTransform(inverse);
    *x1 = low.x;
    *y1 = low.y;
    *x2 = high.x;
    *y2 = high.y;
}

t_jpath *jgraphics_copy_path(t_jgraphics *g) { return vorl::graphics::as_jpath(new juce::Path(g->path)); }
