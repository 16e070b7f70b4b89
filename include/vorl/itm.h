/* itm.h: transports, which count musical time in ticks (480 to the quarter note at start-up) and run
   timed events at tick positions; their clock sources; and time values, the units in which users write
   times (milliseconds, frequencies, clock times, bars.beats.units, note values, ticks, samples) and
   their conversion to and from ticks and milliseconds through a transport.
   Implemented by the kernel layer. */
#ifndef VORL_ITM_H
#define VORL_ITM_H

#include "vorl/atom.h"
#include "vorl/object.h"
#include "vorl/sched.h"

VORL_BEGIN_C

typedef struct itm itm;
typedef struct itmclock itmclock;
typedef struct itm_clocksource itm_clocksource;

/* Where a transport's time comes from. The internal source runs a counter at the transport's tempo;
   plug-ins and hosts register sources by name and fill the slots. Sources made by name start with
   ticks 0, stopped, 127 bpm, 4/4 and the internal sample rate. */
struct itm_clocksource {
    object ob;
    void (*getticks)(itm_clocksource *source, itm *t, double *ticks);
    int64_t (*getstate)(itm_clocksource *source, itm *t); /* non-zero: running */
    symbol *name;
    void *reserved;
    void (*gettempo)(itm_clocksource *source, itm *t, double *bpm);
    void (*gettimesignature)(itm_clocksource *source, itm *t, int64_t *numerator, int64_t *denominator);
    void (*getsamplerate)(itm_clocksource *source, itm *t, double *samplerate);
};

/* The 128-byte record handed to hosts (the global transport's is bound to "##plugsync_host##"). Its
   flags say which of its values hold: the running state, the position (quarters, bar, beat and the
   fraction), the tempo and the time signature; the update sets them all. */
enum {
    ITM_SYNC_RUNNING = 0x2,
    ITM_SYNC_POSITION = 0x4,
    ITM_SYNC_TEMPO = 0x8,
    ITM_SYNC_TIMESIGNATURE = 0x10
};
typedef struct itm_syncinfo {
    int64_t reserved;
    double zero1;
    double zero2;
    double quarters;          /* position in quarter notes */
    int64_t numerator;
    int64_t denominator;
    float beatlength;         /* 4 / denominator, in quarter notes */
    int32_t padding;
    int64_t beat;             /* from 1 */
    int64_t bar;              /* from 1 */
    double beatfraction;      /* position within the beat, in quarter notes */
    double samplesperbeat;
    int64_t running;
    uint8_t flags;
    uint8_t padding2[7];
    void (*update)(struct itm_syncinfo *record);
    itm *transport;
    double tempo;
} itm_syncinfo;

/* Bars, beats and whole units, as itm_converttickstobbus gives them. */
typedef struct itm_bbu {
    int64_t bars;
    int64_t beats;
    int64_t units;
} itm_bbu;

/* Finding, holding and naming transports. The empty symbol and "<default>" as a name stand for the
   clock-source name when one is given (neither empty nor "<default>"), else for "internal"; a null
   scheduler is the global one. */
itm *itm_getglobal(void);
itm *itm_getnamed(symbol *name, scheduler *s, symbol *clocksource, long create);
itm *itm_getfromarg(object *x, symbol *name);
itm *itm_new(symbol *name, scheduler *s, symbol *clocksource);
void itm_reference(itm *t);
void itm_dereference(itm *t);
symbol *itm_getname(itm *t);

/* Reading time. Inside an event of the transport the position is the event's own tick. */
double itm_getticks(itm *t);
long itm_getstate(itm *t);
double itm_gettempo(itm *t);
double itm_getsr(itm *t);
void itm_gettimesignature(itm *t, long *numerator, long *denominator);
double itm_gettime(void);
double itm_nextbeat(itm *t);
double itm_nextunit(itm *t, double length);

/* Conversions. position non-zero: bars and beats count from 1 and the bar offset applies. */
double itm_tickstoms(itm *t, double ticks);
double itm_mstoticks(itm *t, double ms);
double itm_mstosamps(itm *t, double ms);
double itm_sampstoms(itm *t, double samples);
void itm_tickstobarbeatunits(itm *t, long *bars, long *beats, double *units, long position, double ticks);
void itm_barbeatunitstoticks(itm *t, long bars, long beats, double *ticks, long position, double units);
void itm_tickstobarbeatunits_timesig(long numerator, long denominator, long *bars, long *beats, double *units,
                                     long position, double ticks);
void itm_barbeatunitstoticks_timesig(long numerator, long denominator, long bars, long beats, double *ticks,
                                     long position, double units);
