// jgraphics_geometry.cpp: tests of rectangles and points against each other, rounded rectangles and
// lines, and rounding of points and rectangles. Pure computation on the caller's values: any thread.
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "vorl/jgraphics.h"

namespace {

// Plain geometry on rectangles held as origin and size, with far edges worked out by small shared
// helpers. Tests of one rectangle against another answer -1 for true, those on points and lines
// answer 1, so callers should compare with zero. Rounded corners and line crossings go through the
// toolkit in single precision.
double right(const t_rect &r) { return r.x + r.width; }
double bottom(const t_rect &r) { return r.y + r.height; }

// Half-open: the left and top edges are inside, the right and bottom edges outside.
bool contains(const t_rect &r, const t_pt &p) { return p.x >= r.x && p.x < right(r) && p.y >= r.y && p.y < bottom(r); }

// The sign of the side of the line from s along d on which p lies, as a cross product.
double side(double dx, double dy, double sx, double sy, double px, double py)
{
    return dx * (py - sy) - dy * (px - sx);
}

}  // namespace

long jgraphics_rectintersectsrect(t_rect a, t_rect b)
{
    // Strict comparisons: rectangles that merely share an edge, such as spans 0 to 10 and 10 to
    // 20, do not overlap.
    const bool overlap = b.x < right(a) && b.y < bottom(a) && a.x < right(b) && a.y < bottom(b);
    return overlap && a.width > 0 && a.height > 0 ? -1 : 0;
}

t_rect jgraphics_intersectrects(t_rect a, t_rect b)
{
    const double x = std::max(a.x, b.x);
    const double y = std::max(a.y, b.y);
    // Negative when the rectangles lie apart, 0 when they touch; both give the all-zero rectangle.
    // Spans 0 to 10 and 6 to 20 give x 6, width 4.
    const double width = std::min(right(a), right(b)) - x;
    const double height = std::min(bottom(a), bottom(b)) - y;
    if (width <= 0 || height <= 0)
        return {0, 0, 0, 0};
    return {x, y, width, height};
}

long jgraphics_rectcontainsrect(t_rect outer, t_rect inner)
{
    // Equal edges count as inside, so a rectangle contains itself.
    const bool inside =
        inner.x >= outer.x && inner.y >= outer.y && right(inner) <= right(outer) && bottom(inner) <= bottom(outer);
    return inside ? -1 : 0;
}

long jgraphics_ptinrect(t_pt pt, t_rect rect) { return contains(rect, pt) ? 1 : 0; }

long jgraphics_ptinroundedrect(t_pt pt, double cornerwidth, double cornerheight, t_rect rect)
{
    if (!contains(rect, pt))
        return 0;
    // Inside the straight band between the corners across either axis: no corner to check.
    if (rect.width >= 2 * cornerwidth && pt.x >= rect.x + cornerwidth && pt.x < right(rect) - cornerwidth)
        return 1;
    if (rect.height >= 2 * cornerheight && pt.y >= rect.y + cornerheight && pt.y < bottom(rect) - cornerheight)
        return 1;
    // Only points that neither band accepted pay for building a path. With x 0, width 100 and
    // corners 10 wide, x from 10 up to 90 has already answered.
    juce::Path shape;
    shape.addRoundedRectangle(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
                              static_cast<float>(rect.height), static_cast<float>(cornerwidth),
                              static_cast<float>(cornerheight));
    return shape.contains(static_cast<float>(pt.x), static_cast<float>(pt.y)) ? 1 : 0;
}

void jgraphics_pt_round(t_pt *pt)
{
    if (!pt)
        return;
    pt->x = std::round(pt->x);
    pt->y = std::round(pt->y);
}

void jgraphics_rectangle_round(t_rect *rect)
{
    if (!rect)
        return;
    rect->x = std::round(rect->x);
    rect->y = std::round(rect->y);
    // The size is rounded apart from the position: x 1.4 and width 2.4 become 1 and 2, moving the
    // right edge from 3.8 to 3.
    rect->width = std::round(rect->width);
    rect->height = std::round(rect->height);
}

long jgraphics_line_intersects_rect(double *x, double *y, double x1, double y1, double x2, double y2, t_rect rect)
{
    const juce::Line<float> segment(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                    static_cast<float>(y2));
    const auto r = juce::Rectangle<double>(rect.x, rect.y, rect.width, rect.height).toFloat();
    const std::array<juce::Line<float>, 4> edges{juce::Line<float>(r.getTopLeft(), r.getTopRight()),
                                                 juce::Line<float>(r.getTopLeft(), r.getBottomLeft()),
                                                 juce::Line<float>(r.getTopRight(), r.getBottomRight()),
                                                 juce::Line<float>(r.getBottomLeft(), r.getBottomRight())};
    // Tried in the order top, left, right, bottom; the first edge crossed gives the point, even if
    // another is crossed nearer the segment's start.
    for (const auto &edge : edges) {
        juce::Point<float> crossing;
        const bool crosses = segment.intersects(edge, crossing);
        if (x)
            *x = crossing.x;
        if (y)
            *y = crossing.y;
        if (crosses)
            return 1;
    }
    return 0;
}

long jgraphics_points_on_same_side_of_line(double ax, double ay, double bx, double by, double x1, double y1, double x2,
                                           double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    // Sides of equal sign multiply to a positive number: for the line (0,0) to (10,0), points
    // (1,2) and (5,3) give 20 and 30, hence 1. A point on the line gives 0.
    return side(dx, dy, x1, y1, ax, ay) * side(dx, dy, x1, y1, bx, by) > 0 ? 1 : 0;
}
