// debugqueue.h: the calls held back while the debugger is stopped. Sends made by other events while
// a trace loop runs are kept, oldest first, with a per-outlet limit, and replayed one at a time once
// the traced message has fully ended. Each sender's box is told how many calls wait on each outlet.
#pragma once

#include <cstdint>

#include "kernel/inout/outlet.h"
#include "vorl/linklist.h"

struct outletcall {
    object ob;
    outlet *from_outlet;
    symbol *selector;
    int64_t count;
    atom *atoms;       // a copy of the atoms, or null
    object *box;       // the owner's box when the call was held, or null
    object *patcher;   // the owner's patcher when the call was held, or null
    int64_t exact;
};

struct debugqueue {
    object ob;
    _linklist *calls;  // owns the held calls, oldest first
};

// The greatest per-outlet limit; 0 is no limit.
inline constexpr int64_t DEBUGQUEUE_MAXEVENTS = 100;

// A held call: a copy of the message, with the owner's box and patcher as they are now; its free
// function frees the copy.
outletcall *outletcall_new(outlet *x, symbol *s, int64_t count, const atom *atoms, int64_t exact);
void outletcall_free(outletcall *call);

void debugqueue_initclass();
object *debugqueue_getinstance();
void debugqueue_addoutlet(debugqueue *q, outlet *x, symbol *s, int64_t count, const atom *atoms, int64_t exact);
void debugqueue_pop(debugqueue *q);
void outletcall_dispatch(outletcall *call);

// What a walk of the queue counts: the calls held for one outlet.
struct debugqueue_counter {
    int64_t count;
    outlet *x;
};
// The walking function (for linklist_funall) that counts an outlet's calls: adds 1 to the counter's
// count when the call is the counter's outlet's; 0.
long debugqueue_count(void *call, void *counter);
// Drops every held call of the outlet; nothing is told, as the outlet is going away.
void debugqueue_forget_outlet(outlet *x);

extern debugqueue *s_debugqueue_instance;
