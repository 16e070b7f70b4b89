// parameter_map_event.cpp: what a mapping table does with one source event: in mapping mode it learns
// a mapping for the box with the learning focus (or deletes its mapping on backspace); otherwise it
// turns the event's value into a value of every parameter the source drives (pickup, relative
// encodings, steps, exponent, range, the trigger modes of switches) and sets it. After a MIDI-mapped
// parameter changes, its feedback sender sends the new value back out as a controller message.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/sched/interface_sysmidi.h"
#include "parameters/api/parameter_api.h"
#include "parameters/mappings/parameter_map_internal.h"
#include "parameters/mappings/parameter_map_names.h"
#include "vorl/class.h"
#include "vorl/clock.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/eventcontext.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/core.h"

using vorl::parameters::map_keys;

namespace {

// Context kinds: inside_own_clock looks for 4 while walking the context chain, and
// parameter_map_event opens a context of kind 16 around the setting of a parameter.
constexpr int64_t kClockEvent = 4;
constexpr int64_t kMappingEvent = 16;

// Comparisons with not-a-number are false, so 0/0 gives 0. apply_pickup relies on this when a
// mapping's two ends coincide.
double clamp01(double x)
{
    if (x > 0 && x < 1)
        return x;
    return x >= 1 ? 1 : 0;  // not a number falls here too
}

// Adds the largest double below 0.5 instead of 0.5 itself, which would push 0.49999999999999994 up
// to 1. Halves still go outwards: 2.5 gives 3 and -2.5 gives -3.
double round_half_away(double x) { return std::trunc(x + std::copysign(0.49999999999999994, x)); }

// One float of the parameter, through the access interface's convention.
bool read_float(long (*get)(object *, symbol *, long *, atom **), object *patcher, symbol *name, double &value)
{
    // On failure value is left untouched, so a caller must test the result or initialise its
    // variable first.
    atom a;
    atom *av = &a;
    long ac = 1;
    if (get(patcher, name, &ac, &av) != 0 || ac < 1)
        return false;
    value = atom_getfloat(av);
    return true;
}

// The value in the parameter's own units, comparable with min and zaz; pickup and feedback read
// the normalised value instead.
bool current_value(const _parameter_mapinfo *r, double &value)
{
    return read_float(parameter_api_getvalue, r->patcher, r->dstname, value);
}

// How many positions the source can take, which sets the pickup tolerance. Over the parameter's
// full range it is 2/128, about 0.016, for a 7-bit source and 2/16384, about 0.00012, for a 14-bit
// controller or pitch bend.
double source_resolution(const _parameter_mapinfo *r)
{
    if (r->srctype == map_keys().midi &&
        (std::strstr(r->srcname->name, "ctrl14") || std::strstr(r->srcname->name, "bend")))
        return 16384;
    return 128;
}

// Pickup: false to skip the mapping for this event, else the value to use in v.
bool apply_pickup(_parameter_mapinfo *r, double &v)
{
    // Remembers where the source stands. It must be given the source's own position, never a
    // rescaled value, because the next event is compared with it.
    const auto take = [r](double seen) {
        r->lastvalue = seen;
        r->fresh = 0;
    };
    // The position is recorded even with pickup off, so switching pickup on later starts from a
    // known place.
    if (r->pickup == 0) {
        take(v);
        return true;
    }
    double p = 0;
    parameter_api_info info{};
    if (!read_float(parameter_api_getnormalizedvalue, r->patcher, r->dstname, p) ||
        parameter_api_getinfo(r->patcher, r->dstname, &info) != 0) {
        take(v);
        return false;
    }
    // lo and hi are the mapping's ends within the parameter's normalised range, and h is the
    // source position that would give the current value. For a parameter of 0 to 100 mapped to 20
    // to 60 and standing at 50 (p = 0.5), lo is 0.2, hi 0.6 and h 0.75; with 128 positions t is
    // 0.8/128 = 0.00625.
    const double span = info.zaz - info.min;
    const double lo = clamp01((r->min - info.min) / span);
    const double hi = clamp01((r->zaz - info.min) / span);
    const double h = clamp01((p - lo) / (hi - lo));
    const double t = 2 * (hi - lo) / source_resolution(r);
    const double last = r->lastvalue;
    // A fresh record has no previous position, so only closeness counts. Afterwards a jump across
    // h counts too, since a fast move may skip the tolerance band: with h at 0.75, going from 0.7
    // to 0.8 changes the sign of the difference and catches.
    const bool caught = r->fresh ? std::fabs(v - h) <= t
                                 : std::fabs(last - h) <= t || std::fabs(v - h) <= t ||
                                       ((last - h) < 0) != ((v - h) < 0);
    if (caught) {
        take(v);
        return true;
    }
    // Mode 1 ignores the source until it meets the parameter, but still records the position,
    // without which a crossing could not be seen.
    if (r->pickup == 1) {
        take(v);
        return false;
    }
    if (r->pickup == 2) {
        // Without an earlier position, or without movement, there is no distance to scale. The
        // check also keeps the divisions below from starting with an unknown last.
        if (r->fresh || std::fabs(v - last) <= vorl::parameters::kMapEpsilon) {
            take(v);
            return false;
        }
        // Mode 2 moves the value by the same share of its remaining travel as the source used of
        // its own. With lo 0, hi 1, h 0.4 and a source going from 0.8 to 0.6, the source covers a
        // quarter of its way down, so the value drops by 0.1 to 0.3.
        const double moved = last > v ? h - std::fabs((h - lo) * (last - v) / (last - lo))
                                      : h + std::fabs((hi - h) * (v - last) / (hi - last));
        // Must come before v is overwritten: lastvalue holds the source's position, not the scaled
        // result.
        take(v);
        v = moved;
        return true;
    }
    return true;
}

// The signed tick count of a relative encoder's raw value, or 0 outside the encoding's ranges.
long relative_ticks(int32_t mode, long n)
{
    // Mode 1 wraps at 128 (127 is -1, 1 is +1), mode 2 counts from 64 (63 is -1, 65 is +1) and
    // mode 3 from 16. At most six ticks either way are accepted; other bytes give 0, and
    // apply_relative then skips the event.
    switch (mode) {
    case 1:
        if (n >= 122 && n <= 127)
            return n - 128;
        return n >= 1 && n <= 6 ? n : 0;
    case 2:
        return (n >= 58 && n <= 63) || (n >= 65 && n <= 70) ? n - 64 : 0;
    case 3:
        return (n >= 10 && n <= 15) || (n >= 17 && n <= 22) ? n - 16 : 0;
    default:
        return 0;
    }
}

// A relative step: false to skip the mapping, else the new normalised value in v.
bool apply_relative(const _parameter_mapinfo *r, long raw, double &v)
{
    const long ticks = relative_ticks(r->relative, raw);
    if (ticks == 0)
        return false;
    double l = 0;
    if (!current_value(r, l))
        return true;
    // Faster turns count for more: one tick is a step of 1, two ticks 4, three 8 and six 20. Short
    // ranges shrink the step, so two ticks move a range of 0 to 1 by 0.04 and one of 0 to 127 by
    // 4.
    double step = (std::labs(ticks) - 1) * 4.0;
    if (step == 0)
        step = 1;
    step = std::copysign(step, static_cast<double>(ticks));
    const double lo = std::min(r->min, r->zaz);
    const double hi = std::max(r->min, r->zaz);
    const double range = hi - lo;
    if (range <= 1)
        step *= 0.01;
    else if (range <= 20)
        step *= 0.1;
    // The current value is brought inside the range before the step is added, so a value outside
    // it starts from the nearest end.
    v = clamp01((std::clamp(l, lo, hi) - lo + step) / range);
    return true;
}

symbol *backspace_name()
{
    static symbol *const s = gensym("0.modifiers.-7.code.key");
    return s;
}

// Mapping mode: learning, deleting, or (false) ordinary processing.
bool learn(_parameter_map *x, _parameter_map_sourceevent *e)
{
    // Backspace is accepted whatever source type is being learned; other events must be of the
    // learned type or they are processed normally.
    const bool deleting = e->srctype == map_keys().key && e->srcname == backspace_name();
    if (!deleting && e->srctype != x->mappingtype)
        return false;
    // Without a learning box that has a named parameter the event is not consumed and drives its
    // existing mappings.
    object *box = parameter_map_getlearning(x);
    symbol *name = box ? parameter_api_getparamname(x->patcher, box) : nullptr;
    if (!name || name == _common_symbols->s_empty)
        return false;
    _parameter_mapinfo existing{};
    if (deleting) {
        // Removes the mapping of the type being learned, not the one of type key. Backspace is
        // consumed even when there was nothing to delete, but only a successful delete marks it
        // handled.
        if (parameter_map_getmapping(x->patcher, x->mappingtype, name, &existing) == 0 &&
            parameter_map_delete(x, &existing, 1) == 0)
            e->handled |= 1;
        return true;
    }
    if (parameter_map_getmapping(x->patcher, e->srctype, name, &existing) == 0) {
        // Sources may supply their own comparison of names; without one the symbols are compared
        // by pointer.
        const auto isequal = vorl::as_fn<long (*)(object *, symbol *, symbol *)>(e->source->isequal);
        const bool equal = isequal ? isequal(e->source->implementation, existing.srcname, e->srcname) != 0
                                   : existing.srcname == e->srcname;
        // The parameter already has this source, so the event goes on to move it as usual.
        if (equal)
            return false;
        // Relearning replaces only the source name and its flags, so the range, steps, exponent
        // and modes set earlier survive.
        existing.srcname = e->srcname;
        existing.flags = e->flags;
        parameter_map_docreate(x, &existing);
        e->handled |= 1;
        return true;
    }
    // Filled by position, so the order must follow the struct: range 0 to 1, exponent 1, no steps,
    // active, relative, trigger and pickup modes 0, and fresh set.
    _parameter_mapinfo made{x->patcher, e->srctype, e->srcname, name, 0, 1, 1, 0, e->flags, 1, 0, 0, 0, 0, 1};
    parameter_map_create(x, &made);
    e->handled |= 1;
    return true;
}

// The clock goes first because its tick locks the guard.
void sender_free(_parameter_map_midievent_outgoing *s)
{
    if (s->clock)
        clock_free(s->clock);
    delete s->guard;
}

void sender_tick(_parameter_map_midievent_outgoing *s);

// The static initialiser runs once even if two threads arrive together, so the class is registered
// a single time.
vorlclass *sender_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("parameter_map_midievent_outgoing", nullptr, vorl::as_method(sender_free),
                                    sizeof(_parameter_map_midievent_outgoing), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The feedback messages of the sender's record and value b: up to two, three bytes each.
int feedback_messages(const _parameter_map_midievent_outgoing &s, double b, uint8_t out[2][3])
{
    // Status bytes are built with channel bits 0; sender_tick adds the channel for each port. The
    // name's form decides the message.
    const char *name = s.record.srcname->name;
    if (std::strstr(name, ".ctrl.")) {
        out[0][0] = 0xB0;
        out[0][1] = s.data1;
        out[0][2] = static_cast<uint8_t>(round_half_away(b * 127));
        return 1;
    }
    if (std::strstr(name, ".note.")) {
        out[0][0] = 0x90;
        out[0][1] = s.data1;
        out[0][2] = s.data2;
        return 1;
    }
    // Fourteen bits split into two 7-bit halves: b = 0.5 gives 8192, a low half of 0 and a high
    // half of 64.
    const long l = static_cast<long>(round_half_away(b * 16383));
    if (std::strncmp(name, "bend.", 5) == 0) {
        out[0][0] = 0xE0;
        out[0][1] = l & 0x7F;
        out[0][2] = (l >> 7) & 0x7F;
        return 1;
    }
    long n = 0;
    // The high half goes out on controller n, then the low half on n + 32, the standard MIDI
    // pairing for 14-bit controllers.
    if (std::strstr(name, ".ctrl14.") && vorl::parameters::SourceName(s.record.srcname).number(0, n)) {
        out[0][0] = 0xB0;
        out[0][1] = static_cast<uint8_t>(n);
        out[0][2] = (l >> 7) & 0x7F;
        out[1][0] = 0xB0;
        out[1][1] = static_cast<uint8_t>(n + 32);
        out[1][2] = l & 0x7F;
        return 2;
    }
    return 0;
}

void sender_tick(_parameter_map_midievent_outgoing *s)
{
    _parameter_map_midievent_outgoing copy;
    {
        // The guard is held only for the copy, so the threads that update the sender do not wait
        // while the parameter is read and MIDI is sent.
        std::lock_guard hold(*s->guard);
        copy = *s;
    }
    double b = 0;
    if (!read_float(parameter_api_getnormalizedvalue, copy.record.patcher, copy.record.dstname, b))
        return;
    // Near-zero values become exactly 0, which skips the logarithm below.
    if (std::fabs(b) <= vorl::parameters::kMapEpsilon)
        b = 0;
    // Undoes the mapping's exponent: with scale 2 a source at 0.5 yields 0.25, and 0.25 to the
    // power 1/2 is 0.5 again.
    if (b != 0 && std::fabs(copy.record.scale - 1) > vorl::parameters::kMapEpsilon)
        b = std::exp(std::log(b) * (1 / copy.record.scale));
    uint8_t messages[2][3];
    const int count = feedback_messages(copy, b, messages);
    if (!count)
        return;
    midiportinfo **ports = nullptr;
    interface_sysmidi_getindexedports(0, &ports);
    for (midiportinfo **p = ports; p && *p; ++p) {
        if (!(*p)->mapping)
            continue;
        // A channel outside the port's sixteen is not this port's: OR'd into the status byte it would
        // make another kind of message.
        const int64_t channel = copy.channel - (*p)->channeloffset;
        if (channel < 0 || channel > 15)
            continue;
        for (int i = 0; i < count; ++i)
            interface_sysmidi_sendbytes(*p, 3, messages[i][0] | static_cast<long>(channel), messages[i][1],
                                        messages[i][2]);
    }
    sysmem_freeptr(ports);
}

// Whether the calling thread runs the sender's own clock now.
bool inside_own_clock(const _parameter_map_midievent_outgoing *s)
{
    // Walks outwards through the enclosing contexts, since a value change may be nested several
    // levels below the clock's tick.
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (c->kind == kClockEvent && c->object == s)
            return true;
    return false;
}

}  // namespace

namespace vorl::parameters {

// One sender per parameter name, made on first use. The guard covers look-up and insertion
// together, so two threads cannot make two. made reports that none existed, even when allocation
// then fails and null is returned.
_parameter_map_midievent_outgoing *map_feedback_sender(_parameter_map *x, symbol *dstname, bool *made)
{
    std::lock_guard hold(x->shared->feedback_guard);
    auto found = x->shared->feedback.find(dstname);
    if (made)
        *made = found == x->shared->feedback.end();
    if (found != x->shared->feedback.end())
        return found->second;
    auto *s = static_cast<_parameter_map_midievent_outgoing *>(object_alloc(sender_class()));
    if (!s)
        return nullptr;
    s->guard = new std::mutex;
    s->clock = clock_new(s, vorl::as_method(sender_tick));
    x->shared->feedback[dstname] = s;
    return s;
}

void map_feedback_free(_parameter_map *x)
{
    std::lock_guard hold(x->shared->feedback_guard);
    for (auto &[name, s] : x->shared->feedback)
        object_free(s);
    x->shared->feedback.clear();
}

double parameter_map_default_mapping(const _parameter_mapinfo *r, double x)
{
    if (std::fabs(x) <= vorl::parameters::kMapEpsilon)
        x = 0;
    if (r->steps > 1) {
        const double unit = 1.0 / static_cast<double>(r->steps);
        x = unit * round_half_away(x / unit);
    } else if (r->steps == 1) {
        // With a single step, anything above 0 counts as fully on.
        x = x > 0 ? 1 : x;
    }
    if (x != 0 && std::fabs(r->scale - 1) > vorl::parameters::kMapEpsilon)
        x = std::exp(r->scale * std::log(x));
    return r->min + (r->zaz - r->min) * x;
}

// Returns -1 when the event should set nothing, for instance a release in the modes that act on
// the press alone; out is then not to be used.
long parameter_map_default_trigger(const _parameter_mapinfo *r, double x, double *out)
{
    double c = 0;
    // Goes to the end farther from the current value, and to min on a tie: in a range of 0 to 10,
    // 3 goes to 10, while 5 and 10 go to 0.
    const auto toggle = [&] {
        if (!current_value(r, c) || std::fabs(x) <= vorl::parameters::kMapEpsilon)
            return -1L;
        *out = std::fabs(c - r->min) < std::fabs(c - r->zaz) ? r->zaz : r->min;
        return 0L;
    };
    switch (r->trigger) {
    case 0:
        return toggle();
    // The one mode that also acts on release, putting the parameter back to min.
    case 1:
        *out = std::fabs(x) > vorl::parameters::kMapEpsilon ? r->zaz : r->min;
        return 0;
    case 2: {
        parameter_api_info info{};
        if (parameter_api_getinfo(r->patcher, r->dstname, &info) != 0 || !current_value(r, c) ||
            std::fabs(x) <= vorl::parameters::kMapEpsilon)
            return -1;
        // Counts by one towards zaz and wraps to min: for 0 to 3 the values go 2, 3, 0. With the
        // ends reversed, min 3 and zaz 0, they go down: 1, 0, 3.
        if (info.type == 1 || info.type == 2) {
            if (std::fabs(r->min - r->zaz) <= vorl::parameters::kMapEpsilon)
                *out = c;
            else if (r->zaz > r->min)
                *out = c + 1 > r->zaz ? r->min : c + 1;
            else
                *out = c - 1 < r->zaz ? r->min : c - 1;
            return 0;
        }
        if (info.type == 0)
            return toggle();
        *out = 0;
        return 0;
    }
    // A press sets the parameter to the value it already has.
    case 3:
        if (!current_value(r, c) || std::fabs(x) <= vorl::parameters::kMapEpsilon)
            return -1;
        *out = c;
        return 0;
    default:
        return -1;
    }
}

// Turns a missing value into 1: a nonzero result from a source's custommap makes
// parameter_map_event leave the parameter alone.
long map_default_trigger_handled(_parameter_mapinfo *r, double x, double *out)
{
    return parameter_map_default_trigger(r, x, out) == 0 ? 0 : 1;
}

void parameter_map_event(_parameter_map *x, _parameter_map_sourceevent *e)
{
    if (!x || !e || !e->source || (vorl_target_flags_get() & VORL_TARGET_HOSTED) ||
        (x->patcher && object_parameter_is_in_vorltilde(x->patcher)))
        return;
    // Learning comes before the read lock is taken, because its edits change the very table that
    // lock protects.
    if (x->mappingmode && learn(x, e))
        return;
    if (!x->mappings)
        return;
    ReadLock hold(x);
    _dictionary *source = map_source_dict(x, e->srctype, e->srcname);
    if (!source)
        return;
    long count = 0;
    symbol **names = nullptr;
    if (dictionary_getkeys_ordered(source, &count, &names) != 0)
        return;
    const auto custommap = vorl::as_fn<long (*)(object *, _parameter_mapinfo *, double *, double *)>(e->source->custommap);
    for (long i = 0; i < count; ++i) {
        _parameter_mapinfo *r = map_record_at(source, names[i]);
        if (!r || !r->active)
            continue;
        // Each mapping starts from the event's value, since pickup and relative steps rewrite v
        // for their own record.
        double v = e->value;
        if (!apply_pickup(r, v))
            continue;
        if ((r->flags & 2) && r->relative != 0 && !apply_relative(r, e->rawvalue, v))
            continue;
        // The context's data is the table's patcher, not the event: whoever reads the current context
        // (the project of the event, the console's sources) takes its data for an object.
        eventcontext_begin(kMappingEvent, r->srctype == map_keys().midi ? 2817 : 2818, 0, x->patcher);
        double result = 0;
        // Nonzero means there is nothing left to set here. The event still counts as handled, and
        // the context must be closed before moving on.
        if (custommap && custommap(e->source->implementation, r, &result, &v) != 0) {
            e->handled |= 1;
            eventcontext_end_checked();
            continue;
        }
        if (!custommap)
            result = parameter_map_default_mapping(r, v);
        atom a;
        atom_setfloat(&a, result);
        const bool set = parameter_api_setvalue(r->patcher, r->dstname, 1, &a) == 0;
        // The sender is given the event's own bytes and channel, so feedback addresses the control
        // that was moved. No value is stored: the tick reads the parameter when it fires.
        if (set && r->srctype == map_keys().midi && e->midievent && interface_sysmidi_has_outgoing_mapping()) {
            if (_parameter_map_midievent_outgoing *s = map_feedback_sender(x, r->dstname)) {
                clock_fdelay(s->clock, 200);
                std::lock_guard guard(*s->guard);
                s->record = *r;
                s->status = e->midievent->kind;
                s->data1 = e->midievent->data1;
                s->data2 = e->midievent->data2;
                s->channel = e->midievent->channel;
            }
        }
        e->handled |= 1;
        eventcontext_end_checked();
    }
    dictionary_freekeys(source, count, names);
}

}  // namespace vorl::parameters

void parameter_map_valueof_set(object *patcher, symbol *dstname)
{
    _parameter_map *x = parameter_map_get(patcher);
    if (!x || !parameter_map_ismapped_imp(patcher, map_keys().midi, dstname) ||
        !interface_sysmidi_has_outgoing_mapping())
        return;
    _parameter_mapinfo r{};
    if (parameter_map_getmapping(patcher, map_keys().midi, dstname, &r) != 0)
        return;
    bool made = false;
    _parameter_map_midievent_outgoing *s = vorl::parameters::map_feedback_sender(x, dstname, &made);
    if (!s)
        return;
    {
        std::lock_guard guard(*s->guard);
        // Only a new sender has its bytes derived from the source name; an existing one keeps
        // those it has, which may come from a real event.
        if (made) {
            const vorl::parameters::SourceName n(r.srcname);
            long number = 0, channel = 0, port = 0;
            if (n.midi("ctrl", number, channel, port) || n.midi("ctrl14", number, channel, port)) {
                s->status = 0xB0;
                s->data1 = number & 0x7F;
                s->data2 = 0;
            } else if (n.midi("note", number, channel, port)) {
                s->status = 0x90;
                s->data1 = number & 0x7F;
                s->data2 = 64;
            } else if (n.bend(channel, port)) {
                s->status = 0xE0;
                s->data1 = 0;
                s->data2 = 64;
            } else {
                s->status = s->data1 = s->data2 = 0;
            }
            s->channel = channel;
        }
        // Refreshed on each call, so the tick uses the mapping's present exponent and source name.
        s->record = r;
    }
    // A change made from within this sender's own tick must not set the clock again, or feedback
    // would keep triggering itself.
    if (!inside_own_clock(s))
        clock_fdelay(s->clock, 0);
}
