// itm.cpp: transports as objects: the classes, making transports by name (one per name and scheduler,
// chained), holding them by reference and freeing them, their attributes, and the sync record handed
// to hosts.
#include "kernel/sched/itm.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>

#include "kernel/base/method_cast.h"
#include "kernel/sched/scheduler.h"
#include "kernel/sched/timeobj.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

// Makes, finds, counts references to and frees transports, and fills the sync record that
// describes one to a host. itm_initclass comes first: it builds the class, the name table and the
// global transport. itm_getnamed then searches the table and falls back on itm_new, which enters
// the new transport there; the last itm_dereference leads to itm_free, which takes it out again.
// One mutex guards the table and the chains hanging from it. The attribute functions read and
// change a transport's tempo and clock source.
static_assert(sizeof(itm_syncinfo) == 128);
// The record is reached from outside through the symbol "##plugsync_host##", so its size and field
// offsets are a contract; moving a field stops the build here.
static_assert(offsetof(itm_syncinfo, beatlength) == 48 && offsetof(itm_syncinfo, beat) == 56 &&
              offsetof(itm_syncinfo, running) == 88 && offsetof(itm_syncinfo, flags) == 96 &&
              offsetof(itm_syncinfo, update) == 104 && offsetof(itm_syncinfo, tempo) == 120);

using namespace vorl::itm_detail;

namespace {

constexpr double default_tempo = 120.0;
constexpr int64_t events_per_pass = 300;
constexpr uint8_t sync_flags = ITM_SYNC_RUNNING | ITM_SYNC_POSITION | ITM_SYNC_TEMPO | ITM_SYNC_TIMESIGNATURE;

vorlclass *s_itm_class = nullptr;
// Read from any thread (the scheduler notifies through it when it stops and restarts).
std::atomic<itm *> s_global{nullptr};

// The table of transports by name (the first of each name). Transports are made and freed on the
// threads that run patchers; the lock keeps the table whole when two of them do so at once.
std::mutex s_transports_mutex;
// Each value leads through its chain to all transports of that name, one vector shared between
// them. itm_initclass creates the map, so it must have run before a lookup.
std::unordered_map<symbol *, itm *> *s_transports = nullptr;

// The sync record with the values of a fresh transport.
void sync_defaults(itm *t, itm_syncinfo *record)
{
    *record = itm_syncinfo{};
    record->numerator = 4;
    record->denominator = 4;
    record->beatlength = 1.0f;
    // Whoever holds the record refreshes it by calling update with the record itself; transport
    // tells itm_syncproc whose values to fill in.
    record->update = itm_syncproc;
    record->transport = t;
}

// Attributes.
long attr_getdouble(double value, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return VORL_ERR_OUT_OF_MEM;
    atom_setfloat(*av, value);
    return 0;
}

long itm_attr_getsr(itm *t, void *, long *ac, atom **av) { return attr_getdouble(itm_getsr(t), ac, av); }
// The sample rate cannot be set through the attribute: nothing changes and the answer is -1.
long itm_attr_setsr(itm *, void *, long, atom *) { return -1; }
long itm_attr_gettempo(itm *t, void *, long *ac, atom **av) { return attr_getdouble(itm_gettempo(t), ac, av); }

long itm_attr_settempo(itm *t, void *, long ac, atom *av)
{
    if (ac < 1 || !av)
        return 0;
    const double bpm = atom_getfloat(av);
    // Zero is refused as well as negative values, because update_tickrate divides by the tempo.
    if (bpm <= 0) {
        error("cannot set master clock tempo negative or zero");
        return 0;
    }
    if (bpm == t->tempo)
        return 0;
    // This precedes update_tickrate, which reads the tempo back through itm_gettempo rather than
    // taking bpm.
    if (is_internal(t))
        t->internal_tempo = bpm;
    // The position reached so far is pinned to the present time before the rate changes, so that
    // the new rate counts only from here. Going from 120 to 60 at tick 960 keeps 960 as the
    // starting point and continues at 0.48 ticks per millisecond with a resolution of 480.
    anchor(t, itm_getticks(t));
    update_tickrate(t);
    if (itm_getstate(t))
        rearm(t);
    t->tempo = bpm;
    return 0;
}

long itm_attr_getclocksource(itm *t, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return VORL_ERR_OUT_OF_MEM;
    atom_setsym(*av, t->sourcename ? t->sourcename : gensym(""));
    return 0;
}

long itm_attr_setclocksource(itm *t, void *, long ac, atom *av)
{
    itm_clocksource_assign(t, ac > 0 && av ? atom_getsym(av) : gensym(""));
    return 0;
}

long itm_attr_getexternalsync(itm *t, void *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc))
        return VORL_ERR_OUT_OF_MEM;
    atom_setlong(*av, is_internal(t) ? 0 : 1);
    return 0;
}

long itm_hasseeknotification(itm *) { return 1; }

