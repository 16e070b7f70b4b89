// jpatcher_closecheck.h: whether a patcher may close now, and the news that a close was cancelled.
#pragma once

#include "patcher/model/jpatcher.h"

// Why a box keeps its patcher open.
enum : long {
    JPATCHER_FORBID_NONE = 0,
    JPATCHER_FORBID_DEBUGGER = 1,  // its object is on the debugger's message stack
    JPATCHER_FORBID_OBJECT = 2     // its object's "forbidclose" answered non-zero
};

struct jpatcher_forbid_record {
    _jpatcher *patcher;
    long reason;
    object *holder;  // the object that keeps the patcher open
};

// The step for one box: non-zero (with the reason and object recorded) when the box's object keeps
// the patcher open.
long jpatcher_forbid_cb(t_jbox *box, jpatcher_forbid_record *record);
// Non-zero when a box of the patcher (not of its subpatchers) keeps it open; the first such box, in
// list order, is reported: an obtrusive error for one held by the debugger, a warning otherwise.
long jpatcher_forbidclose(_jpatcher *p);
// Every box's object that answers "close_canceled" receives it.
void jpatcher_close_canceled_cb(t_jbox *box);
void jpatcher_close_canceled(_jpatcher *p);
