// itm_time.cpp: what time it is on a transport and how its time is told: the current position, tempo,
// time signature and sample rate from the clock source (with their fallbacks), the conversions between
// ticks, milliseconds, samples and bars, beats and units, and the changes of time: seek and time
// signature.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "kernel/sched/itm.h"
#include "kernel/sched/timeobj.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

using namespace vorl::itm_detail;

namespace {

constexpr double default_tempo = 120.0;
constexpr double default_samplerate = 44100.0;
// Keeps positions on an exact beat from falling into the previous beat through rounding.
constexpr double beat_epsilon = 1e-9;

// Relaxed access is enough because the value stands alone and publishes no other data. It sets the
// beat length for bars and beats; the millisecond conversions use base_resolution instead.
std::atomic<double> s_resolution{480.0};

double tempo_or_default(double bpm) { return bpm > 0 ? bpm : default_tempo; }

// The chain is walked to the outermost context, because an event of the transport may have led to
// further events nested inside it.
bool inside_event_of(const itm *t)
{
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (c->kind == transport_event && c->object == t)
            return true;
    return false;
}

// At a resolution of 480, a denominator of 4 gives 480 ticks and 8 gives 240.
double beat_length(long denominator) { return 4.0 / static_cast<double>(denominator) * itm_getresolution(); }

void to_bbu(long numerator, long denominator, double offset, long *bars, long *beats, double *units, long position,
            double ticks)
{
    const double b = beat_length(denominator ? denominator : 1);
    const auto n = static_cast<double>(numerator);
    double x = ticks / b;
    // The bar offset shifts places on the timeline; a length has no place and is converted without
    // it.
    if (position)
        x += offset;
    double bar_count = 0;
    double beat_count = 0;
    double unit_count = 0;
    if (x >= 0) {
        // In 4/4, 2500 ticks are 5.2083 beats: 1 bar, 1 beat and 100 units, which as a position
        // reads 2 2 100.
        bar_count = std::trunc(x / n + beat_epsilon);
        const double r = x - n * bar_count;
        beat_count = std::trunc(r + beat_epsilon);
        unit_count = b * (r - beat_count);
    } else {
        bar_count = std::trunc(x / n - beat_epsilon);
        const double r = x - n * bar_count;
        // Below zero the bar is rounded down so that beats and units come out positive. In 4/4,
        // -100 ticks give bar -1, beat 3 and 380 units, since -1920 + 1440 + 380 = -100. With no
        // remainder, as at -1920, the bar is already exact.
        if (r != 0) {
            bar_count -= 1;
            const double k = std::trunc(r - beat_epsilon);
            beat_count = n + k;
            unit_count = b * (r - k);
            if (unit_count != 0) {
                unit_count += b;
                beat_count -= 1;
            }
        }
    }
    // Bars and beats of a position count from 1, while its units, and lengths altogether, count
    // from 0.
    if (position) {
        bar_count += 1;
        beat_count += 1;
    }
    *bars = static_cast<long>(bar_count);
    *beats = static_cast<long>(beat_count);
    *units = unit_count;
}

void to_ticks(long numerator, long denominator, long bars, long beats, double *ticks, long position, double units)
{
    // A position has 1 taken off bar and beat: in 4/4, bar 2 beat 2 with 100 units is (1 * 4 + 1)
    // * 480 + 100 = 2500.
    const long p = position ? 1 : 0;
    *ticks = static_cast<double>((bars - p) * numerator + beats - p) * beat_length(denominator ? denominator : 1) +
             units;
}

}  // namespace

bool vorl::itm_detail::stamped_now(const itm *t) { return t->stamped != 0 && inside_event_of(t); }

double itm_getresolution(void) { return s_resolution.load(std::memory_order_relaxed); }

void itm_setresolution(double ticks) { s_resolution.store(ticks, std::memory_order_relaxed); }

double itm_getticks(itm *t)
{
    // The stamp is tested here as well as in the internal source, so other sources need not know
    // about running events.
    if (stamped_now(t))
        return t->stamped;
    double ticks = 0.0;
    t->source->getticks(t->source, t, &ticks);
    return ticks;
}

long itm_getstate(itm *t) { return static_cast<long>(t->source->getstate(t->source, t)); }

