// parameter_map.h: the mapping table of a top-level patcher (class "_parameter_map" in "nobox", kept in
// the patcher's object extension as "##parameter_maps##" and freed with it): the bindings of MIDI and
// key sources to parameters by name, at most one per parameter and source type, and the operations by
// which the patcher controller's undoable mapping edits change them. A mapping passes through the
// edits as its full dictionary form ("srctype", "srcname", "dstname", then the values that differ from
// their defaults); a patcher's mappings are saved in the patcher form, one dictionary per source type
// under "parameter_map", one entry per parameter, without "srctype" and "dstname". The sources
// themselves, mapping mode and the mapping window are not here yet: the source types are "midi" and
// "key".
#pragma once

#include <cstdint>

#include "vorl/object.h"

struct _dictionary;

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
    _dictionary *mappings;  // source type -> (parameter name -> record)
};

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
