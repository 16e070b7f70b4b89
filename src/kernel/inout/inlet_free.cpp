// inlet_free.cpp: how an inlet leaves its owner's chain when it is freed.
#include "kernel/inout/inlet.h"

#include "kernel/object/obex_internal.h"
#include "kernel/object/post_internal.h"
#include "vorl/symbol.h"

void inlet_free(inlet *x)
{
    if (x->obex_slot) {
        vorl::obex::discard(x->obex_slot);
        x->obex_slot = nullptr;
    }
    object *owner = x->owner;
    if (!owner)
        return;
    for (inlet **link = reinterpret_cast<inlet **>(&owner->inlets); *link; link = &(*link)->next)
        if (*link == x) {
            *link = x->next;
            return;
        }
    bug("inlet: %s: didn't find it", object_classname(owner)->name);
}
