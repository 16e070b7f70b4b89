// atom_alloc.cpp: atom lists handed out as memory blocks, or written into the caller's array when the
// caller brings one (count and pointer both non-zero).
#include <algorithm>
#include <cstring>

#include "vorl/atom.h"
#include "vorl/sysmem.h"

namespace {

// A new block of count atoms, all AT_NONE; null for a count below 1 or when no block can be had.
atom *new_atoms(long count)
{
    if (count < 1 || static_cast<unsigned long>(count) > SIZE_MAX / sizeof(atom))
        return nullptr;
    return static_cast<atom *>(sysmem_newptrclear(static_cast<size_t>(count) * sizeof(atom)));
}

bool caller_array(const long *ac, atom *const *av) { return *ac && *av; }

void set_flag(char *alloc, char value)
{
    if (alloc)
        *alloc = value;
}

// A new block of count atoms for the caller's pointers, which hold no array of the caller's.
vorl_err allocate(long count, long *ac, atom **av, char *alloc)
{
    *ac = 0;
    *av = new_atoms(count);
    if (!*av)
        return VORL_ERR_OUT_OF_MEM;
    set_flag(alloc, 1);
    *ac = count;
    return VORL_ERR_NONE;
}

}  // namespace

vorl_err atom_alloc(long *ac, atom **av, char *alloc)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    if (caller_array(ac, av)) {
        set_flag(alloc, 0);
        return VORL_ERR_NONE;
    }
    return allocate(1, ac, av, alloc);
}

vorl_err atom_alloc_array(long minsize, long *ac, atom **av, char *alloc)
{
    if (!ac || !av)
        return VORL_ERR_INVALID_PTR;
    if (caller_array(ac, av)) {
        set_flag(alloc, 0);
        if (*ac < minsize)
            return VORL_ERR_GENERIC;
        *ac = minsize;
        return VORL_ERR_NONE;
    }
    return allocate(minsize, ac, av, alloc);
}

atom *atom_dynamic_start(atom *local_array, long local_count, long needed_count)
{
    if (needed_count <= 0 || needed_count <= local_count)
        return local_array;
    return new_atoms(needed_count);
}

void atom_dynamic_end(const atom *local_array, atom *array)
{
    if (array && array != local_array)
        sysmem_freeptr(array);
}

vorl_err copyatoms(long ac, const atom *av, long *outc, atom **outv)
{
    if (!outc || !outv)
        return VORL_ERR_GENERIC;
    const long count = std::max(ac, 0L);
    if (count && !av)
        return VORL_ERR_GENERIC;
    if (caller_array(outc, outv)) {
        const long copied = std::clamp(*outc, 0L, count);
        if (copied)
            std::memcpy(*outv, av, static_cast<size_t>(copied) * sizeof(atom));
        *outc = copied;
        return VORL_ERR_NONE;
    }
    *outv = new_atoms(count);
    if (!*outv) {
        *outc = 0;
        return VORL_ERR_GENERIC;
    }
    std::memcpy(*outv, av, static_cast<size_t>(count) * sizeof(atom));
    *outc = count;
    return VORL_ERR_NONE;
}
