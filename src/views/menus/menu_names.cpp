// menu_names.cpp: a dictionary's keys sorted for a menu.
#include "views/menus/menu_names.h"

#include "vorl/linklist.h"

namespace vorl::views {

std::vector<symbol *> sorted_keys(_dictionary *d)
{
    long count = 0;
    symbol **keys = nullptr;
    std::vector<symbol *> names;
    if (d && dictionary_getkeys(d, &count, &keys) == 0 && keys) {
        symbolarray_sort(count, keys);
        names.assign(keys, keys + count);
        dictionary_freekeys(d, count, keys);
    }
    return names;
}

}  // namespace vorl::views
