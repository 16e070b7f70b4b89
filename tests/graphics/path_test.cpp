// path_test.cpp: building a context's current path: points through the user transform, arcs and their
// sweeps, whole shapes, the queries on the path and free-standing path objects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>
#include <vector>

#include "graphics_test_support.h"

namespace vorl::test {
namespace {

// Builds paths on fresh contexts and reads them back as elements, device-space bounds, lengths or
// answers to hit queries; nothing is painted, so the 1 by 1 canvases don't limit the shapes.
// Points pass through the user transform as they are added, and elements and bounds come back in
// device coordinates, while fill extents, the current point and the hit queries answer in user
// space. A path grows with each call, so cases that must not mix get a canvas of their own or
// start a new path. Expected values are worked out by hand, taken from an equivalent call, or
// computed by the toolkit itself.
constexpr double pi = std::numbers::pi;

// The length of the current path: an arc's sweep times its radius, plus whatever else it holds.
double current_length(t_jgraphics *g)
{
    // Length is measured on a path object, not on a context, so the path is copied first. The
    // callers use no scaling, so user and device lengths agree.
    PathObject copy(jgraphics_copy_path(g));
    return jgraphics_path_getlength(copy.get());
}

// Compares width and height rather than the right and bottom edges. The default tolerance suits
// straight outlines; callers with ellipses or fully rounded shapes pass a wider one.
void expect_rect(juce::Rectangle<float> r, float x, float y, float w, float h, float tol = 1e-3f)
{
    EXPECT_NEAR(r.getX(), x, tol);
    EXPECT_NEAR(r.getY(), y, tol);
    EXPECT_NEAR(r.getWidth(), w, tol);
    EXPECT_NEAR(r.getHeight(), h, tol);
}

TEST(JgraphicsPath, ARectangleOfNegativeSizeIsNormalised)
{
    Canvas a(1, 1), b(1, 1);
    // From (10, 10) with size -5 by -5 the rectangle covers 5 to 10 on both axes, the same area as
    // the one at (5, 5) of size 5 by 5.
    jgraphics_rectangle(a.g.get(), 10, 10, -5, -5);
    jgraphics_rectangle(b.g.get(), 5, 5, 5, 5);
    const auto elems = current_elements(a.g.get());
    const auto expected = current_elements(b.g.get());
    // A move, four lines of which the last returns to the start, and a close. The assertion also
    // keeps the loop within kinds.
    ASSERT_EQ(elems.size(), 6u);
    const t_jpath_element_type kinds[] = {JPATH_ELEMENT_MOVE_TO, JPATH_ELEMENT_LINE_TO, JPATH_ELEMENT_LINE_TO,
                                          JPATH_ELEMENT_LINE_TO, JPATH_ELEMENT_LINE_TO, JPATH_ELEMENT_CLOSE};
    for (size_t i = 0; i < elems.size(); ++i) {
        EXPECT_EQ(elems[i].type, kinds[i]);
        EXPECT_EQ(elems[i].x1, expected[i].x1);
        EXPECT_EQ(elems[i].y1, expected[i].y1);
    }
    // The loop only compares two calls with each other, so these pin real positions: the path
    // starts at the top left, not at the corner passed in, and its third point is the opposite
    // corner.
    EXPECT_EQ(elems[0].x1, 5.0f);
    EXPECT_EQ(elems[0].y1, 5.0f);
    EXPECT_EQ(elems[2].x1, 10.0f);
    EXPECT_EQ(elems[2].y1, 10.0f);
}

TEST(JgraphicsPath, TheOvalTakesDeviceCoordinatesAndTheEllipseUserOnes)
{
    Canvas ellipse(1, 1), oval(1, 1);
    // Both contexts have the same scale, so the difference in bounds comes from the calls alone:
    // 100 shrinks to 50 for the ellipse and stays 100 for the oval.
    jgraphics_scale(ellipse.g.get(), 0.5, 0.5);
    jgraphics_scale(oval.g.get(), 0.5, 0.5);
    jgraphics_ellipse(ellipse.g.get(), 0, 0, 100, 100);
    jgraphics_oval(oval.g.get(), 0, 0, 100, 100);
    expect_rect(device_bounds(ellipse.g.get()), 0, 0, 50, 50, 0.01f);
    expect_rect(device_bounds(oval.g.get()), 0, 0, 100, 100, 0.05f);
}

TEST(JgraphicsPath, FillExtentsOfAnEmptyPathAreInsideOut)
{
    Canvas canvas(1, 1);
    double x1, y1, x2, y2;
    jgraphics_fill_extents(canvas.g.get(), &x1, &y1, &x2, &y2);
    // Minimum above maximum marks the empty case. A caller that merges these into a running
    // minimum and maximum leaves its own values as they were.
    EXPECT_EQ(x1, 1e9f);
    EXPECT_EQ(y1, 1e9f);
    EXPECT_EQ(x2, -1e9f);
    EXPECT_EQ(y2, -1e9f);
}

TEST(JgraphicsPath, FillExtentsAreInUserSpace)
{
    Canvas canvas(1, 1);
    t_jgraphics *g = canvas.g.get();
    jgraphics_scale(g, 2, 4);
    jgraphics_rectangle(g, 1, 2, 10, 20);
    double x1, y1, x2, y2;
    // In device space the rectangle covers 2 to 22 by 8 to 88; dividing by the scales 2 and 4
    // gives back 1 to 11 by 2 to 22. The unequal scales would expose swapped axes.
    jgraphics_fill_extents(g, &x1, &y1, &x2, &y2);
    EXPECT_NEAR(x1, 1, 1e-5);
    EXPECT_NEAR(y1, 2, 1e-5);
    EXPECT_NEAR(x2, 11, 1e-5);
    EXPECT_NEAR(y2, 22, 1e-5);
}

struct ArcCase {
    const char *name;
    // A plain function pointer, so the lambdas in the table can't capture; they can still use pi,
    // a constant at namespace scope.
    void (*add)(t_jgraphics *g);
    // Stands in for the sweep, which can't be read from the path: at radius 10 a quarter turn
    // measures 15.7. A pie segment adds its straight sides, two radii up to a full turn.
    double length;  // of the arc of radius 10, with the rest of a pie segment
};

// When the end lies on the wrong side of the start, whole turns bring it round: 3π/2 to 0 becomes
// 3π/2 to 2π, a sweep of π/2, and the negative arc from 0 to π/2 runs to -3π/2. Limits on long
// sweeps differ by call. The pie segment cut at 2.5π ends a quarter turn from its start, hence the
// chord of 10·√2.
const ArcCase arc_cases[] = {
    {"arc 3π/2 to 0 sweeps a quarter", [](t_jgraphics *g) { jgraphics_arc(g, 0, 0, 10, 1.5 * pi, 0); },
     10 * pi / 2},
    {"arc 0 to 5π is not limited", [](t_jgraphics *g) { jgraphics_arc(g, 0, 0, 10, 0, 5 * pi); }, 10 * 5 * pi},
    {"negative arc 0 to π/2 sweeps three quarters",
     [](t_jgraphics *g) { jgraphics_arc_negative(g, 0, 0, 10, 0, pi / 2); }, 10 * 1.5 * pi},
    {"negative arc 0 to -5π is one turn", [](t_jgraphics *g) { jgraphics_arc_negative(g, 0, 0, 10, 0, -5 * pi); },
     10 * 2 * pi},
    {"oval arc 0 to 5π is one turn", [](t_jgraphics *g) { jgraphics_ovalarc(g, 0, 0, 10, 10, 0, 5 * pi); },
     10 * 2 * pi},
    // Past a full turn the toolkit closes the segment straight from the arc's end to its start.
    {"pie segment 0 to 3π is cut to 2.5π",
     [](t_jgraphics *g) { jgraphics_piesegment(g, 0, 0, 10, 0, 3 * pi, 0); }, 10 * 2.5 * pi + 10 * std::sqrt(2.0)},
    {"arc 0 to 10^20 is cut to 64 turns", [](t_jgraphics *g) { jgraphics_arc(g, 0, 0, 10, 0, 1e20); },
     10 * 128 * pi},
    {"arc 5π to 0 sweeps a turn", [](t_jgraphics *g) { jgraphics_arc(g, 0, 0, 10, 5 * pi, 0); }, 10 * pi},
    {"pie segment 3π/2 to 0 sweeps a quarter",
     [](t_jgraphics *g) { jgraphics_piesegment(g, 0, 0, 10, 1.5 * pi, 0, 0); }, 10 * pi / 2 + 2 * 10},
};

TEST(JgraphicsPath, ArcsSweepAsTheirAnglesSay)
{
    for (const auto &c : arc_cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(1, 1);
        c.add(canvas.g.get());
        // The tolerance is relative because lengths run from about 16 to 4021, and arcs are
        // measured on an approximation. At 64 turns it is about 8, still well below the 63 of one
        // missing turn.
        EXPECT_NEAR(current_length(canvas.g.get()), c.length, c.length * 2e-3);
    }
}

// Adding whole turns one at a time to a huge angle never reaches the other one: the calls end, and
// leave a path of finite points.
TEST(JgraphicsPath, ArcsWithHugeAnglesEnd)
{
    // Beyond 2^56, about 7.2e16, neighbouring doubles are at least 16 apart, so adding 2π rounds
    // back to the same number and a loop of such additions stalls. Each call here has an angle
    // past that point.
    void (*const calls[])(t_jgraphics *) = {
        [](t_jgraphics *g) { jgraphics_arc(g, 0, 0, 10, 1e20, 0); },
        [](t_jgraphics *g) { jgraphics_arc_negative(g, 0, 0, 10, -1e20, 0); },
        [](t_jgraphics *g) { jgraphics_ovalarc(g, 0, 0, 10, 5, 1e300, -1e300); },
        [](t_jgraphics *g) { jgraphics_piesegment(g, 0, 0, 10, 1e18, 0, 0.5); },
    };
    for (auto call : calls) {
        Canvas canvas(1, 1);
        // Returning at all is the first half of the test: an endless loop would hang here.
        call(canvas.g.get());
        for (const auto &e : current_elements(canvas.g.get()))
            EXPECT_TRUE(std::isfinite(e.x1) && std::isfinite(e.y1));
    }
}

// A point that is not finite would spoil the whole path: the call that carries one adds nothing.
TEST(JgraphicsPath, CallsWithPointsThatAreNotFiniteAddNothing)
{
    const double nan = std::nan("");
    const double inf = INFINITY;
    // These lambdas capture nan and inf, so they need std::function instead of the function
    // pointers used above. Each call carries one bad value, in varying places: a coordinate, a
    // curve's end point, a radius, a width or a corner size.
    const std::function<void(t_jgraphics *)> calls[] = {
        [=](t_jgraphics *g) { jgraphics_move_to(g, nan, 0); },
        [=](t_jgraphics *g) { jgraphics_line_to(g, 0, inf); },
        [=](t_jgraphics *g) { jgraphics_curve_to(g, 0, 0, 1, 1, nan, 2); },
        [=](t_jgraphics *g) { jgraphics_rel_line_to(g, inf, 0); },
        [=](t_jgraphics *g) { jgraphics_rel_move_to(g, 0, nan); },
        [=](t_jgraphics *g) { jgraphics_arc(g, 0, 0, nan, 0, 1); },
        [=](t_jgraphics *g) { jgraphics_rectangle(g, 0, 0, inf, 1); },
        [=](t_jgraphics *g) { jgraphics_ellipse(g, nan, 0, 1, 1); },
        [=](t_jgraphics *g) { jgraphics_rectangle_rounded(g, 0, 0, 4, 4, nan, 1); },
    };
    for (const auto &call : calls) {
        // The path must be empty beforehand, so that an empty result shows that not even a
        // starting move was added.
        Canvas canvas(1, 1);
        call(canvas.g.get());
        EXPECT_TRUE(current_elements(canvas.g.get()).empty());
    }
}

TEST(JgraphicsPath, ArcsRunClockwiseFromThePositiveXAxis)
{
    Canvas canvas(1, 1);
    t_jgraphics *g = canvas.g.get();
    // Device y grows downwards, so an angle of π/2 points to (0, 10), below the centre, and
    // growing angles look clockwise.
    jgraphics_arc(g, 0, 0, 10, 0, pi / 2);
    const auto elems = current_elements(g);
    ASSERT_FALSE(elems.empty());
    EXPECT_EQ(elems.front().type, JPATH_ELEMENT_MOVE_TO);
    EXPECT_NEAR(elems.front().x1, 10, 1e-4);
    EXPECT_NEAR(elems.front().y1, 0, 1e-4);
    // x1 and y1 are the end of a line element, whereas a cubic ends at x3 and y3. These checks
    // therefore count on the arc finishing with a line.
    EXPECT_NEAR(elems.back().x1, 0, 1e-4);
    EXPECT_NEAR(elems.back().y1, 10, 1e-4);
}

TEST(JgraphicsPath, AnArcAfterAMoveIsJoinedByALine)
{
    Canvas canvas(1, 1);
    t_jgraphics *g = canvas.g.get();
    jgraphics_move_to(g, -50, 0);
    jgraphics_arc(g, 0, 0, 10, 0, pi / 2);
    const auto elems = current_elements(g);
    ASSERT_GE(elems.size(), 2u);
    EXPECT_EQ(elems[0].type, JPATH_ELEMENT_MOVE_TO);
    // The line runs from (-50, 0) to the arc's start at (10, 0). The loop below then checks that
    // no second move splits the figure into two sub-paths.
    EXPECT_EQ(elems[1].type, JPATH_ELEMENT_LINE_TO);
    EXPECT_NEAR(elems[1].x1, 10, 1e-4);
    EXPECT_NEAR(elems[1].y1, 0, 1e-4);
    for (size_t i = 1; i < elems.size(); ++i)
        EXPECT_NE(elems[i].type, JPATH_ELEMENT_MOVE_TO);
}

TEST(JgraphicsPath, ArcsFollowTheUserTransformAndLeaveEarlierPointsInPlace)
{
    Canvas canvas(1, 1);
    t_jgraphics *g = canvas.g.get();
    // Added before the transform changes, so it must stay at (3, 4); had the path been kept in
    // user space, it would move to (106, 4).
    jgraphics_move_to(g, 3, 4);
    jgraphics_translate(g, 100, 0);
    // The scale applies to user points before the earlier translation: x becomes 2x + 100, so the
    // arc's start at 10 lands on 120.
    jgraphics_scale(g, 2, 1);
    jgraphics_arc(g, 0, 0, 10, 0, 2 * pi);
    const auto elems = current_elements(g);
    EXPECT_NEAR(elems[0].x1, 3, 1e-4);
    EXPECT_NEAR(elems[0].y1, 4, 1e-4);
    // The circle became an ellipse 40 wide and 20 high around (100, 0).
    const auto bounds = device_bounds(g);
    // The left edge is left out: the joined starting point at x = 3 pulls it away from the
    // ellipse's own 80.
    EXPECT_NEAR(bounds.getRight(), 120, 0.05);
    EXPECT_NEAR(bounds.getBottom(), 10, 0.05);
    EXPECT_NEAR(bounds.getY(), -10, 0.05);
}

TEST(JgraphicsPath, RoundedRectanglesClampTheirOvals)
{
    Canvas clamped(1, 1), plain(1, 1);
    jgraphics_rectangle_rounded(clamped.g.get(), 0, 0, 20, 10, 100, 100);
    // Ovals as large as the rectangle: an ellipse of radii 10 and 5, with no straight edge left.
    EXPECT_NEAR(current_length(clamped.g.get()), 48.44, 0.2);
    expect_rect(device_bounds(clamped.g.get()), 0, 0, 20, 10, 0.01f);
    // One oval size of 0: no corners, and a plain rectangle.
    jgraphics_rectangle_rounded(plain.g.get(), 0, 0, 20, 10, 0, 5);
    const auto elems = current_elements(plain.g.get());
    // One element fewer than jgraphics_rectangle gives: no line leads back to the start, and the
    // close draws the last edge. The length counts that edge too: 20 + 10 + 20 + 10 = 60.
    ASSERT_EQ(elems.size(), 5u);
    for (const auto &e : elems)
        EXPECT_TRUE(e.type == JPATH_ELEMENT_MOVE_TO || e.type == JPATH_ELEMENT_LINE_TO || e.type == JPATH_ELEMENT_CLOSE);
    EXPECT_NEAR(current_length(plain.g.get()), 60, 1e-3);
}

// A point of a cubic element starting at from, at parameter t.
juce::Point<float> on_cubic(juce::Point<float> from, const t_jpath_element &e, float t)
{
    // An element doesn't hold its own start, so the caller passes the end of the one before. The
    // four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    const float u = 1 - t;
    return from * (u * u * u) + juce::Point<float>{e.x1, e.y1} * (3 * u * u * t) +
           juce::Point<float>{e.x2, e.y2} * (3 * u * t * t) + juce::Point<float>{e.x3, e.y3} * (t * t * t);
}

TEST(JgraphicsPath, RoundedCornersAreQuartersOfTheirEllipse)
{
    Canvas canvas(1, 1);
    t_jgraphics *g = canvas.g.get();
    // 12 and 8 are the full width and height of the corner ovals, so the radii are 6 and 4. The
    // rectangle covers 10 to 50 by 20 to 50, which puts the first corner from (10, 24) to (16,
    // 20).
    jgraphics_rectangle_rounded(g, 10, 20, 40, 30, 12, 8);
    const auto elems = current_elements(g);
    // Move, then a corner and an edge by turns, and the close.
    const int32_t kinds[] = {JPATH_ELEMENT_MOVE_TO,  JPATH_ELEMENT_CUBIC_TO, JPATH_ELEMENT_LINE_TO,
                             JPATH_ELEMENT_CUBIC_TO, JPATH_ELEMENT_LINE_TO,  JPATH_ELEMENT_CUBIC_TO,
                             JPATH_ELEMENT_LINE_TO,  JPATH_ELEMENT_CUBIC_TO, JPATH_ELEMENT_CLOSE};
    ASSERT_EQ(elems.size(), std::size(kinds));
    for (size_t i = 0; i < elems.size(); ++i)
        EXPECT_EQ(elems[i].type, kinds[i]) << i;
    // Each corner runs clockwise from the end of one edge to the start of the next, and its points lie on
    // the ellipse of radii 6 and 4 around the corner's centre.
    struct Corner {
        float from_x, from_y, to_x, to_y, cx, cy;
    } corners[] = {
        {10, 24, 16, 20, 16, 24}, {44, 20, 50, 24, 44, 24}, {50, 46, 44, 50, 44, 46}, {16, 50, 10, 46, 16, 46}};
    // Corner c is element 2c + 1 and starts where element 2c ends: the opening move for the first
    // corner, an edge for the others. The left edge has no line element, as the close draws it
    // from (10, 46) up to (10, 24).
    for (size_t c = 0; c < 4; ++c) {
        const auto &prev = elems[2 * c];
        const juce::Point<float> from = prev.type == JPATH_ELEMENT_CUBIC_TO ? juce::Point<float>{prev.x3, prev.y3}
                                                                             : juce::Point<float>{prev.x1, prev.y1};
        const auto &corner = corners[c];
        EXPECT_NEAR(from.x, corner.from_x, 1e-4) << c;
        EXPECT_NEAR(from.y, corner.from_y, 1e-4) << c;
        const auto &e = elems[2 * c + 1];
        EXPECT_NEAR(e.x3, corner.to_x, 1e-4) << c;
        EXPECT_NEAR(e.y3, corner.to_y, 1e-4) << c;
        // 0.125 is exact in binary, so the steps add up without error and t = 1 is reached: nine
        // samples, both ends included.
        for (float t = 0; t <= 1; t += 0.125f) {
            const auto p = on_cubic(from, e, t);
            // Dividing by the radii turns the ellipse into a unit circle, so one tolerance fits
            // both axes. It can't be much tighter: a cubic quarter circle with the customary
            // control points strays by about 2.7e-4 of the radius.
            const float dx = (p.x - corner.cx) / 6, dy = (p.y - corner.cy) / 4;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 1.0f, 3e-4f) << c << " at " << t;
        }
    }
}

TEST(JgraphicsPath, BubblesNeedRoomAndCarryTheirArrowOnTheirSide)
{
    Canvas tiny(1, 1);
    // Too narrow at width 1, then too low at height 0.5, each with ample room the other way. One
    // check serves both calls, since neither may add anything.
    jgraphics_bubble(tiny.g.get(), 0, 0, 1, 50, 4, 0, 0, JGRAPHICS_BUBBLE_SIDE_TOP, 0.5, 10);
    jgraphics_bubble(tiny.g.get(), 0, 0, 50, 0.5, 4, 0, 0, JGRAPHICS_BUBBLE_SIDE_TOP, 0.5, 10);
    EXPECT_TRUE(current_elements(tiny.g.get()).empty());

    // Sharp corners, the arrow's base on the top edge from a quarter of the free length.
    Canvas top(1, 1);
    // The box covers y from 20 to 70 and the arrow's tip is at (50, 0), so the bounds start at 0
    // and are 70 high.
    jgraphics_bubble(top.g.get(), 0, 20, 100, 50, 0, 50, 0, JGRAPHICS_BUBBLE_SIDE_TOP, 0.25, 20);
    const auto elems = current_elements(top.g.get());
    ASSERT_GE(elems.size(), 4u);
    EXPECT_EQ(elems[0].x1, 0.0f);
    EXPECT_EQ(elems[0].y1, 20.0f);
    EXPECT_EQ(elems[1].x1, 20.0f);  // 0 + (100 - 20) · 0.25
    EXPECT_EQ(elems[1].y1, 20.0f);
    // After the base's start comes the tip, then the base's end at 20 + 20 = 40: the outline runs
    // clockwise from the top left.
    EXPECT_EQ(elems[2].x1, 50.0f);
    EXPECT_EQ(elems[2].y1, 0.0f);
    EXPECT_EQ(elems[3].x1, 40.0f);
    expect_rect(device_bounds(top.g.get()), 0, 0, 100, 70);

    // Each tip lies 30 outside a box of 100 by 50, so the bounds grow by 30 on that side and
    // nowhere else.
    const struct {
        t_jgraphics_bubble_side side;
        double tipx, tipy;
        juce::Rectangle<float> bounds;
    } sides[] = {{JGRAPHICS_BUBBLE_SIDE_LEFT, -30, 25, {-30, 0, 130, 50}},
                 {JGRAPHICS_BUBBLE_SIDE_BOTTOM, 50, 80, {0, 0, 100, 80}},
                 {JGRAPHICS_BUBBLE_SIDE_RIGHT, 130, 25, {0, 0, 130, 50}}};
    for (const auto &c : sides) {
        Canvas canvas(1, 1);
        jgraphics_bubble(canvas.g.get(), 0, 0, 100, 50, 8, c.tipx, c.tipy, c.side, 0.5, 10);
        expect_rect(device_bounds(canvas.g.get()), c.bounds.getX(), c.bounds.getY(), c.bounds.getWidth(),
                    c.bounds.getHeight());
        // A tenth of the way from the tip to the box's centre (50, 25). For the left side that is
        // (-22, 25), outside the box, so the hit shows that the arrow itself is part of the filled
        // area.
        EXPECT_TRUE(jgraphics_in_fill(canvas.g.get(), c.tipx * 0.9 + 5, c.tipy * 0.9 + 2.5));
    }
}

TEST(JgraphicsPath, TrianglesAndRelativeCallsWorkInUserSpace)
{
    Canvas canvas(1, 1);
    t_jgraphics *g = canvas.g.get();
    jgraphics_scale(g, 2, 2);
    jgraphics_move_to(g, 1, 1);
    jgraphics_rel_line_to(g, 2, 0);
    // The three offsets all count from the point before the curve, (3, 1), not from one another:
    // the end is (3, 4) in user space and (6, 8) in device space.
    jgraphics_rel_curve_to(g, 0, 1, 0, 2, 0, 3);
    jgraphics_rel_move_to(g, 1, 1);
    double x, y;
    jgraphics_get_current_point(g, &x, &y);
    EXPECT_NEAR(x, 4, 1e-5);
    EXPECT_NEAR(y, 5, 1e-5);
    const auto elems = current_elements(g);
    ASSERT_EQ(elems.size(), 4u);
    EXPECT_EQ(elems[1].x1, 6.0f);
    EXPECT_EQ(elems[2].type, JPATH_ELEMENT_CUBIC_TO);
    EXPECT_EQ(elems[2].x3, 6.0f);
    EXPECT_EQ(elems[2].y3, 8.0f);
    EXPECT_EQ(elems[3].x1, 8.0f);
    EXPECT_EQ(elems[3].y1, 10.0f);

    // Clears the path but not the scale, so the queries below are still in user space. There (8,
    // 8) is outside the triangle, as 8 + 8 exceeds 10; taken as a device point it would be inside.
    jgraphics_new_path(g);
    jgraphics_triangle(g, 0, 0, 10, 0, 0, 10);
    EXPECT_EQ(jgraphics_in_fill(g, 2, 2), 1);
    EXPECT_EQ(jgraphics_in_fill(g, 8, 8), 0);
    EXPECT_EQ(jgraphics_path_intersects_line(g, -1, 5, 20, 5), 1);
    EXPECT_EQ(jgraphics_path_intersects_line(g, 20, 20, 30, 30), 0);
}

TEST(JgraphicsPath, AppendedPathsGoThroughTheUserTransform)
{
    Canvas source(1, 1), target(1, 1);
    jgraphics_rectangle(source.g.get(), 0, 0, 10, 10);
    PathObject path(jgraphics_copy_path(source.g.get()));
    jgraphics_translate(target.g.get(), 5, 5);
    // The copy was made without a transform and covers 0 to 10; the target's translation is
    // applied as it is appended.
    jgraphics_append_path(target.g.get(), path.get());
    expect_rect(device_bounds(target.g.get()), 5, 5, 10, 10);
    jgraphics_path_roundcorners(target.g.get(), 3);
    // The square's outline measures 40, and a rounded corner is shorter than the two straight
    // pieces it replaces.
    EXPECT_LT(current_length(target.g.get()), 40.0);
}

// Rounding the corners gives what the toolkit's rounding of the same path gives, element by element and
// in its winding, whether the path has corners to round or none (a cord's single curve or line).
TEST(JgraphicsPath, RoundingCornersGivesTheToolkitsRoundedPath)
{
    // A path as steps: 'm' move, 'l' line, 'c' curve (three points), 'z' close.
    struct Step {
        char kind;
        // Two numbers for a move or a line, six for a curve, none for a close; the replay below
        // indexes them without checking.
        std::vector<double> values;
    };
    const struct {
        const char *name;
        std::vector<Step> steps;
        bool evenOdd = false;
    } cases[] = {
        {"one curve", {{'m', {0, 0}}, {'c', {0, 20, 40, 20, 40, 40}}}},
        {"one line", {{'m', {0, 0}}, {'l', {30, 40}}}},
        {"two lines", {{'m', {0, 0}}, {'l', {30, 0}}, {'l', {30, 30}}}},
        {"a line, a curve, a line", {{'m', {0, 0}}, {'l', {30, 0}}, {'c', {40, 0, 40, 10, 40, 20}}, {'l', {40, 50}}}},
        {"lines in two sub-paths", {{'m', {0, 0}}, {'l', {30, 0}}, {'m', {0, 10}}, {'l', {30, 10}}}},
        {"a closed triangle", {{'m', {0, 0}}, {'l', {30, 0}}, {'l', {0, 30}}, {'z', {}}}},
        {"a line and a curve, closed", {{'m', {0, 0}}, {'l', {30, 0}}, {'c', {30, 20, 10, 30, 0, 30}}, {'z', {}}}},
        {"a closed curve", {{'m', {0, 0}}, {'c', {10, 30, 20, 30, 30, 0}}, {'z', {}}}},
        {"a curve winding even-odd", {{'m', {0, 0}}, {'c', {0, 20, 40, 20, 40, 40}}}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(1, 1);
        t_jgraphics *g = canvas.g.get();
        for (const Step &step : c.steps) {
            const std::vector<double> &v = step.values;
            if (step.kind == 'm')
                jgraphics_move_to(g, v[0], v[1]);
            else if (step.kind == 'l')
                jgraphics_line_to(g, v[0], v[1]);
            else if (step.kind == 'c')
                jgraphics_curve_to(g, v[0], v[1], v[2], v[3], v[4], v[5]);
            else
                jgraphics_close_path(g);
        }
        // Set before either rounding, so that both start from the same path and winding.
        g->path.setUsingNonZeroWinding(!c.evenOdd);
        // Must come before the call below, which replaces the context's path in place.
        const juce::Path expected = g->path.createPathWithRoundedCorners(5.0f);
        jgraphics_path_roundcorners(g, 5);
        EXPECT_EQ(g->path.isUsingNonZeroWinding(), expected.isUsingNonZeroWinding());
        juce::Path::Iterator got(g->path), want(expected);
        // The expected path drives the loop: a shorter result stops at the assertion, and a longer
        // one is caught by the check after the loop. Coordinates are compared exactly, with no
        // tolerance.
        for (bool more = want.next(); more; more = want.next()) {
            ASSERT_TRUE(got.next());
            EXPECT_EQ(got.elementType, want.elementType);
            EXPECT_EQ(std::make_tuple(got.x1, got.y1, got.x2, got.y2, got.x3, got.y3),
                      std::make_tuple(want.x1, want.y1, want.x2, want.y2, want.x3, want.y3));
        }
        EXPECT_FALSE(got.next());
    }
}

TEST(JgraphicsPath, PathObjectsMeasureAndStroke)
{
    Canvas canvas(1, 1);
    t_jgraphics *g = canvas.g.get();
    jgraphics_move_to(g, 0, 0);
    jgraphics_line_to(g, 10, 0);
    jgraphics_line_to(g, 10, 10);
    PathObject path(jgraphics_copy_path(g));
    EXPECT_NEAR(jgraphics_path_getlength(path.get()), 20, 1e-4);
    double x, y;
    // 10 along the first line leaves 5 down the second, hence (10, 5).
    jgraphics_path_getpointalongpath(path.get(), 15, &x, &y);
    EXPECT_NEAR(x, 10, 1e-4);
    EXPECT_NEAR(y, 5, 1e-4);
    // The return value is the distance along the path to the nearest point, not the distance to
    // it: (10, 3) is 10 + 3 = 13 along, though only 2 away. The outputs may be null, as the next
    // call shows.
    EXPECT_NEAR(jgraphics_path_getnearestpoint(path.get(), 12, 3, &x, &y), 13, 1e-3);
    EXPECT_NEAR(x, 10, 1e-4);
    EXPECT_NEAR(y, 3, 1e-4);
    EXPECT_NEAR(jgraphics_path_getnearestpoint(path.get(), 4, 1, nullptr, nullptr), 4, 1e-3);
    EXPECT_EQ(jgraphics_path_intersectsline(path.get(), 5, -1, 5, 1), 1);
    EXPECT_EQ(jgraphics_path_intersectsline(path.get(), 5, 1, 5, 2), 0);
    // Width 4 puts 2 on either side of the lines. The mitre fills the outer corner at (12, -2),
    // and butt caps add nothing past the ends, so the bounds stop at x = 0 and y = 10.
    PathObject stroked(jgraphics_path_createstroked(path.get(), 4, JGRAPHICS_LINE_JOIN_MITER, JGRAPHICS_LINE_CAP_BUTT));
    expect_rect(jgraphics_juce_path_from_path(stroked.get())->getBounds(), 0, -2, 12, 12);
    // Destroying a null path must be accepted; returning is the whole check.
    jgraphics_path_destroy(nullptr);
}

TEST(JgraphicsPath, AnEmptyPathHasNoElements)
{
    Canvas canvas(1, 1);
    PathObject path(jgraphics_copy_path(canvas.g.get()));
    // A marker that is never dereferenced: the null expected below can then only come from the
    // call writing to the pointer.
    t_jpath_element *elems = reinterpret_cast<t_jpath_element *>(0x1);
    EXPECT_EQ(jgraphics_path_getpathelems(path.get(), &elems), 0);
    EXPECT_EQ(elems, nullptr);
}

}  // namespace
}  // namespace vorl::test