double itm_gettempo(itm *t)
{
    // A source reports through the pointer; if it leaves 0 or writes a value that is not positive,
    // the default tempo is used.
    double bpm = 0.0;
    t->source->gettempo(t->source, t, &bpm);
    return tempo_or_default(bpm);
}

double itm_getsr(itm *t)
{
    double samplerate = 0.0;
    t->source->getsamplerate(t->source, t, &samplerate);
    return samplerate > 0 ? samplerate : default_samplerate;
}

void itm_gettimesignature(itm *t, long *numerator, long *denominator)
{
    // These values stand if the source writes nothing.
    int64_t n = 4;
    int64_t d = 4;
    t->source->gettimesignature(t->source, t, &n, &d);
    *numerator = static_cast<long>(n);
    *denominator = static_cast<long>(d);
}

double itm_gettime(void) { return now(); }

double itm_nextunit(itm *t, double length)
{
    if (length <= 0)
        return 0.0;
    const double position = itm_getticks(t);
    // At position 1000 with a length of 480, the next multiple is 1440 and the result 440. Exactly
    // on a multiple, such as 960, the sum gives the full length, which is returned as 0: the unit
    // begins now.
    const double next = length * std::trunc(position / length) + length - position;
    return next == length ? 0.0 : next;
}

double itm_nextbeat(itm *t) { return itm_nextunit(t, beat_length(static_cast<long>(t->denominator))); }

double itm_tickstoms(itm *t, double ticks)
{
    // Without a transport the default tempo applies: 480 ticks are then 500 ms.
    return ticks / base_resolution * (60000.0 / tempo_or_default(t ? itm_gettempo(t) : 0.0));
}

double itm_mstoticks(itm *t, double ms)
{
    return ms * (tempo_or_default(t ? itm_gettempo(t) : 0.0) / 60000.0) * base_resolution;
}

double itm_mstosamps(itm *t, double ms) { return ms * (t ? itm_getsr(t) : default_samplerate) * 0.001; }

double itm_sampstoms(itm *t, double samples) { return samples / ((t ? itm_getsr(t) : default_samplerate) * 0.001); }

void itm_tickstobarbeatunits(itm *t, long *bars, long *beats, double *units, long position, double ticks)
{
    to_bbu(static_cast<long>(t->numerator), static_cast<long>(t->denominator), t->bar_offset, bars, beats, units,
           position, ticks);
}

void itm_barbeatunitstoticks(itm *t, long bars, long beats, double *ticks, long position, double units)
{
    to_ticks(static_cast<long>(t->numerator), static_cast<long>(t->denominator), bars, beats, ticks, position, units);
}

void itm_tickstobarbeatunits_timesig(long numerator, long denominator, long *bars, long *beats, double *units,
                                     long position, double ticks)
{
    to_bbu(numerator, denominator, 0.0, bars, beats, units, position, ticks);
}

void itm_barbeatunitstoticks_timesig(long numerator, long denominator, long bars, long beats, double *ticks,
                                     long position, double units)
{
    to_ticks(numerator, denominator, bars, beats, ticks, position, units);
}

void itm_converttickstobbus(itm *t, itm_bbu *record, long position, double ticks)
{
    long bars = 0;
    long beats = 0;
    double units = 0.0;
    itm_tickstobarbeatunits(t, &bars, &beats, &units, position, ticks);
    record->bars = bars;
    record->beats = beats;
    // The record holds whole units, so the fraction is cut off: 119.9 becomes 119.
    record->units = static_cast<int64_t>(units);
}

// The position does not change, but the time elapsed so far is folded into the anchor, so a later
// change of tick rate counts from here on and not back to the old anchor.
void itm_sync(itm *t) { anchor(t, itm_getticks(t)); }

