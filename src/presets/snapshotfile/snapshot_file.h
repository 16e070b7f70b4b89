// snapshot_file.h: the file of a snapshot dictionary. A snapshot points at its file through its
// "fileref" dictionary ("filename", and "filepath", the absolute folder); the file holds the snapshot
// dictionary without that reference, as JSON text. These are the operations a snapshot list needs to
// delete a snapshot with its file and to write the file again when an undone deletion brings the
// snapshot back; choosing folders and names for new snapshot files is not here yet.
#pragma once

#include "vorl/object.h"

struct _dictionary;

// The referenced file's name and folder id: 0, -1 when the reference has no file name, or the path
// error (then the name is the empty symbol).
vorl_err snapshot_getfilenameandvol(_dictionary *snapshot, symbol **filename, short *path);
// 1 when the referenced file is found.
long snapshot_fileexists(_dictionary *snapshot);
// Deletes the referenced file, when it is found, and forgets it in the file database.
void snapshot_deletefile(_dictionary *snapshot);
// Writes the snapshot to its referenced file, the state taken from the dictionary or, when the
// dictionary holds none, from the file as it is: 0, -1 when the reference names no file that can be
// made, or the write's error. Nothing is written by the runtime application (it writes no files of its
// own) and the answer is then 0.
vorl_err snapshot_writefile(_dictionary *snapshot);
// Writes the snapshot's file again when the referenced file is missing.
void snapshot_ensurefilesnapshot(_dictionary *snapshot);
