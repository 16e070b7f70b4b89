// snapshot_file.h: snapshot dictionaries and their files. A snapshot points at its file through its
// "fileref" dictionary ("name", "filename", "filepath" the absolute folder, "filepos" -1 for a file of
// one snapshot, "snapshotfileid" the file identity); the file holds the snapshot dictionary without
// that reference. Here: the header values, the identity, the reference, embedding (the state kept in
// the dictionary as well as in the file) and the file's finding, writing again and deleting.
#pragma once

#include "kernel/base/fourcc.h"
#include "vorl/object.h"

struct _dictionary;

// The four-character type of snapshot files.
constexpr uint32_t kSnapshotFileType = vorl::fourcc("qj@s");

// The header values, the empty symbol when absent.
symbol *snapshot_getname(_dictionary *snapshot);
symbol *snapshot_getorigin(_dictionary *snapshot);
symbol *snapshot_gettype(_dictionary *snapshot);
symbol *snapshot_getsubtype(_dictionary *snapshot);
void snapshot_setname(_dictionary *snapshot, symbol *name);
// The "embed" flag, 0 when absent.
char snapshot_getembed(_dictionary *snapshot);
// Mode 0 embeds (the state fetched from the file into the dictionary when it was external), 1
// externalises (the state written to the file and taken out of the dictionary when it was embedded), 2
// fills the state in without touching the flag. Nothing in the runtime application.
void snapshot_setembed(_dictionary *snapshot, long mode);

// The file identity: the lower-case hexadecimal MD5 digest of the file's absolute path, the origin and
// the position; null (and logged) when the full path cannot be made.
symbol *snapshot_createfileid(const char *filename, short path, symbol *origin, long position);
// The "snapshotfileid" of the reference, the empty symbol when either is absent.
symbol *snapshot_getfileid(_dictionary *snapshot);
// The reference's folder path and file name, both empty when it is absent.
void snapshot_getfilepathandname(_dictionary *snapshot, symbol **folderpath, symbol **filename);
// Builds the reference, its identity included, and appends it in place of an old one; nothing (and
// logged) when the folder does not resolve.
void snapshot_append_fileref(_dictionary *snapshot, symbol *name, symbol *filename, symbol *folderpath,
                             symbol *origin, long position);

// The referenced file's name and folder id: 0, -1 when the reference has no file name, or the path
// error (then the name is the empty symbol).
vorl_err snapshot_getfilenameandvol(_dictionary *snapshot, symbol **filename, short *path);
// 1 when the referenced file is found.
long snapshot_fileexists(_dictionary *snapshot);
// Deletes the referenced file, when it is found and is a snapshot file of this snapshot, and forgets it
// in the file database.
void snapshot_deletefile(_dictionary *snapshot);
// Writes the snapshot to its file when the referenced file is missing: where the reference says, else
// under a new name in the snapshot folder; the name and folder written through the outputs given.
void snapshot_ensurefilesnapshot(_dictionary *snapshot, symbol **filename = nullptr, symbol **folderpath = nullptr);

// Writes the snapshot to its file, the state taken from the dictionary or, when it holds none, from the
// file as it is; without a reference, under a new name in the snapshot folder: 0 with the name and
// folder written through the outputs given, -1 when the reference names no snapshot file or no place
// that resolves, or the write's error. Nothing is written in the runtime application, and the answer
// is then 0.
vorl_err snapshot_writefile(_dictionary *snapshot, symbol **filename = nullptr, symbol **folderpath = nullptr);

// Whether this application writes snapshot files of its own: not the runtime application, unless it is
// the hosted edition.
bool snapshot_maywritefiles();
// Whether a document's reference may name that file for writing or deleting: one component of at most
// 255 bytes ending in ".vorlsnap".
bool snapshot_isfilename(symbol *filename);
