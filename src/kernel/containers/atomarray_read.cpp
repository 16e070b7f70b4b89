// atomarray_read.cpp: reading an atom array: its size and atoms, copies into the caller's storage or
// new blocks, duplicates and clones, and the walk over its atoms.
#include <algorithm>

#include "kernel/containers/atomarray_internal.h"
#include "vorl/sysmem.h"

using namespace vorl::atomarray;

namespace {

// A new block holding copies of the array's atoms; an empty array or a failed allocation gives null.
atom *new_copy(const _atomarray *x)
{
    if (x->count <= 0)
        return nullptr;
    auto *block = static_cast<atom *>(sysmem_newptr(static_cast<size_t>(x->count) * sizeof(atom)));
    if (block)
        std::copy_n(x->atoms, x->count, block);
    return block;
}

vorl_err hand_out_copy(const _atomarray *x, long *count, atom **atoms)
{
    *atoms = new_copy(x);
    *count = *atoms ? static_cast<long>(x->count) : 0;
    return *atoms ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}

}  // namespace

long atomarray_getsize(_atomarray *x)
{
    if (!x)
        return 0;
    ReadLock hold(x);
    return static_cast<long>(x->count);
}

vorl_err atomarray_getatoms64(_atomarray *x, int64_t *count, atom **atoms)
{
    if (!x || !count || !atoms)
        return VORL_ERR_GENERIC;
    ReadLock hold(x);
    *count = x->count;
    *atoms = x->atoms;
    return VORL_ERR_NONE;
}

vorl_err atomarray_getatoms(_atomarray *x, long *count, atom **atoms)
{
    int64_t n = 0;
    const vorl_err err = atomarray_getatoms64(x, &n, atoms);
    if (err == VORL_ERR_NONE)
        *count = static_cast<long>(n);
    return err;
}

vorl_err atomarray_getindex(_atomarray *x, long index, atom *out)
{
    if (!x || !out)
        return VORL_ERR_GENERIC;
    ReadLock hold(x);
    if (index < 0 || index >= x->count)
        return VORL_ERR_GENERIC;
    *out = x->atoms[index];
    return VORL_ERR_NONE;
}

vorl_err atomarray_copyatoms(_atomarray *x, long *count, atom **atoms)
{
    if (!x || !count || !atoms)
        return VORL_ERR_GENERIC;
    ReadLock hold(x);
    if (*count && *atoms) {
        *count = static_cast<long>(std::min<int64_t>(*count, x->count));
        std::copy_n(x->atoms, *count, *atoms);
        return VORL_ERR_NONE;
    }
    return hand_out_copy(x, count, atoms);
}

vorl_err atomarray_copyatoms_alloc(_atomarray *x, long *count, atom **atoms, char *allocated)
{
    if (allocated)
        *allocated = 0;
    if (!x || !count || !atoms || !allocated)
        return VORL_ERR_GENERIC;
    ReadLock hold(x);
    if (*atoms && *count >= x->count) {
        *count = static_cast<long>(x->count);
        std::copy_n(x->atoms, x->count, *atoms);
        return VORL_ERR_NONE;
    }
    const vorl_err err = hand_out_copy(x, count, atoms);
    *allocated = *atoms != nullptr;
    return err;
}

vorl_err atomarray_cloneatoms(_atomarray *x, long *count, atom **atoms)
{
    if (!x)
        return VORL_ERR_GENERIC;
    ReadLock hold(x);
    return cloneatoms(static_cast<long>(x->count), x->atoms, count, atoms);
}

_atomarray *atomarray_duplicate(_atomarray *x)
{
    if (!x)
        return nullptr;
    ReadLock hold(x);
    return atomarray_new(static_cast<long>(x->count), x->atoms);
}

_atomarray *atomarray_clone(_atomarray *x)
{
    _atomarray *copy = atomarray_new(0, nullptr);
    if (copy && atomarray_clone_to_existing(x, copy) != VORL_ERR_NONE) {
        freeobject(&copy->ob);
        return nullptr;
    }
    return copy;
}

vorl_err atomarray_clone_to_existing(_atomarray *source, _atomarray *destination)
{
    if (!source || !destination || source == destination)
        return VORL_ERR_GENERIC;
    ReadLock hold_source(source);
    {
        WriteLock hold_destination(destination);
        if (atomarray_realloc_nolock(destination, static_cast<long>(source->count), 1, 0) != VORL_ERR_NONE)
            return VORL_ERR_GENERIC;
        if (source->count)
            std::copy_n(source->atoms, source->count, destination->atoms);
        clone_objects(destination->atoms, destination->atoms + destination->count);
    }
    // The lock flag is switched outside the destination's lock, which it may free or make.
    atomarray_flags(destination,
                    static_cast<long>((destination->flags & ATOMARRAY_FLAG_USELOCK) | source->flags));
    return VORL_ERR_NONE;
}

void atomarray_funall(_atomarray *x, method fn, void *arg)
{
    if (!x || !fn)
        return;
    atomarray_wrlock(x);
    for (int64_t i = 0; i < x->count; ++i) {
        atom *a = x->atoms + i;
        atomarray_wrunlock(x);
        fn(a, arg);
        atomarray_wrlock(x);
    }
    atomarray_wrunlock(x);
}
