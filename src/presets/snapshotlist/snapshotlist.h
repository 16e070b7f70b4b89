// snapshotlist.h: the snapshot list of a snapshot-able object (class "snapshotlist" in "nobox"), made by
// class name with its client, a name and an origin (both taken from the list itself: "snapshotlist"
// and the client's class name), the type count, the types, the client's saved dictionary (or null) and
// the autosave default. Its snapshots are containers, dictionaries holding a unique "ID" and the
// "snapshot" dictionary, in list order. So far the list holds what the patcher controller's undoable
// snapshot edits need: its container methods, the client's "snapshotlist" method and the client's
// attribute "autosavesnapshot"; taking, restoring, saving and reading snapshots are still to come.
#pragma once

#include "vorl/object.h"

struct _linklist;
struct _dictionary;

struct _snapshotlist {
    object ob;
    object *client;
    symbol *name;
    symbol *origin;
    _linklist *containers;  // container dictionaries, owned
    long current;           // index of the current snapshot, -1 for none
    long typecount;
    symbol **types;  // typecount symbols, owned; "list" is left out
    char autosave;       // a snapshot is taken on every save of the document
    char snapshotvalid;  // 1 while the client's state is that of the current snapshot
    char restoring;      // set while a restore runs
    char updating;       // set while the file snapshots are gathered: no notifications
};

// Registers the class "snapshotlist" in "nobox", once.
void snapshotlist_initclass();

// At the end of a document's load: restores the current snapshot, when there is one (answering 1).
long snapshotlist_initial_restore(_snapshotlist *x);
// 1 when loading will restore a snapshot: the current one names one.
long snapshotlist_will_restore(_snapshotlist *x);
// The current snapshot no longer matches the client's state.
void snapshotlist_devalidate_snapshot(_snapshotlist *x);
// Writes the list into the client's document dictionary: "autosave" and, unless the list is empty, the
// list snapshot under "snapshot"; with autosave on while the document is saved, a snapshot is taken first.
void snapshotlist_appendtodictionary(_snapshotlist *x, _dictionary *d);
// A snapshot of the client's present state in *out, not added to the list: 0, or -1 when the client
// cannot snapshot now.
long snapshotlist_momentary_snapshot(_snapshotlist *x, _dictionary **out);
