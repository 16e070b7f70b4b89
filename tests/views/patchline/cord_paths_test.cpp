// The drawing paths of cords: curves and their bow, segmented cords and their corners, hit tests,
// moving segments, routing around boxes, and completing a cord with its settling animation.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/jpatcher_spatial.h"
#include "patcher/editing/jpatchercontroller_cords.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/animator/jpatcheranimator.h"
#include "views/patchline/jpatchline_connect.h"
#include "views/patchline/jpatchline_drawpath.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/jgraphics.h"
#include "vorl/linklist.h"
#include "vorl/message.h"

namespace {

using vorl::test::Canvas;

// One element of a path. How many points count depends on the type: a start or a line uses only
// the first, its end; a cubic has its two controls first and its end third. The others mean
// nothing.
struct Element {
    juce::Path::Iterator::PathElementType type;
    std::vector<juce::Point<float>> points;
};

// Copies the path into plain elements, so the result stays usable after the path is freed or
// rebuilt.
std::vector<Element> elements_of(t_jpath *path)
{
    std::vector<Element> out;
    // The iterator stands before the first element until next() is called, so the call in the
    // condition comes before every read.
    for (juce::Path::Iterator it(*jgraphics_juce_path_from_path(path)); it.next();)
        out.push_back({it.elementType, {{it.x1, it.y1}, {it.x2, it.y2}, {it.x3, it.y3}}});
    return out;
}

// The curve that jpatchline_curveto adds from (x1, y1) to (x2, y2), settled (progress 1).
Element curve(double x1, double y1, double x2, double y2)
{
    // Made without a surface: the context serves only to build a path, and nothing is drawn.
    t_jgraphics *g = jgraphics_create(nullptr);
    // The curve is added from the current point, which has to be the same start that
    // jpatchline_curveto is given.
    jgraphics_move_to(g, x1, y1);
    jpatchline_curveto(g, 0.3, 1, x1, y1, x2, y2);
    // The copy belongs to this function, which destroys it once its last element, the one the
    // curve added, has been copied out.
    t_jpath *path = jgraphics_copy_path(g);
    const Element last = elements_of(path).back();
    jgraphics_path_destroy(path);
    jgraphics_destroy(g);
    return last;
}

// The curved-cords state, switched as while starting up (no animation).
void set_curved(bool on)
{
    atom a;
    atom_setlong(&a, on ? 1 : 0);
    // The first argument marks the event as starting up, which keeps the setter from animating the
    // switch. The context must be ended again, or later switches would be taken for startup ones
    // too.
    eventcontext_begin(1, 0, 0, nullptr);
    jpatchline_attrset_patchline_curved(nullptr, nullptr, 1, &a);
    eventcontext_end();
}

// Connects boxes or leaves cords pending, and reads their ends, midpoints and hits as plain
// numbers. Cords are named by box number and use outlet 0 and inlet 0 throughout.
class CordPaths : public Canvas {
protected:
    void TearDown() override
    {
        // The curved state belongs to no single patcher, as the setter's null object shows. Left
        // on, it would bend the cords of the tests that follow.
        set_curved(false);
        Canvas::TearDown();
    }

