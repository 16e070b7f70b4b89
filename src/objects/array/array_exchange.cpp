// array_exchange.cpp: the working copy, prepared elements and array input and output of the
// patcher-answered "array." objects.
#include "objects/array/array_exchange.h"

#include "objects/array/array_ops.h"
#include "vorl/obex.h"

namespace vorl::arrayobj {

WorkingCopy::~WorkingCopy()
{
    // Pairs with arrayobj_retain_atoms in the constructor; atoms that are not objects hold no
    // reference to give back.
    for (const atom &a : atoms_)
        if (a.type == AT_OBJECT && a.value.obj)
            object_release(a.value.obj);
}

Prepared::~Prepared()
{
    if (holder_)
        object_release(holder_);
}

std::unique_ptr<WorkingCopy> copy_input(object *x)
{
    std::unique_ptr<WorkingCopy> copy;
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(x, &h, 1, 0);
    // Copied before the unlock, so the objects are retained while the input still holds them. An
    // empty array gives a copy of size 0, not null.
    if (_atomarray *in = h.arrays[0])
        copy = std::make_unique<WorkingCopy>(static_cast<long>(in->count), in->atoms);
    arrayobj_unlock(x, &h);
    return copy;
}

void output_array(object *x, Exchange &e, long count, const atom *atoms)
{
    arrayobj_lockhandle h{};
    arrayobj_lock_direct(x, &h, 0, 1);
    set_output(h.arrays[arrayobj_max_ports], count, atoms);
    // Unlocked before the send, since whatever the outlets reach may call back into this object.
    arrayobj_unlock(x, &h);
    e.release_for([x] { arrayobj_send_outlets(x); });
}

}  // namespace vorl::arrayobj
