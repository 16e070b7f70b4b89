// zarn_device_rects.cpp: the device rectangles turned into component bounds. Values come from outside:
// each is held within a range where sums cannot overflow, and sizes are never negative.
#include "views/hosted/zarn_device_rects.h"

#include <algorithm>
#include <limits>

namespace vorl::views {

namespace {

constexpr int64_t kLimit = std::numeric_limits<int>::max() / 4;

int place(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -kLimit, kLimit)); }
int extent(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, kLimit)); }

}  // namespace

DeviceLayout window_mode_layout(const DeviceRects &r)
{
    const auto [left, top, width, height, visibleLeft, visibleTop, visibleWidth, visibleHeight] = r;
    return {{place(left) + place(visibleLeft), place(top) + place(visibleTop), extent(visibleWidth), extent(visibleHeight)},
            {-place(visibleLeft), -place(visibleTop), extent(width), extent(height)}};
}

DeviceLayout view_mode_layout(const DeviceRects &r)
{
    return {{0, 0, extent(r[2]), extent(r[3])}, {0, 0, extent(r[2]), extent(r[3])}};
}

}  // namespace vorl::views
