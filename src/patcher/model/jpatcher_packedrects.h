// jpatcher_packedrects.h: a patcher's boxes and its cords' drawn extents in two packed arrays, so that a
// question over every box and cord (the span a view asks on each change of its bounds) reads contiguous
// memory instead of following the patcher's two linked lists. The arrays are made from the lists when
// first asked after a box or cord was linked or unlinked or a list swapped in. A box's rectangles and
// flags are read in its record, where their many writers keep them; a cord's extent is kept with its
// hidden flag and whether it joins two boxes until its drawing is dropped, its flag changes or it gets
// an end (jpatcher_forgetcordextent).
#pragma once

#include <mutex>
#include <vector>

#include "patcher/model/jpatchline_record.h"

struct _jpatcher;

namespace vorl::patcher {

// A cord as the span reads it: extent, hidden and joined hold only while known is set.
struct PackedCord {
    _jpatchline *cord;
    t_rect extent;
    bool known;
    bool hidden;
    bool joined;
};

class PackedRects {
public:
    // Held while the arrays are read: they are made again from the lists where these changed, and a
    // cord's entry may be filled in through the reference until the hold ends.
    std::unique_lock<std::recursive_mutex> hold() { return std::unique_lock(mutex_); }
    const std::vector<t_jbox *> &boxes(_jpatcher *p);
    std::vector<PackedCord> &cords(_jpatcher *p);
    void boxes_changed();
    void cords_changed();
    // The cord's kept extent is stale.
    void forget(_jpatchline *cord);

private:
    // Recursive: a cord's extent is filled in by drawing it, which drops its old drawing first.
    std::recursive_mutex mutex_;
    std::vector<t_jbox *> boxes_;
    std::vector<PackedCord> cords_;
    bool boxesCurrent_ = false;
    bool cordsCurrent_ = false;
};

// A new patcher's arrays (null when they cannot be had) and their end.
PackedRects *new_packed_rects();
void free_packed_rects(PackedRects *&rects);

}  // namespace vorl::patcher

// Tells the cord's patcher that the cord's drawn extent, hidden flag or ends changed.
void jpatcher_forgetcordextent(_jpatchline *cord);
