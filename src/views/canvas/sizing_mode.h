// sizing_mode.h: names of the handles around a box or a set of boxes, and what a press at a point of
// a scaling frame does: drag one edge or corner, move the whole, or nothing.
#pragma once

#include <cstdint>

namespace vorl::views {

enum SizingMode : int32_t {
    SizeTopLeft = 0,
    SizeTop = 1,
    SizeTopRight = 2,
    SizeRight = 3,
    SizeBottomRight = 4,
    SizeBottom = 5,
    SizeBottomLeft = 6,
    SizeLeft = 7,
    SizeMove = 8,
    SizeNone = 9,
};

// Which edges of a rectangle a handle drags.
constexpr bool sizingMovesLeft(int mode) { return mode == SizeTopLeft || mode == SizeBottomLeft || mode == SizeLeft; }
constexpr bool sizingMovesRight(int mode)
{
    return mode == SizeTopRight || mode == SizeRight || mode == SizeBottomRight;
}
constexpr bool sizingMovesTop(int mode) { return mode == SizeTopLeft || mode == SizeTop || mode == SizeTopRight; }
constexpr bool sizingMovesBottom(int mode)
{
    return mode == SizeBottomRight || mode == SizeBottom || mode == SizeBottomLeft;
}

}  // namespace vorl::views
