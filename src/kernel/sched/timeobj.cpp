// timeobj.cpp: time objects: making them for an owner (whose interface record holds its transport
// and its time objects by attribute name), storing and reading their values, following the tempo and
// time signature of the transport, quantizing, phase, and scheduling the owner's events on a clock or
// as a transport clock. The owner classes' attributes over them live in timeobj_attr.cpp.
#include "kernel/sched/timeobj.h"

#include <cmath>
#include <unordered_map>

#include "kernel/base/method_cast.h"
#include "kernel/sched/itm.h"
#include "kernel/sched/timeobj_interface.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/setclock.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

using vorl::itm_detail::Units;
using vorl::itm_detail::units;

namespace {

// A grid point is reached rounding up above this fraction of the grid.
constexpr double round_up_fraction = 0.49;
// A limited object whose next allowed tick lies this much beyond its step is unblocked (a jump back).
constexpr double jump_back_slack = 100.0;

// Set by time_initclass, which has to run before time_new, since time_new allocates from it.
vorlclass *s_time_class = nullptr;

// Symbols are unique by name, so comparing pointers is enough; the unit has two names and both
// count.
bool is_bbu_unit(symbol *unit) { return unit == units().bbu || unit == units().barsbeatsunits; }

// The flag divides the whole file: a fixed value lives in ms and runs on the plain clock, any
// other lives in ticks and runs on the transport clock. store_value sets it again from the unit at
// each accepted value.
bool fixed(const time_object *x) { return x->flags & TIME_FLAGS_FIXED; }

// Such an object is scheduled at an absolute tick of the transport instead of after a delay.
bool permanent_position(const time_object *x)
{
    return (x->flags & TIME_FLAGS_PERMANENT) && (x->flags & TIME_FLAGS_LOCATION);
}

// The bound value of the settable-clock symbol when it is a setclock, else null (the scheduler).
setclock *settable_clock(symbol *name)
{
    // Looked up by name at each use, so a setclock bound to the symbol later, or one that has gone
    // from it, is taken into account without any notice to the time object.
    object *thing = name ? static_cast<object *>(name->thing) : nullptr;
    return thing && object_classname_compare(thing, gensym("setclock")) ? reinterpret_cast<setclock *>(thing) : nullptr;
}

void refresh_samples(time_object *x)
{
    // The sample count is the source here and ms is derived from it, because the sampling rate can
    // change: 44100 samples are 1000 ms at 44100 Hz but 918.75 ms at 48000 Hz.
    if (x->unit == units().samples)
        x->ms = itm_sampstoms(time_getitm(x), x->samples);
}

// The ticks of a value; one given in bars, beats and units follows the time signature.
double value_ticks(time_object *x, itm *t)
{
    // Zero ticks stay zero under any time signature, so they need no conversion.
    if (!is_bbu_unit(x->unit) || x->ticks == 0)
        return x->ticks;
    double ticks = 0.0;
    // The stored ticks hold for the time signature at the time of storing, so they are worked out
    // afresh: one bar is 1920 ticks in 4/4 but 1440 in 3/4. The location flag tells a position
    // from a length.
    itm_barbeatunitstoticks(t, static_cast<long>(x->bars), static_cast<long>(x->beats), &ticks,
                            x->flags & TIME_FLAGS_LOCATION, static_cast<double>(x->units));
    return ticks;
}

// The distance from p + d to the grid point of g that the quantize rule picks, added to d.
double quantize(double p, double d, double g)
{
    // A zero grid means no quantizing, and it must not reach the division below.
    if (g == 0)
        return d;
    const double x = (p + d) / g;
    double n = std::trunc(x);
    const double r = x - n;
    // With a grid of 480 at tick 400, a delay of 480 aims at 880, 1.83 grids, and rounds up to
    // 960. The second test covers a grid coarser than the delay: at tick 100 with delay 0 the
    // fraction is only 0.21, but rounding down would give tick 0, already past, so it goes up to
    // 480.
    if (r > round_up_fraction || (r > 0 && g > d))
        n += 1;
    // The correction from the wanted tick to the grid point: for tick 100 and delay 0 it is 480 -
    // 100 = 380, so the answer is a delay of 380 that lands on 480.
    const double a = g * n - (p + d);
    return d + a >= 0 ? d + a : d - a;
}

// The grid is read through the quantizing object's own transport, which may differ from that of
// the object being scheduled.
double quantum_ticks(time_object *q) { return value_ticks(q, time_getitm(q)); }

// The callback gets the user, which time_new sets to the owner and time_new_custom may replace.
void call_back(time_object *x) { x->callback(x->user, static_cast<long>(x->defer), x); }

bool may_schedule(time_object *x)
{
    if (!(x->flags & TIME_FLAGS_CANSCHEDULE))
        return true;
    // The owner is asked by attribute name and a null answer forbids scheduling; objects without
    // the flag skip the question.
    return object_method(x->owner, gensym("canschedule"), x->attrname) != nullptr;
}

void update_listened(time_object *x)
{
    // Nothing is written until time_listen has named an attribute of the owner.
    if (x->listened)
        object_attr_setfloat(x->owner, x->listened, time_getms(x));
}

void time_free(time_object *x)
{
    if (vorl::timeobj::Interface *record = vorl::timeobj::interface_of(x->owner)) {
        auto found = record->table->find(x->attrname);
        // A later object made under the same name replaces this one in the table, so the entry is
        // erased only while it still points here.
        if (found != record->table->end() && found->second == x)
            record->table->erase(found);
        if (x->attached && record->transport)
            object_detach_byptr(&x->ob, &record->transport->ob);
    }
    // Undoes the attachment that time_new makes for every time object.
    object_detach_byptr(&x->ob, &itm_getglobal()->ob);
    // Both clocks exist only for objects made with TIME_FLAGS_EVENTS.
    if (x->clock)
        clock_free(x->clock);
    if (x->transportclock)
        itmclock_free(x->transportclock);
    if (x->positive_minimum)
        object_free(x->positive_minimum);
}

object *time_getowner_method(time_object *x) { return x->user; }

void time_notify(time_object *x, symbol *, symbol *message, void *, void *data)
{
    if (message == _common_symbols->s_attr_modified) {
        // A new tempo changes the ms of a value held in ticks, so the listened attribute is
        // written again.
        if (data && attr_getname(static_cast<_attr *>(data)) == gensym("tempo"))
            update_listened(x);
    } else if (message == gensym("timesigchanged")) {
        time_updatetimesignature(x);
    } else if (message == gensym("schedresumed")) {
        // Lets time_schedule_limit accept calls again, as it ignores them while waiting is set.
        x->waiting = 0;
    }
}

}  // namespace

