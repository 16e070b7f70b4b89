// jpatchline.cpp: patch cords: the class "jpatchline", making cords from atoms or "patchline"
// dictionaries, plugging them into and out of their outlets, and what a cord answers of its outlet.
#include "patcher/jpatchline.h"

#include "kernel/inout/outlet.h"

symbol *outlet_gets2(outlet *x, object **owner, long *index)
{
    if (!x)
        return nullptr;
    // An outlet that feeds an inlet of a subpatcher box has no type of its own here.
    if (x->chained_inlet)
        return nullptr;
    if (owner)
        *owner = x->owner;
    if (index) {
        *index = 0;
        for (auto *o = static_cast<outlet *>(x->owner->outlets); o && o != x; o = o->next)
            ++*index;
    }
    return x->type;
}