    // Returns the cord found between the two boxes after the message, or null when there is none;
    // a test that can't go on without it checks for that.
    _jpatchline *connect(int from, int to)
    {
        atom args[4];
        atom_setobj(args, box(from));
        atom_setlong(args + 1, 0);
        atom_setobj(args + 2, box(to));
        atom_setlong(args + 3, 0);
        object_method_typed(patcher, gensym("connect"), 4, args, nullptr);
        return reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p(), tbox(from), 0, tbox(to), 0));
    }
    // A cord drawn out of the box's outlet 0 and not yet connected, its loose end at the point.
    _jpatchline *pending(int from, t_pt loose)
    {
        atom args[3];
        atom_setobj(args, patcher);
        atom_setobj(args + 1, box(from));
        atom_setlong(args + 2, 0);
        auto *x = reinterpret_cast<_jpatchline *>(object_new_typed(_common_symbols->s_nobox, gensym("jpatchline"), 3, args));
        // One midpoint on a cord without a destination is where its loose end lies.
        set_midpoints(x, {loose.x, loose.y});
        return x;
    }
    // Takes x and y in turn and replaces the whole list. It goes through the attribute, so the
    // cord learns of the change as it would from any other caller.
    void set_midpoints(_jpatchline *x, const std::vector<double> &values)
    {
        std::vector<atom> atoms(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            atom_setfloat(&atoms[i], values[i]);
        object_attr_setvalueof(x, _common_symbols->s_midpoints, static_cast<long>(atoms.size()), atoms.data());
    }
    // Reads the stored points directly, as x and y in turn; a cord without a trail gives an empty
    // list.
    std::vector<double> midpoints(_jpatchline *x)
    {
        std::vector<double> values;
        for (int64_t i = 0; x->trail && i < x->trail->count; ++i)
            values.insert(values.end(), {x->trail->points[i].x, x->trail->points[i].y});
        return values;
    }
    // Returns the part that was hit, -1 for a miss, or -100 when the message itself fails, so a
    // refused call can't pass for a miss.
    long hittest(_jpatchline *x, std::vector<double> rect)
    {
        std::vector<atom> args(rect.size());
        for (size_t i = 0; i < rect.size(); ++i)
            atom_setfloat(&args[i], rect[i]);
        atom rv{};
        if (object_method_typed(x, gensym("hittest"), static_cast<long>(args.size()), args.data(), &rv) != 0)
            return -100;
        return static_cast<long>(atom_getlong(&rv));
    }
    static t_pt start_of(_jpatchline *x)
    {
        t_pt s{};
        jpatchline_getstartpoint(x, &s.x, &s.y);
        return s;
    }
    static t_pt end_of(_jpatchline *x)
    {
        t_pt e{};
        jpatchline_getendpoint(x, &e.x, &e.y);
        return e;
    }
    _jpatcher *p() const { return reinterpret_cast<_jpatcher *>(patcher); }
    t_jbox *tbox(int n) const { return reinterpret_cast<t_jbox *>(box(n)); }
};

