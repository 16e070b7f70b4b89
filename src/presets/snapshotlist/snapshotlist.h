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
    char autosave;
};

// Registers the class "snapshotlist" in "nobox", once.
void snapshotlist_initclass();
