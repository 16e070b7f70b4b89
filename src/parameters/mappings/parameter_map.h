// parameter_map.h: the mapping table of a top-level patcher (class "_parameter_map" in "nobox", kept in
// the patcher's object extension as "##parameter_maps##" and freed with it): the bindings of MIDI and
// key sources to parameters by name, at most one per parameter and source type, the operations that
// change them directly and as the patcher controller's undoable edits, mapping mode with its learning
// focus, and the table's answers to its parameters being renamed, replaced, narrowed or freed.
//
// A mapping passes through the edits as its full dictionary form ("srctype", "srcname", "dstname",
// then the values that differ from their defaults); a patcher's mappings are saved in the patcher
// form, one dictionary per source type under "parameter_map", one entry per parameter. Inside, each
// type dictionary also keeps "##sources##": per source name, the records that source drives.
//
// Threads: source events reach the tables on the thread that services MIDI input and on the main
// thread (keys); everything else runs on the main thread. The table's light read-write lock guards the
// dictionaries and the records; a read nested in a read on one thread does not wait for a writer.
#pragma once

#include <cstdint>

#include "vorl/object.h"

struct _dictionary;
struct _linklist;
struct _midi_eventnotification;
struct qelem;
struct vorl_systhread_rwlock;

namespace vorl::parameters {
struct MapShared;
}

// One mapping, owned by the table's dictionary of its source type.
struct _parameter_mapinfo {
    object *patcher;  // the top-level patcher whose table holds it
    symbol *srctype;
    symbol *srcname;
    symbol *dstname;
    double min;    // the parameter value for source value 0
    double zaz;    // the parameter value for source value 1
    double scale;  // exponent applied to the source value
    int64_t steps;  // 0: not quantised
    int32_t flags;  // 1: a switch source, 2: a source of relative values
    char active;
    int32_t relative;
    int32_t trigger;
    int32_t pickup;
    double lastvalue;  // run-time pickup state, never saved
    char fresh;
};

struct _parameter_map {
    object ob;
    object *patcher;
    _dictionary *mappings;  // source type -> (parameter name -> record, "##sources##" -> ...)
    vorl_systhread_rwlock *lock;
    ::qelem *qelem;  // set after every change: windows and learning-focus boxes are told on the main thread
    char mappingmode;
    symbol *mappingtype;  // the source type being learned; null when mapping mode is off
    vorl::parameters::MapShared *shared;  // the feedback senders and the look-up cache
};

struct _parameter_map_source;

// One event of a source, built by the intake and handed to every table.
struct _parameter_map_sourceevent {
    symbol *srctype;
    symbol *srcname;
    _midi_eventnotification *midievent;  // MIDI only
    long rawvalue;  // MIDI: the second data byte (0 for note off); key: 1 press, 0 release
    double value;   // 0 to 1
    _parameter_map_source *source;
    int32_t flags;
    int32_t handled;  // bit 1: a table used the event
};

// Registers the mapping classes and the source registry (once); run by the patcher layer's start.
void parameter_map_init();

// The table of the patcher's top-level patcher, or null; the same, made when there is none.
_parameter_map *parameter_map_get(object *patcher);
_parameter_map *parameter_map_getormake(object *patcher);
// Makes the table of the patcher's top-level patcher when it has none: 0, -1 without a patcher.
long parameter_map_initpatcher(object *patcher);
// Appends the "parameter_map" entry of a top-level patcher that has a table and at least one mapping;
// -1 for any other patcher or a patcher without a table.
long parameter_map_appendtodictionary(object *patcher, _dictionary *d);
// Replaces all mappings of a top-level patcher (making its table) with those of the dictionary's
// "parameter_map" entry; without that entry nothing changes. -1 for any other patcher.
long parameter_map_fromdictionary_direct(object *patcher, _dictionary *d);
// Creates, deletes or rewrites one mapping given in full form, in the table of the patcher's top-level
// patcher: 0, or -1 (no table, an unknown source type, a mapping missing or incomplete).
long parameter_map_docreate_direct(object *patcher, _dictionary *mapping);
long parameter_map_dodelete_direct(object *patcher, _dictionary *mapping);
long parameter_map_doupdate_direct(object *patcher, _dictionary *oldmap, _dictionary *newmap);

// Undoable edits through the patcher controller. Off the main thread a create is made directly and its
// undo step follows through the main thread's low-priority queue.
long parameter_map_docreate(_parameter_map *x, const _parameter_mapinfo *r);
long parameter_map_delete(_parameter_map *x, const _parameter_mapinfo *r, long redraw);
// A new mapping of the parameter from the event's source, its range the parameter's (mapping mode).
long parameter_map_create(_parameter_map *x, const _parameter_mapinfo *r);
long parameter_map_deletemap_forsource_imp(object *patcher, symbol *srctype, symbol *dstname);
// Deletes the listed records (a list of _parameter_mapinfo), or all with null, as one undoable step.
long parameter_map_deletemaps(object *patcher, _linklist *records);
long parameter_map_active(object *patcher, _parameter_mapinfo *r, long on);
long parameter_map_updatesrcdst(object *patcher, _parameter_mapinfo *r, symbol *name, long which,
                                _parameter_mapinfo **out);
long parameter_map_updatemap(object *patcher, _parameter_mapinfo *r, const _parameter_mapinfo *changed);

// Queries (under the read lock).
long parameter_map_ismapped_imp(object *patcher, symbol *srctype, symbol *dstname);
long parameter_map_ismapping_imp(object *patcher, symbol **srctype);
long parameter_map_mapcount_forsource(object *patcher, symbol *srctype);
// A copy of the parameter's record of that source type into out: 0, or -1 without one.
long parameter_map_getmapping(object *patcher, symbol *srctype, symbol *dstname, _parameter_mapinfo *out);

// Mapping mode: on (the source type must be registered) or off; every view of the tree hears
// "mappingenabled". 0 or -1.
long parameter_map_enablemapping(_parameter_map *x, symbol *srctype, long on);
long parameter_map_mappingenabled_imp(object *patcher, symbol *srctype, long on);
void parameter_map_setlearning_forparameter(object *patcher, symbol *dstname);
// The box with the learning focus in some view of the tree, or null.
object *parameter_map_getlearning(_parameter_map *x);

// Called by the hub after every value change: MIDI feedback for a MIDI-mapped parameter.
void parameter_map_valueof_set(object *patcher, symbol *dstname);

// The source registry and the readable names of source names.
long parameter_map_global_verify_srctype(symbol *srctype);
symbol *parameter_map_readablesrcname_fromsrcname(symbol *srctype, symbol *srcname);
// The source name of a readable one, or null when it does not parse.
symbol *parameter_map_srcname_fromreadablesrcname(symbol *srctype, symbol *readable);
// One MIDI message from an input port that takes part in mapping, to every table.
void parameter_map_global_midievent(_midi_eventnotification *event);

// The mappings window: a new one for the table (attached to it both ways, its rows filled), and the
// table's own one (made and kept in the table when it has none, freed with it) shown as a window.
object *parameter_map_showwindow(_parameter_map *x);
object *parameter_map_showmappings(object *patcher);

// Mapping files and the "mappings" box.
long parameter_map_savemappings(object *patcher, symbol *filename);
long parameter_map_loadmappings(object *patcher, symbol *filename);
