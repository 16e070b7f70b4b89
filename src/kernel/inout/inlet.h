// inlet.h: inlets. Inlet 0 of an object is the object itself; inlets 1 and up are inlet objects
// chained from the owner's header (the record and the chain are kernel/obex/inlet_chain.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/obex/inlet_chain.h"
#include "vorl/hashtab.h"
#include "vorl/inlet.h"
#include "vorl/outlet.h"

// Whether an object is an inlet (of the class "inlet", not an obex container).
bool is_inlet(const void *x);
// The object that speaks for x: an inlet's owner (null for a free-standing inlet) for an inlet, else
// x itself. x is null or a valid object.
object *inlet_owner_or_self(void *x);

// A new inlet of the class "inlet", not yet in any chain; its method is looked up on the target now
// ("doesn't understand" is reported for a name the target does not know, leaving nullfn).
inlet *inlet_alloc(void *owner, void *target, symbol *selector, symbol *method_name);
// A new inlet at the head of the owner's chain (none when owner is null). Inlets made right to left
// this way number left to right.
inlet *c_inlet_new(void *owner, void *target, symbol *selector, symbol *method_name);
// Relinks the owner's chain in the given order, which holds every inlet of the chain once; the
// owner's extension store stays with the head of the chain.
void inlet_chain_relink(object *owner, inlet *const *order, size_t count);
// Marks the inlet's target, an outlet, as chained to it: that outlet's connection notices then reach
// the outlets feeding the inlet.
void inlet_chain(inlet *x);
// Adds (node given) or removes (null) the back node naming outlet o in the inlet's sources.
void inlet_notify(inlet *x, outlet *o, void *node);
// Whether an outlet of that type may connect to the inlet: 0 accepts.
long inlet_checkin(inlet *x, outlet *o, symbol *type);

// The forwarding methods of the class "inlet".
void inlet_bang(inlet *x);
void inlet_int(inlet *x, int64_t n);
void inlet_float(inlet *x, double f);
void inlet_fixfix(inlet *x, int64_t a, int64_t b);
void inlet_list(inlet *x, symbol *s, short ac, atom *av);
// stdlist with a count beyond 16 bits: an object's "list" method gets the whole list; inlets and
// proxies, which forward with 16-bit counts, get at most 32767 atoms.
void stdlist_long(void *x, symbol *s, long ac, atom *av);
void inlet_anything(inlet *x, symbol *s, short ac, atom *av);
