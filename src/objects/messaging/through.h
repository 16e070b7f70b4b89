// through.h: the named distribution points behind "send" and "receive": one master bound to each name
// in use, with one sub-point per scheduler of its receivers. A message sent from one scheduler to
// receivers of another goes out on their scheduler, at the sender's logical time.
#pragma once

#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/sched.h"

struct t_through;

// Never defer a send to another scheduler: drop it for those receivers instead.
constexpr long THROUGH_FLAG_NODEFER = 0x1;

// The master of the name with one more reference, made and bound when the name has none; null, after
// posting "<name>: already exists", when the name is bound to an object of another class.
t_through *through_new(symbol *name);
// Connects the receiver (an outlet or an inlet): to the sub of the scheduler (made when missing), or
// without one to the master itself. 0, or -1 when the sub list is busy (the caller retries later).
long through_add(t_through *master, scheduler *s, void *receiver);
// Undoes through_add; a sub left without receivers is removed and freed.
void through_rm(t_through *master, scheduler *s, void *receiver);
// Drops one reference; the last frees the master and unbinds its name.
void through_detach(t_through *master);
// Sends the message to every receiver of the name. Receivers of another scheduler get it later on their
// own (unless the flags forbid it), from one copy of the atoms shared by all of them; done(arg) runs
// once, when the last copy has gone out (at once when nothing was deferred). The device, when given, is
// sent "handlesend" with the name and the message.
void through_scheduler_sendit_extended(t_through *master, scheduler *sender, object *device, long flags, symbol *s,
                                       long argc, atom *argv, void (*done)(void *), void *arg);
void through_scheduler_sendit(t_through *master, scheduler *sender, object *device, long flags, symbol *s, long argc,
                              atom *argv);
// Sends the message to every receiver of the name on the scheduler (through its sub, or the master when
// the scheduler has none), each receiver's outlets redirected to the chain of outlets from first, so that
// their immediate replies leave there ("grab").
void through_grab(t_through *master, scheduler *s, outlet *first, symbol *selector, short argc, atom *argv);
// The name of a point.
symbol *through_getname(const t_through *x);
// The value shared by the "value" boxes of the master's name, kept with the point and freed with it.
// It is replaced and read under the point's own lock, so that a reader on another thread copies one
// whole value, never atoms being replaced. Setting reallocates only when the count changes (and
// keeps the old value when it cannot); copying fills out when the value fits in room atoms and
// answers the value's count either way.
void through_setvalue(t_through *master, long argc, const atom *argv);
long through_copyvalue(t_through *master, atom *out, long room);
