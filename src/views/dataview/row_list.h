// row_list.h: the rows of one section: row identifiers in their stored order, with the map from a row
// to its first position. Appending keeps the map; other changes mark it stale and the next lookup
// renumbers once, so bulk changes cost one pass.
#pragma once

#include <unordered_map>
#include <vector>

namespace vorl::views {

class RowList {
public:
    long size() const { return static_cast<long>(rows_.size()); }
    // Null for an index out of range.
    void *at(long index) const;
    const std::vector<void *> &rows() const { return rows_; }

    void append(long count, void *const *rows);
    // At the smaller of the index and the count.
    void insert(long index, void *row);
    // Removes the first place of each row present, keeping the order of the rest; answers how many went.
    long remove(long count, void *const *rows);
    void clear();
    // The first position of the row, or -1.
    long indexOf(void *row) const;
    // Puts the same rows in a new order.
    void reorder(std::vector<void *> rows);

private:
    void renumber() const;

    std::vector<void *> rows_;
    mutable std::unordered_map<void *, long> first_;
    mutable bool stale_ = false;
};

}  // namespace vorl::views