void itm_converttickstobbus(itm *t, itm_bbu *record, long position, double ticks);
double itm_getresolution(void);
void itm_setresolution(double ticks);

/* Changing time and state. */
void itm_seek(itm *t, long keepbaroffset, double oldposition, double newposition);
void itm_pause(itm *t);
void itm_resume(itm *t);
void itm_settimesignature(itm *t, long numerator, long denominator);
void itm_settimesignature_base(itm *t, long numerator, long denominator, long bar, double position);
void itm_sync(itm *t);
void itm_clocksource_assign(itm *t, symbol *name);
/* The method "notify": messages of the transport's clock source ("updatestate", "tempo", "seek",
   "timesigchanged", "notifymult"). */
void itm_notify(itm *t, symbol *name, symbol *message, void *sender, void *data);
void itm_syncproc(itm_syncinfo *record);
void itm_to_plugsync_info(itm *t, itm_syncinfo *record);

/* Events: fn(object, 0, time object) runs when the transport reaches the clock's position. Ordinary
   clocks run once; permanent ones stay on the timeline. */
itmclock *itmclock_new(object *owner, object *timeobject, method fn, void *argument, long permanent);
void itmclock_free(itmclock *c);
void itmclock_set(itmclock *c, itm *t, symbol *eventlist, double position);
void itmclock_delay(itmclock *c, itm *t, symbol *eventlist, double quantum, double delay);
void itmclock_unset(itmclock *c);
void itm_poke(itm *t, double position);
void itm_tick(itm *t);
void itm_permtick(itm *t);
void itm_switcheventlist(itm *t, symbol *name);
void itm_deleteeventlist(itm *t, symbol *name);
void itm_eventlistseek(itm *t);
void itm_geteventlistnames(itm *t, long *count, symbol ***names);
void itm_dump(itm *t);

/* Clock sources: the names of all (a block to free with sysmem_freeptr), and one by name. */
void itm_getclocksources(long *count, symbol ***names);
itm_clocksource *itm_clocksource_getnamed(symbol *name, long create);

/* Time values, and the flag word of a time object (timeobj.h), which parsing and formatting read. */
enum {
    TIME_FLAGS_LOCATION = 0x1,          /* a position: bars and beats from 1, the bar offset applies */
    TIME_FLAGS_TICKSONLY = 0x2,         /* wanted in ticks; a lone number is ticks */
    TIME_FLAGS_FIXEDONLY = 0x4,         /* wanted in milliseconds */
    TIME_FLAGS_USECLOCK = 0x8,          /* the owner class gets a "lookahead" attribute */
    TIME_FLAGS_EVENTS = 0x10,           /* the time object makes a clock and a transport clock */
    TIME_FLAGS_CHECKSCHEDULE = 0x20,    /* events go through time_tick; the owner class gets "defer" */
    TIME_FLAGS_FIXED = 0x40,            /* set by storing a value whose unit is fixed */
    TIME_FLAGS_PERMANENT = 0x80,        /* the transport clock is permanent */
    TIME_FLAGS_TRANSPORT = 0x100,       /* the owner class gets a "transport" attribute */
    TIME_FLAGS_EVENTLIST = 0x200,       /* the owner class gets an "eventlist" attribute */
    TIME_FLAGS_CANSCHEDULE = 0x400,     /* the owner is asked "canschedule" before rescheduling */
    TIME_FLAGS_NOUNITS = 0x1000,        /* formatting leaves out the unit atom */
    TIME_FLAGS_BBUSOURCE = 0x2000,      /* set by storing a value given as bars, beats and units */
    TIME_FLAGS_POSITIVE = 0x4000,       /* values below 0 become 0; the positive minimum applies */
    TIME_FLAGS_SAMPLEDEFAULT = 0x10000  /* a lone number set through the attribute means samples */
};
/* 0, or -1 when the atoms cannot be read (ticks, milliseconds and valid are then 0). */
long itm_parse(itm *t, long ac, atom *av, long flags, double *ticks, double *ms, symbol **unit, itm_bbu *bbu,
               char *bbuvalid);
/* Writes the value in the unit into *av (a given array of *ac atoms, else a new one to free). */
long itm_format(itm *t, long flags, symbol *unit, long *ac, atom **av, double ms, double ticks);
long itm_isunitfixed(symbol *unit);
/* Fills the note-value table; the first itm_new calls it. */
void itm_notevalues_init(void);

/* Makes the classes and the global transport, once. */
void itm_initclass(void);

VORL_END_C

#endif
