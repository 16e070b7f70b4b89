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
// A new container holding the snapshot the writer builds; the writer is freed.
_dictionary *new_container_of_writer(t_snapshotwriter *w);
// The client's answer to a method it may lack: null when it lacks it.
void *ask_client(_snapshotlist *x, const char *selector, void *a = nullptr, void *b = nullptr, void *c = nullptr,
                 void *d = nullptr);
// Sets the client's "snapshotvalid" (through its attribute, so that its listeners hear of it).
void set_snapshotvalid(_snapshotlist *x, long valid);
// The container's "ID", the empty symbol when it has none.
symbol *id_of(_dictionary *container);

// A container joins the list (the caller puts it in place): its file identity is listed, not yet seen,
// and its snapshot's "embed" flag is made explicit.
void adopt(_snapshotlist *x, _dictionary *container);
// Removes the container at the index (not its file), its file identity with it; the current index
// follows the current snapshot (the first one when that was removed). Tells the listeners.
void delete_container(_snapshotlist *x, long index);

// Adds the client's messages and attributes of the list.
void add_client_messages(_snapshotlist *x);
// Takes a snapshot of the client at the index: replacing the one there, or inserted. With a file path
// (null or empty for none), the new snapshot is written to that file and inserted, never replacing.
void take_snapshot(_snapshotlist *x, long index, symbol *name, bool replace, symbol *filepath = nullptr);
// Restores the snapshot at the index (-1: the current one): whether one was restored.
bool restore_snapshot(_snapshotlist *x, long index);
// The state of the snapshot at the index when it reads as a snapshot of one of the list's types (from
// the dictionary or its file), a new dictionary; null otherwise.
_dictionary *payload_at(_snapshotlist *x, long index);
// Applies a snapshot that does not come from the list: a list snapshot replaces the list's contents.
void apply_snapshot(_snapshotlist *x, _dictionary *snapshot);
// Every snapshot's name and state in a new dictionary ("snapshots"): 0, or -1 with null when a state
// cannot be got.
vorl_err serialize(_snapshotlist *x, _dictionary **out);
// The client's state changed: the value cache no longer stands for it.
void invalidate_valuecache(_snapshotlist *x);
// Marks the current snapshot of the patcher whose hub holds the client as no longer matching, when the
// client is a parameter of it.
void devalidate_parent(_snapshotlist *x);

// Asks for a gathering of the file snapshots on the main thread, soon.
void defer_gathering(_snapshotlist *x);
// The gathering itself (the deferred call): the file database's snapshot files of the client join the
// list, and those gone or duplicated leave it.
void gather_file_snapshots(_snapshotlist *x);
// Attaches the list to the file database's listener, when there is one.
void listen_to_database(_snapshotlist *x);
// The list's notifications from the database's listener ("update" and "free").
void database_notify(_snapshotlist *x, symbol *sender_name, symbol *message, object *sender, void *data);
// Gives the list's snapshots a new origin, their files written again (in place for an untitled client).
void rewrite_origin(_snapshotlist *x, symbol *origin);
// The rescan clock's function: the next look at the list gathers again.
void rescan_tick(_snapshotlist *x);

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
// or -1 when the reader holds neither. A list snapshot's "momentary_snapshot" is handed out as a new
// dictionary in *momentary when that is given (null when it has none).
long parse_reader(_snapshotlist *x, t_snapshotreader *reader, long index, _dictionary **momentary = nullptr);

}  // namespace vorl::presets
