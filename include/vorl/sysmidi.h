/* sysmidi.h: the system MIDI manager, the one owner of MIDI: it keeps the input and output ports
   its drivers announce, each with a unique id, an optional letter ("a" to "z") and a channel offset,
   finds them by id, name, letter, list index or offset, passes output to the port's driver and queues
   the drivers' input until the scheduler takes it. Direction arguments are non-zero for inputs.
   Implemented by the audiomidi layer. */
#ifndef VORL_SYSMIDI_H
#define VORL_SYSMIDI_H

#include "vorl/midipacket.h"
#include "vorl/object.h"

VORL_BEGIN_C

/* A driver object: an object of a driver's class whose first fields the manager relies on. */
typedef struct sysmididriver {
    object ob;
    symbol *name;     /* the driver's name */
    char available;   /* set by the driver when it can serve */
    /* The output entry: one message of count bytes (1 to 3) to a port of the driver. */
    void (*sendfn)(struct sysmididriver *driver, midiportinfo *port, long count, long byte1, long byte2, long byte3);
} sysmididriver;

/* Port creation flags: enabled, made on request, settings saved, and a missing record: the remembered
   settings of a port the preferences name but no driver has announced yet, kept apart from the ports. */
enum { SYSMIDI_PORT_ENABLE = 0x1, SYSMIDI_PORT_DYNAMIC = 0x2, SYSMIDI_PORT_SAVE = 0x4, SYSMIDI_PORT_MISSING = 0x8 };

/* Makes the manager (once); the MIDI objects and the scheduler reach it through the table the
   application installs, and see no ports before it is made. It is freed at quit. */
void sysmidi_createinstance(void);
/* The manager, or null before it is made. */
void *sysmidi_getinstance(void);
/* Adds a driver that reported itself available (the manager does not own it). */
void sysmidi_adddriver(sysmididriver *driver);
/* 1 when the manager exists and a driver is loaded. */
long sysmidi_hasdriver(void);
long sysmidi_usingdriver(void);
/* The next port id (the first is 1). */
int64_t sysmidi_uniqueid(void);

/* A new port of the driver at the end of its direction's list, with the id and the driver's datum:
   its name is the one asked for, or "<name> #2", "<name> #3" ... when a port of that direction has
   it; letter and offset 0; mapping on for inputs. A missing record goes to the direction's missing
   list instead, under the name asked for. Null without a manager. */
midiportinfo *sysmidi_createport(int64_t id, void *data, symbol *name, sysmididriver *driver, long input,
                                 long flags);
/* Gives the k-th port of each direction (from 0) the letter k+1 and the offset 16 k. */
void sysmidi_autosetup(void);

/* Lookups: the first port in list order with that value, or null. */
midiportinfo *sysmidi_idtoport(int64_t id, long input);
midiportinfo *sysmidi_abbrevtoport(long abbrev, long input);
midiportinfo *sysmidi_offsettoport(long offset, long input);
/* The index-th port not marked deleted. */
midiportinfo *sysmidi_indextoport(long index, long input);
/* The port of exactly that name. */
midiportinfo *sysmidi_nametoport(symbol *name, long input);
/* The same; with loose, else the first port not marked deleted whose name lower-cased contains the
   name lower-cased. */
midiportinfo *sysmidi_nametoport_flags(symbol *name, long input, long loose);
/* The port's channel offset, 0 when there is no port of that id. */
long sysmidi_idtooffset(int64_t id, long input);
/* The number of ports, 1 when there is none; 16 channels each (16 when there is none). */
long sysmidi_numinports(void);
long sysmidi_numoutports(void);
long sysmidi_inchans(void);
long sysmidi_outchans(void);
/* The id of the port of that exact name, else of the port of the one-letter name's letter (abbrev and
   found set); "none" and "all", and no manager, give 0; otherwise the first port's id (-1 without
   ports) with found 0. */
int64_t sysmidi_parseport(symbol *name, long input, short *abbrev, short *found);
/* Posts the input and output ports: "input ports", then " <position> -- <name> (<driver>) <letter>
   <datum> <id> <offset>" for each, then the same for "output ports". */
void sysmidi_listinfo(void);
/* Asks every driver, once, to open its ports ("openports"); nothing for an object whose
   "plugcontext" attribute is not 2. */
void sysmidi_openports(object *x);
/* One message of count bytes to the port through its driver; nothing without a manager or driver. */
void sysmidi_sendbytes(midiportinfo *port, long count, long byte1, long byte2, long byte3);
/* Empties both lists of missing records: 0. */
long sysmidi_purge_missing(void);

/* The input queue, filled by the drivers on their own threads and emptied by the scheduler's poll.
   Queues one packet of a port (dropped for a disabled port); with stamp_now, the packet takes the
   scheduler's logical time when it is taken. */
void sysmidi_enqbigpacket(midiportinfo *port, const unsigned char *data, long length, long stamp_now, double time);
/* 1 when the queue holds bytes (a hint, read without the lock). */
long sysmidi_haspacket(void);

VORL_END_C

#endif