TEST(CordCurves, TheBowFollowsLengthHeightAndDirection)
{
    struct Case {
        const char *what;
        t_pt from, to;
        juce::Point<float> k1, k2;
    };
    // With curvature 0.3 the controls stand 30 below the start and above the end at 100 units, and
    // 3 at 10 units. A rise of 190 stretches the 30 to 54, so the second control lies at 190 - 54
    // = 136; a rise of 300 stretches it no further, giving 300 - 54 = 246. Going up, from y 200 to
    // 0, the controls lie at 254 and -54.
    const Case cases[] = {
        {"100 units across: the whole curvature, 30 down and up", {0, 0}, {100, 0}, {0, 30}, {100, -30}},
        {"10 units across: a tenth", {0, 0}, {10, 0}, {0, 3}, {10, -3}},
        {"a rise of 190: 1.8 times", {0, 0}, {10, 190}, {0, 54}, {10, 136}},
        {"a rise of 300: still 1.8 times", {0, 0}, {10, 300}, {0, 54}, {10, 246}},
        {"an end above its start: the controls lean 30 toward each other", {0, 200}, {100, 0}, {30, 254}, {70, -54}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Element e = curve(c.from.x, c.from.y, c.to.x, c.to.y);
        // Fatal, because the second point is a control only in a cubic; in a line it would hold no
        // meaningful value.
        ASSERT_EQ(e.type, juce::Path::Iterator::cubicTo);
        EXPECT_NEAR(e.points[0].x, c.k1.x, 1e-3);
        EXPECT_NEAR(e.points[0].y, c.k1.y, 1e-3);
        EXPECT_NEAR(e.points[1].x, c.k2.x, 1e-3);
        EXPECT_NEAR(e.points[1].y, c.k2.y, 1e-3);
    }
    EXPECT_EQ(curve(0, 0, 0, 100).type, juce::Path::Iterator::lineTo) << "a vertical cord is straight";
}

TEST_F(CordPaths, VerticalCordsAreStraightEvenWhenCurved)
{
    // Switched on before the file is opened, so no path can have been built in the straight state.
    set_curved(true);
    openFile("views/p4.vorlpat", 240, 200);
    int cords = 0;
    for (object *line = jpatcher_get_firstline(patcher); line; line = jpatchline_get_nextline(line), ++cords) {
        const std::vector<Element> path = elements_of(jpatchline_getpath(reinterpret_cast<_jpatchline *>(line)));
        // A straight cord is two elements, its start and one line, and the first point of each is
        // where it lies.
        ASSERT_EQ(path.size(), 2u);
        EXPECT_EQ(path[1].type, juce::Path::Iterator::lineTo);
        for (const Element &e : path)
            EXPECT_FLOAT_EQ(e.points[0].x, 29.5f);
    }
    // The count shows that the loop really visited cords; with none it would pass without testing
    // anything.
    EXPECT_EQ(cords, 3);
}

TEST_F(CordPaths, AFlatCordBowsWithHalfTheCurvature)
{
    set_curved(true);
    open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
    _jpatchline *x = connect(0, 1);
    ASSERT_NE(x, nullptr);
    // The destination moves up until its inlet lies level with the source's outlet.
    t_rect r = tbox(1)->patching_rect;
    // The box moves by the gap between the two ends. The outlet lies lower than the inlet here,
    // though the boxes stand side by side, so without this the cord would rise and not be flat.
    r.y += start_of(x).y - end_of(x).y;
    jbox_set_rect_for_sym(tbox(1), _common_symbols->s_patching_rect, &r);
    jpatchline_notifychanged(x);
    // The 15 expected below holds only for a level cord exactly 100 long, so both conditions are
    // settled first.
    ASSERT_DOUBLE_EQ(end_of(x).y, start_of(x).y);
    ASSERT_DOUBLE_EQ(end_of(x).x - start_of(x).x, 100);
    const Element e = elements_of(jpatchline_getpath(x)).back();
    // In CordCurves the same 100 units give 30, because there jpatchline_curveto is called
    // directly. The halving for level cords comes in while the path is built, and pathcurvature
    // still reports the full 0.3.
    EXPECT_NEAR(e.points[0].y - start_of(x).y, 15, 1e-3) << "100 times the curvature 0.3 halved";
    EXPECT_DOUBLE_EQ(x->pathcurvature, 0.3);
}

TEST_F(CordPaths, SegmentedCornersAreRoundedByTheCurvatureOnlyWhenCurved)
{
    for (const bool curved : {true, false}) {
        SCOPED_TRACE(curved ? "curved" : "straight");
        set_curved(curved);
        open({{20, 20, 60, 22}, {220, 220, 60, 22}}, 400, 400);
        _jpatchline *x = connect(0, 1);
        const t_pt s = start_of(x), e = end_of(x);
        // The cord goes down to 120, across, and down again, so its first leg is vertical and the
        // corner's radius can be read from y alone.
        set_midpoints(x, {s.x, 120, e.x, 120});
        const std::vector<Element> path = elements_of(jpatchline_getpath(x));
        ASSERT_GE(path.size(), 3u);
        EXPECT_EQ(path[1].type, juce::Path::Iterator::lineTo);
        // The first line stops where the rounding begins: at y 105 for a radius of 15 when curved,
        // and at 117 for a radius of 3 when straight.
        EXPECT_NEAR(120 - path[1].points[0].y, curved ? 15 : 3, 1e-3) << "the corner begins its radius before (s.x, 120)";
        // The view is freed before the patcher it shows. Both pointers are cleared so that neither
        // the next round nor the teardown meets a freed object.
        object_free(view);
        view = nullptr;
        object_free(patcher);
        patcher = nullptr;
    }
}

TEST_F(CordPaths, HitTestsFindTheCrossedSegmentOnly)
{
    open({{20, 20, 60, 22}, {220, 260, 60, 22}, {400, 20, 60, 22}}, 600, 400);
    _jpatchline *curved = connect(0, 1);
    t_rect b{};
    jpatchline_getbounds(curved, &b);
    const t_pt s = start_of(curved), e = end_of(curved);
    // The point halfway between the ends lies on the cord whether it is straight or bowed, since
    // the two controls lie symmetrically about it.
    const t_pt middle{(s.x + e.x) / 2, (s.y + e.y) / 2};
    _jpatchline *loose = pending(2, {420, 200});
    // Replaces the single loose point: segment 0 runs down to y 100, segment 1 across to x 420 and
    // segment 2 down to the loose end at (420, 200).
    set_midpoints(loose, {start_of(loose).x, 100, 420, 100, 420, 200});
    struct Case {
        const char *what;
        _jpatchline *cord;
        std::vector<double> rect;
        long part;
    };
    // The cord runs from upper left to lower right, so the upper right corner of its bounds is
    // empty although the bounds contain it. The square at the loose end holds (420, 200) itself
    // and still reports segment 2, not a further one.
    const Case cases[] = {
        {"a square on the curve's middle", curved, {middle.x - 2, middle.y - 2, 5, 5}, 0},
        {"a square inside the curve's bounds, away from it", curved, {b.x + b.width - 12, b.y + 4, 5, 5}, -1},
        {"too few numbers", curved, {middle.x - 2, middle.y - 2, 5}, -100},
        {"the pending cord's first segment", loose, {start_of(loose).x - 2, 60, 5, 5}, 0},
        {"the pending cord's middle segment", loose, {415, 150, 10, 10}, 2},
        {"at the pending cord's loose end, the segment before: never its last", loose, {417, 197, 6, 6}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hittest(c.cord, c.rect), c.part);
    }
}

TEST_F(CordPaths, TheFirstCordUnderAPointIsHitWithItsPart)
{
    open({{0, 0, 40, 20}, {200, 200, 40, 20}}, 400, 400);
    _jpatchline *x = connect(0, 1);
    // Segment 0 goes down to y 100, segment 1 across at that height and segment 2 down to the
    // lower box. The first probe, at (100, 101), is one unit off segment 1.
    set_midpoints(x, {10, 100, 210, 100});
    object *found = nullptr;
    // -7 is neither a part nor a miss, so finding it again after the second probe shows that a
    // miss writes nothing.
    long part = -7;
    jpatcher_hittest_line(patcher, nullptr, &found, &part, 100, 101);
    EXPECT_EQ(found, &x->ob);
    EXPECT_EQ(part, 1) << "the middle segment";
    found = nullptr;
    part = -7;
    jpatcher_hittest_line(patcher, nullptr, &found, &part, 100, 150);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(part, -7) << "left as it was";
}

TEST_F(CordPaths, OnlyMiddleSegmentsMoveAndStraightOnesKeepTheirDirection)
{
    open({{20, 20, 60, 22}, {20, 300, 60, 22}}, 400, 400);
    _jpatchline *x = connect(0, 1);
    struct Case {
        const char *what;
        std::vector<double> args;
        long answer;
        std::vector<double> midpoints;
    };
    // Both boxes have the same x, so outlet and inlet share sx, and the route goes out to x 200
    // and back.
    const double sx = start_of(x).x;
    // The arguments are the segment, the move across, the move down, and a flag that frees it from
    // its direction. Segment n joins midpoints n - 1 and n, counted from 0, so moving segment 2
    // shifts the two points at x 200. Four midpoints make segments 0 to 4, of which the first and
    // last are fixed to the boxes.
    const Case cases[] = {
        {"segment 0 stays on the outlet", {0, 5, 5}, -1, {sx, 100, 200, 100, 200, 160, sx, 160}},
        {"segment n stays on the inlet", {4, 5, 5}, -1, {sx, 100, 200, 100, 200, 160, sx, 160}},
        {"too few arguments", {2, 5}, -1, {sx, 100, 200, 100, 200, 160, sx, 160}},
        {"a vertical segment moves across only", {2, 5, 5}, 0, {sx, 100, 205, 100, 205, 160, sx, 160}},
        {"a horizontal one up or down only", {1, 5, 5}, 0, {sx, 105, 200, 105, 200, 160, sx, 160}},
        {"freed, both ways", {2, 5, 5, 1}, 0, {sx, 100, 205, 105, 205, 165, sx, 160}},
    };
    const double start[] = {sx, 100, 200, 100, 200, 160, sx, 160};
    set_midpoints(x, std::vector<double>(start, start + 8));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same route. The points can be written in place because a move
        // shifts them without adding or removing any, so there are four throughout.
        for (int i = 0; i < 4; ++i)
            x->trail->points[i] = {start[2 * i], start[2 * i + 1]};
        std::vector<atom> args(c.args.size());
        for (size_t i = 0; i < args.size(); ++i)
            atom_setfloat(&args[i], c.args[i]);
        atom rv{};
        // Whatever error the message returns is reduced to -1, so the cases tell only success from
        // failure.
        EXPECT_EQ(object_method_typed(x, gensym("movesegment"), static_cast<long>(args.size()), args.data(), &rv) == 0 ? 0 : -1,
                  c.answer);
        EXPECT_EQ(midpoints(x), c.midpoints);
    }
}

