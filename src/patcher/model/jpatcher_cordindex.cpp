// jpatcher_cordindex.cpp: keeping a patcher's cords by their source box.
#include "patcher/model/jpatcher_cordindex.h"

#include <algorithm>
#include <new>

#include "patcher/model/jpatcher_lookup.h"

namespace vorl::patcher {

namespace {

bool cord_joins(const _jpatchline *cord, const t_jbox *box1, long o, const t_jbox *box2, long i)
{
    return cord->box1 == box1 && cord->outletnum == o && cord->box2 == box2 && cord->inletnum == i;
}

}  // namespace

bool CordIndex::joins(_linklist *lines, const t_jbox *box1, long o, const t_jbox *box2, long i)
{
    std::lock_guard lock(mutex_);
    if (!current_)
        rebuild(lines);
    if (!current_)
        return lines && scan(lines, box1, o, box2, i);
    const auto found = bySource_.find(box1);
    if (found == bySource_.end())
        return false;
    // The numbers and the destination are read from the cords themselves: they change in place.
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const _jpatchline *cord) { return cord_joins(cord, box1, o, box2, i); });
}

void CordIndex::linked(_jpatchline *cord)
{
    std::lock_guard lock(mutex_);
    if (!current_ || !cord->box1)
        return;
    try {
        bySource_[cord->box1].push_back(cord);
    } catch (const std::bad_alloc &) {
        current_ = false;
    }
}

void CordIndex::unlinked(_jpatchline *cord)
{
    std::lock_guard lock(mutex_);
    if (!current_)
        return;
    // A cord's source never changes once it is set, so the cord is listed under its source if at all.
    const auto found = bySource_.find(cord->box1);
    if (found == bySource_.end())
        return;
    std::vector<_jpatchline *> &cords = found->second;
    cords.erase(std::remove(cords.begin(), cords.end(), cord), cords.end());
    if (cords.empty())
        bySource_.erase(found);
}

void CordIndex::invalidate()
{
    std::lock_guard lock(mutex_);
    current_ = false;
    bySource_.clear();
}

bool CordIndex::scan(_linklist *lines, const t_jbox *box1, long o, const t_jbox *box2, long i)
{
    struct Wanted {
        const t_jbox *box1;
        long o;
        const t_jbox *box2;
        long i;
    } wanted{box1, o, box2, i};
    void *found = nullptr;
    linklist_findfirst(
        lines, &found,
        [](void *item, void *arg) -> long {
            const auto *w = static_cast<const Wanted *>(arg);
            return cord_joins(static_cast<const _jpatchline *>(item), w->box1, w->o, w->box2, w->i) ? 1 : 0;
        },
        &wanted);
    return found != nullptr;
}

void CordIndex::rebuild(_linklist *lines)
{
    bySource_.clear();
    current_ = false;
    if (!lines)
        return;
    try {
        for (void *item : jpatcher_listitems(lines)) {
            auto *cord = static_cast<_jpatchline *>(item);
            if (cord->box1)
                bySource_[cord->box1].push_back(cord);
        }
        current_ = true;
    } catch (const std::bad_alloc &) {
        bySource_.clear();
    }
}

CordIndex *new_cord_index() { return new (std::nothrow) CordIndex; }

void free_cord_index(CordIndex *&index)
{
    delete index;
    index = nullptr;
}

}  // namespace vorl::patcher
