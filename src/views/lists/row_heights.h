// row_heights.h: where the rows of a list of irregular rows lie, kept as running sums of their line
// counts. A scroll step then finds the row at a position by bisection instead of asking the model for
// every row above it; sums are kept in lines, so a new line height needs no new sums.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vorl::views {

class RowHeights {
public:
    // Rows 0 .. count - 1: the first `keep` rows known keep their sums, the others are asked anew
    // (linesOf(row)) and appended.
    template <class LinesOf>
    void update(int count, int keep, LinesOf &&linesOf)
    {
        bottoms_.resize(static_cast<size_t>(std::clamp(keep, 0, std::min(count, size()))));
        bottoms_.reserve(static_cast<size_t>(std::max(count, 0)));
        for (int row = size(); row < count; ++row)
            bottoms_.push_back(bottom(row - 1) + std::max(0, linesOf(row)));
    }
    void clear() { bottoms_.clear(); }

    int size() const { return static_cast<int>(bottoms_.size()); }
    // In lines: the bottom of a row (the sum of its line count and all above it), its top and its
    // count. Rows before the first have no lines; rows after the last none of their own.
    int64_t bottom(int row) const
    {
        if (row < 0 || bottoms_.empty())
            return 0;
        return bottoms_[static_cast<size_t>(std::min(row, size() - 1))];
    }
    int64_t top(int row) const { return bottom(row - 1); }
    int64_t lines(int row) const { return row < 0 || row >= size() ? 0 : bottom(row) - bottom(row - 1); }

    // The first row whose bottom, at lineHeight pixels a line, reaches y pixels; the last row when
    // none does (-1 without rows).
    int firstReaching(int64_t y, int lineHeight) const
    {
        auto at = std::partition_point(bottoms_.begin(), bottoms_.end(),
                                       [&](int64_t b) { return b * lineHeight < y; });
        return at == bottoms_.end() ? size() - 1 : static_cast<int>(at - bottoms_.begin());
    }

private:
    std::vector<int64_t> bottoms_;
};

}  // namespace vorl::views
