// jpatcher_boxlist.h: what the spatial queries share about lists of boxes given as object atoms: the box
// an atom holds and the in-place filter that keeps the boxes passing a test.
#pragma once

#include <vector>

#include "vorl/atom.h"
#include "vorl/jpatcher_api.h"

namespace vorl::patcher {

// The box an object atom holds; null for any other atom.
inline t_jbox *box_in(const atom *a)
{
    // Read in place: the queries run this for every box of large patchers.
    return a && a->type == AT_OBJECT ? reinterpret_cast<t_jbox *>(a->value.obj) : nullptr;
}

// Keeps, at the front and in their order, the boxes for which the test holds; atoms without an object
// are dropped. The new count is written back.
template <typename Test>
long keep_boxes(long *count, atom *boxes, Test test)
{
    if (!count || (*count > 0 && !boxes))
        return -1;
    long kept = 0;
    for (long i = 0; i < *count; ++i) {
        t_jbox *box = box_in(boxes + i);
        if (box && test(box))
            boxes[kept++] = boxes[i];
    }
    *count = kept;
    return 0;
}

// The given boxes, or every box of the patcher when the count is 0, as atoms.
std::vector<atom> boxes_or_all(object *patcher, long count, const atom *boxes);
// The same without a copy of given boxes: the atoms to read, every box of the patcher kept in `all` when
// none were given; the count is set to theirs.
atom *given_or_all(object *patcher, long &count, atom *boxes, std::vector<atom> &all);

}  // namespace vorl::patcher