void itm_free(itm *t)
{
    {
        // The lock covers only the table and the chain; detaching the source and freeing the
        // clocks happen after it is released.
        std::lock_guard lock(s_transports_mutex);
        std::vector<itm *> *chain = t->chain;
        if (chain) {
            chain->erase(std::remove(chain->begin(), chain->end(), t), chain->end());
            auto entry = s_transports->find(t->name);
            // The table changes only if it names this transport. With a chain of A and B, freeing
            // A makes B the entry, and freeing B then removes the entry and deletes the vector.
            // The transport has already left the chain, so front cannot return it, and the vector
            // is deleted only after this use.
            if (entry != s_transports->end() && entry->second == t) {
                if (chain->empty())
                    s_transports->erase(entry);
                else
                    entry->second = chain->front();
            }
            if (chain->empty())
                delete chain;
        }
    }
    detach_source(t);
    // Events are released while eventlists still exists; it is deleted further down.
    release_events(t);
    if (t->tickclock)
        clock_free(t->tickclock);
    if (t->permclock)
        clock_free(t->permclock);
    delete t->eventlists;
    // Only the global transport publishes its record, and it is never freed: nothing else holds one.
    sysmem_freeptr(t->sync);
}

void add_attribute(vorlclass *c, const char *name, symbol *type, long flags, method getter, method setter)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, type, flags, getter, setter)));
}

void make_itm_class()
{
    // The class has no constructor, since transports are made by itm_new. itm_free is its free
    // function, which is how object_free in itm_dereference gets there.
    vorlclass *c = class_new("itm", nullptr, vorl::as_method(itm_free), sizeof(itm), nullptr, 0);
    class_addmethod(c, vorl::as_method(itm_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(itm_to_plugsync_info), "to_plugsync_info", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(itm_hasseeknotification), "hasseeknotification", AT_DIRECT, 0);
    const auto *syms = _common_symbols;
    add_attribute(c, "sr", syms->s_float64, 0, vorl::as_method(itm_attr_getsr), vorl::as_method(itm_attr_setsr));
    add_attribute(c, "tempo", syms->s_float64, 0, vorl::as_method(itm_attr_gettempo),
                  vorl::as_method(itm_attr_settempo));
    add_attribute(c, "clocksource", syms->s_symbol, 0, vorl::as_method(itm_attr_getclocksource),
                  vorl::as_method(itm_attr_setclocksource));
    // With neither getter nor setter, this attribute reads and writes the field at its offset
    // directly.
    class_addattr(c, static_cast<object *>(attr_offset_new("resetbarcount", syms->s_char, 0, nullptr, nullptr,
                                                           offsetof(itm, resetbarcount))));
    add_attribute(c, "externalsync", syms->s_char, ATTR_NOSET_CODE | ATTR_NOSET_USER,
                  vorl::as_method(itm_attr_getexternalsync), nullptr);
    class_register(syms->s_nobox, c);
    s_itm_class = c;
}

}  // namespace

namespace vorl::itm_detail {

double now() { return clock_returntime(); }

void anchor(itm *t, double position)
{
    // Time and position belong together: the position held at exactly that time. Setting one
    // without the other would shift the transport.
    t->reference_time = now();
    t->reference_ticks = position;
}

void update_tickrate(itm *t)
{
    const double bpm = itm_gettempo(t);
    const double resolution = itm_getresolution();
    // At 120 beats per minute and 480 ticks per beat this gives 0.96 ticks per millisecond and
    // about 1.042 milliseconds per tick. Both depend on tempo and resolution, so a change of
    // either needs a new call.
    t->ticks_per_ms = bpm * resolution / 60000.0;
    t->ms_per_tick = 60000.0 / (bpm * resolution);
}

}  // namespace vorl::itm_detail

void itm_initclass(void)
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char *name : {"internal", "<default>", "default", "updatestate", "tempo", "seek",
                                 "timesigchanged", "notifymult", "start", "stop", "##plugsync_host##"})
            gensym(name);
        itmclock_initclass();
        time_initclass();
        make_itm_class();
        sources_init();
        s_transports = new std::unordered_map<symbol *, itm *>;
        // The table and the resolution must be in place before the first itm_new, which enters the
        // transport in the one and divides by the other.
        itm_setresolution(480.0);
        itm *global = itm_new(gensym("internal"), nullptr, nullptr);
        gensym("##plugsync_host##")->thing = global->sync;
        // The extra references keep balanced pairs of itm_reference and itm_dereference from ever
        // bringing the global transport's count to zero.
        global->refcount += 2;
        // Published last and with release order, so a thread that gets the pointer from
        // itm_getglobal also sees the finished transport. Until then itm_getglobal answers null.
        s_global.store(global, std::memory_order_release);
    });
}

itm *itm_getglobal(void) { return s_global.load(std::memory_order_acquire); }

