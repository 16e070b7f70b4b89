// jpatcher_bangs.h: the lifecycle bangs a patcher hands to the objects in its boxes (load, close and
// free bangs), the patcher's link in the chain of patchers waiting for their load bang, and the
// questions about load event contexts.
#pragma once

#include "patcher/model/jpatcher.h"

// The load bang of one patcher, once per application serial number: its clients hear
// "loadbang_start", "loadbang_pattr", "loadbang_internal", "loadbang_loadbang" and "loadbang_end"
// around three phases over its boxes ("preset" objects; every other object; then "loadbang",
// "loadmess" and "patcherargs"). Boxes holding subpatchers are left to their own pass.
void jpatcher_loadbang(_jpatcher *p);
// The parameter load pass: every patcher of the tree, deepest first and the patcher last, tells its
// clients "loadbang_parameter".
void jpatcher_loadbang_parameter(_jpatcher *p);
// Calls the "closebang" method of every box's object of the patcher (no subpatchers).
void jpatcher_closebang(_jpatcher *p);
// Calls the "freebang" method of every object of the tree, subpatchers before their holders; nothing
// when an ancestor is being freed already (it bangs the whole tree).
void jpatcher_freebang(_jpatcher *p);

// Calls "aftersnapshotrestore" on the box, else on its object, when either defines it.
void jpatcher_aftersnapshotrestorefun(t_jbox *box);

// The next patcher of the load-bang chain, as "getnextloadbang" and "setnextloadbang" read and write it.
object *jpatcher_getnextloadbang(_jpatcher *p);
void jpatcher_setnextloadbang(_jpatcher *p, object *next);

// 1 when a load event context naming the patcher's top patcher is on the calling thread's stack.
long jpatcher_in_toplevel_load(_jpatcher *p);
// 1 when any load event context is on the calling thread's stack.
long jpatcher_loading_eventcontext();

// Adds the messages above to the patcher class.
void jpatcher_bangs_addmethods(vorlclass *c);
