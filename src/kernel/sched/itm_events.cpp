// itm_events.cpp: a transport's timed events. Transport clocks sit in the transport's ordinary list
// (run once) or permanent list (fixed places on the timeline, run whenever the position passes them),
// linked through the clocks, so that installing and running them allocates nothing. Two ordinary
// clocks of the scheduler drive the passes over the lists: the tick clock and the permanent clock.
#include <cinttypes>

#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/sched/eventcontext.h"
#include "kernel/sched/itm.h"
#include "kernel/sched/timeobj.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

using namespace vorl::itm_detail;

namespace {

// A permanent clock that fires up to this many ticks late still runs the events of its own tick.
constexpr double permanent_lateness = 5.0;
// One ordinary pass runs the events due within this many ticks of its position.
constexpr double pass_window = 3.0;

// Set by itmclock_initclass, which has to run before itmclock_new can allocate from it.
vorlclass *s_itmclock_class = nullptr;

// The lists hold plain pointers to the clock, so it must leave its list before its memory goes.
void itmclock_dofree(itmclock *c) { itmclock_unset(c); }

// The delay in ms until the transport reaches the position, never below 0.
double delay_until(itm *t, double position)
{
    // For the internal source the target time is projected from the anchor and not from the
    // current position, so an event that runs late does not push the next one later. With
    // reference_ticks 480, reference_time 1000 and 120 bpm (500 ms per 480 ticks), position 960
    // falls at 1500; asked at 1200, the delay is 300 ms. Other sources have no such anchor to
    // trust for time, so the distance from their present position is used.
    const double now_ms = now();
    const double target = is_internal(t)
                              ? (position - t->reference_ticks) * t->ms_per_tick + t->reference_time
                              : (position - itm_getticks(t)) * t->ms_per_tick + now_ms;
    return target > now_ms ? target - now_ms : 0.0;
}

itm_eventlist &list_for(itm *t, itmclock *c)
{
    if (!c->permanent)
        return t->ordinary;
    // The lookup makes the named list when it is absent. Entries of an unordered_map keep their
    // address when others are added, so the list pointers in clocks and current_eventlist stay
    // valid until the entry is erased.
    if (c->eventlist)
        return (*t->eventlists)[c->eventlist];
    return t->permanent;
}

void install(itmclock *c, itm *t, symbol *eventlist)
{
    // Installing an installed clock moves it: it has one pair of links and can sit in one list at
    // a time.
    if (c->list)
        list_remove(c);
    if (c->permanent)
        c->eventlist = eventlist && eventlist != gensym("") ? eventlist : nullptr;
    itm_eventlist &list = list_for(t, c);
    list_insert(list, c);
    c->transport = t;
    if (!c->permanent) {
        // itm_seek reads this flag: a clock installed while the transport stood still is not left
        // behind the new position.
        c->installed_running = itm_getstate(t) > 0 ? 1 : 0;
        // The clock is armed for the head of the list, which may be an earlier event than the one
        // just added.
        itm_poke(t, t->ordinary.head->position);
    } else if (itmclock *next = first_at_or_after(list, itm_getticks(t))) {
        arm_permanent(t, next);
    }
}

// Why a permanent pass ended, which tells itm_permtick whether and from where to arm the clock
// again.
enum class PassEnd { next_event, end_of_list, seek };

// Runs the permanent events due at position; *next gets the event to arm for when there is one.
PassEnd run_permanent(itm *t, double position, itmclock **next)
{
    const double previous_limit = t->permanent_limit;
    // The limit reaches one tick ahead because this pass also runs events up to position + 1. The
    // next pass compares against the old value to avoid repeating them.
    t->permanent_limit = position + 1;
    t->seek_mark = 0;
    for (itmclock *c = t->permanent.head; c;) {
        const double e = c->position;
        if (e > position + 1) {
            *next = c;
            return PassEnd::next_event;
        }
        itmclock *following = c->next;
        // An event behind the position still runs if it is at most one tick back and the previous
        // pass did not reach it. At position 480 an event at 479.5 runs when the previous limit
        // was 479.2 and is skipped when it was 480.
        if (e < position && (e < position - 1 || e < previous_limit)) {
            c = following;
            continue;
        }
        run_event(t, c);
        t->last_permanent = c;
        if (t->seek_mark)
            return PassEnd::seek;
        // The function may have taken its own clock out of the list, which clears its links; the
        // walk then goes on from the neighbour noted before the call.
        c = c->list == &t->permanent ? c->next : following;
    }
    return PassEnd::end_of_list;
}

void post_clock(const itmclock *c)
{
    if (!c->owner)
        post("<no owner> %.2f", c->position);
    else if (!vorl::object_isvalid(c->owner))
        post("BAD OWNER -- this is not good");
    else
        post("%s %.2f", object_classname(c->owner)->name, c->position);
}

void post_list(const itm_eventlist &list)
{
    for (const itmclock *c = list.head; c; c = c->next)
        post_clock(c);
}

void unlist_all(itm_eventlist &list)
{
    // The loop ends because list_remove moves the head forward. The clocks are unlinked but not
    // freed.
    while (itmclock *c = list.head) {
        list_remove(c);
        c->transport = nullptr;
    }
}

}  // namespace