namespace vorl::timeobj {

long store_value(time_object *x, long ac, atom *av)
{
    itm *t = time_getitm(x);
    // Parsing goes into locals, so a value that does not parse returns before the object changes.
    // The present unit and bars, beats and units are passed in as starting values.
    double ticks = 0.0;
    double ms = 0.0;
    symbol *unit = x->unit;
    itm_bbu bbu{x->bars, x->beats, x->units};
    char bbu_valid = 0;
    if (itm_parse(t, ac, av, static_cast<long>(x->flags), &ticks, &ms, &unit, &bbu, &bbu_valid))
        return -1;
    if (bbu_valid) {
        x->bars = bbu.bars;
        x->beats = bbu.beats;
        x->units = bbu.units;
    }
    if (x->flags & TIME_FLAGS_POSITIVE) {
        if (ticks < 0 && ms < 0)
            return -1;
        if (x->positive_minimum) {
            // The minimum is kept as atoms and parsed at each check, because comparing two units
            // can depend on the transport's current state.
            const itm_detail::TimeValue value{ms, ticks, unit};
            itm_detail::TimeValue minimum{};
            if (!parse_minimum(x, x->positive_minimum, minimum) ||
                itm_detail::compare_values(t, value, minimum) < 0)
                return -1;
        }
    }
    x->ticks = ticks;
    x->ms = ms;
    x->unit = unit;
    if (itm_isunitfixed(unit))
        x->flags |= TIME_FLAGS_FIXED;
    else
        x->flags &= ~static_cast<int64_t>(TIME_FLAGS_FIXED);
    // The inverse of refresh_samples: 10 ms at 44100 Hz is stored as 441 samples.
    if (unit == units().samples)
        x->samples = ms * itm_getsr(t) * 0.001;
    // time_updatetimesignature recomputes just the values that carry this flag.
    if (bbu_valid)
        x->flags |= TIME_FLAGS_BBUSOURCE;
    else
        x->flags &= ~static_cast<int64_t>(TIME_FLAGS_BBUSOURCE);
    return 0;
}

bool parse_minimum(time_object *x, _atomarray *stored, itm_detail::TimeValue &out)
{
    long ac = 0;
    atom *av = nullptr;
    if (atomarray_getatoms(stored, &ac, &av))
        return false;
    return parse_scratch(x, ac, av, out);
}

bool parse_scratch(time_object *x, long ac, atom *av, itm_detail::TimeValue &out)
{
    itm *t = time_getitm(x);
    if (!t)
        return false;
    // Bars, beats and units go to a scratch record, so a value can be parsed for comparison
    // without touching those of x.
    itm_bbu scratch{};
    char valid = 0;
    out.unit = x->unit;
    return itm_parse(t, ac, av, static_cast<long>(x->flags), &out.ticks, &out.ms, &out.unit, &scratch, &valid) == 0;
}

void after_store(time_object *x)
{
    // A permanent object is always scheduled, so a new value must replace the pending event at
    // once.
    if ((x->flags & TIME_FLAGS_PERMANENT) && may_schedule(x))
        time_schedule(x, nullptr);
    update_listened(x);
}

Interface *interface_of(object *owner)
{
    object *record = nullptr;
    if (!owner || object_obex_lookup(owner, _common_symbols->s_time, &record) || !record)
        return nullptr;
    return reinterpret_cast<Interface *>(record);
}

}  // namespace vorl::timeobj

