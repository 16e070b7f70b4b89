// owned.h: freeing what a patcher or a box owns and clearing the field in one step, so that nothing is
// freed twice when tear-down paths meet.
#pragma once

#include "vorl/linklist.h"
#include "vorl/object.h"
#include "vorl/sysmem.h"

namespace vorl::patcher {

template <class T>
void free_owned(T *&x)
{
    if (x)
        object_free(x);
    x = nullptr;
}

// Frees a list that refers to objects it does not own, leaving the objects alone.
inline void drop_list(_linklist *&x)
{
    if (x)
        linklist_flags(x, 1);
    free_owned(x);
}

inline void free_owned_block(char *&x)
{
    sysmem_freeptr(x);
    x = nullptr;
}

}  // namespace vorl::patcher
