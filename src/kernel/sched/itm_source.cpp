// itm_source.cpp: where a transport's time comes from: clock sources (the internal one, a counter run
// at the transport's tempo, and those made by name for plug-ins and hosts to fill), changing a
// transport's source, and what a source tells its transports: start, stop, tempo, seek and time
// signature. Pause and resume act for the internal source.
#include <mutex>
#include <unordered_map>

#include "kernel/sched/itm.h"
#include "kernel/sched/scheduler.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

using namespace vorl::itm_detail;

namespace {

constexpr double default_tempo = 120.0;
constexpr double made_source_tempo = 127.0;

vorlclass *s_source_class = nullptr;
// The source that is_internal compares against by address, so it must exist before transports are
// given a source.
itm_clocksource *s_internal = nullptr;

// The table of clock sources by name; sources are made on any thread that makes a transport.
std::mutex s_sources_mutex;
std::unordered_map<symbol *, itm_clocksource *> *s_sources = nullptr;

double positive_or(double value, double fallback) { return value > 0 ? value : fallback; }

// The internal source's slots.
void internal_getticks(itm_clocksource *, itm *t, double *ticks)
{
    // A stopped transport stays at its anchor. A running one adds the time since the anchor: with
    // reference_time 1000, reference_ticks 480 and 0.96 ticks per ms (120 bpm), the position at
    // 1500 is 960.
    if (!t->running)
        *ticks = t->reference_ticks;
    else if (stamped_now(t))
        *ticks = t->stamped;
    else
        *ticks = (now() - t->reference_time) * t->ticks_per_ms + t->reference_ticks;
}

int64_t internal_getstate(itm_clocksource *, itm *t) { return t->running; }

void internal_gettempo(itm_clocksource *, itm *t, double *bpm) { *bpm = t->internal_tempo; }

void internal_gettimesignature(itm_clocksource *, itm *t, int64_t *numerator, int64_t *denominator)
{
    *numerator = t->numerator;
    *denominator = t->denominator;
}

// The audio engine's rate when it runs; inside a host, sources other than the host's own have none.
void internal_getsamplerate(itm_clocksource *source, itm *, double *samplerate)
{
    // Where neither branch writes a rate, the caller's value stands; itm_getsr passes in 0 and
    // then falls back to its default rate.
    if (object *dsp = static_cast<object *>(gensym("dsp")->thing)) {
        object_method(dsp, gensym("getsr"), samplerate);
        return;
    }
    if ((vorl_target_flags_get() & VORL_TARGET_HOSTED) && source->name != gensym("zarn"))
        *samplerate = 0.0;
}

// Until its slots are replaced, a made source stands still at tick 0 with state 0, so the passes
// of a transport that follows it return without running events.
void made_getticks(itm_clocksource *, itm *, double *ticks) { *ticks = 0.0; }
int64_t made_getstate(itm_clocksource *, itm *) { return 0; }
void made_gettempo(itm_clocksource *, itm *, double *bpm) { *bpm = made_source_tempo; }
void made_gettimesignature(itm_clocksource *, itm *, int64_t *numerator, int64_t *denominator)
{
    *numerator = 4;
    *denominator = 4;
}

itm_clocksource *source_new(symbol *name)
{
    auto *source = static_cast<itm_clocksource *>(object_alloc(s_source_class));
    if (!source)
        return nullptr;
    source->getticks = made_getticks;
    source->getstate = made_getstate;
    source->name = name;
    source->gettempo = made_gettempo;
    source->gettimesignature = made_gettimesignature;
    source->getsamplerate = internal_getsamplerate;
    // The registration uses a unique symbol and not the source's name; finding a source by name
    // goes through s_sources.
    object_register(_common_symbols->s_nobox, symbol_unique(), &source->ob);
    return source;
}

}  // namespace

namespace vorl::itm_detail {

void sources_init()
{
    s_source_class = class_new("itm_clocksource", nullptr, nullptr, sizeof(itm_clocksource), nullptr, 0);
    class_register(_common_symbols->s_nobox, s_source_class);
    s_sources = new std::unordered_map<symbol *, itm_clocksource *>;
    // The class and the table must exist by now, since this call allocates from the one and stores
    // in the other. The source starts with the slots of a made one, which are then replaced. It
    // stays in the table, so itm_getclocksources lists it too.
    s_internal = itm_clocksource_getnamed(gensym("internal"), 1);
    s_internal->getticks = internal_getticks;
    s_internal->getstate = internal_getstate;
    s_internal->gettempo = internal_gettempo;
    s_internal->gettimesignature = internal_gettimesignature;
    s_internal->getsamplerate = internal_getsamplerate;
}

// The name "default" is not matched here; source_named tests for it separately.
bool is_default_name(symbol *name) { return !name || name == gensym("") || name == gensym("<default>"); }

bool is_internal(const itm *t) { return t->source == s_internal; }

itm_clocksource *source_named(symbol *name)
{
    return is_default_name(name) || name == gensym("default") ? s_internal : itm_clocksource_getnamed(name, 1);
}

void attach_source(itm *t)
{
    // Works on the source the transport has at the time of the call, so a change of source
    // detaches before t->source is replaced and attaches after.
    if (!is_internal(t))
        object_attach_byptr(&t->ob, &t->source->ob);
}

void detach_source(itm *t)
{
    if (!is_internal(t))
        object_detach_byptr(&t->ob, &t->source->ob);
}

}  // namespace vorl::itm_detail