void itm_seek(itm *t, long keepbaroffset, double oldposition, double newposition)
{
    // An old position of 0 is read as not given and replaced by the current one, which has to be
    // asked for before the anchor moves.
    if (oldposition == 0) {
        const double position = itm_getticks(t);
        if (position > 0)
            oldposition = position;
    }
    anchor(t, newposition);
    // Permanent events just before the new position count as passed, while one exactly on it can
    // still run.
    t->permanent_limit = newposition;
    // Without this the rest of the running event would go on reading the position from before the
    // seek.
    if (inside_event_of(t))
        t->stamped = newposition;
    if (!keepbaroffset)
        t->bar_offset = 0.0;
    const bool running = itm_getstate(t) != 0;
    for (itmclock *c = t->ordinary.head; c; c = c->next) {
        double distance = c->position - oldposition;
        if (!c->installed_running) {
            // An event installed during standstill that lies behind the old position becomes due
            // at the new one. Once the transport is seen running, the clock is treated like the
            // others.
            distance = std::max(distance, 0.0);
            if (running)
                c->installed_running = 1;
        }
        if (c->quantum) {
            const auto q = static_cast<double>(c->quantum);
            const double lead = newposition - c->position;
            // A quantized event up to 3 ticks behind the new position keeps its place. Otherwise
            // it goes to the next grid line: with a quantum of 480, a seek to 1000 gives 1440, and
            // one to exactly 960 gives 960.
            if (lead < 0 || lead > 3) {
                const double grid = q * std::trunc(newposition / q);
                c->position = newposition > grid ? grid + q : grid;
            }
        } else {
            // The distance to the event is kept: one at 1200, seen from 960, stands at 240 after a
            // seek to 0.
            c->position = newposition + distance;
        }
    }
    // Sorting comes before rearm, which takes the head as the earliest event.
    list_resort(t->ordinary);
    if (running) {
        rearm(t);
        // Tells a pass that is under way to stop, as its place in the list and its position are
        // out of date.
        t->seek_mark = 1;
    }
    object_notify(t, gensym("seek"), nullptr);
}

void itm_settimesignature(itm *t, long numerator, long denominator)
{
    // The two -1 values mean that no bar and position are given, so the present ones are used.
    itm_settimesignature_base(t, numerator, denominator, -1, -1.0);
}

void itm_settimesignature_base(itm *t, long numerator, long denominator, long bar, double position)
{
    const long new_denominator = denominator ? denominator : 1;
    // A bar given by the clock source is where that bar begins: beat 1, unit 0.
    long beat = 1;
    double units = 0.0;
    if (bar == -1 && position == -1.0) {
        position = itm_getticks(t);
        // Converted under the old time signature, which must still be in place, so that the bar
        // count carries on from where it is.
        itm_tickstobarbeatunits(t, &bar, &beat, &units, 1, position);
    }
    const double b = 4.0 / static_cast<double>(new_denominator) * base_resolution;
    // Units that exceed a beat of the new length become beats: 300 units with a beat of 240 give
    // one more beat and 60 units.
    while (units > b) {
        units -= b;
        ++beat;
    }
    // The offset makes the given position fall on the given bar and beat under the new signature.
    // Going from 4/4 to 3/4 at tick 3840, the start of bar 3, gives 6 - 8 = -2; to_bbu then finds
    // 8 - 2 = 6 beats, which is again bar 3 beat 1.
    t->bar_offset = units / b + static_cast<double>((bar - 1) * numerator + (beat - 1)) -
                    position * static_cast<double>(new_denominator) / (4.0 * base_resolution);
    const bool changed = numerator != t->numerator || new_denominator != t->denominator;
    t->numerator = numerator;
    t->denominator = new_denominator;
    // Setting the same signature still moves the bar offset, but notifies no one and leaves time
    // objects alone.
    if (!changed)
        return;
    object_notify(t, gensym("timesigchanged"), nullptr);
    // A time object may reschedule (and so move) its own event while the list is walked: walk a copy.
    std::vector<itmclock *> permanent;
    for (itmclock *c = t->permanent.head; c; c = c->next)
        permanent.push_back(c);
    for (itmclock *c : permanent)
        if (c->timeobject)
            time_updatetimesignature(reinterpret_cast<time_object *>(c->timeobject));
    // The updates may have moved events, so the first one ahead is looked up again. The event that
    // ran last is not armed a second time.
    itmclock *next = first_at_or_after(t->permanent, itm_getticks(t));
    if (next && next != t->last_permanent)
        arm_permanent(t, next);
    t->timesig_changed = 1;
}
