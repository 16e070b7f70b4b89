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
    // Gives the rectangle at the index a new place or size after sort(), keeping the order: false when it
    // cannot (a coordinate that is not a number, before or after), and a clear() and sort() must follow.
    bool replace(size_t index, const t_rect &r);

    std::span<const t_rect> rects() const { return rects_; }
    // The indexes, in order, of the rectangles that meet the area, edges included; a rectangle with a
    // coordinate that is not a number meets none.
    std::vector<size_t> near(const t_rect &area) const;

private:
    struct Edges {
        double left, top, right, bottom;
    };
    static Edges edgesOf(const t_rect &r);
    static bool isNumber(const Edges &e);
    std::vector<t_rect> rects_;
    std::vector<Edges> edges_;
    std::vector<std::pair<double, size_t>> byLeft_;  // the narrow ones, after sort()
    std::vector<size_t> wide_;
    double widest_ = 0;  // of the narrow ones (a replaced one that narrowed may leave it wider)
    double limit_ = 0;   // the widest a narrow one may be, set by sort()
    // Rectangles up to this wide, or four times the median width, are never read apart.
    static constexpr double kNarrowWidth = 64;
};

}  // namespace vorl::views
