// jpatchline_record.h: the record of a patch cord, which the patcher's lookups and temporary marks read
// beside the class "jpatchline" that makes and keeps it (patcher/cords/jpatchline.h).
#pragma once

#include <cstdint>

#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/outlet.h"

struct _jpatcher;
struct jpatchline_paintmethod;
struct jpatchline_routedata;

// A cord's connection or removal animation: the patcher's animator writes the progress (0 to 1, the
// first field); a loose end travels from "from" during the first split share, the rest is the settling
// wiggle. Owned by the cord while it runs.
struct jpatchline_animation {
    double progress;
    double split;
    double fromx;
    double fromy;
    char animatestart;
    char animateend;
    char freewhendone;
};

// The midpoint record: count points in use out of capacity (at least 10), in patching coordinates. A
// cord holds one only from its first midpoint on (trail is null before).
struct jpatchline_trail {
    int64_t count;
    int64_t capacity;
    t_pt points[1];
};

struct _jpatchline {
    object ob;
    _jpatcher *patcher;
    t_jbox *box1;
    int64_t outletnum;
    t_jbox *box2;
    int64_t inletnum;
    struct outlet *outlet;
    void *inlet;
    uint64_t wiretap_flags;
    uint64_t wiretap_id;
    object *wiretap;
    jpatchline_trail *trail;
    // The screen side, which the patch-cord views fill and the cord frees: the drawing path in patching
    // coordinates, its stroked outline and that outline's edge line as an outline of its own (all dropped
    // whenever the geometry changes), what they were built with, and their extent with a margin.
    t_jpath *path;
    t_jpath *strokedpath;
    t_jpath *edgepath;
    double pathcurvature;
    t_rect bounds;
    const jpatchline_paintmethod *paintmethod;  // null: painted by default
    symbol *defpaintmethod;
    jpatchline_animation *animation;
    jpatchline_routedata *route;  // the obstacles, only while the cord routes itself
    int64_t marked;
    t_jrgba patchlinecolor;
    char disabled;
    char plugged;
    char straightstart;
    char straightend;
    char hidden;
    char owncolor;
    char editactive;
    // The byte-sized fields together, and the slot beside them: the record fits the allocator's
    // 320-byte blocks instead of taking 352.
    int8_t probephase;  // a running signal probe's stripe phase; 0 when none
    char probing;       // a signal probe was started on the cord and not yet ended
    char pulsation;     // the debugger's state of the cord: 0 none, 1 stopped, 2 passing, 3 pending
    char pathcurved;    // whether the kept path was built curved
    int32_t packedslot;  // the cord's place in its patcher's packed cords (jpatcher_packedrects.h)
    double straightthresh;
    int64_t order;
    uint64_t outletcount;
    double pulsationtime;
};
