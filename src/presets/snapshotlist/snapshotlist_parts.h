// snapshotlist_parts.h: what the snapshot list's files share: the list of a client, its containers by
// position, new containers, the client's notification, and the operations one file gives the others.
#pragma once

#include "presets/snapshotlist/snapshotlist.h"
#include "vorl/dictionary.h"
#include "vorl/linklist.h"
#include "vorl/snapshot.h"

namespace vorl::presets {

// The client's obex key of its list.
symbol *list_key();
// The list of a client, null when it has none.
_snapshotlist *list_of(object *client);
// The snapshot dictionary of a container, null when it holds none.
_dictionary *snapshot_of(_dictionary *container);
inline long size(_snapshotlist *x) { return linklist_getsize(x->containers); }
// The container at the index, null outside the list.
_dictionary *at(_snapshotlist *x, long index);
// The client's listeners hear "snapshotlistchanged", unless the list is updating.
void changed(_snapshotlist *x);
// A new container (a new "ID") holding a copy of the snapshot; null when it cannot be made.
_dictionary *new_container(_dictionary *snapshot);
// The client's answer to a method it may lack: null when it lacks it.
void *ask_client(_snapshotlist *x, const char *selector, void *a = nullptr, void *b = nullptr, void *c = nullptr,
                 void *d = nullptr);
// Sets the client's "snapshotvalid" (through its attribute, so that its listeners hear of it).
void set_snapshotvalid(_snapshotlist *x, long valid);

// Adds the client's messages and attributes of the list.
void add_client_messages(_snapshotlist *x);
// Takes a snapshot of the client at the index: replacing the one there, or inserted.
void take_snapshot(_snapshotlist *x, long index, symbol *name, bool replace);
// Restores the snapshot at the index (-1: the current one): whether one was restored.
bool restore_snapshot(_snapshotlist *x, long index);

// The client's patcher controller when the snapshot user-action context of the client is open: edits
// then go through it, undoably. Null otherwise.
object *undo_controller(_snapshotlist *x);
void delete_snapshot(_snapshotlist *x, long index, long new_current);
void move_snapshot(_snapshotlist *x, long from, long to);
void name_snapshot(_snapshotlist *x, long index, symbol *name);
void embed_snapshot(_snapshotlist *x, long index, long embed);
// Reads a snapshot file into the list at the index (-1: where the same file's snapshot is, else the
// end): where it landed, or -1 (and said) when it cannot be read or is of another type.
long import_snapshot(_snapshotlist *x, symbol *userpath, long index, char ensure_copy);
void export_snapshot(_snapshotlist *x, long index, symbol *userpath);
// A name no snapshot of the list has: after the snapshot's at the index, or for a new one (-1).
symbol *propose_name(_snapshotlist *x, long index);

// Reads the list's part of the client's saved dictionary; the list is then as the document left it.
void read_saved(_snapshotlist *x, _dictionary *saved, long autosave_default);
// Puts the list's snapshot, or the whole list of a list snapshot, into the list: the new current index,
// or -1 when the reader holds neither.
long parse_reader(_snapshotlist *x, t_snapshotreader *reader, long index);

}  // namespace vorl::presets
