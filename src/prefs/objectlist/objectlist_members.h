// objectlist_members.h: an object list's objects as a vector, for the operations that walk them all.
#pragma once

#include <vector>

#include "vorl/objectlist.h"

namespace vorl::prefs {

inline std::vector<object *> members(objectlist *x)
{
    if (!x || x->count < 1 || !x->objects)
        return {};
    return {x->objects, x->objects + x->count};
}

}  // namespace vorl::prefs
