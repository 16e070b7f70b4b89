// The device rectangles laid out: in window mode the device covers the visible part at the device's
// place plus the visible part's offset, with the content shifted back beneath it; in view mode the device
// and its content take the full size. Values from the host that would overflow are held in range, and
// negative sizes are empty.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "views/hosted/zarn_device_rects.h"

namespace vorl::views {
namespace {

using R = juce::Rectangle<int>;

struct Case {
    const char *what;
    DeviceRects rects;
    DeviceLayout window;
    DeviceLayout view;
};

TEST(ZarnDeviceRects, LayOutTheDeviceAndItsContentInBothModes)
{
    constexpr int64_t huge = std::numeric_limits<int64_t>::max();
    constexpr int limit = std::numeric_limits<int>::max() / 4;
    const Case cases[] = {
        {"a device partly scrolled out of sight", {100, 50, 400, 300, 20, 10, 200, 100},
         {R(120, 60, 200, 100), R(-20, -10, 400, 300)}, {R(0, 0, 400, 300), R(0, 0, 400, 300)}},
        {"a device shown whole at the origin", {0, 0, 400, 300, 0, 0, 400, 300},
         {R(0, 0, 400, 300), R(0, 0, 400, 300)}, {R(0, 0, 400, 300), R(0, 0, 400, 300)}},
        {"nothing set yet", {0, 0, 0, 0, 0, 0, 0, 0}, {R(), R()}, {R(), R()}},
        {"a device left of and above the host's content", {-30, -40, 100, 80, 30, 40, 70, 40},
         {R(0, 0, 70, 40), R(-30, -40, 100, 80)}, {R(0, 0, 100, 80), R(0, 0, 100, 80)}},
        {"negative sizes", {10, 10, -5, -6, 0, 0, -7, -8}, {R(10, 10, 0, 0), R(0, 0, 0, 0)}, {R(), R()}},
        {"values past any screen", {huge, -huge, huge, huge, 1, 1, huge, 2},
         {R(limit + 1, -limit + 1, limit, 2), R(-1, -1, limit, limit)},
         {R(0, 0, limit, limit), R(0, 0, limit, limit)}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(window_mode_layout(c.rects).device, c.window.device) << c.what;
        EXPECT_EQ(window_mode_layout(c.rects).content, c.window.content) << c.what;
        EXPECT_EQ(view_mode_layout(c.rects).device, c.view.device) << c.what;
        EXPECT_EQ(view_mode_layout(c.rects).content, c.view.content) << c.what;
    }
}

}  // namespace
}  // namespace vorl::views
