// snapshot_writer.h: the writer's operations the exported header leaves out: making writers, the file
// reference and header values, building the snapshot dictionary and writing the snapshot's file.
#pragma once

#include "vorl/snapshot.h"

// A writer with no state, list or file yet; null when type or subtype is null.
t_snapshotwriter *snapshotwriter_new(symbol *name, symbol *origin, const char *type, const char *subtype, char embed,
                                     char borrowed);
// A writer (not borrowing) with the snapshot's header, file reference and a copy of its state and list
// form, fetched from its file when the dictionary holds none; null for a null dictionary.
t_snapshotwriter *snapshotwriter_fromsnapshot(_dictionary *snapshot);
// The file: a name without a dot gets ".vorlsnap".
void snapshotwriter_addfileref(t_snapshotwriter *x, symbol *filename, symbol *folderpath, int64_t position);
// Takes "filename", "filepath" and "filepos" from the snapshot's "fileref", when it has one.
void snapshotwriter_copyfileref(t_snapshotwriter *x, _dictionary *snapshot);
void snapshotwriter_setembed(t_snapshotwriter *x, char embed);
void snapshotwriter_setorigin(t_snapshotwriter *x, symbol *origin);
// Forgets the file name, so that the next file write chooses a new one.
void snapshotwriter_resetfilename(t_snapshotwriter *x);
// Builds the writer's dictionary again, with the file reference when asked and a file name is set.
void snapshotwriter_createdict(t_snapshotwriter *x, char with_fileref);
// Builds with the file reference and gives a copy in *out: 0, or -1 with null.
vorl_err snapshotwriter_buildtodictionary(t_snapshotwriter *x, _dictionary **out);
// Builds with the file reference and hands the dictionary over; the writer forgets it and its state and
// list form, which a borrowing writer hands over with it.
_dictionary *snapshotwriter_extractdictionary(t_snapshotwriter *x);
// Builds without the file reference and writes the file: 0, or the error of the JSON writer, of making
// the file or of writing it.
vorl_err snapshotwriter_saveto(t_snapshotwriter *x, const char *filename, short path);
// Writes the snapshot to its file, choosing the folder and a free name when missing: 0 once the name
// resolves (whatever the write's outcome), -1 when it does not.
vorl_err snapshotwriter_writefilesnapshot(t_snapshotwriter *x);
