// sorted_rects.cpp: searching packed rectangles by their left edges.
#include "views/canvas/sorted_rects.h"

#include <algorithm>
#include <cmath>

namespace vorl::views {

void SortedRects::clear()
{
    rects_.clear();
    edges_.clear();
    byLeft_.clear();
    wide_.clear();
    widest_ = 0;
}

SortedRects::Edges SortedRects::edgesOf(const t_rect &r)
{
    return {std::min(r.x, r.x + r.width), std::min(r.y, r.y + r.height), std::max(r.x, r.x + r.width),
            std::max(r.y, r.y + r.height)};
}

bool SortedRects::isNumber(const Edges &e)
{
    return !std::isnan(e.left) && !std::isnan(e.top) && !std::isnan(e.right) && !std::isnan(e.bottom);
}

void SortedRects::add(const t_rect &r)
{
    const size_t i = rects_.size();
    rects_.push_back(r);
    const Edges e = edgesOf(r);
    edges_.push_back(e);
    if (isNumber(e))
        byLeft_.emplace_back(e.left, i);
}

bool SortedRects::replace(size_t index, const t_rect &r)
{
    // A move in one view leaves the other view's rectangles as they were.
    const t_rect &held = rects_[index];
    if (held.x == r.x && held.y == r.y && held.width == r.width && held.height == r.height)
        return true;
    const Edges before = edgesOf(rects_[index]), after = edgesOf(r);
    if (!isNumber(before) || !isNumber(after))
        return false;
    rects_[index] = r;
    edges_[index] = after;
    const double width = after.right - after.left;
    const bool wasWide = before.right - before.left > limit_, isWide = width > limit_;
    if (wasWide) {
        if (isWide)
            return true;
        std::erase(wide_, index);
        byLeft_.insert(std::lower_bound(byLeft_.begin(), byLeft_.end(), std::pair{after.left, index}), {after.left, index});
        widest_ = std::max(widest_, width);
        return true;
    }
    const auto at = std::lower_bound(byLeft_.begin(), byLeft_.end(), std::pair{before.left, index});
    if (at == byLeft_.end() || *at != std::pair{before.left, index})
        return false;
    if (isWide) {
        byLeft_.erase(at);
        wide_.push_back(index);
        return true;
    }
    // The entry moves to its new place, the ones between shifting by one.
    const std::pair moved{after.left, index};
    const auto to = std::lower_bound(byLeft_.begin(), byLeft_.end(), moved);
    if (to > at) {
        std::rotate(at, at + 1, to);
        *(to - 1) = moved;
    } else {
        std::rotate(to, at, at + 1);
        *to = moved;
    }
    widest_ = std::max(widest_, width);
    return true;
}

void SortedRects::sort()
{
    // A few very wide rectangles (a cord across the canvas, a panel behind the boxes) would make every
    // search read all that start within their width to the left: they are read apart, each time.
    std::vector<double> widths;
    widths.reserve(byLeft_.size());
    for (const auto &[left, i] : byLeft_)
        widths.push_back(edges_[i].right - left);
    limit_ = kNarrowWidth;
    if (!widths.empty()) {
        auto middle = widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2);
        std::nth_element(widths.begin(), middle, widths.end());
        limit_ = std::max(kNarrowWidth, 4 * *middle);
    }
    widest_ = 0;
    wide_.clear();
    std::erase_if(byLeft_, [&](const std::pair<double, size_t> &entry) {
        const double width = edges_[entry.second].right - entry.first;
        if (width > limit_) {
            wide_.push_back(entry.second);
            return true;
        }
        widest_ = std::max(widest_, width);
        return false;
    });
    std::sort(byLeft_.begin(), byLeft_.end());
}

std::vector<size_t> SortedRects::near(const t_rect &area) const
{
    const double lowX = area.x, highX = area.x + area.width, lowY = area.y, highY = area.y + area.height;
    std::vector<size_t> found;
    const auto meets = [&](size_t i) {
        const Edges &e = edges_[i];
        return e.right >= lowX && e.left <= highX && e.top <= highY && e.bottom >= lowY;
    };
    for (size_t i : wide_)
        if (meets(i))
            found.push_back(i);
    // A narrow rectangle meeting the area starts no farther left than the widest one's width.
    auto at = std::lower_bound(byLeft_.begin(), byLeft_.end(), std::pair<double, size_t>{lowX - widest_, 0});
    for (; at != byLeft_.end() && at->first <= highX; ++at)
        if (meets(at->second))
            found.push_back(at->second);
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace vorl::views
