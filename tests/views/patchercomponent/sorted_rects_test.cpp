// The packed rectangles a canvas searches: a search answers, in order, exactly the rectangles that meet
// the area, edges included, whether they are narrow or so wide that they are read apart.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "views/patchercomponent/sorted_rects.h"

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

}  // namespace
}  // namespace vorl::views
