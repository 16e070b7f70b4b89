/* timeobj.h: time objects, the values behind the time attributes of other objects (their owners): a
   delay, an interval, a quantum or a position in any unit of itm.h, kept in ticks and milliseconds,
   following the tempo and time signature of the owner's transport, and scheduling the owner's events
   on a clock (fixed units) or as a transport clock (relative units).
   Implemented by the kernel layer. */
#ifndef VORL_TIMEOBJ_H
#define VORL_TIMEOBJ_H

#include "vorl/itm.h"

VORL_BEGIN_C

typedef struct time_object time_object;

/* flags: the TIME_FLAGS_ of itm.h. callback(user object, defer setting, time object) runs the
   owner's event. */
time_object *time_new(object *owner, symbol *attrname, method callback, long flags);
time_object *time_new_custom(object *owner, symbol *attrname, method callback, long flags, object *user);
time_object *time_getnamed(object *owner, symbol *attrname);
object *time_getowner(time_object *x);
itm *time_getitm(time_object *x);
long time_isfixedunit(time_object *x);
/* The owner's interface record (its transport and time objects), made for the named transport. */
object *itm_interface_new(object *owner, symbol *transportname);

/* Values. time_setvalue stores from code (a selector other than "list" goes in front of the atoms),
   reschedules a permanent position, updates the listened attribute and touches the owner's. */
void time_setvalue(time_object *x, symbol *selector, long ac, atom *av);
long itm_object_format(itm *t, time_object *x, long *ac, atom **av);
double time_getticks(time_object *x);
void time_setticks(time_object *x, double ticks);
double time_getms(time_object *x);
void time_listen(time_object *x, symbol *attribute);

/* Scheduling; the quantum is another time object or null. */
void time_schedule(time_object *x, time_object *quantum);
void time_schedule_limit(time_object *x, time_object *quantum);
void time_now(time_object *x, time_object *quantum);
void time_stop(time_object *x);
void time_tick(time_object *x);
double time_calcquantize(time_object *x, itm *t, time_object *quantum);
void time_getphase(time_object *x, double *phase, double *slope, double *ticks);
void time_setclock(time_object *x, symbol *name);

/* Gives an owner class the time attribute and, by flags, "lookahead", "defer", "transport" and
   "eventlist". */
void class_time_addattr(vorlclass *c, const char *attrname, const char *label, long flags);
/* Disables the owner's "quantize" and "transport" attributes while the value is fixed. */
void time_enable_attributes(time_object *x);

VORL_END_C

#endif
