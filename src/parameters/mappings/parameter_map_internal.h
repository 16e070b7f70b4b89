// parameter_map_internal.h: what the mapping table's sources share inside the mappings folder: the
// table's symbols, its look-up cache and feedback senders, the source records of the registry, the
// locks taken as scopes, and the walks over the patcher tree and its views.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "parameters/mappings/parameter_map.h"
#include "vorl/dictionary.h"
#include "vorl/systhread.h"

struct _dictionary;
struct vorlclock;

// A source type's record in the registry: its implementation's methods, flags and colour.
struct _parameter_map_source {
    object ob;
    object *implementation;
    symbol *type;
    method getreadablename;  // (implementation, source name) -> readable symbol
    method setreadablename;  // (implementation, readable name) -> source name or null
    method custommap;        // (implementation, record, double *out, double *value) -> long, or null
    method isequal;          // (implementation, mapped name, event name) -> long, or null
    int32_t flags;
    double color[3];
};

// A feedback sender: what the feedback tick sends for one MIDI-mapped parameter.
struct _parameter_map_midievent_outgoing {
    object ob;
    vorlclock *clock;
    _parameter_mapinfo record;
    uint8_t status;  // the message kind, or a status byte for a sender made from a value change
    uint8_t data1;
    uint8_t data2;
    int64_t channel;
    std::mutex *guard;  // the record and the event are written and read on several threads
};

namespace vorl::parameters {

// The tolerance of the mapping's comparisons of values.
inline constexpr double kMapEpsilon = 2.220446049250313e-16;

struct MapKeys {
    symbol *table = gensym("##parameter_maps##");
    symbol *sources = gensym("##sources##");
    symbol *window = gensym("##mappingswindow##");
    symbol *parameter_map = gensym("parameter_map");
    symbol *srctype = gensym("srctype");
    symbol *srcname = gensym("srcname");
    symbol *dstname = gensym("dstname");
    symbol *min = gensym("min");
    symbol *zaz = gensym("zaz");
    symbol *scale = gensym("scale");
    symbol *steps = gensym("steps");
    symbol *flags = gensym("flags");
    symbol *active = gensym("active");
    symbol *relative = gensym("relative");
    symbol *trigger = gensym("trigger");
    symbol *toggle = gensym("toggle");
    symbol *pickup = gensym("pickup");
    symbol *create = gensym("create");
    symbol *del = gensym("delete");
    symbol *event = gensym("event");
    symbol *midi = gensym("midi");
    symbol *key = gensym("key");
    symbol *keyup = gensym("keyup");
    symbol *create_wrapper = gensym("mapping_create_wrapper");
    symbol *delete_wrapper = gensym("mapping_delete_wrapper");
    symbol *update_wrapper = gensym("mapping_update_wrapper");
};

const MapKeys &map_keys();

// The last source looked up and its per-source dictionary: one record never changed once made, so
// that a reader on another thread sees the three together or not at all.
struct MapCache {
    symbol *srctype;
    symbol *srcname;
    _dictionary *source;
};

struct MapShared {
    std::atomic<std::shared_ptr<const MapCache>> cache;
    std::mutex feedback_guard;
    std::unordered_map<symbol *, _parameter_map_midievent_outgoing *> feedback;
};

class ReadLock {
public:
    explicit ReadLock(_parameter_map *x) : lock_(x->lock) { systhread_rwlock_rdlock(lock_); }
    ~ReadLock() { systhread_rwlock_rdunlock(lock_); }
    ReadLock(const ReadLock &) = delete;
    ReadLock &operator=(const ReadLock &) = delete;

private:
    systhread_rwlock lock_;
};

class WriteLock {
public:
    explicit WriteLock(_parameter_map *x, bool take = true) : lock_(take ? x->lock : nullptr)
    {
        if (lock_)
            systhread_rwlock_wrlock(lock_);
    }
    ~WriteLock()
    {
        if (lock_)
            systhread_rwlock_wrunlock(lock_);
    }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

private:
    systhread_rwlock lock_;
};

// Dictionary look-ups that answer null when absent.
_dictionary *map_dict_at(_dictionary *d, symbol *key);
_parameter_mapinfo *map_record_at(_dictionary *type, symbol *dstname);

// Calls fn(source type, parameter name, record dictionary) for every record of a saved "parameter_map"
// entry, in key order; values that are not dictionaries are skipped.
template <typename Fn>
void map_each_saved(_dictionary *saved, Fn fn);

// A record as a dictionary (full form with its identity) and read back; see parameter_map.cpp.
_dictionary *mapinfo_todictionary(const _parameter_mapinfo *r, bool full);
_parameter_mapinfo *mapinfo_fromdictionary(object *patcher, symbol *srctype, symbol *dstname, _dictionary *d);

// The registry's record of the source type, or null.
_parameter_map_source *map_source_of(symbol *srctype);
// Every table in turn; the list is locked meanwhile.
void map_each_table(void (*fn)(_parameter_map *x, void *arg), void *arg);

// The per-source dictionary of the event's source, through the cache; the read lock is held.
_dictionary *map_source_dict(_parameter_map *x, symbol *srctype, symbol *srcname);
void map_cache_set(_parameter_map *x, symbol *srctype, symbol *srcname, _dictionary *source);
void map_cache_clear(_parameter_map *x, symbol *srcname = nullptr);

// Calls fn(view, arg) for every view of every patcher of the table's tree (real patchers only).
void map_each_view(object *patcher, void (*fn)(object *view, void *arg), void *arg);

// Processes one source event in one table (parameter_map_event.cpp).
void parameter_map_event(_parameter_map *x, _parameter_map_sourceevent *event);
// The feedback sender of a parameter, made on first use (made, when given, tells whether this call made
// it) and freed with the table.
_parameter_map_midievent_outgoing *map_feedback_sender(_parameter_map *x, symbol *dstname, bool *made = nullptr);
void map_feedback_free(_parameter_map *x);

// The key and MIDI sources' readable names (parameter_map_sources.cpp), and the classes they need.
void map_sources_init();
// The box class "mappings" (parameter_map_files.cpp).
void map_box_init();

template <typename Fn>
void map_each_saved(_dictionary *saved, Fn fn)
{
    long typecount = 0;
    symbol **types = nullptr;
    if (!saved || dictionary_getkeys_ordered(saved, &typecount, &types) != 0)
        return;
    for (long i = 0; i < typecount; ++i) {
        _dictionary *type = map_dict_at(saved, types[i]);
        long count = 0;
        symbol **names = nullptr;
        if (!type || dictionary_getkeys_ordered(type, &count, &names) != 0)
            continue;
        for (long j = 0; j < count; ++j)
            if (_dictionary *record = map_dict_at(type, names[j]))
                fn(types[i], names[j], record);
        dictionary_freekeys(type, count, names);
    }
    dictionary_freekeys(saved, typecount, types);
}

}  // namespace vorl::parameters
