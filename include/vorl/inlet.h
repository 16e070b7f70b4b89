/* inlet.h: the inlets of an object. Inlet 0 is the object itself; inlets 1 and up are inlet objects
   chained from the object's header, each forwarding what arrives to its target: as the one message
   it carries (a typed inlet) or by name (an untyped inlet, whose selector is null).
   Implemented by the kernel layer. */
#ifndef VORL_INLET_H
#define VORL_INLET_H

#include "vorl/object.h"

VORL_BEGIN_C

typedef struct inlet inlet;

/* A new inlet at the end of the owner's chain, or right after previous (at the head when it is null).
   The target's method named method_name is looked up now; null names make an untyped inlet. */
inlet *inlet_append(void *owner, void *target, symbol *selector, symbol *method_name);
inlet *inlet_insert_after(void *owner, void *target, symbol *selector, symbol *method_name, inlet *previous);
void inlet_to(inlet *x, void *target);
/* Removes the patch cords at the inlet (through the owner's patcher), then frees it. */
void inlet_delete(inlet *x);
/* The number of inlets, inlet 0 included (none for a class without inlets). */
int64_t inlet_count(void *owner);
/* Inlet n: the owner itself for 0, null past the end. */
void *inlet_nth(void *owner, uint64_t n);

VORL_END_C

#endif
