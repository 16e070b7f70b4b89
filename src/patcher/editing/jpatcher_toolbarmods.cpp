// jpatcher_toolbarmods.cpp: taking over a dictionary's tool-bar changes into the patcher.
#include "patcher/editing/jpatcher_toolbarmods.h"

#include <initializer_list>

#include "vorl/atomarray.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

void jpatcher_toolbarmods_fromdictionary(_jpatcher *p, _dictionary *d)
{
    if (!p || !d)
        return;
    for (const char *name : {"toolbaradditions", "toolbarexclusions"}) {
        symbol *key = gensym(name);
        long count = 0;
        atom *atoms = nullptr;
        if (dictionary_getatoms(d, key, &count, &atoms) != 0)
            continue;
        // The store frees the list it replaces.
        object_obex_store(p, key, reinterpret_cast<object *>(atomarray_new(count, atoms)));
    }
}
