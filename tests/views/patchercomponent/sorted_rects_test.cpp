// The packed rectangles a canvas searches: a search answers, in order, exactly the rectangles that meet
// the area, edges included, whether they are narrow or so wide that they are read apart, also after
// rectangles were given new places.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "views/canvas/sorted_rects.h"

namespace vorl::views {
namespace {

// A row of 100 boxes 40 wide, 50 apart, and the rectangles added after them.
SortedRects row(const std::vector<t_rect> &more)
{
    SortedRects r;
    for (int i = 0; i < 100; ++i)
        r.add({50.0 * i, 0, 40, 20});
    for (const t_rect &m : more)
        r.add(m);
    r.sort();
    return r;
}

// The indexes a plain walk of every rectangle finds.
std::vector<size_t> walk(const SortedRects &r, const t_rect &area)
{
    std::vector<size_t> found;
    const auto rects = r.rects();
    for (size_t i = 0; i < rects.size(); ++i) {
        const t_rect &e = rects[i];
        const double left = std::min(e.x, e.x + e.width), right = std::max(e.x, e.x + e.width);
        const double top = std::min(e.y, e.y + e.height), bottom = std::max(e.y, e.y + e.height);
        if (right >= area.x && left <= area.x + area.width && bottom >= area.y && top <= area.y + area.height)
            found.push_back(i);
    }
    return found;
}

TEST(SortedRects, ASearchFindsWhatAWalkOfEveryRectangleFinds)
{
    struct Case {
        const char *name;
        std::vector<t_rect> more;
        t_rect area;
    };
    const double nan = std::nan("");
    const std::vector<Case> cases = {
        {"InsideOneBox", {}, {2010, 5, 2, 2}},
        {"BetweenBoxes", {}, {2042, 5, 4, 4}},
        {"TouchingAnEdge", {}, {2040, 20, 5, 5}},
        {"AWideCordAcrossTheRow", {{0, 10, 4990, 30}}, {2042, 25, 4, 4}},
        {"AWideOneStartingFarLeft", {{-9000, 0, 11050, 5}}, {2045, 2, 1, 1}},
        {"AWideOneMissed", {{0, 100, 4990, 30}}, {2042, 25, 4, 4}},
        {"NegativeSizes", {{3000, 40, -2900, -30}}, {2042, 25, 4, 4}},
        {"NotANumberMeetsNothing", {{nan, 0, 40, 20}}, {0, 0, 5000, 50}},
    };
    for (const Case &c : cases) {
        const SortedRects r = row(c.more);
        EXPECT_EQ(r.near(c.area), walk(r, c.area)) << c.name;
    }
}

TEST(SortedRects, ARectangleGivenANewPlaceIsFoundWhereAWalkFindsIt)
{
    struct Case {
        const char *name;
        size_t index;
        t_rect to;
        bool kept;
    };
    const double nan = std::nan("");
    // Box 40 of the row is at (2000, 0); the 101st rectangle is a wide cord across the row.
    const std::vector<Case> cases = {
        {"ALittleRight", 40, {2007, 3, 40, 20}, true},
        {"FarLeftPastManyBoxes", 40, {-500, 0, 40, 20}, true},
        {"FarRight", 40, {9000, 0, 40, 20}, true},
        {"OntoItsNeighbour", 40, {2050, 0, 40, 20}, true},
        {"WidenedPastTheNarrowOnes", 40, {2000, 0, 3000, 20}, true},
        {"AWideOneNarrowed", 100, {2100, 5, 30, 10}, true},
        {"AWideOneMovedStillWide", 100, {500, 10, 4990, 30}, true},
        {"ToNotANumber", 40, {nan, 0, 40, 20}, false},
    };
    const std::vector<t_rect> areas = {{-520, 5, 30, 5}, {1990, 0, 80, 30}, {2040, 5, 20, 5}, {2105, 6, 2, 2},
                                       {4000, 10, 50, 10}, {8990, 0, 60, 30}, {0, 0, 10000, 50}};
    for (const Case &c : cases) {
        SortedRects r = row({{0, 10, 4990, 30}});
        EXPECT_EQ(r.replace(c.index, c.to), c.kept) << c.name;
        if (!c.kept)
            continue;
        EXPECT_EQ(r.rects()[c.index].x, c.to.x) << c.name;
        for (const t_rect &area : areas)
            EXPECT_EQ(r.near(area), walk(r, area)) << c.name << " at " << area.x << "," << area.y;
    }
    // Many moves in a row keep the order.
    SortedRects r = row({});
    for (int step = 0; step < 200; ++step)
        ASSERT_TRUE(r.replace(static_cast<size_t>(step * 37 % 100), {std::fmod(step * 613.0, 5000.0), 0, 40, 20}));
    for (double x = 0; x < 5000; x += 250)
        EXPECT_EQ(r.near({x, 0, 120, 20}), walk(r, {x, 0, 120, 20})) << x;
}

}  // namespace
}  // namespace vorl::views
