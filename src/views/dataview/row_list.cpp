// row_list.cpp: a section's rows and their positions.
#include "views/dataview/row_list.h"

#include <algorithm>

namespace vorl::views {

void *RowList::at(long index) const
{
    return index >= 0 && index < size() ? rows_[static_cast<size_t>(index)] : nullptr;
}

void RowList::append(long count, void *const *rows)
{
    if (count <= 0 || !rows)
        return;
    rows_.reserve(rows_.size() + static_cast<size_t>(count));
    if (!stale_)
        first_.reserve(first_.size() + static_cast<size_t>(count));
    for (long i = 0; i < count; ++i) {
        // size() is the new row's position only because this runs before the push. try_emplace
        // keeps an earlier entry, so a repeated row still maps to its first place.
        if (!stale_)
            first_.try_emplace(rows[i], size());
        rows_.push_back(rows[i]);
    }
}

void RowList::insert(long index, void *row)
{
    index = std::clamp(index, 0L, size());
    rows_.insert(rows_.begin() + index, row);
    // Each row behind the new one has moved up by one, so the map's positions no longer hold.
    stale_ = true;
}

long RowList::remove(long count, void *const *rows)
{
    if (count <= 0 || !rows)
        return 0;
    renumber();
    std::vector<char> gone(rows_.size(), 0);
    long removed = 0;
    // A row listed twice in the request is removed and counted once, because its place is already
    // marked. Removing A from A, B, A leaves B, A.
    for (long i = 0; i < count; ++i)
        if (auto found = first_.find(rows[i]); found != first_.end() && !gone[static_cast<size_t>(found->second)]) {
            gone[static_cast<size_t>(found->second)] = 1;
            ++removed;
        }
    if (removed == 0)
        return 0;
    // The kept rows slide down in place; kept never passes i, so no unread row is overwritten.
    size_t kept = 0;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (!gone[i])
            rows_[kept++] = rows_[i];
    rows_.resize(kept);
    stale_ = true;
    return removed;
}

void RowList::clear()
{
    rows_.clear();
    first_.clear();
    // An empty map is correct for no rows, so later appends can extend it directly.
    stale_ = false;
}

long RowList::indexOf(void *row) const
{
    // The map is mutable so that this const lookup can rebuild it when stale.
    renumber();
    auto found = first_.find(row);
    return found == first_.end() ? -1 : found->second;
}

void RowList::reorder(std::vector<void *> rows)
{
    rows_ = std::move(rows);
    stale_ = true;
}

void RowList::renumber() const
{
    if (!stale_)
        return;
    first_.clear();
    first_.reserve(rows_.size());
    for (size_t i = 0; i < rows_.size(); ++i)
        first_.try_emplace(rows_[i], static_cast<long>(i));
    stale_ = false;
}

}  // namespace vorl::views