using vorl::timeobj::interface_of;

void time_initclass()
{
    // The interface class comes first, as time_new makes an interface record for an owner that has
    // none.
    vorl::timeobj::interface_initclass();
    s_time_class = class_new("time", nullptr, vorl::as_method(time_free), sizeof(time_object), nullptr, 0);
    class_addmethod(s_time_class, vorl::as_method(time_getowner_method), "getowner", AT_DIRECT, 0);
    class_addmethod(s_time_class, vorl::as_method(time_notify), "notify", AT_DIRECT, 0);
    vorl::timeobj::add_positiveminimum(s_time_class);
    class_register(_common_symbols->s_nobox, s_time_class);
}

time_object *time_new(object *owner, symbol *attrname, method callback, long flags)
{
    vorl::timeobj::Interface *record = interface_of(owner);
    if (!record)
        record = reinterpret_cast<vorl::timeobj::Interface *>(itm_interface_new(owner, gensym("")));
    auto *x = static_cast<time_object *>(object_alloc(s_time_class));
    if (!x)
        return nullptr;
    // An object without an attribute name works but cannot be found by time_getnamed.
    if (attrname && record)
        (*record->table)[attrname] = x;
    object_attach_byptr(&x->ob, &itm_getglobal()->ob);
    // The owner's scheduler is stored on the time object itself; time_schedule_limit and time_tick
    // later ask for the scheduler by x, not by its owner.
    object_obex_store(x, gensym("#S"), reinterpret_cast<object *>(scheduler_fromobject(owner)));
    x->owner = owner;
    x->user = owner;
    x->attrname = attrname;
    x->callback = callback;
    x->flags = flags;
    x->unit = (flags & TIME_FLAGS_TICKSONLY) ? units().ticks : units().ms;
    x->eventlist = gensym("");
    x->setclock_name = gensym("");
    if (flags & TIME_FLAGS_EVENTS) {
        // Through time_tick the object sees its own events and can keep waiting and next_allowed
        // up to date, which time_schedule_limit relies on. Otherwise the clocks call the owner's
        // callback directly.
        const bool through_tick = flags & TIME_FLAGS_CHECKSCHEDULE;
        const method fn = through_tick ? vorl::as_method(time_tick) : callback;
        object *target = through_tick ? &x->ob : owner;
        x->clock = clock_new(target, fn);
        x->transportclock = itmclock_new(target, &x->ob, fn, nullptr, flags & TIME_FLAGS_PERMANENT);
    }
    return x;
}

