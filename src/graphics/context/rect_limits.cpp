// rect_limits.cpp: rectangles held to the ranges the toolkit's whole-number geometry takes.
#include "graphics/context/rect_limits.h"

#include <algorithm>
#include <cmath>

namespace vorl::graphics {

namespace {

double held(double v, double lo, double hi) { return std::isnan(v) ? 0.0 : std::clamp(v, lo, hi); }

t_rect held_rect(const t_rect &r, double place, double side)
{
    return {held(r.x, -place, place), held(r.y, -place, place), held(r.width, 0, side), held(r.height, 0, side)};
}

}  // namespace

t_rect clamped_rect(const t_rect &r) { return held_rect(r, kRectLimit, kRectLimit); }

t_rect window_rect(const t_rect &r) { return held_rect(r, kWindowPlaceLimit, kWindowSideLimit); }

}  // namespace vorl::graphics
