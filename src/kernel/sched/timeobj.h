// timeobj.h (kernel): the time-object record and what the transport's files share with time objects:
// the unit symbols, the comparison of two values, the class start-up and the following of a change of
// time signature.
#pragma once

#include "vorl/atomarray.h"
#include "vorl/clock.h"
#include "vorl/timeobj.h"

struct time_object {
    object ob;
    double ticks;
    double ms;
    double samples;
    double lookahead;        // stored negated; nothing else reads it
    symbol *unit;
    symbol *attrname;
    int64_t flags;
    object *owner;
    vorlclock *clock;
    itmclock *transportclock;
    method callback;
    symbol *eventlist;
    symbol *listened;        // the owner's attribute kept equal to the value in ms
    double next_allowed;     // limited scheduling: ms for fixed values, ticks otherwise
    time_object *quantum;    // limited scheduling: the quantum of the last call
    int8_t defer;
    int8_t attached;
    int8_t waiting;
    int64_t bars;
    int64_t beats;
    int64_t units;
    symbol *setclock_name;
    object *user;
    _atomarray *positive_minimum;
};

namespace vorl::itm_detail {

// The eight unit symbols.
struct Units {
    symbol *ms;
    symbol *hz;
    symbol *hhmmss;
    symbol *samples;
    symbol *ticks;
    symbol *bbu;
    symbol *barsbeatsunits;
    symbol *notevalues;
};
const Units &units();

// A parsed value as the positive minimum compares it: 1, 0 or -1 as a is greater, equal or smaller.
struct TimeValue {
    double ms;
    double ticks;
    symbol *unit;
};
int compare_values(itm *t, const TimeValue &a, const TimeValue &b);

}  // namespace vorl::itm_detail

// Registers "itmclock", and "time" with "itm_interface", in "nobox"; the transport's class start-up
// calls them.
void itmclock_initclass();
void time_initclass();

// A change of time signature: a value given in bars, beats and units is recomputed (and rescheduled
// when it is a permanent position).
void time_updatetimesignature(time_object *x);
// The transport's position in bars, beats and units against the object's: 1 when the object's lies
// later, -1 earlier, 0 equal.
long time_comparecounter(time_object *x, itm *t);
