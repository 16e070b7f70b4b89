/* midifile.h: the records exchanged with the standard MIDI file object "jmidifile" (namespace "nobox"),
   which its callers make with object_new and drive by method name: an event as "getevent" hands it
   out and a byte as "addbyte" takes it. Its methods, by name: "read" (name, path id), "write" (name,
   path id, type 0 or 1), "getfirsttempoevent" (double *), "getnumevents", "getevent" (index, event
   record), "delayevents", "scaleevents" and "setinitialdelay" (a double, called directly), "clear",
   "addbyte" (byte record) and "includemeta" (flag); each answers 0 when done and -1 when refused,
   "getnumevents" the count and "addbyte" the bytes of the message it completed.
   Implemented by the audiomidi layer. */
#ifndef VORL_MIDIFILE_H
#define VORL_MIDIFILE_H

#include <stdint.h>

#include "vorl/base.h"

VORL_BEGIN_C

/* One event: its time in milliseconds, its size in bytes and its bytes (the object's, valid until its
   events change). */
typedef struct _midifile_event {
    double time;
    int64_t size;
    unsigned char *data;
} _midifile_event;

/* One byte given to "addbyte", with its time in milliseconds. */
typedef struct _midifile_byte {
    double time;
    unsigned char byte;
} _midifile_byte;

/* Registers "jmidifile" in "nobox"; a second call does nothing. */
void jmidifile_initclass(void);

VORL_END_C

#endif
