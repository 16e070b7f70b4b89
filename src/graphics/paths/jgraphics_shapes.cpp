// jgraphics_shapes.cpp: whole shapes added to a context's current path. Each is built in user space in
// a path of its own and appended through the user transform in one step; the oval alone takes device
// coordinates.
#include <algorithm>
#include <numbers>
#include <utility>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/paths/jgraphics_path.h"

using vorl::graphics::append_user_shape;

namespace {

// The quarters of an ellipse, clockwise from 12 o'clock as the toolkit counts its angles.
enum class Quarter { top_right, bottom_right, bottom_left, top_left };

// The corner of a rounded shape: the quarter of the ellipse inscribed in the box (x, y, w, h) that
// starts where the sub-path stands, as one cubic Bezier segment. A quarter circle drawn this way strays from
// the true circle by less than 0.03% of its radius (a thousandth of a pixel at the corner sizes boxes
// use), and it is filled and stroked as one smooth curve rather than as many short lines, each with a
// joint of its own.
void corner(juce::Path &path, float x, float y, float w, float h, Quarter quarter)
{
    // The control points lie along the tangents at the ends, this fraction of the radius away.
    constexpr float kappa = 0.55228475f;
    const float rx = w / 2;
    const float ry = h / 2;
    const float cx = x + rx;
    const float cy = y + ry;
    // The ends of each quarter, as multiples of the radii from the centre, and the tangents there.
    struct Turn {
        float from_x, from_y, to_x, to_y;
    };
    static constexpr Turn turns[] = {{0, -1, 1, 0}, {1, 0, 0, 1}, {0, 1, -1, 0}, {-1, 0, 0, -1}};
    const auto &t = turns[static_cast<int>(quarter)];
    // The tangent at the start runs as the end lies from the centre, the tangent at the end back as the
    // start lies from it.
    path.cubicTo(cx + rx * (t.from_x + kappa * t.to_x), cy + ry * (t.from_y + kappa * t.to_y),
                 cx + rx * (t.to_x + kappa * t.from_x), cy + ry * (t.to_y + kappa * t.from_y), cx + rx * t.to_x,
                 cy + ry * t.to_y);
}

}  // namespace

void jgraphics_rectangle(t_jgraphics *g, double x, double y, double width, double height)
{
    if (!vorl::graphics::all_finite(x, y, width, height))
        return;
    auto left = static_cast<float>(x);
    auto top = static_cast<float>(y);
    auto right = static_cast<float>(x + width);
    auto bottom = static_cast<float>(y + height);
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    juce::Path shape;
    shape.startNewSubPath(left, top);
    shape.lineTo(right, top);
    shape.lineTo(right, bottom);
    shape.lineTo(left, bottom);
    shape.lineTo(left, top);
    shape.closeSubPath();
    append_user_shape(g, shape);
}

void jgraphics_rectangle_rounded(t_jgraphics *g, double x, double y, double width, double height, double ovalwidth,
                                 double ovalheight)
{
    if (!vorl::graphics::all_finite(x, y, width, height, ovalwidth, ovalheight))
        return;
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    float oh = std::max(std::min(h, static_cast<float>(ovalheight)), 0.0f);
    float ow = std::max(std::min(w, static_cast<float>(ovalwidth)), 0.0f);
    const bool corners = ow > 0 && oh > 0;
    // Without corners both sizes count as 0, so that the edges stay straight and square.
    if (!corners)
        ow = oh = 0;
    juce::Path shape;
    shape.startNewSubPath(fx, fy + oh / 2);
    if (corners)
        corner(shape, fx, fy, ow, oh, Quarter::top_left);
    if (w - ow > 0)
        shape.lineTo(fx + w - ow / 2, fy);
    if (corners)
        corner(shape, fx + w - ow, fy, ow, oh, Quarter::top_right);
    if (h - oh > 0)
        shape.lineTo(fx + w, fy + h - oh / 2);
    if (corners)
        corner(shape, fx + w - ow, fy + h - oh, ow, oh, Quarter::bottom_right);
    if (w - ow > 0)
        shape.lineTo(fx + ow / 2, fy + h);
    if (corners)
        corner(shape, fx, fy + h - oh, ow, oh, Quarter::bottom_left);
    shape.closeSubPath();
    append_user_shape(g, shape);
}

void jgraphics_ellipse(t_jgraphics *g, double x, double y, double width, double height)
{
    if (!vorl::graphics::all_finite(x, y, width, height))
        return;
    juce::Path shape;
    shape.addEllipse(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                     static_cast<float>(height));
    append_user_shape(g, shape);
}