time_object *time_new_custom(object *owner, symbol *attrname, method callback, long flags, object *user)
{
    time_object *x = time_new(owner, attrname, callback, flags);
    // Set after the clocks were made, so their target stays the owner or the time object; the user
    // reaches the callback through call_back.
    if (x)
        x->user = user;
    return x;
}

time_object *time_getnamed(object *owner, symbol *attrname)
{
    vorl::timeobj::Interface *record = interface_of(owner);
    if (!record)
        return nullptr;
    auto found = record->table->find(attrname);
    return found == record->table->end() ? nullptr : found->second;
}

object *time_getowner(time_object *x) { return x->user; }

itm *time_getitm(time_object *x)
{
    // Resolved at each call, so a change of the owner's transport takes effect at the next query
    // or scheduling.
    vorl::timeobj::Interface *record = interface_of(x->owner);
    return record && record->transport ? record->transport : itm_getglobal();
}

long time_isfixedunit(time_object *x) { return fixed(x) ? 1 : 0; }

void time_setvalue(time_object *x, symbol *selector, long ac, atom *av)
{
    // Room for the selector and 63 arguments; further arguments are dropped. The selector "list"
    // carries no value and is left out.
    constexpr long most = 63;
    atom atoms[most + 1];
    long count = 0;
    if (selector && selector != _common_symbols->s_list)
        atom_setsym(&atoms[count++], selector);
    for (long i = 0; i < ac && i < most; ++i)
        atoms[count++] = av[i];
    vorl::timeobj::store_value(x, count, atoms);
    vorl::timeobj::after_store(x);
    if (x->attrname)
        object_attr_touch(x->owner, x->attrname);
}

long itm_object_format(itm *t, time_object *x, long *ac, atom **av)
{
    return itm_format(t, static_cast<long>(x->flags), x->unit, ac, av, x->ms, value_ticks(x, t));
}

double time_getticks(time_object *x) { return value_ticks(x, time_getitm(x)); }

// Changes the tick count alone: ms, unit and flags stay as they are and nothing is rescheduled.
void time_setticks(time_object *x, double ticks) { x->ticks = ticks; }

double time_getms(time_object *x)
{
    if (fixed(x)) {
        refresh_samples(x);
        return x->ms;
    }
    // Depends on the tempo at the time of the call: 480 ticks, a quarter note, last 500 ms at 120
    // beats per minute.
    return itm_tickstoms(time_getitm(x), time_getticks(x));
}

void time_listen(time_object *x, symbol *attribute)
{
    itm *t = time_getitm(x);
    if (!attribute || !t)
        return;
    x->listened = attribute;
    // The global transport was attached in time_new, so only another one is attached here, and
    // just once; the mark tells time_free to detach it.
    if (t != itm_getglobal() && !x->attached) {
        object_attach_byptr(&x->ob, &t->ob);
        x->attached = 1;
    }
    update_listened(x);
}

double time_calcquantize(time_object *x, itm *t, time_object *q)
{
    const double d = value_ticks(x, t);
    return q ? quantize(itm_getticks(t), d, quantum_ticks(q)) : d;
}

void time_schedule(time_object *x, time_object *q)
{
    if (fixed(x)) {
        refresh_samples(x);
        // Real-time values ignore the quantizing object, since the grid exists in ticks only.
        if (x->clock)
            setclock_fdelay(settable_clock(x->setclock_name), x->clock, x->ms);
        return;
    }
    if (!x->transportclock)
        return;
    itm *t = time_getitm(x);
    if (permanent_position(x)) {
        itmclock_set(x->transportclock, t, x->eventlist, value_ticks(x, t));
        return;
    }
    const double delay = time_calcquantize(x, t, q);
    // The delay is already quantized; the grid goes along in whole ticks, or 0 for none.
    itmclock_delay(x->transportclock, t, x->eventlist, q ? std::trunc(quantum_ticks(q)) : 0.0, delay);
}

