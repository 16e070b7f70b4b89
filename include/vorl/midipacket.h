/* midipacket.h: MIDI input through the scheduler. A packet's bytes are split into MIDI messages,
   system-exclusive data is kept open across packets of a port, and each message goes to the receivers
   through the hooks the MIDI input classes install; the scheduler's time is the packet's while they run.
   Implemented by the kernel layer. */
#ifndef VORL_MIDIPACKET_H
#define VORL_MIDIPACKET_H

#include "vorl/sched.h"

VORL_BEGIN_C

/* The message being handed on: kind (status byte >> 4) & 7 (0 note off ... 6 pitch bend, 7 system
   exclusive) and channel (the port's channel offset plus the status byte's low nibble). */
typedef struct midistatus {
    int64_t kind;
    int64_t channel;
} midistatus;

struct sysmididriver;

/* A MIDI port of the system MIDI manager, shared with the driver that owns it: what the manager keeps
   (name, id, letter, channel offset, switches) and the state the dispatch keeps while it walks a
   packet of the port. */
typedef struct midiportinfo {
    symbol *name;                  /* unique among the ports of its direction */
    struct sysmididriver *driver;  /* the driver that owns the port (null for none) */
    void *data;                    /* the driver's own datum */
    int64_t id;                    /* unique, never reused */
    int16_t abbrev;                /* letter index: 0 none, 1 "a" ... 26 "z" */
    int16_t channeloffset;         /* the port serves the global channels offset+1 to offset+16 */
    char enable;
    char dynamic;                  /* made on request */
    char save;                     /* its settings are saved */
    char deleted;                  /* marked for removal */
    int64_t data1;                 /* a second driver datum */
    int64_t portflags;
    int64_t reserved[6];
    int64_t mapping;               /* takes part in the MIDI mapping of parameters */
    midistatus status;
    int64_t insysex;           /* set while a system-exclusive message is open, across packets */
    int64_t msglen;            /* length of the message or chunk being handed on */
    unsigned char *msgstart;   /* its first byte */
} midiportinfo;

/* kind 1: a real-time byte (count 1); 2: every channel message from its status byte (count its length)
   and every system-exclusive chunk; 3: every system-exclusive chunk a second time. */
typedef void (*sched_midiin_method)(long kind, scheduler *s, midistatus *status, midiportinfo *port,
                                    unsigned char *bytes, long count);
/* Channel messages from behind the status byte; system-exclusive chunks from their first byte. */
typedef void (*sched_stdin_method)(scheduler *s, midistatus *status, midiportinfo *port, unsigned char *bytes);
/* Channel messages only, from behind the status byte, when mapping is enabled and no system-exclusive
   message is open. */
typedef void (*sched_mapping_method)(midistatus *status, midiportinfo *port, unsigned char *bytes);

void sched_set_midiin_sendinput_method(sched_midiin_method hook);
void sched_set_stdin_sendinput_method(sched_stdin_method hook);
void sched_set_stdin_handlemapping_method(sched_mapping_method hook);

/* Dispatches one packet of a port at a time on a scheduler (null: the global one), without handle
   mapping. A null port or an empty packet does nothing but set the time. */
void sched_midipacket_scheduler(midiportinfo *port, unsigned char *bytes, long count, scheduler *s, double time);

VORL_END_C

#endif
