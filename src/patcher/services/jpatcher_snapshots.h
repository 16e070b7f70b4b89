// jpatcher_snapshots.h: the patcher as a snapshot owner: the methods each outermost patcher gets as its
// own (not callable by message), the class method "backtodefault" added when the patcher class is
// registered, and the writing of the snapshot list into the patcher dictionary.
#pragma once

#include "patcher/model/jpatcher.h"

// The hub's answer to "hasparameters"; null without a hub.
void *jpatcher_cansnapshot(_jpatcher *p);
// The patcher's name.
symbol *jpatcher_snapshotname(_jpatcher *p);
// Type "patcher", subtype "Undefined", the patcher's name and a new payload dictionary holding
// "valuedictionary" (the values the hub gives); without a hub only the payload is set, to null.
void jpatcher_createsnapshotpayload(_jpatcher *p, symbol **type, symbol **subtype, symbol **name,
                                    _dictionary **payload);
// Gives the hub the payload's "valuedictionary" and each of its "childsnapshots" to the object its
// "boxpath" names ("applysnapshot"); then, with or without a payload, the clients hear
// "aftersnapshotrestore", every box runs its after-restore step and "snapshotvalid" becomes 1 later on
// the main thread.
void jpatcher_applysnapshotpayload(_jpatcher *p, _dictionary *payload);
// The patcher's name and "patcher".
void jpatcher_getsearchdata(_jpatcher *p, void *unused, symbol **name, symbol **type);
object *jpatcher_get_snapshotlist(_jpatcher *p);
// Lets the snapshot list write itself into the patcher dictionary.
void jpatcher_snapshot_appendtodictionary(_jpatcher *p, _dictionary *d);
// Lets the snapshot list read itself from the patcher dictionary of a document being loaded.
void jpatcher_snapshot_fromdictionary(_jpatcher *p, _dictionary *d);
// Sends the hub "backtodefault" and gives its answer (null without a hub).
void *jpatcher_backtodefault(_jpatcher *p, symbol *name);
// The class-registration hook of "jpatcher": adds the class method "backtodefault".
void jpatcher_register_snapshotlist(vorlclass *c);
// The snapshot list of an outermost patcher (class "snapshotlist", kept under "jpatcher_snapshotlist"),
// made from the patcher dictionary (or null) unless there is one already or the hosted edition runs.
void jpatcher_init_snapshotlist(_jpatcher *p, _dictionary *d);
// Removes the snapshot list from the obex and frees it.
void jpatcher_free_snapshotlist(_jpatcher *p);
