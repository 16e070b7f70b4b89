/* outlet.h: the outlets of an object and the sends through them. An outlet keeps its connections
   newest first; a send calls every connected target in that order, each call returning before the
   next, on the calling thread. An outlet that declares a message type resolves each target's method
   for it once, when the connection is made.
   Implemented by the kernel layer. */
#ifndef VORL_OUTLET_H
#define VORL_OUTLET_H

#include "vorl/object.h"

VORL_BEGIN_C

typedef struct outlet outlet;
typedef struct inlet inlet;

/* Making outlets: at the head of the owner's chain (so that outlets made right to left number left to
   right), at its end, or right after previous (at the head when it is null). A null type makes an
   untyped outlet. */
outlet *outlet_new(void *owner, const char *type);
outlet *outlet_append(void *owner, symbol *unused, symbol *type);
outlet *outlet_insert_after(void *owner, symbol *unused, symbol *type, outlet *previous);
outlet *intout(void *owner);
/* Removes the outlet's patch cords (through the owner's patcher), then frees it. */
void outlet_delete(outlet *x);

/* Connections. outlet_add answers 0 when connected, 1 when refused (reported); outlet_canadd answers 1
   when outlet_add would connect, reporting nothing. */
short outlet_add(outlet *x, void *target);
void outlet_rm(outlet *x, void *target);
short outlet_canadd(outlet *x, void *target);
int64_t outlet_count(void *owner);
outlet *outlet_nth(void *owner, int64_t n);
/* Tells the owner (or, through a chained inlet, the outlets feeding it) that connections changed. */
void outlet_notify(outlet *x);
/* 0 disables the outlet, anything else enables it; answers the outlet's flags. */
char outlet_enable(outlet *x, short enable);
/* Marks the connection to target: the monitor, kept under key in the connection's store, is sent
   "monitor" with each message while flags has 0x1. */
void outlet_addmonitor(outlet *x, object *monitor, void *target, symbol *key, uint64_t flags);
void outlet_removemonitor(outlet *x, void *target, symbol *key, uint64_t flags);

/* Sending. Each answers 1 when the connections were walked, 0 when nothing was sent. */
void *outlet_bang(outlet *x);
void *outlet_int(outlet *x, int64_t n);
void *outlet_float(outlet *x, double f);
void *outlet_list(outlet *x, symbol *s, short ac, atom *av);
void *outlet_anything(outlet *x, symbol *s, short ac, atom *av);
/* As outlet_anything, with an exact lookup: no "anything" fallback. */
void *outlet_anything_exact(outlet *x, symbol *s, short ac, atom *av);
/* Sends an array or string value by its registered name: the message class_name ("array" or
   "string") with the name, which targets that take such objects get as it is and the others as the
   value's atoms. Other class names send nothing (0). */
void *outlet_object(outlet *x, symbol *class_name, symbol *name);
void *outlet_array(outlet *x, symbol *name);
void *outlet_string(outlet *x, symbol *name);
/* Grabbing: sends the message to each object connected to x, with that object's outlets sending to
   the connections of the outlets of the grabbing object from first on, until the outlet x. */
void *outlet_substmess(outlet *x, outlet *first, symbol *s, short ac, atom *av);
/* For each connection of y, whose targets are outlets, grabs the objects connected to that outlet. */
void *outlet_fanmess(outlet *y, outlet *first, symbol *s, short ac, atom *av);
/* Sends a message straight to target, its outlets redirected to the chain from first until x. */
void substmess(void *target, outlet *x, outlet *first, symbol *s, short ac, atom *av);
/* Calls the method on the owner of each inlet connected to x whose class is named class_name. */
void outlet_msg(outlet *x, symbol *class_name, symbol *method_name, void *a, void *b);
/* Hands a list to an object: its "list" method, or else atom n to inlet n for n from 1, and the first
   atom last, to the object itself. */
void stdlist(void *x, symbol *s, short ac, atom *av);

VORL_END_C

#endif
