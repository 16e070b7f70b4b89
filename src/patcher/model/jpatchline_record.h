// jpatchline_record.h: the record of a patch cord, which the patcher's lookups and temporary marks read
// beside the class "jpatchline" that makes and keeps it (patcher/cords/jpatchline.h).
#pragma once

#include <cstdint>

#include "vorl/jpatcher_api.h"
#include "vorl/outlet.h"

struct _jpatcher;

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
    void *view_caches[3];  // drawing context, outline path and stroked path, the patch-cord views' own
    int64_t marked;
    t_jrgba patchlinecolor;
    char disabled;
    char plugged;
    char straightstart;
    char straightend;
    char hidden;
    char owncolor;
    char editactive;
    double straightthresh;
    int64_t order;
    uint64_t outletcount;
    double pulsationtime;
};
