// jpatcher_packedrects.cpp: keeping a patcher's boxes and cords' extents in packed arrays.
#include "patcher/model/jpatcher_packedrects.h"

#include <new>

#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"

namespace vorl::patcher {

const std::vector<t_jbox *> &PackedRects::boxes(_jpatcher *p)
{
    std::lock_guard lock(mutex_);
    // A list changed behind the patcher's link calls still shows in its size.
    if (boxesCurrent_ && static_cast<size_t>(linklist_getsize(p->boxes)) == boxes_.size())
        return boxes_;
    boxes_.clear();
    for (void *box : jpatcher_listitems(p->boxes))
        boxes_.push_back(static_cast<t_jbox *>(box));
    boxesCurrent_ = true;
    return boxes_;
}

std::vector<PackedCord> &PackedRects::cords(_jpatcher *p)
{
    std::lock_guard lock(mutex_);
    if (cordsCurrent_ && static_cast<size_t>(linklist_getsize(p->lines)) == cords_.size())
        return cords_;
    cords_.clear();
    for (void *item : jpatcher_listitems(p->lines)) {
        auto *cord = static_cast<_jpatchline *>(item);
        cord->packedslot = static_cast<int32_t>(cords_.size());
        cords_.push_back({cord, {}, false, false, false});
    }
    cordsCurrent_ = true;
    return cords_;
}

void PackedRects::boxes_changed()
{
    std::lock_guard lock(mutex_);
    boxesCurrent_ = false;
}

void PackedRects::cords_changed()
{
    std::lock_guard lock(mutex_);
    cordsCurrent_ = false;
}

void PackedRects::forget(_jpatchline *cord)
{
    std::lock_guard lock(mutex_);
    // A cord not in the arrays (linked since they were made) is read when they are made again.
    const auto slot = static_cast<size_t>(cord->packedslot);
    if (cord->packedslot >= 0 && slot < cords_.size() && cords_[slot].cord == cord)
        cords_[slot].known = false;
}

PackedRects *new_packed_rects() { return new (std::nothrow) PackedRects; }

void free_packed_rects(PackedRects *&rects)
{
    delete rects;
    rects = nullptr;
}

}  // namespace vorl::patcher

void jpatcher_forgetcordextent(_jpatchline *cord)
{
    if (cord && cord->patcher && cord->patcher->packedrects)
        cord->patcher->packedrects->forget(cord);
}