void time_now(time_object *x, time_object *q)
{
    if (fixed(x)) {
        if (x->clock)
            setclock_fdelay(settable_clock(x->setclock_name), x->clock, 0.0);
        return;
    }
    if (!x->transportclock)
        return;
    itm *t = time_getitm(x);
    if (permanent_position(x)) {
        itmclock_set(x->transportclock, t, x->eventlist, 0.0);
        return;
    }
    // With a grid of 480 at tick 100 the event comes 380 ticks later; without a grid, at once.
    const double delay = q ? quantize(itm_getticks(t), 0.0, quantum_ticks(q)) : 0.0;
    itmclock_delay(x->transportclock, t, x->eventlist, q ? std::trunc(q->ticks) : 0.0, delay);
}

void time_stop(time_object *x)
{
    if (fixed(x)) {
        if (x->clock)
            setclock_unset(settable_clock(x->setclock_name), x->clock);
    } else if (x->transportclock) {
        itmclock_unset(x->transportclock);
    }
}

void time_schedule_limit(time_object *x, time_object *q)
{
    // One pending event stands for all calls that arrive while it waits.
    if (x->waiting)
        return;
    if (fixed(x)) {
        double now = 0.0;
        scheduler_gettime(scheduler_fromobject(x), &now);
        // With a value of 100 ms, a call at 1000 runs at once and allows the next at 1100. A call
        // at 1030 sets the clock for 70 ms, and one at 1050 is dropped.
        if (now < x->next_allowed) {
            x->waiting = 1;
            if (x->clock)
                setclock_fdelay(settable_clock(x->setclock_name), x->clock, x->next_allowed - now);
            return;
        }
        refresh_samples(x);
        x->next_allowed = now + x->ms;
        call_back(x);
        x->waiting = 0;
        return;
    }
    itm *t = time_getitm(x);
    const double step = time_calcquantize(x, t, q);
    // Kept for time_tick, which needs the same grid to compute the next allowed tick.
    x->quantum = q;
    const double p = itm_getticks(t);
    // With a step of 480 and the next tick allowed at 5000, a jump to tick 0 would block calls for
    // 5000 ticks; 5000 is above 580, so the call runs now instead.
    if (x->next_allowed - p > step + jump_back_slack)
        x->next_allowed = p;
    if (p >= x->next_allowed) {
        call_back(x);
        x->waiting = 0;
        x->next_allowed = p + step;
        return;
    }
    x->waiting = 1;
    if (x->transportclock) {
        x->transportclock->quantum = q ? static_cast<int64_t>(quantum_ticks(q)) : 0;
        itmclock_set(x->transportclock, t, x->eventlist, x->next_allowed);
    }
}

void time_tick(time_object *x)
{
    // Read before the callback, because waiting is cleared after it. Events set by time_schedule
    // were not waiting and leave the limit alone.
    const bool was_waiting = x->waiting;
    call_back(x);
    x->waiting = 0;
    if (!was_waiting)
        return;
    if (fixed(x)) {
        double now = 0.0;
        scheduler_gettime(scheduler_fromobject(x), &now);
        refresh_samples(x);
        x->next_allowed = now + x->ms;
    } else {
        itm *t = time_getitm(x);
        x->next_allowed = itm_getticks(t) + time_calcquantize(x, t, x->quantum);
    }
}