void jgraphics_oval(t_jgraphics *g, double x, double y, double width, double height)
{
    if (!vorl::graphics::all_finite(x, y, width, height))
        return;
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    g->path.startNewSubPath(fx + w / 2, fy);
    g->path.addArc(fx, fy, w, h, 0, 2 * std::numbers::pi_v<float>, true);
    g->path.closeSubPath();
}

void jgraphics_triangle(t_jgraphics *g, double x1, double y1, double x2, double y2, double x3, double y3)
{
    if (!vorl::graphics::all_finite(x1, y1, x2, y2, x3, y3))
        return;
    juce::Path shape;
    shape.addTriangle(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                      static_cast<float>(x3), static_cast<float>(y3));
    append_user_shape(g, shape);
}

void jgraphics_bubble(t_jgraphics *g, double x, double y, double width, double height, double cornersize,
                      double arrowtipx, double arrowtipy, t_jgraphics_bubble_side side, double arrowedgeprop,
                      double arrowwidth)
{
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (w <= 1 || h <= 1)
        return;
    const juce::Point<float> tip{static_cast<float>(arrowtipx), static_cast<float>(arrowtipy)};
    const auto prop = static_cast<float>(arrowedgeprop);
    const auto arrow = static_cast<float>(arrowwidth);
    const float e = std::min({static_cast<float>(cornersize), w / 2, h / 2});
    const bool corners = e > 0;
    const float d = 2 * e;
    const float bh = std::min(w - d, arrow);
    const float ax = fx + e + std::max(0.0f, (w - bh - d) * prop);
    const float bv = std::min(h - d, arrow);
    const float ay = fy + e + std::max(0.0f, (h - bv - d) * prop);
    const float right = fx + w;
    const float bottom = fy + h;

    juce::Path shape;
    auto arrow_through = [&](juce::Point<float> base_start, juce::Point<float> base_end) {
        shape.lineTo(base_start);
        shape.lineTo(tip);
        shape.lineTo(base_end);
    };
    shape.startNewSubPath(fx + e, fy);
    if (side == JGRAPHICS_BUBBLE_SIDE_TOP)
        arrow_through({ax, fy}, {ax + bh, fy});
    shape.lineTo(right - e, fy);
    if (corners)
        corner(shape, right - d, fy, d, d, Quarter::top_right);
    if (side == JGRAPHICS_BUBBLE_SIDE_RIGHT)
        arrow_through({right, ay}, {right, ay + bv});
    shape.lineTo(right, bottom - e);
    if (corners)
        corner(shape, right - d, bottom - d, d, d, Quarter::bottom_right);
    if (side == JGRAPHICS_BUBBLE_SIDE_BOTTOM)
        arrow_through({ax + bh, bottom}, {ax, bottom});
    shape.lineTo(fx + e, bottom);
    if (corners)
        corner(shape, fx, bottom - d, d, d, Quarter::bottom_left);
    if (side == JGRAPHICS_BUBBLE_SIDE_LEFT)
        arrow_through({fx, ay + bv}, {fx, ay});
    shape.lineTo(fx, fy + e);
    if (corners)
        corner(shape, fx, fy, d, d, Quarter::top_left);
    shape.closeSubPath();
    append_user_shape(g, shape);
}

void jgraphics_append_path(t_jgraphics *g, t_jpath *path)
{
    if (path)
        append_user_shape(g, *jgraphics_juce_path_from_path(path));
}

namespace {

// Whether rounding the corners can change the path: the toolkit rounds only where a line or a close
// follows a line, or a sub-path that begins with a line is closed, and its rounded copy always winds
// non-zero. Any other path, a cord's single curve or line for one, would come back as it was, copied.
bool may_round(const juce::Path &path)
{
    if (!path.isUsingNonZeroWinding())
        return true;
    using Element = juce::Path::Iterator::PathElementType;
    bool afterLine = false;
    for (juce::Path::Iterator i(path); i.next();) {
        const bool line = i.elementType == Element::lineTo;
        if (i.elementType == Element::closePath || (line && afterLine))
            return true;
        afterLine = line;
    }
    return false;
}

}  // namespace

void jgraphics_path_roundcorners(t_jgraphics *g, double radius)
{
    if (may_round(g->path))
        g->path = g->path.createPathWithRoundedCorners(static_cast<float>(radius));
}
