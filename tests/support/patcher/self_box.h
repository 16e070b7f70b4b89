// self_box.h: boxes of test classes that hold themselves, as user-interface boxes do, made the way their
// classes' constructors make them.
#pragma once

#include "vorl/jpatcher_api.h"
#include "vorl/object.h"

namespace vorl::test {

// A new object of the box class (a record whose member `box` is its box), given its box from the
// creation arguments with the box flags and holding itself; freed and null when the box cannot be made.
// Ready at once unless the caller has inlets or outlets to add first (then it calls jbox_ready).
template <typename Box>
Box *new_self_box(vorlclass *c, long flags, long argc, atom *argv, bool ready = true)
{
    auto *x = c ? static_cast<Box *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    if (ready)
        jbox_ready(&x->box);
    return x;
}

}  // namespace vorl::test
