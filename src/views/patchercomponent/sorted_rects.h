// sorted_rects.h: a packed list of rectangles with their indexes sorted by left edge, so that finding
// those that meet a small area reads a few of them instead of all. The box and cord indexes of a
// patcher view search through it.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "vorl/jpatcher_api.h"

namespace vorl::views {

class SortedRects {
public:
    void clear();
    // Adds a rectangle at the next index; sort() must follow the last one before a search, and no add
    // may follow it without clear().
    void add(const t_rect &r);
    void sort();

    std::span<const t_rect> rects() const { return rects_; }
    // The indexes, in order, of the rectangles that meet the area, edges included; a rectangle with a
    // coordinate that is not a number meets none.
    std::vector<size_t> near(const t_rect &area) const;

private:
    struct Edges {
        double left, top, right, bottom;
    };
    std::vector<t_rect> rects_;
    std::vector<Edges> edges_;
    std::vector<std::pair<double, size_t>> byLeft_;  // the narrow ones, after sort()
    std::vector<size_t> wide_;
    double widest_ = 0;  // of the narrow ones
    // Rectangles up to this wide, or four times the median width, are never read apart.
    static constexpr double kNarrowWidth = 64;
};

}  // namespace vorl::views