itm *itm_new(symbol *name, scheduler *s, symbol *clocksource)
{
    itm_notevalues_init();
    // No reference is taken for the caller here; whoever keeps the transport calls itm_reference.
    auto *t = static_cast<itm *>(object_alloc(s_itm_class));
    if (!t)
        return nullptr;
    t->name = name;
    t->sched = s ? s : g_global_scheduler;
    object_obex_store(t, gensym("#S"), &t->sched->ob);
    t->tickclock = clock_new(t, vorl::as_method(itm_tick));
    t->permclock = clock_new(t, vorl::as_method(itm_permtick));
    t->events_per_pass = events_per_pass;
    t->internal_tempo = default_tempo;
    t->tempo = default_tempo;
    t->numerator = 4;
    t->denominator = 4;
    t->eventlists = new std::unordered_map<symbol *, itm_eventlist>;
    t->sync = static_cast<itm_syncinfo *>(sysmem_newptrclear(sizeof(itm_syncinfo)));
    if (t->sync)
        sync_defaults(t, t->sync);
    t->scheduled_permanent = -1.0;
    t->source = source_named(clocksource);
    if (!t->source)
        t->source = source_named(nullptr);
    // The name is kept as it was asked for, even when no source has it and the default source
    // serves instead.
    t->sourcename = clocksource;
    update_tickrate(t);
    {
        std::lock_guard lock(s_transports_mutex);
        auto [entry, first] = s_transports->try_emplace(name, t);
        // For the first transport of a name the entry is t itself, whose chain is not set yet, so
        // it gets a new vector; later ones join the vector of the entry already there.
        t->chain = first ? new std::vector<itm *> : entry->second->chain;
        t->chain->push_back(t);
    }
    object_register(_common_symbols->s_nobox, symbol_unique(), &t->ob);
    attach_source(t);
    return t;
}

itm *itm_getnamed(symbol *name, scheduler *s, symbol *clocksource, long create)
{
    // A default name takes the clock source's name, and "internal" when that is a default too.
    // With clock source "abc", asking for "default" finds or makes the transport "abc".
    if (is_default_name(name))
        name = is_default_name(clocksource) ? gensym("internal") : clocksource;
    if (!s)
        s = g_global_scheduler;
    {
        std::lock_guard lock(s_transports_mutex);
        if (auto entry = s_transports->find(name); entry != s_transports->end()) {
            if (entry->second->sched == s)
                return entry->second;
            for (itm *other : *entry->second->chain)
                if (other->sched == s)
                    return other;
        }
    }
    // The lock has been released by now; itm_new takes the same mutex, which is not recursive, and
    // would block forever if it were still held.
    return create ? itm_new(name, s, clocksource) : nullptr;
}

itm *itm_getfromarg(object *x, symbol *name)
{
    scheduler *s = scheduler_fromobject(x);
    object *plug = nullptr;
    // The object's own scheduler is kept only when its owner has a plug interface whose
    // "plugcontext" is 1; a failed lookup (non-zero) or any other value selects the global
    // scheduler. The null test on plug must come before its attribute is read.
    if (!s->owner || object_obex_lookup(s->owner, gensym("##pluginterface##"), &plug) || !plug ||
        object_attr_getlong(plug, gensym("plugcontext")) != 1)
        s = g_global_scheduler;
    symbol *clocksource = nullptr;
    object *patcher = nullptr;
    if (x && object_obex_lookup(x, _common_symbols->s_pound_P, &patcher) == 0 && patcher)
        object_obex_lookupsym(patcher, gensym("##defaultclocksourcename##"), &clocksource);
    return itm_getnamed(name, s, clocksource, 1);
}

void itm_reference(itm *t) { ++t->refcount; }

void itm_dereference(itm *t)
{
    // A count going from 1 to 0 frees the transport at once, so the caller must not use the
    // pointer after this call.
    if (--t->refcount <= 0)
        object_free(t);
}

symbol *itm_getname(itm *t) { return t->name; }

void itm_syncproc(itm_syncinfo *record)
{
    itm *t = record->transport;
    record->zero1 = 0.0;
    record->zero2 = 0.0;
    record->running = itm_getstate(t);
    record->numerator = t->numerator;
    record->denominator = t->denominator;
    // The beat's length in quarter notes: 1.0 for a denominator of 4, 0.5 for 8.
    record->beatlength = static_cast<float>(4.0 / static_cast<double>(t->denominator));
    const double position = itm_getticks(t);
    long bars = 0;
    long beats = 0;
    double units = 0.0;
    itm_tickstobarbeatunits(t, &bars, &beats, &units, 1, position);
    const double resolution = itm_getresolution();
    record->bar = bars;
    record->beat = beats;
    // With a resolution of 480, 240 units into a beat give 0.5, and position 960 gives 2.0
    // quarters.
    record->beatfraction = units / resolution;
    record->quarters = position / resolution;
    // The flags are added, so bits already set in a record that is refreshed again and again stay
    // set.
    record->flags |= sync_flags;
    const double bpm = itm_gettempo(t);
    record->tempo = bpm;
    // At 44100 samples per second and 120 beats per minute this is 22050.
    record->samplesperbeat = 60.0 * itm_getsr(t) / bpm;
}

void itm_to_plugsync_info(itm *t, itm_syncinfo *record)
{
    // The defaults overwrite the whole record, so the caller need not prepare it, and they set the
    // transport pointer that itm_syncproc reads first. The record keeps that pointer, so it can be
    // refreshed only while the transport lives.
    sync_defaults(t, record);
    itm_syncproc(record);
}
