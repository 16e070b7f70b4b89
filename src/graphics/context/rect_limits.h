// rect_limits.h: the ranges of the rectangles that reach the toolkit's geometry in whole numbers. A
// rectangle from a patcher, a log, a script or a window request is held to a corner within ±kRectLimit
// and a size within 0..kRectLimit, far inside what the toolkit's sums of positions, sizes, borders and
// zooms keep in 32 bits. A window is held closer still: the display server places windows in 16 bits,
// and the toolkit repaints a window through an image of its whole size, so a window's corner lies
// within ±kWindowPlaceLimit and its sides are at most kWindowSideLimit, more than any display shows.
#pragma once

#include "vorl/jgraphics.h"

namespace vorl::graphics {

inline constexpr double kRectLimit = 16777216.0;  // 2^24
inline constexpr double kWindowPlaceLimit = 32767.0;
inline constexpr double kWindowSideLimit = 8192.0;

// The rectangle held to the range (a coordinate that is no number as 0).
t_rect clamped_rect(const t_rect &r);
// A window's content held to the window's range.
t_rect window_rect(const t_rect &r);

}  // namespace vorl::graphics