void time_getphase(time_object *x, double *phase, double *slope, double *ticks)
{
    *phase = 0.0;
    // Phase and slope are zeroed first, so a fixed value answers 0 for both; ticks is then left
    // unwritten. Slope and ticks may be null, phase may not.
    if (slope)
        *slope = 0.0;
    if (fixed(x))
        return;
    itm *t = time_getitm(x);
    const double p = itm_getticks(t);
    double length = value_ticks(x, t);
    if (ticks)
        *ticks = p;
    const auto numerator = static_cast<double>(t->numerator);
    // 1920 ticks make a whole note: a beat is 480 ticks in 4/4 and 240 in 6/8.
    const double beat = 1920.0 / static_cast<double>(t->denominator);
    // Lengths in bars and beats above one beat are measured from the bar line. Others repeat from
    // tick 0: at tick 600 a length of 480 gives 120 / 480 = 0.25.
    if (is_bbu_unit(x->unit) && length > beat) {
        const double bar = numerator * beat;
        long bars = 0;
        long beats = 0;
        double units_in_beat = 0.0;
        itm_tickstobarbeatunits(t, &bars, &beats, &units_in_beat, 1, p);
        // Beats count from 1: beat 3 plus 120 units in 4/4 is 2 * 480 + 120 = 1080, a phase of
        // 0.5625 for a length of one bar.
        double position = static_cast<double>(beats - 1) * beat + units_in_beat;
        if (x->bars >= 2)
            position += static_cast<double>(bars % x->bars) * bar;
        length = static_cast<double>(x->bars) * bar + static_cast<double>(x->beats) * beat +
                 static_cast<double>(x->units);
        *phase = length != 0 ? position / length : 0.0;
    } else {
        *phase = length != 0 ? std::fmod(p, length) / length : 0.0;
    }
    // The slope is the phase gained per sample, 0 while the transport stands still: 480 ticks at
    // 120 beats per minute and 44100 Hz last 22050 samples, so it is 1 / 22050.
    if (slope && itm_getstate(t) && length != 0) {
        const double samplerate = std::trunc(itm_getsr(t));
        const double tempo = itm_gettempo(t);
        *slope = 1.0 / (samplerate * length / (tempo * itm_getresolution() / 60000.0) / 1000.0);
    }
}

void time_setclock(time_object *x, symbol *name)
{
    symbol *old = x->setclock_name;
    x->setclock_name = name;
    if (!x->clock)
        return;
    // Negative means that nothing is pending. The time left is read before the clock is unset,
    // then carried over: due at 1500 with the old clock at 1200, the event comes 300 ms later on
    // the new one.
    double left = -1.0;
    if (setclock *from = settable_clock(old)) {
        if (clock_isset_nolock(x->clock))
            left = x->clock->logical - setclock_fgettime(from);
        setclock_unset(from, x->clock);
    } else if (clock_isset_nolock(x->clock)) {
        left = x->clock->logical - clock_returntime();
    }
    if (left >= 0)
        setclock_fdelay(settable_clock(name), x->clock, left);
}

long time_comparecounter(time_object *x, itm *t)
{
    long bars = 0;
    long beats = 0;
    double units_in_beat = 0.0;
    itm_tickstobarbeatunits(t, &bars, &beats, &units_in_beat, 1, itm_getticks(t));
    const double mine[3] = {static_cast<double>(x->bars), static_cast<double>(x->beats), static_cast<double>(x->units)};
    const double theirs[3] = {static_cast<double>(bars), static_cast<double>(beats), units_in_beat};
    // Bars decide first, then beats, then units: 3 1 0 against a transport at 2 4 100 answers 1,
    // meaning that the object's position is still ahead.
    for (int i = 0; i < 3; ++i) {
        if (mine[i] > theirs[i])
            return 1;
        if (mine[i] < theirs[i])
            return -1;
    }
    return 0;
}

void time_updatetimesignature(time_object *x)
{
    if (!(x->flags & TIME_FLAGS_BBUSOURCE))
        return;
    itm *t = time_getitm(x);
    // A position the transport has already passed keeps its old ticks.
    if ((x->flags & TIME_FLAGS_LOCATION) && time_comparecounter(x, t) == -1)
        return;
    itm_barbeatunitstoticks(t, static_cast<long>(x->bars), static_cast<long>(x->beats), &x->ticks,
                            x->flags & TIME_FLAGS_LOCATION, static_cast<double>(x->units));
    x->ms = itm_tickstoms(t, x->ticks);
    // The tick of a permanent event has moved, so it is scheduled again; a fixed value just
    // reports its new ms.
    if (fixed(x))
        update_listened(x);
    else if ((x->flags & TIME_FLAGS_PERMANENT) && may_schedule(x))
        time_schedule(x, nullptr);
}
