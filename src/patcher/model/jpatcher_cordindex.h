// jpatcher_cordindex.h: a patcher's cords by their source box, so that the question whether a cord joins
// two iolets reads the few cords leaving one box instead of every cord of the patcher. Made from the
// cord list when first asked, kept as cords are linked and unlinked, and made again after any change it
// cannot follow (a list swapped in, a cord given its source after it was linked).
#pragma once

#include <mutex>
#include <unordered_map>
#include <vector>

#include "patcher/model/jpatchline_record.h"
#include "vorl/linklist.h"

namespace vorl::patcher {

class CordIndex {
public:
    // Whether a cord of the list goes from outlet o of box1 to inlet i of box2; lines is the patcher's
    // cord list, read when the index must be made again.
    bool joins(_linklist *lines, const t_jbox *box1, long o, const t_jbox *box2, long i);
    void linked(_jpatchline *cord);
    void unlinked(_jpatchline *cord);
    void invalidate();
    // The same answer from a walk of the whole list, for when there was no memory for the index.
    static bool scan(_linklist *lines, const t_jbox *box1, long o, const t_jbox *box2, long i);

private:
    void rebuild(_linklist *lines);

    std::mutex mutex_;
    std::unordered_map<const t_jbox *, std::vector<_jpatchline *>> bySource_;
    bool current_ = false;
};

// A new patcher's index (null when it cannot be had) and its end.
CordIndex *new_cord_index();
void free_cord_index(CordIndex *&index);

}  // namespace vorl::patcher
