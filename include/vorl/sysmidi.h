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

/* Whether the port is enabled, read as the driver threads read it while the main thread may change it. */
static inline char sysmidi_portenabled(const midiportinfo *port) { return __atomic_load_n(&port->enable, __ATOMIC_RELAXED); }

/* Port creation flags: enabled, made on request, settings saved, and a missing record: the remembered
   settings of a port the preferences name but no driver has announced yet, kept apart from the ports. */
enum { SYSMIDI_PORT_ENABLE = 0x1, SYSMIDI_PORT_DYNAMIC = 0x2, SYSMIDI_PORT_SAVE = 0x4, SYSMIDI_PORT_MISSING = 0x8 };

/* Registers the class "sysmidi" (the core's initialisation does, before the manager exists). */
void sysmidi_initclass(void);
/* Makes the manager (once), an object of the class "sysmidi" bound to "#SM"; the MIDI objects and the
   scheduler reach it through the table the application installs, and see no ports before it is made.
   It is freed at quit. */
void sysmidi_createinstance(void);
/* The manager, or null before it is made. */
void *sysmidi_getinstance(void);
/* Loads the drivers: every external of the folders "mididrivers" beside the application
   (<executable>/../lib/vorl/mididrivers) and in its support folder ($XDG_DATA_HOME/Vorl/mididrivers);
   reports "No midi driver folder or default driver" when no driver serves. */
void sysmidi_initdrivers(void);
/* Adds a driver that reported itself available: sends it "setup" with the manager, appends it and
   reads its preferences file "midi@<name>.txt" with "#MD" bound to it. The manager owns it from then
   on and frees it with itself. */
void sysmidi_adddriver(sysmididriver *driver);
/* 1 when the manager exists and a driver is loaded. */
long sysmidi_hasdriver(void);
long sysmidi_usingdriver(void);
/* The next port id (the first is 1). */
int64_t sysmidi_uniqueid(void);

/* A new port of the driver at the end of its direction's list, with the id and the driver's datum:
   its name is the one asked for, or "<name> #2", "<name> #3" ... when a port of that direction has
   it; letter and offset 0; mapping on for inputs. A port named as a missing record of its direction
   takes that record's letter, offset, enable and mapping, and the record goes. A missing record goes
   to the direction's missing list instead, under the name asked for. Null without a manager. */
midiportinfo *sysmidi_createport(int64_t id, void *data, symbol *name, sysmididriver *driver, long input,
                                 long flags);
/* Gives the k-th port of each direction (from 0) the letter k+1 and the offset 16 k. */
void sysmidi_autosetup(void);
/* Removes every port of the direction marked deleted: each is taken out of its list, the manager
   hears "reassignobjects" with it and the direction (1 input, 0 output), then it is freed. */
void sysmidi_deletemarked(long input);
/* Sets the port's enable (0 or 1) and tells its driver ("portenable" with the port and the old value). */
void sysmidi_doportenable(midiportinfo *port, long flag);
/* Sets the port's mapping (0 or 1), counting the output ports that map. */
void sysmidi_domappingenable(midiportinfo *port, long flag, long input);
/* 1 when an output port takes part in the MIDI mapping of parameters. */
long sysmidi_has_outgoing_mapping(void);
/* The manager hears "updateobjects" with the port and the direction (1 input, 0 output). */
void sysmidi_updateobjects(midiportinfo *port, long input);
/* Calls fn(port, arg) for every port of the direction, in list order. */
void sysmidi_iterate(void (*fn)(midiportinfo *port, void *arg), void *arg, long input);
/* The name of the port at that position of its list (deleted ones counted), or null. */
symbol *sysmidi_indextoname(long index, long input);
/* The port's position among the ports not marked deleted, or -1. */
long sysmidi_porttoindex(midiportinfo *port, long input);
/* A new array of the ports not marked deleted, ended by null (sysmem_freeptr frees it): their count. */
long sysmidi_getindexedports(long input, midiportinfo ***ports);
/* Shut-down: writes every driver's preferences file, then sends every driver "stop". */
void sysmidi_stop(void);
/* Writes the driver's preferences file "midi@<name>.txt" into the settings folder. */
void sysmidi_savedriverprefs(sysmididriver *driver, void *manager);

/* Lookups: the first port in list order with that value, or null. */
midiportinfo *sysmidi_idtoport(int64_t id, long input);
midiportinfo *sysmidi_abbrevtoport(long abbrev, long input);
midiportinfo *sysmidi_offsettoport(long offset, long input);
midiportinfo *sysmidi_data1toport(int64_t data1, long input);
/* The index-th port not marked deleted. */
midiportinfo *sysmidi_indextoport(long index, long input);
/* The port of exactly that name. */
midiportinfo *sysmidi_nametoport(symbol *name, long input);
/* The same; with loose, else the first port not marked deleted whose name lower-cased contains the
   name lower-cased. While a driver's preferences are read ("#MD" bound to it), a name no port has
   answers the direction's missing record of that name, made when there is none. */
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
