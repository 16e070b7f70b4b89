// inlet_chain.h: the inlet record and the chain of inlets 1 and up that hangs from an object's
// header. The head of the chain also keeps the owner's extension store when the owner's class has no
// place for it inside its instances; an owner without inlets gets an "obex_container", an
// inlet-shaped object, to keep it.
#pragma once

#include <cstdint>

#include "vorl/hashtab.h"
#include "vorl/object.h"

struct inlet {
    messlist *method_ptr;  // the small header: method list and validity magic
    int64_t magic;
    object *target;    // what gets what arrives
    object *owner;     // whose chain holds this inlet; null for a free-standing inlet
    symbol *selector;  // the one message a typed inlet carries, or null
    method method_fn;  // the target's method for it, looked up when the inlet was made
    inlet *next;       // the next inlet of the chain, towards the right
    void *sources;     // back nodes naming the outlets connected here, newest first
    int16_t position;  // the inlet's place on its box, for the box layer
    int8_t io_flags;
    _hashtab *obex_slot;  // the owner's extension store while this inlet heads the chain
};

// The head of an object's inlet chain, or null.
inline inlet *inlet_chain_head(object *owner) { return static_cast<inlet *>(owner->inlets); }

// The free function of inlets and obex containers: frees the store it still holds and unlinks it from
// its owner's chain.
void inlet_free(inlet *x);
