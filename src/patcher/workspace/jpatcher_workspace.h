// jpatcher_workspace.h: the patcher's side of the workspace store: filling the workspace dictionary
// of a top-level patcher (where it came from, the crash-recovery logs and windows of its tree) and
// bringing a patcher back from one. The messages join the patcher class through a registration hook.
#pragma once

#include "patcher/model/jpatcher.h"

struct _dictionary;

// The hook the application registers for "jpatcher": the workspace messages and the setter of
// "workspacedisabled".
void jpatcher_register_workspace(vorlclass *c);

// Fills the workspace dictionary of a top-level patcher ("getvorlworkspacedata"); writes nothing for a
// patcher associated with an enclosing object, without a view, or whose window refuses.
void jpatcher_getvorlworkspacedata(_jpatcher *p, _dictionary *d);

// With a true flag, brings back the patcher the dictionary describes and answers it (null when the
// restore ended early); with a false flag deletes the crash-recovery logs it names and answers null.
_jpatcher *jpatcher_restorefromvorlworkspace(_dictionary *d, long flag);

// Marks the patcher restored, takes its name from the dictionary, then applies the per-patcher part.
void jpatcher_restorefromvorlworkspace_initpatcher(object *x, _dictionary *d);
// The per-patcher part, for top patchers and subpatchers: log file, saved serial number, "allowmod",
// views; then the dirty state is recomputed and the clients hear "restorefromworkspace".
void jpatcher_restorefromvorlworkspace_initpatcher_withdictionary(_jpatcher *p, _dictionary *d);
// While a restore runs, applies the subpatcher's entry of the restore dictionary's "subpatchers".
void jpatcher_restorefromvorlworkspace_initsubpatcher(_jpatcher *subpatcher);
// Tells the store of a change when the top-level patcher is one of its clients.
void jpatcher_notifyvorlworkspacechange(_jpatcher *p);

// What patchers call as they are shown, freed, made and given boxes.
void jpatcher_workspace_add(_jpatcher *p);
void jpatcher_workspace_remove(_jpatcher *p);
// A device patcher made with "vorlworkspace_restore_key" in its table of load arguments takes the
// data the store keeps under that key, which then leaves the store.
void jpatcher_workspace_kvz_restore(_jpatcher *p, _hashtab *loadargs);
// While a restore runs, applies their entries to the subpatchers that the box's object holds.
void jpatcher_workspace_recoveredits(_jpatcher *p, t_jbox *box);

// The workspace key of a patcher of the tree: the box path of its box; the empty symbol at the top.
symbol *jpatcher_workspace_boxpath(_jpatcher *p);