TEST_F(CordPaths, ARouteWithoutABendRunsAcrossAtOneHeight)
{
    open({{20, 20, 60, 22}, {100, 200, 60, 22}}, 400, 400);
    _jpatchline *x = connect(0, 1);
    // The message's number comes back in a pointer, so null stands for the result 0.
    ASSERT_EQ(object_method(x, gensym("route")), nullptr) << "0: a route was set";
    const std::vector<double> m = midpoints(x);
    // Two midpoints: one straight below the outlet and one straight above the inlet, at a common
    // height between the two boxes.
    ASSERT_EQ(m.size(), 4u);
    EXPECT_DOUBLE_EQ(m[0], start_of(x).x);
    EXPECT_DOUBLE_EQ(m[2], end_of(x).x);
    EXPECT_DOUBLE_EQ(m[1], m[3]);
    EXPECT_GT(m[1], start_of(x).y);
    EXPECT_LT(m[1], end_of(x).y);
}

TEST_F(CordPaths, ARouteBendsAroundTheBoxesInItsWayAsOneUndoableStep)
{
    // Boxes 2 and 3 span x 60 to 190, across the line between the two ends at about x 109.5, so a
    // straight way down is blocked twice.
    open({{100, 0, 50, 20}, {100, 240, 50, 20}, {60, 70, 130, 20}, {60, 150, 130, 20}}, 400, 400);
    _jpatchline *x = connect(0, 1);
    object *controller = jpatcher_get_controller(patcher);
    atom cord;
    atom_setobj(&cord, x);
    // Goes through the controller and not the cord's own route message, because the test is also
    // about the undo step that is recorded.
    ASSERT_EQ(jpatchercontroller_route_imp(controller, gensym("route"), 1, &cord), 0);
    const std::vector<double> m = midpoints(x);
    ASSERT_GE(m.size(), 4u);
    // The midpoints leave out the two ends; adding them lets the first and last segments be
    // checked too.
    std::vector<t_pt> path{start_of(x)};
    for (size_t i = 0; i + 1 < m.size(); i += 2)
        path.push_back({m[i], m[i + 1]});
    path.push_back(end_of(x));
    for (size_t i = 0; i + 1 < path.size(); ++i)
        for (int obstacle : {2, 3}) {
            const t_rect &r = tbox(obstacle)->patching_rect;
            const double lowx = std::min(path[i].x, path[i + 1].x), highx = std::max(path[i].x, path[i + 1].x);
            const double lowy = std::min(path[i].y, path[i + 1].y), highy = std::max(path[i].y, path[i + 1].y);
            // Each segment is taken as the rectangle between its ends. All four comparisons are
            // strict, so running along a box's edge doesn't count as crossing it.
            EXPECT_FALSE(lowx < r.x + r.width && highx > r.x && lowy < r.y + r.height && highy > r.y)
                << "segment " << i << " crosses box " << obstacle;
        }
    jpatchercontroller_undo(controller);
    // The cord is looked up again after undo and after redo, so the test never relies on a pointer
    // from before the step.
    x = reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p(), tbox(0), 0, tbox(1), 0));
    // One undo must remove all the midpoints; a route recorded in several steps would leave some
    // behind.
    EXPECT_TRUE(midpoints(x).empty());
    jpatchercontroller_redo(controller);
    x = reinterpret_cast<_jpatchline *>(jpatcher_getpatchline(p(), tbox(0), 0, tbox(1), 0));
    EXPECT_EQ(midpoints(x), m);
}

