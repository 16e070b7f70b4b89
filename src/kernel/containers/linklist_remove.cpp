// linklist_remove.cpp: removing elements by index, by item or by element, and clearing the list.
// "chuck" removes without freeing the item; "delete" and "clear" free it as the ownership flags say.
#include "kernel/containers/linklist_detail.h"

using namespace vorl::containers;

namespace {

// Removes the element at the index, or the first holding the item, under the write lock; the item
// is freed (when free_items says so) once the lock is released.
long remove_index(_linklist *x, long index, bool free_items)
{
    if (!x)
        return -1;
    Leftovers rest(free_items);
    ListLock lock(x, Access::write);
    linklistelem *e = element_at(x, index);
    return e && remove_element(x, e, rest) ? index : -1;
}

long remove_item(_linklist *x, void *item, bool free_items)
{
    if (!x)
        return -1;
    Leftovers rest(free_items);
    ListLock lock(x, Access::write);
    linklistelem *e = first_holding(x, item);
    if (!e)
        return -1;
    remove_element(x, e, rest);
    return 0;
}

}  // namespace

long linklist_chuckindex(_linklist *x, long index) { return remove_index(x, index, false); }

long linklist_deleteindex(_linklist *x, long index) { return remove_index(x, index, true); }

long linklist_chuckobject(_linklist *x, void *item) { return remove_item(x, item, false); }

long linklist_deleteobject(_linklist *x, void *item) { return remove_item(x, item, true); }

long linklist_chuckptr(_linklist *x, linklistelem *elem)
{
    if (!x || !elem)
        return -1;
    Leftovers rest(false);
    ListLock lock(x, Access::write);
    return remove_element(x, elem, rest) ? count_of(x) : -1;
}

void linklist_clear(_linklist *x)
{
    if (x)
        clear_list(x, true);
}
