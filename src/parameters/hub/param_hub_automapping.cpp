// param_hub_automapping.cpp: whether another parameter of the hub already holds an automapping index,
// asked by a record before it takes a new one, so that the user hears of the clash.
#include "parameters/hub/param_hub.h"
#include "vorl/hashtab.h"
#include "vorl/sysmem.h"

long param_hub_automappingindexexists(_param_hub *x, long index, object *asker, object **holder)
{
    if (holder)
        *holder = nullptr;
    if (!x || !x->registry || index == 0)
        return 0;
    long count = 0;
    symbol **names = nullptr;
    hashtab_getkeys(x->registry, &count, &names);
    object *found = nullptr;
    for (long i = 0; i < count && !found; ++i) {
        object *value = nullptr;
        auto *r = hashtab_lookup(x->registry, names[i], &value) == 0 ? reinterpret_cast<_param_object *>(value)
                                                                      : nullptr;
        if (r && &r->ob != asker && r->parameter_bogus == 0 && r->parameter_mapping_index == index)
            found = &r->ob;
    }
    if (names)
        sysmem_freeptr(names);
    if (holder)
        *holder = found;
    return found ? 1 : 0;
}
