// snapshotlist.h: the snapshot list of a snapshot-able object (class "snapshotlist" in "nobox"), made by
// class name with its client, a name and an origin (both taken from the list itself: "snapshotlist"
// and the client's class name), the type count, the types, the client's saved dictionary (or null) and
// the autosave default. Its snapshots are containers, dictionaries holding a unique "ID" and the
// "snapshot" dictionary, in list order. The list also gathers the snapshot files of its client that
// the file database finds ("file snapshots") and hands its client's state out and takes it back as
// one dictionary value.
#pragma once

#include <unordered_map>

#include "vorl/clock.h"
#include "vorl/object.h"
#include "vorl/qelem.h"
#include "vorl/snapshot.h"
#include "vorl/systhread.h"

struct _linklist;
struct _dictionary;

struct _snapshotlist {
    object ob;
    object *client;
    symbol *name;
    symbol *origin;
    _linklist *containers;  // container dictionaries, owned
    // The file identity of every listed snapshot: null (not seen in this gathering), the name the file
    // database gave, or the marker of one already met in a clean-up. Owned.
    std::unordered_map<symbol *, symbol *> *fileids;
    long current;  // index of the current snapshot, -1 for none
    long typecount;
    symbol **types;  // typecount symbols, owned; "list" is left out
    systhread_mutex valuelock;  // guards valuecachevalid and valuecache
    char valuecachevalid;       // 1 while valuecache stands for the client's present state
    _dictionary *valuecache;    // the last momentary snapshot handed out or applied, owned, or null
    char autosave;       // a snapshot is taken on every save of the document
    char snapshotvalid;  // 1 while the client's state is that of the current snapshot
    char restoring;      // set while a restore runs
    object *dblistener;  // the file database's listener the list is attached to, or null
    char filesnapshotscurrent;  // 1 after the file snapshots were gathered; 0 asks for a new gathering
    vorlclock *rescanclock;     // the main-thread clock of the delayed new gathering
    qelem *gathering;         // the deferred gathering of the file snapshots
    char updating;  // set while the file snapshots are gathered: no notifications
};

// Registers the class "snapshotlist" in "nobox", once. The list's other operations are exported
// (vorl/snapshot.h).
void snapshotlist_initclass();

