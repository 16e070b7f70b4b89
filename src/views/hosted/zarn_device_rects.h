// zarn_device_rects.h: the arithmetic of a hosted device's rectangles, kept apart from any component so
// that it can be checked case by case. The host gives eight values: the device's place and full size in
// its window's content (or in its view), then the part of the device that is visible, inside the device.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

namespace vorl::views {

using DeviceRects = std::array<int64_t, 8>;

// Where the device component and the content component it shows go.
struct DeviceLayout {
    juce::Rectangle<int> device;   // in the host window's content coordinates (window mode), or its size
    juce::Rectangle<int> content;  // inside the device component
    bool operator==(const DeviceLayout &) const = default;
};

// Window mode: the device's window covers only the visible part, and the whole content lies under it,
// shifted so that the visible part shows.
DeviceLayout window_mode_layout(const DeviceRects &r);
// View mode: the device takes its full size at the view's origin and the content fills it.
DeviceLayout view_mode_layout(const DeviceRects &r);

}  // namespace vorl::views