namespace vorl::itm_detail {

void list_insert(itm_eventlist &list, itmclock *c)
{
    // From the tail: later events are the common case, and the new clock goes after every clock at
    // its position or earlier.
    itmclock *before = list.tail;
    // The strict comparison keeps the installation order of equal positions; with >= a new clock
    // would go in front of those already there.
    while (before && before->position > c->position)
        before = before->previous;
    c->previous = before;
    c->next = before ? before->next : list.head;
    (c->next ? c->next->previous : list.tail) = c;
    (before ? before->next : list.head) = c;
    c->list = &list;
}

// The clock must be in a list, since c->list is followed unchecked. Its transport is left as it
// was, so callers that do not reinstall it clear that themselves.
void list_remove(itmclock *c)
{
    itm_eventlist &list = *c->list;
    (c->previous ? c->previous->next : list.head) = c->next;
    (c->next ? c->next->previous : list.tail) = c->previous;
    c->previous = nullptr;
    c->next = nullptr;
    c->list = nullptr;
}

void list_resort(itm_eventlist &list)
{
    itmclock *c = list.head;
    list = itm_eventlist{};
    while (c) {
        // The successor is read first because list_insert overwrites the links. A list that is
        // still in order costs one comparison per clock.
        itmclock *next = c->next;
        list_insert(list, c);
        c = next;
    }
}

itmclock *first_at_or_after(const itm_eventlist &list, double position)
{
    itmclock *c = list.head;
    while (c && c->position < position)
        c = c->next;
    return c;
}

void arm_permanent(itm *t, itmclock *c)
{
    // The delay and the recorded tick belong together: itm_permtick compares the tick with the
    // position to see how late the clock fired.
    clock_fdelay(t->permclock, delay_until(t, c->position));
    t->scheduled_permanent = c->position;
}

void rearm(itm *t)
{
    if (t->ordinary.head)
        itm_poke(t, t->ordinary.head->position);
    // Permanent events behind the position are left alone; when none lies ahead, the permanent
    // clock is not armed here.
    if (itmclock *c = first_at_or_after(t->permanent, itm_getticks(t)))
        arm_permanent(t, c);
}

void release_events(itm *t)
{
    unlist_all(t->ordinary);
    unlist_all(t->permanent);
    for (auto &[name, list] : *t->eventlists)
        unlist_all(list);
}

void run_event(itm *t, itmclock *c)
{
    // Events can nest, so the outer stamp and context are kept on the stack. An inner run puts
    // t->context back before returning, so the end call below closes the context opened here.
    const double outer_stamp = t->stamped;
    eventcontext *outer_context = t->context;
    t->context = eventcontext_begin(transport_event, 0, 0, t);
    // From here itm_getticks answers with the event's own position, however late the event runs,
    // unless a seek inside the function changes the stamp.
    t->stamped = c->position;
    c->function(c->owner, 0L, c->timeobject);
    t->stamped = outer_stamp;
    eventcontext_end_imp(t->context);
    t->context = outer_context;
}

}  // namespace vorl::itm_detail

void itmclock_initclass()
{
    s_itmclock_class = class_new("itmclock", nullptr, vorl::as_method(itmclock_dofree), sizeof(itmclock), nullptr, 0);
    class_register(_common_symbols->s_nobox, s_itmclock_class);
}

// The clock is made but not installed; itmclock_set or itmclock_delay gives it a position and a
// transport. Returns null when the allocation fails.
itmclock *itmclock_new(object *owner, object *timeobject, method fn, void *argument, long permanent)
{
    auto *c = static_cast<itmclock *>(object_alloc(s_itmclock_class));
    if (!c)
        return nullptr;
    c->function = fn;
    c->argument = argument;
    c->owner = owner;
    c->permanent = permanent;
    c->timeobject = timeobject;
    return c;
}