// Routes as the search first found them, before its open list and tables were made faster: the same
// costs must keep giving the same routes, equal-cost choices included.
TEST_F(CordPaths, RoutesAroundBoxesAreTheSearchsCheapestPathsTieBreaksIncluded)
{
    struct Case {
        const char *what;
        std::vector<t_rect> boxes;
        int from, to;
        std::vector<double> midpoints;
    };
    std::vector<t_rect> scattered;
    for (uint32_t i = 0; i < 120; ++i) {
        // Unsigned 32-bit multiplication wraps in the same way everywhere, so the boxes look
        // scattered but stand in the same places on every run, as the fixed midpoints below
        // require. x falls in 10 to 529 and y in 40 to 459.
        const uint32_t h = i * 2654435761u;
        scattered.push_back({10.0 + (h % 520), 40.0 + ((h >> 12) % 420), 40, 20});
    }
    // The two boxes to be connected get fixed places, at the upper left and the lower right, with
    // the others scattered between them.
    scattered.front() = {10, 0, 40, 20};
    scattered.back() = {520, 470, 40, 20};
    // Traced for the two bars: the outlet is at x 109.5 and the bars span 60 to 190. Passing them
    // at 15 beyond their edge means x 45 or x 205, which is 64.5 or 95.5 away, so the route goes
    // left. It returns at 225, 15 above the lower box. The panel lies behind both connected boxes
    // and doesn't block the cord.
    const Case cases[] = {
        {"two bars in the way", {{100, 0, 50, 20}, {100, 240, 50, 20}, {60, 70, 130, 20}, {60, 150, 130, 20}},
         0,
         1,
         {109.5, 57, 45, 57, 45, 225, 109.5, 225}},
        {"the inlet above the outlet", {{200, 300, 50, 20}, {40, 20, 50, 20}, {100, 150, 200, 20}},
         0,
         1,
         {209.5, 321, 27, 321, 27, 15, 49.5, 15}},
        {"a panel behind both ends", {{0, 0, 400, 400}, {50, 50, 40, 20}, {300, 300, 40, 20}, {150, 150, 60, 60}},
         1,
         2,
         {59.5, 285, 309.5, 285}},
        {"boxes at negative places", {{-100, -80, 50, 20}, {60, 90, 50, 20}, {-60, 10, 150, 20}},
         0,
         1,
         {-90.5, 0, 102, 0, 102, 75, 69.5, 75}},
        {"a hundred and twenty scattered boxes", scattered, 0, 119, {19.5, 30, 579, 30, 579, 456, 529.5, 456}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        open(c.boxes, 600, 600);
        _jpatchline *x = connect(c.from, c.to);
        ASSERT_EQ(object_method(x, gensym("route")), nullptr);
        // Compared exactly: a change of search order that picks another route of equal cost fails
        // here, even if that route is just as short.
        EXPECT_EQ(midpoints(x), c.midpoints);
    }
}

TEST_F(CordPaths, ACordCompletedNearItsDropSettlesAndOneFartherTravelsFirst)
{
    open({{20, 20, 60, 22}, {200, 200, 60, 22}}, 400, 400);
    // Connected only to learn where the inlet lies, then freed so that each round can complete a
    // cord of its own there.
    _jpatchline *probe = connect(0, 1);
    const t_pt inlet = end_of(probe);
    object_free(probe);
    for (const double distance : {8.0, 20.0}) {
        SCOPED_TRACE(distance);
        _jpatchline *x = pending(0, {inlet.x, inlet.y - distance});
        ASSERT_EQ(jpatchline_completeconnection_animated(x, box(1), 0, 350), 0);
        ASSERT_NE(x->animation, nullptr);
        EXPECT_EQ(x->animation->animateend, 1);
        EXPECT_DOUBLE_EQ(x->animation->fromy, inlet.y - distance);
        // The split is the share of the progress spent travelling to the inlet before the cord
        // settles. A drop 8 away is within 10 and has none; a drop 20 away spends the first
        // quarter on it.
        EXPECT_DOUBLE_EQ(x->animation->split, distance > 10 ? 0.25 : 0.0);
        EXPECT_TRUE(midpoints(x).empty()) << "the loose end's corner went";
        object_free(x);
        // Freed in the middle of its animation, the cord must take its task along, or the animator
        // would go on stepping a cord that no longer exists.
        EXPECT_EQ(linklist_getsize(jpatcheranimator_get(patcher)->tasks), 0) << "a freed cord leaves the animator";
    }
}

// Both ends are read once for the path; the animation moves only the ends it carries.
TEST_F(CordPaths, AnEndCarriedByAnAnimationLiesAlongItsTravelAndTheOtherAtItsIolet)
{
    open({{20, 20, 60, 22}, {200, 200, 60, 22}}, 400, 400);
    _jpatchline *x = connect(0, 1);
    const t_pt outlet = start_of(x), inlet = end_of(x);
    const t_pt from{150, 330};
    struct Case {
        const char *what;
        bool start, end;
        double progress;
    };
    const Case cases[] = {
        {"the loose end a fifth of its way", false, true, 0.05},
        {"the loose end at its drop", false, true, 0.0},
        {"the start most of its way", true, false, 0.2},
        {"both ends halfway", true, true, 0.125},
    };
    const auto point = [](t_pt p) { return juce::Point<float>(static_cast<float>(p.x), static_cast<float>(p.y)); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The ends travel until a quarter of the progress: they are at t = progress / 0.25 of their way.
        jpatchline_animation a{c.progress, 0.25, from.x, from.y, c.start, c.end, 0};
        // The record is a local of this loop, lent to the cord so that any progress can be tested
        // without a running animator. It must be taken back before the round ends.
        x->animation = &a;
        // A path already built would be returned as it is; dropping it makes the next call build
        // one from the animation's ends.
        jpatchline_freepath(x);
        const std::vector<Element> path = elements_of(jpatchline_getpath(x));
        x->animation = nullptr;
        // The path just measured belongs to the animation and must not be found again once the
        // record is gone.
        jpatchline_freepath(x);
        ASSERT_GE(path.size(), 2u);
        // At progress 0.05 this is 0.2: the end has a fifth of its way from (150, 330) behind it.
        // With the inlet at x 209.5 its x is 209.5 * 0.2 + 150 * 0.8 = 161.9.
        const double t = c.progress / 0.25;
        const auto along = [&](t_pt to) { return point({to.x * t + from.x * (1 - t), to.y * t + from.y * (1 - t)}); };
        const juce::Point<float> first = path.front().points[0];
        const Element &last = path.back();
        // The last element may be a curve or a line, which keep their end in different places.
        const juce::Point<float> ending = last.points[last.type == juce::Path::Iterator::cubicTo ? 2 : 0];
        const juce::Point<float> expectedFirst = c.start ? along(outlet) : point(outlet);
        const juce::Point<float> expectedLast = c.end ? along(inlet) : point(inlet);
        EXPECT_NEAR(first.x, expectedFirst.x, 1e-3);
        EXPECT_NEAR(first.y, expectedFirst.y, 1e-3);
        EXPECT_NEAR(ending.x, expectedLast.x, 1e-3);
        EXPECT_NEAR(ending.y, expectedLast.y, 1e-3);
    }
}

TEST_F(CordPaths, CompletingACordThatCannotBeCompletedReportsWhy)
{
    open({{20, 20, 60, 22}, {200, 200, 60, 22}}, 400, 400);
    _jpatchline *connected = connect(0, 1);
    _jpatchline *loose = pending(0, {300, 300});
    struct Case {
        const char *what;
        _jpatchline *cord;
        object *target;
        const char *report;
    };
    const Case cases[] = {
        {"a connected cord", connected, box(1), "jpatchline_completeconnection: connection already completed."},
        {"a pending cord and no box", loose, nullptr, "jpatchline_completeeconnection: not enough information."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the setup or the previous case wrote, so the single entry expected below
        // comes from this call.
        clear_console();
        using complete_fn = long (*)(_jpatchline *, object *, long);
        // The method is fetched and called through its real signature, so its result arrives as a
        // long and can be compared with -1.
        const method m = zgetfn(&c.cord->ob, gensym("completeconnection"));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(vorl::as_fn<complete_fn>(m)(c.cord, c.target, 0), -1);
        ASSERT_EQ(console().size(), 1u);
        EXPECT_EQ(console()[0].text, c.report);
    }
}

TEST_F(CordPaths, AnAnimationStepsTheCordAndEndsWithItsRecordOrTheCord)
{
    open({{20, 20, 60, 22}, {200, 200, 60, 22}}, 400, 400);
    _jpatcheranimator *animator = jpatcheranimator_get(patcher);
    // A settling cord gets its animation from being completed; a removed one is completed with a
    // duration of 0 and gets its animation from jpatchline_free_animated.
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "a cord removed with an animation goes" : "a settling cord stays");
        _jpatchline *x = pending(0, {300, 300});
        ASSERT_EQ(jpatchline_completeconnection_animated(x, box(1), 0, removed ? 0 : 100), 0);
        if (removed)
            jpatchline_free_animated(x, 100);
        ASSERT_NE(x->animation, nullptr);
        EXPECT_EQ(linklist_getsize(animator->tasks), 1);
        // This flag decides what the last step does: end the record alone, or free the cord as
        // well.
        EXPECT_EQ(x->animation->freewhendone, removed ? 1 : 0);
        // Steps the cord by hand to half its progress, with the flag for the last step still 0, so
        // the test doesn't depend on a timer.
        jpatchline_animate(x, x->animation, 0, 0.5);
        ASSERT_NE(x->animation, nullptr);
        EXPECT_DOUBLE_EQ(x->animation->progress, 0.5);
        EXPECT_TRUE(jpatchline_pathstale(x)) << "an animating cord builds its path at every paint";
        // The animator's last step, as its timer gives it; the animator drops the task itself.
        linklist_clear(animator->tasks);
        // In the removing round this call frees the cord, so x must not be used after it; the
        // checks below ask the patcher and touch x only when the cord stayed.
        jpatchline_animate(x, x->animation, 1, 1.0);
        EXPECT_EQ(jpatcher_getpatchline(p(), tbox(0), 0, tbox(1), 0) == nullptr, removed);
        if (!removed) {
            EXPECT_EQ(x->animation, nullptr);
            // Makes way for the second round, whose lookup between the same two boxes must find
            // nothing once its own cord is gone.
            object_free(x);
        }
    }
}