itm_clocksource *itm_clocksource_getnamed(symbol *name, long create)
{
    std::unique_lock lock(s_sources_mutex);
    if (auto found = s_sources->find(name); found != s_sources->end())
        return found->second;
    if (!create)
        return nullptr;
    // The source is allocated and registered without holding the lock.
    lock.unlock();
    itm_clocksource *source = source_new(name);
    lock.lock();
    // The name must be looked up again after the gap: otherwise two threads could each make a
    // source of this name, and transports would follow different ones.
    if (auto found = s_sources->find(name); found != s_sources->end()) {
        object_free(source);  // another thread made it meanwhile
        return found->second;
    }
    // A failed allocation is returned as null and not stored, so a later call tries again.
    if (source)
        (*s_sources)[name] = source;
    return source;
}

void itm_getclocksources(long *count, symbol ***names)
{
    // The lock is held while the names are copied, because an insertion on another thread could
    // rehash the table during the walk.
    std::lock_guard lock(s_sources_mutex);
    key_block(*s_sources, count, names);
}

void itm_clocksource_assign(itm *t, symbol *name)
{
    itm_clocksource *source = source_named(name);
    if (!source || source == t->source)
        return;
    // Read while the old source is still in place; it is the origin from which itm_seek measures
    // the distance of waiting events.
    const double position = itm_getticks(t);
    detach_source(t);
    t->source = source;
    t->sourcename = name;
    attach_source(t);
    object_attr_setfloat(t, gensym("tempo"), positive_or(itm_gettempo(t), default_tempo));
    // The new source has its own position, and the seek carries the ordinary events over: an event
    // at 1000, with the old source at 960 and the new one at 0, moves to 40.
    double position_now = 0.0;
    source->getticks(source, t, &position_now);
    itm_seek(t, 1, position, position_now);
    update_tickrate(t);
}

namespace {

// Starting and stopping as a clock source asks.
void start(itm *t)
{
    // The anchor comes before running is set. A transport stopped at 480 since 1000 ms and started
    // at 5000 ms would otherwise count the 4000 ms of standstill and, at 0.96 ticks per ms, jump
    // to 4320.
    anchor(t, itm_getticks(t));
    update_tickrate(t);
    t->running = 1;
    const double position = itm_getticks(t);
    // A seek from a position to itself keeps the bar offset, arms the clocks and brings events
    // installed during the standstill up to the position if they lie behind it.
    itm_seek(t, 1, position, position);
    object_notify(t, gensym("start"), nullptr);
}

void stop(itm *t)
{
    // The position is frozen while it can still be computed. With the anchor at 480 and the
    // transport now at 960, clearing running first would throw the internal position back to 480.
    anchor(t, itm_getticks(t));
    t->running = 0;
    // The permanent clock is left set; if it fires, itm_permtick returns when the source reports
    // state 0.
    clock_unset(t->tickclock);
    object_notify(t, gensym("stop"), nullptr);
}

// The pointer serves as a flag and is not followed: null stops, anything else starts.
void set_state(itm *t, void *state)
{
    if (state)
        start(t);
    else
        stop(t);
}

// The layout must match what clock sources send, since itm_notify casts an untyped pointer to it.
// The bar is counted from 1 and begins at the position.
struct timesig_record {
    int64_t numerator;
    int64_t denominator;
    double position;
    int64_t bar;
};

// Several changes in one message. The flag bits say which fields count: 1 tempo, 2 state, 4 the
// two positions, 8 the time signature; flags of 5 mean tempo and seek.
struct notifymult_record {
    int64_t flags;
    double tempo;
    double oldposition;
    double newposition;
    void *state;
    timesig_record *timesig;
};

void apply_timesig(itm *t, const timesig_record *r)
{
    itm_settimesignature_base(t, static_cast<long>(r->numerator), static_cast<long>(r->denominator),
                              static_cast<long>(r->bar), r->position);
}

}  // namespace

void itm_pause(itm *t)
{
    // With another source, starting and stopping is up to that source, which reports it through
    // itm_notify.
    if (is_internal(t))
        stop(t);
}

void itm_resume(itm *t)
{
    if (!is_internal(t))
        return;
    // As in start, the anchor is set before running; the tick rate is kept here and not
    // recomputed.
    anchor(t, itm_getticks(t));
    t->running = 1;
    const double position = itm_getticks(t);
    itm_seek(t, 1, position, position);
    object_notify(t, gensym("start"), nullptr);
}

void itm_notify(itm *t, symbol *, symbol *message, void *, void *data)
{
    // Transports of one name exist once per scheduler, and a message is acted on only by those of
    // the scheduler it arrives on.
    if (scheduler_get() != t->sched)
        return;
    if (message == gensym("updatestate")) {
        set_state(t, data);
    } else if (message == gensym("tempo")) {
        object_attr_setfloat(t, gensym("tempo"), *static_cast<double *>(data));
    } else if (message == gensym("seek")) {
        // Two doubles, the old position first. The 0 passed to itm_seek drops the bar offset, as
        // the source's position sets the bars anew.
        const auto *positions = static_cast<const double *>(data);
        itm_seek(t, 0, positions[0], positions[1]);
    } else if (message == gensym("timesigchanged")) {
        apply_timesig(t, static_cast<const timesig_record *>(data));
    } else if (message == gensym("notifymult")) {
        const auto *r = static_cast<const notifymult_record *>(data);
        if (r->flags & 2)
            set_state(t, r->state);
        if (r->flags & 1)
            object_attr_setfloat(t, gensym("tempo"), r->tempo);
        if (r->flags & 4)
            itm_seek(t, 0, r->oldposition, r->newposition);
        // The time signature comes after the seek because the seek clears the bar offset that this
        // call computes.
        if ((r->flags & 8) && r->timesig)
            apply_timesig(t, r->timesig);
    }
}

