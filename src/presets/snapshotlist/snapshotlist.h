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
// The client's state as one atom holding a new snapshot dictionary (the list's cache of it while the
// state has not changed), or no atom when the client cannot snapshot: 0.
long snapshotlist_getvalueof(_snapshotlist *x, long *ac, atom **av);
// Applies the first atom's snapshot dictionary, as "applysnapshot" does, and keeps it as the cache: 0.
long snapshotlist_setvalueof(_snapshotlist *x, long ac, atom *av);
// Deletes every snapshot with its file, first to last (an untitled patcher that was never saved).
void snapshotlist_deleteallsnapshots(_snapshotlist *x);
// Asks for a new gathering of the file snapshots now, and tells the client's listeners.
void snapshotlist_forceupdatefilesnapshots(_snapshotlist *x);
// Adds every snapshot file of the list that is found to the collector of a document's dependencies.
void snapshotlist_fileusage(_snapshotlist *x, void *collector);