TEST_F(CordPaths, CancellingEndsTheAnimationAndItsTask)
{
    open({{20, 20, 60, 22}, {200, 200, 60, 22}}, 400, 400);
    _jpatchline *x = pending(0, {300, 300});
    ASSERT_EQ(jpatchline_completeconnection_animated(x, box(1), 0, 350), 0);
    _jpatcheranimator *animator = jpatcheranimator_get(patcher);
    ASSERT_EQ(linklist_getsize(animator->tasks), 1);
    // Both sides are checked afterwards: a record left on the cord would keep its path stale, and
    // a task left in the list would keep stepping it.
    object_method(x, gensym("cancelanimations"));
    EXPECT_EQ(x->animation, nullptr);
    EXPECT_EQ(linklist_getsize(animator->tasks), 0);
}

TEST_F(CordPaths, SwitchingCurvedCordsAnimatesExceptWhileStartingUp)
{
    open({{20, 20, 60, 22}, {200, 200, 60, 22}}, 400, 400);
    _jpatchline *x = connect(0, 1);
    set_curved(true);
    jpatchline_freepath(x);  // its view measured it straight; built again in the new state
    jpatchline_getpath(x);
    EXPECT_TRUE(jpatchline_curved());
    // A path counts as stale while the cords animate, so a fresh path that isn't stale shows that
    // no animation was started.
    EXPECT_FALSE(jpatchline_pathstale(x)) << "switched while starting up: no animation";
    atom off;
    atom_setlong(&off, 0);
    // Called without the startup context that set_curved provides, so this switch is animated.
    jpatchline_attrset_patchline_curved(nullptr, nullptr, 1, &off);
    EXPECT_FALSE(jpatchline_curved());
    EXPECT_TRUE(jpatchline_pathstale(x)) << "every cord wiggles while the switch animates";
    // Switching off animates for 500 ms.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(700);
    // The path from before the wait is dropped, so the check is made on one built after the 700
    // ms, well past the animation's 500.
    jpatchline_freepath(x);
    jpatchline_getpath(x);
    EXPECT_FALSE(jpatchline_pathstale(x)) << "built after the animation ended";
}

TEST_F(CordPaths, ASpanTakesTheDrawnExtentOfTheCords)
{
    open({{0, 0, 40, 20}, {100, 0, 40, 20}}, 400, 400);
    _jpatchline *x = connect(0, 1);
    // Pulls the cord far below the boxes, which end at y 20, while it stays between them across.
    // The cord can therefore change only the height of the span.
    set_midpoints(x, {60, 300});
    t_rect r{};
    jpatcher_boxspan(patcher, nullptr, 0, nullptr, &r);
    t_rect drawn{};
    jpatchline_getbounds(x, &drawn);
    EXPECT_DOUBLE_EQ(r.x, 0);
    // From the left edge of the first box, 0, to the right edge of the second, 100 + 40.
    EXPECT_DOUBLE_EQ(r.width, 140);
    // The lower edge is the cord's drawn bounds and not its midpoint, so the span also covers the
    // line's bend and margin.
    EXPECT_DOUBLE_EQ(r.y + r.height, drawn.y + drawn.height);
    EXPECT_GT(r.y + r.height, 300) << "the rounded bend near 300 and the margin of 2";
}

}  // namespace
