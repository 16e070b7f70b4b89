// Tests of the rectangle and point helpers: intersections, containment, half-open point tests, rounded
// corners, rounding, segments against rectangles and points against lines.
#include <gtest/gtest.h>

#include <cmath>

#include "vorl/jgraphics.h"

namespace {

struct RectPairCase {
    t_rect a;
    t_rect b;
    long intersects;
    t_rect overlap;
};

TEST(Geometry, RectanglesIntersectOnlyWhenTheyOverlapWithArea)
{
    const RectPairCase cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, 0, {0, 0, 0, 0}},    // touching at the right edge
        {{0, 0, 10, 10}, {0, 10, 5, 5}, 0, {0, 0, 0, 0}},    // touching at the bottom edge
        {{0, 0, 10, 10}, {5, 5, 10, 10}, -1, {5, 5, 5, 5}},  // corner overlap
        {{0, 0, 10, 10}, {2, 3, 4, 5}, -1, {2, 3, 4, 5}},    // b inside a
        {{2, 3, 4, 5}, {0, 0, 10, 10}, -1, {2, 3, 4, 5}},    // a inside b
        {{0, 0, 0, 10}, {-5, -5, 20, 20}, 0, {0, 0, 0, 0}},  // a of width 0
        {{0, 0, 10, 0}, {-5, -5, 20, 20}, 0, {0, 0, 0, 0}},  // a of height 0
        {{0, 0, 10, 10}, {20, 20, 5, 5}, 0, {0, 0, 0, 0}},   // apart
        {{-4, -4, 8, 8}, {-1, -10, 2, 30}, -1, {-1, -4, 2, 8}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "a=(" << c.a.x << "," << c.a.y << "," << c.a.width << "," << c.a.height
                                        << ") b=(" << c.b.x << "," << c.b.y << "," << c.b.width << ","
                                        << c.b.height << ")");
        EXPECT_EQ(jgraphics_rectintersectsrect(c.a, c.b), c.intersects);
        const t_rect r = jgraphics_intersectrects(c.a, c.b);
        EXPECT_DOUBLE_EQ(r.x, c.overlap.x);
        EXPECT_DOUBLE_EQ(r.y, c.overlap.y);
        EXPECT_DOUBLE_EQ(r.width, c.overlap.width);
        EXPECT_DOUBLE_EQ(r.height, c.overlap.height);
    }
}

TEST(Geometry, ContainmentLetsEdgesTouch)
{
    const struct {
        t_rect outer;
        t_rect inner;
        long expected;
    } cases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}, -1},  // itself
        {{0, 0, 10, 10}, {2, 2, 8, 8}, -1},    // touching right and bottom
        {{0, 0, 10, 10}, {2, 2, 9, 8}, 0},     // past the right edge
        {{0, 0, 10, 10}, {-1, 2, 3, 3}, 0},    // before the left edge
        {{0, 0, 10, 10}, {2, 2, 3, 9}, 0},     // past the bottom edge
    };
    for (const auto &c : cases)
        EXPECT_EQ(jgraphics_rectcontainsrect(c.outer, c.inner), c.expected)
            << c.inner.x << "," << c.inner.y << "," << c.inner.width << "," << c.inner.height;
}

TEST(Geometry, PointsInRectanglesAreHalfOpen)
{
    const t_rect r{0, 0, 10, 10};
    const struct {
        t_pt p;
        long expected;
    } cases[] = {
        {{0, 0}, 1}, {{10, 5}, 0}, {{5, 10}, 0}, {{9.999, 9.999}, 1}, {{-0.001, 5}, 0}, {{5, 5}, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jgraphics_ptinrect(c.p, r), c.expected) << c.p.x << "," << c.p.y;
}

TEST(Geometry, PointsInRoundedRectanglesMissTheCutCorners)
{
    const t_rect r{0, 0, 100, 50};
    const struct {
        t_pt p;
        double cw;
        double ch;
        long expected;
    } cases[] = {
        {{1, 1}, 20, 20, 0},       // in the corner cut away
        {{1, 1}, 0, 0, 1},         // square corners
        {{50, 0.5}, 20, 20, 1},    // in the band between the top corners
        {{0.5, 25}, 20, 20, 1},    // in the band between the left corners
        {{14, 14}, 20, 20, 1},     // inside the corner's arc
        {{99, 49}, 20, 20, 0},     // the bottom-right corner
        {{100, 25}, 20, 20, 0},    // on the right edge: outside
        {{-1, 25}, 20, 20, 0},     // outside the rectangle
        {{2, 25}, 60, 30, 1},      // corners wider than half: only the path decides
        {{0.5, 1}, 60, 30, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jgraphics_ptinroundedrect(c.p, c.cw, c.ch, r), c.expected)
            << c.p.x << "," << c.p.y << " corners " << c.cw << "x" << c.ch;
}

TEST(Geometry, RoundingTakesHalvesAwayFromZero)
{
    t_pt p{2.5, -2.5};
    jgraphics_pt_round(&p);
    EXPECT_EQ(p.x, 3.0);
    EXPECT_EQ(p.y, -3.0);

    t_rect r{0.49, -0.5, 1.5, 2.51};
    jgraphics_rectangle_round(&r);
    EXPECT_EQ(r.x, 0.0);
    EXPECT_EQ(r.y, -1.0);
    EXPECT_EQ(r.width, 2.0);
    EXPECT_EQ(r.height, 3.0);

    jgraphics_pt_round(nullptr);
    jgraphics_rectangle_round(nullptr);
}

TEST(Geometry, SegmentsCrossTheFirstEdgeInTheOrderTopLeftRightBottom)
{
    const t_rect r{10, 10, 20, 20};
    const struct {
        double x1, y1, x2, y2;
        long expected;
        double cx, cy;
    } cases[] = {
        {20, 0, 20, 40, 1, 20, 10},   // through top and bottom: the top crossing
        {0, 20, 40, 20, 1, 10, 20},   // through left and right: the left crossing
        {20, 20, 40, 20, 1, 30, 20},  // from inside out through the right edge
        {20, 20, 20, 40, 1, 20, 30},  // from inside out through the bottom edge
        {0, 0, 5, 5, 0, 0, 0},        // apart
        {12, 12, 28, 28, 0, 0, 0},    // wholly inside: crosses no edge
    };
    for (const auto &c : cases) {
        double x = -1, y = -1;
        EXPECT_EQ(jgraphics_line_intersects_rect(&x, &y, c.x1, c.y1, c.x2, c.y2, r), c.expected)
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        if (c.expected) {
            EXPECT_NEAR(x, c.cx, 1e-4);
            EXPECT_NEAR(y, c.cy, 1e-4);
        }
    }
}

TEST(Geometry, PointsOnTheSameSideOfALineExcludeTheLineItself)
{
    const struct {
        double ax, ay, bx, by;
        long expected;
    } cases[] = {
        {1, 1, 5, 3, 1},     // both above y = 0 (in screen terms below)
        {1, 1, 5, -3, 0},    // opposite sides
        {1, 0, 5, 3, 0},     // the first on the line
        {-1, -1, -9, -2, 1}, // both on the other side
    };
    for (const auto &c : cases)
        EXPECT_EQ(jgraphics_points_on_same_side_of_line(c.ax, c.ay, c.bx, c.by, 0, 0, 10, 0), c.expected)
            << c.ax << "," << c.ay << " and " << c.bx << "," << c.by;
}

}  // namespace
