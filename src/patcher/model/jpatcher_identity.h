// jpatcher_identity.h: the patcher's name, title, namespace and file suffix, and the small questions other
// subsystems ask it: the holding box and its patcher, the associated object, the compiled and freed
// flags, named boxes, the audio chain, the parameter hub, the project and the prototypes its defaults
// object overrides.
#pragma once

#include "patcher/model/jpatcher.h"

// Name, title and identity.
void jpatcher_setname(_jpatcher *p, symbol *name);
void jpatcher_settitle(_jpatcher *p, symbol *title);
symbol *jpatcher_getname(_jpatcher *p);
void jpatcher_setclassnamespace(_jpatcher *p, symbol *name_space);
// Set or clear the abstraction mark of the patcher and of every subpatcher below it.
void jpatcher_setclass(_jpatcher *p);
void jpatcher_clearclass(_jpatcher *p);
// Writes the patcher file suffix with its terminator when the buffer holds both, else the empty text;
// nothing at all into a buffer of no bytes.
void jpatcher_extension(_jpatcher *p, char *buffer, long size);

// Relations and small queries.
long jpatcher_getlocked(_jpatcher *p);
_jpatcher *jpatcher_getvnewobjparent(_jpatcher *p);
object *jpatcher_getassoc(_jpatcher *p);
void jpatcher_setassoc(_jpatcher *p, object *assoc);
long jpatcher_getcompiledflag(_jpatcher *p);
void jpatcher_setcompiledflag(_jpatcher *p, long flag);
long jpatcher_getfreed(_jpatcher *p);
// The scripting names of the patcher's boxes in a new array (freed with sysmem_freeptr); 0, -1 without
// outputs.
long jpatcher_getboxnames(_jpatcher *p, long *count, symbol ***names);
// The audio chain: the patcher's own, else its holding patcher's; none inside the poly or fft
// instance being made, none for an associated object that owns its chain, else the parent's.
object *jpatcher_getdspchain(_jpatcher *p);
// A new chain is told "refpatcher" with the patcher, the one it replaces "derefpatcher".
void jpatcher_setdspchain(_jpatcher *p, object *chain);
// The audio chain's "getcpuusage_forpatcher" answer for the patcher with the two arguments; null
// without a chain.
void *jpatcher_signal_getcpuusage(_jpatcher *p, void *a, void *b);
// The patcher's parameter hub, made when create is non-zero, through the parameters' interface table;
// null without one.
object *jpatcher_gethub(_jpatcher *p, long create);
// The top patcher's project; showing it sends the project "vis".
object *jpatcher_getproject(_jpatcher *p);
void jpatcher_showproject(_jpatcher *p);
// The process-wide switch that keeps subpatchers hidden when the old form asks to show them.
long jpatcher_getdontshowsubpatcher();
void jpatcher_setdontshowsubpatcher(long on);
// The prototype of that name as the patcher's own defaults object overrides it, made by that object
// once ("createoverriddenprototype", with "#P" naming the patcher) and kept in the patcher's table
// "overriddenprototypes"; null without a defaults object.
object *jpatcher_getoverriddenprototype(_jpatcher *p, symbol *name);
// Only for a top patcher: every box object of the tree that answers "notifypreview" receives it, through
// the step that sends it to one object.
void jpatcher_notifypreview(_jpatcher *p, void *data);
long jpatcher_notifypreview_fun(void *data, object *x);
void jpatcher_identity_addmethods(vorlclass *c);