void itmclock_free(itmclock *c) { object_free(c); }

void itmclock_set(itmclock *c, itm *t, symbol *eventlist, double position)
{
    c->position = position;
    install(c, t, eventlist);
}

void itmclock_delay(itmclock *c, itm *t, symbol *eventlist, double quantum, double delay)
{
    c->quantum = static_cast<int64_t>(quantum);
    // Inside an event the current position is the event's stamp, so repeated delays do not drift:
    // an event at 480 that asks for 240 more lands on 720 even if it ran at 481.3.
    c->position = itm_getticks(t) + delay;
    install(c, t, eventlist);
}

void itmclock_unset(itmclock *c)
{
    if (c->list)
        list_remove(c);
    c->transport = nullptr;
}

void itm_poke(itm *t, double position) { clock_fdelay(t->tickclock, delay_until(t, position)); }

void itm_tick(itm *t)
{
    if (!itm_getstate(t))
        return;
    t->seek_mark = 0;
    const double limit = itm_getticks(t) + pass_window;
    for (int64_t run = 0; run < t->events_per_pass; ++run) {
        itmclock *c = t->ordinary.head;
        if (!c)
            return;
        if (c->position > limit) {
            itm_poke(t, c->position);
            return;
        }
        // The clock is taken out before its function runs, so that the function can install it
        // again for a later position.
        list_remove(c);
        c->transport = nullptr;
        run_event(t, c);
        // A seek made by the event has already moved the list and armed the clocks, and the limit
        // computed above no longer fits the new position.
        if (t->seek_mark)
            return;
    }
}

void itm_permtick(itm *t)
{
    if (!itm_getstate(t))
        return;
    t->last_permanent = nullptr;
    const double position = itm_getticks(t);
    const double scheduled = t->scheduled_permanent;
    // A slightly late pass runs at the tick it was set for. Set for 960 and fired at 962.4, it
    // runs at 960; run at 962.4 it would skip the event at 960, which is more than a tick behind.
    // Fired at 966, it runs at 966.
    const bool on_time = scheduled >= 0 && position - scheduled >= 0 && position - scheduled <= permanent_lateness;
    itmclock *next = nullptr;
    const PassEnd end = run_permanent(t, on_time ? scheduled : position, &next);
    // An event may have stopped the transport. After the end of the list there is nothing to arm
    // for until a seek, a new event or a change of time signature.
    if (!itm_getstate(t) || end == PassEnd::end_of_list)
        return;
    if (end == PassEnd::next_event) {
        arm_permanent(t, next);
        return;
    }
    if (itmclock *c = first_at_or_after(t->permanent, itm_getticks(t)))
        arm_permanent(t, c);
}

void itm_switcheventlist(itm *t, symbol *name)
{
    if (!name || name == gensym("")) {
        t->current_eventlist = &t->permanent;
    } else {
        auto found = t->eventlists->find(name);
        // An unknown name leaves no current list and does not mark a change; itm_dump allows for
        // the null.
        t->current_eventlist = found == t->eventlists->end() ? nullptr : &found->second;
    }
    if (t->current_eventlist)
        t->eventlist_changed = 1;
}

void itm_deleteeventlist(itm *t, symbol *name)
{
    auto found = t->eventlists->find(name);
    if (found == t->eventlists->end())
        return;
    // The clocks point at the list inside the table entry, so they are unlinked, and
    // current_eventlist is moved off it, before the entry is erased.
    unlist_all(found->second);
    if (t->current_eventlist == &found->second) {
        t->current_eventlist = &t->permanent;
        t->eventlist_changed = 1;
    }
    t->eventlists->erase(found);
}

void itm_eventlistseek(itm *t) { t->eventlist_changed = 1; }

void itm_geteventlistnames(itm *t, long *count, symbol ***names)
{
    key_block(*t->eventlists, count, names);
}

void itm_dump(itm *t)
{
    post("%s regular list:", t->name->name);
    post_list(t->ordinary);
    post("%s permanent list:", t->name->name);
    post_list(t->permanent);
    post("%s current eventlist:", t->name->name);
    if (t->current_eventlist)
        post_list(*t->current_eventlist);
}
