// itm.h (kernel): the transport and transport-clock records and what the transport's files share:
// event lists (linked through the clocks themselves, so that running and installing events never
// allocates), the current position, arming the clocks, and the hook through which time objects follow
// a change of time signature.
#pragma once

#include <unordered_map>
#include <vector>

#include "kernel/sched/clock.h"
#include "vorl/eventcontext.h"
#include "vorl/itm.h"
#include "vorl/sysmem.h"

// Events sorted by position, ascending; equal positions in the order they were installed.
struct itm_eventlist {
    itmclock *head = nullptr;
    itmclock *tail = nullptr;
};

struct itmclock {
    object ob;
    double position;
    method function;           // called as function(owner, 0, time object)
    void *argument;            // kept, never passed
    object *owner;
    int64_t permanent;
    int64_t quantum;           // a seek snaps the position to this grid (0: none)
    symbol *eventlist;         // the named list it was installed into, or null
    itm *transport;            // where it is installed, or null
    object *timeobject;
    int64_t installed_running; // the transport was running when it was installed
    itmclock *previous;        // links in the list it is installed in
    itmclock *next;
    itm_eventlist *list;
};

struct itm {
    object ob;
    symbol *name;
    itm_eventlist ordinary;
    itm_eventlist permanent;
    std::vector<itm *> *chain;  // every transport of this name, one per scheduler; shared by them
    scheduler *sched;
    double reference_time;
    double reference_ticks;
    double stamped;             // the tick of the running event; 0 outside events
    vorlclock *tickclock;
    vorlclock *permclock;
    int64_t running;
    int64_t events_per_pass;
    itmclock *last_permanent;
    double internal_tempo;
    double ticks_per_ms;
    double ms_per_tick;
    int64_t numerator;
    int64_t denominator;
    std::unordered_map<symbol *, itm_eventlist> *eventlists;
    itm_eventlist *current_eventlist;
    int8_t eventlist_changed;
    int8_t seek_mark;
    itm_syncinfo *sync;
    int64_t refcount;
    double scheduled_permanent;  // the tick the permanent clock is set for; -1 when none
    itm_clocksource *source;
    symbol *sourcename;
    double bar_offset;           // in beats
    int8_t resetbarcount;
    double tempo;                // the "tempo" attribute's last value
    int8_t timesig_changed;
    double permanent_limit;      // one tick after the last permanent pass
    eventcontext *context;
};

namespace vorl::itm_detail {

// The event-context kind of transport events, whose object is the transport.
inline constexpr int64_t transport_event = 11;
// The tick resolution that the conversions between ticks and milliseconds assume.
inline constexpr double base_resolution = 480.0;

// Clock sources: the class and the internal source (made by the class start-up), source by name (the
// empty symbol, "<default>" and "default" name the internal one; others are made when absent), and a
// transport's attachment to a source other than the internal one, whose notifications it then hears.
void sources_init();
bool is_default_name(symbol *name);
bool is_internal(const itm *t);
itm_clocksource *source_named(symbol *name);
void attach_source(itm *t);
void detach_source(itm *t);

// Whether the calling thread runs an event of the transport that stamped its position (a stamp of 0
// means none): the position is then the event's own tick.
bool stamped_now(const itm *t);

// The calling thread's scheduler time (the "now" of every transport computation).
double now();
// Re-anchors at position now.
void anchor(itm *t, double position);
// Recomputes ticks per ms from the clock source's tempo.
void update_tickrate(itm *t);

// Events.
void list_insert(itm_eventlist &list, itmclock *c);
void list_remove(itmclock *c);
// Re-sorts a list whose positions changed, keeping the order of equal positions.
void list_resort(itm_eventlist &list);
// The first event at or after the position, or null.
itmclock *first_at_or_after(const itm_eventlist &list, double position);
void arm_permanent(itm *t, itmclock *c);
// Arms the tick clock for the first ordinary event and the permanent clock for the first permanent
// event at or after the current position.
void rearm(itm *t);
// Drops every event from the transport's lists and marks them uninstalled.
void release_events(itm *t);
// Runs fn(owner, 0, time object) inside a transport event stamped at the clock's position.
void run_event(itm *t, itmclock *c);

// The keys of a table by name as a new block for the caller to free (a count of 0 without memory).
template <class Table>
void key_block(const Table &table, long *count, symbol ***names)
{
    *count = static_cast<long>(table.size());
    *names = static_cast<symbol **>(sysmem_newptr(sizeof(symbol *) * (table.size() + 1)));
    if (!*names) {
        *count = 0;
        return;
    }
    long i = 0;
    for (const auto &entry : table)
        (*names)[i++] = entry.first;
}

}  // namespace vorl::itm_detail
