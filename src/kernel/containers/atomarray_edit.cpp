// atomarray_edit.cpp: changing an atom array atom by atom: appending, prepending, inserting,
// overwriting, removing and shifting.
#include <algorithm>
#include <vector>

#include "kernel/containers/atomarray_internal.h"

using namespace vorl::atomarray;

namespace {

// Opens a gap of count atoms at index (0 to the array's count) and fills it with copies of the atoms;
// the atoms may lie in the array's own storage.
vorl_err insert_at(_atomarray *x, long index, long count, const atom *atoms)
{
    if (count <= 0 || !atoms)
        return VORL_ERR_NONE;
    // Growing frees the old block: atoms taken from it are read from a copy.
    std::vector<atom> copies;
    if (overlaps(x, atoms, count)) {
        copies.assign(atoms, atoms + count);
        atoms = copies.data();
    }
    const int64_t old_count = x->count;
    const vorl_err err = atomarray_realloc_nolock(x, static_cast<long>(old_count + count), 1, 1);
    if (err != VORL_ERR_NONE)
        return err;
    std::copy_backward(x->atoms + index, x->atoms + old_count, x->atoms + old_count + count);
    std::copy_n(atoms, count, x->atoms + index);
    return VORL_ERR_NONE;
}

}  // namespace

void atomarray_appendatoms_nolock(_atomarray *x, long count, const atom *atoms)
{
    if (x)
        insert_at(x, static_cast<long>(x->count), count, atoms);
}

vorl_err atomarray_appendatoms(_atomarray *x, long count, const atom *atoms)
{
    if (!x)
        return VORL_ERR_GENERIC;
    WriteLock hold(x);
    return insert_at(x, static_cast<long>(x->count), count, atoms);
}

vorl_err atomarray_appendatom(_atomarray *x, const atom *a)
{
    if (!x || !a)
        return VORL_ERR_GENERIC;
    WriteLock hold(x);
    // The common case, one atom at the end, without the general insertion's copy.
    const atom value = *a;
    const vorl_err err = atomarray_realloc_nolock(x, static_cast<long>(x->count + 1), 1, 1);
    if (err == VORL_ERR_NONE)
        x->atoms[x->count - 1] = value;
    return err;
}

void atomarray_prependatoms_nolock(_atomarray *x, long count, const atom *atoms)
{
    if (x)
        insert_at(x, 0, count, atoms);
}

void atomarray_prependatoms(_atomarray *x, long count, const atom *atoms)
{
    WriteLock hold(x);
    atomarray_prependatoms_nolock(x, count, atoms);
}

void atomarray_prependatom(_atomarray *x, const atom *a) { atomarray_prependatoms(x, 1, a); }

void atomarray_insertatom_atindex_nolock(_atomarray *x, long index, const atom *a)
{
    if (x && index >= 0 && index <= x->count)
        insert_at(x, index, 1, a);
}

void atomarray_insertatom_atindex(_atomarray *x, long index, const atom *a)
{
    WriteLock hold(x);
    atomarray_insertatom_atindex_nolock(x, index, a);
}

vorl_err atomarray_setindex_nolock(_atomarray *x, long index, const atom *a)
{
    if (!x || !a || index < 0 || index >= x->count)
        return VORL_ERR_GENERIC;
    x->atoms[index] = *a;
    return VORL_ERR_NONE;
}

vorl_err atomarray_setindex(_atomarray *x, long index, const atom *a)
{
    WriteLock hold(x);
    return atomarray_setindex_nolock(x, index, a);
}

void atomarray_deleteindex_nolock(_atomarray *x, long index, long free)
{
    if (!x || index < 0 || index >= x->count)
        return;
    const atom removed = x->atoms[index];
    std::copy(x->atoms + index + 1, x->atoms + x->count, x->atoms + index);
    --x->count;
    if (free && holds_freeable(removed))
        freeobject(removed.value.obj);
}

void atomarray_chuckindex(_atomarray *x, long index)
{
    WriteLock hold(x);
    atomarray_deleteindex_nolock(x, index, 0);
}

vorl_err atomarray_shift(_atomarray *x, long index, long direction)
{
    if (!x || index < 0 || index >= x->count)
        return VORL_ERR_NONE;
    WriteLock hold(x);
    if (direction < 0)
        std::copy(x->atoms + index + 1, x->atoms + x->count, x->atoms + index);
    else if (direction > 0)
        std::copy_backward(x->atoms + index, x->atoms + x->count - 1, x->atoms + x->count);
    return VORL_ERR_NONE;
}
