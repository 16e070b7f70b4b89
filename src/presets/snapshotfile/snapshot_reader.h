// snapshot_reader.h: the reader's operations the exported header leaves out: making readers from a file
// or from another reader's file reference, the reading rules, and the rest of its getters.
#pragma once

#include "vorl/snapshot.h"

// An empty reader (no dictionary).
t_snapshotreader *snapshotreader_new();
// A reader over the parsed file, or null when it cannot be opened, read or parsed, or is no snapshot.
t_snapshotreader *snapshotreader_from_filename(const char *filename, short path);
// A reader over the file the reader's "fileref" names, or null when it names no folder that resolves.
t_snapshotreader *snapshotreader_from_fileref(t_snapshotreader *x);
// Takes the dictionary (the reader owns it from now on, whatever the answer) by the reading rules: 0,
// or -1 when it is no readable snapshot.
vorl_err snapshotreader_parse(t_snapshotreader *x, _dictionary *snapshot);
// A copy of the whole dictionary in *out: 0, or -1 with null for a reader without one.
vorl_err snapshotreader_getsnapshot(t_snapshotreader *x, _dictionary **out);
symbol *snapshotreader_gettype(t_snapshotreader *x);
symbol *snapshotreader_getsubtype(t_snapshotreader *x);
void snapshotreader_getversion(t_snapshotreader *x, int64_t *version, int64_t *minorversion);
// The dictionary's file identity, the empty symbol when it has none.
symbol *snapshotreader_getfileid(t_snapshotreader *x);

// A symbol value of the dictionary, also given as a string; null when absent or of another type.
symbol *snapshot_symbolvalue(_dictionary *d, symbol *key);
// The dictionary under the key, null when absent or not a dictionary.
_dictionary *snapshot_dictionaryvalue(_dictionary *d, symbol *key);
