// hashtab_child.cpp: tables kept as values of other tables (namespaces of tables, groups of values):
// a new child table stored under its key, owned by its parent.
#include "kernel/containers/hashtab_internal.h"

namespace vorl::hashtab {

_hashtab *store_new_table(_hashtab *parent, symbol *key, long slotcount)
{
    _hashtab *child = parent ? hashtab_new(slotcount) : nullptr;
    if (child && hashtab_store(parent, key, &child->ob) != 0) {
        freeobject(&child->ob);
        child = nullptr;
    }
    return child;
}

}  // namespace vorl::hashtab
