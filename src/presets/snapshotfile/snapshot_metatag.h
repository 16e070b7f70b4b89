// snapshot_metatag.h: what the file database records of a snapshot file, and the identity of a snapshot
// file (the MD5 digest of its absolute path, its origin and its position in a list file, -1 for a file
// of one snapshot).
#pragma once

#include <string>

#include "vorl/base.h"

struct _dictionary;

// The identity, in lower-case hexadecimal; empty (and logged) when the file's full path cannot be made.
std::string snapshot_createfileid(const char *filename, short path, symbol *origin, long position);
// A new record ("name", "origin", "type", "subtype", "snapshotfileid", "version", "minorversion", and for a
// list file "snapshotlist" with a record per readable entry and "current_snapshot") into metadata, or
// null there when the dictionary is not a readable snapshot.
void snapshotlist_createmetatag(_dictionary *snapshot, _dictionary **metadata, const char *filename, short path,
                                long position);
