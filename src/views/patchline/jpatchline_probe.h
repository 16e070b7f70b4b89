// jpatchline_probe.h: inspecting patch cords while the patcher runs. A signal probe asks the object at
// a cord's source for the value leaving the outlet and moves the stripes of a signal cord while that
// value is not zero; an event probe shows the last message that left the outlet; a wiretap watches the
// cord for the message debugger; "pulsate" marks the cord for the debugger's message animations. The
// views add these messages to the cord class when it registers.
#pragma once

#include "patcher/model/jpatchline_record.h"
#include "vorl/class.h"

struct _dictionary;

// Adds the probe, event-probe, wiretap and pulsation messages and the attribute "wiretap_info".
void jpatchline_register_probes(vorlclass *c);

// Signal probes: each calls, on the object at the cord's source, the method "<type>_<name>" of the
// first of the outlet's types (forwarded outlets have several) for which the object has one.
// "startprobe": the method's result, 0 without one.
void jpatchline_startprobe(_jpatchline *x, long *result);
void jpatchline_endprobe(_jpatchline *x);
// "getprobevalue": the value handed over by the first "<type>_probevalue" that reports status 0, else 0.
void jpatchline_getprobevalue(_jpatchline *x, symbol *selector, double *value, void *data);
// "showprobe" and "exitprobe" move and stop the stripes of a cord painted as a signal; redraw tells
// whether it must be painted again.
void jpatchline_showprobe(_jpatchline *x, long *redraw, long value);
void jpatchline_exitprobe(_jpatchline *x, long *redraw);
// "getchannels": the number of channels the cord carries, left as it was without a source to ask.
void jpatchline_getchannels(_jpatchline *x, symbol *name, long *count);

// Event probes: while started, the outlet tells the cord of each message it sends ("setdata", from
// the sending thread), and the cord tells its views. The data is the outlet's cached last message,
// counted only when it was sent after the cord was connected; the result is non-zero when the message
// had more atoms than were kept.
void jpatchline_eventprobe_start(_jpatchline *x);
void jpatchline_eventprobe_stop(_jpatchline *x);
void jpatchline_eventprobe_setdata(_jpatchline *x, symbol *s, long ac, atom *av);
long jpatchline_eventprobe_getdata(_jpatchline *x, symbol **s, long *ac, atom **av);
void jpatchline_eventprobe_cleardata(_jpatchline *x);

// The debugger's state of the cord (0 none, 1 stopped, 2 passing, 3 pending), told to the views.
void jpatchline_pulsate(_jpatchline *x, long state);

// Wiretaps. "addwiretap" keeps id and flags and, on a connected cord, makes the tap or changes its
// flags; "removewiretap" frees it; "disablewiretap" sets its flags to 0; "appendwiretap" saves it as
// "watchpoint_id" and "watchpoint_flags".
void jpatchline_addwiretap(_jpatchline *x, long id, long flags);
void jpatchline_removewiretap(_jpatchline *x);
void jpatchline_disablewiretap(_jpatchline *x);
void jpatchline_appendwiretap(_jpatchline *x, _dictionary *d);
// The attribute "wiretap_info": (id, flags); setting non-zero values adds the tap, 0 0 removes it.
long jpatchline_attrget_wiretap_info(_jpatchline *x, void *attr, long *ac, atom **av);
long jpatchline_attrset_wiretap_info(_jpatchline *x, void *attr, long ac, atom *av);
