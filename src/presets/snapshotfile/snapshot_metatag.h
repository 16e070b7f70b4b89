// snapshot_metatag.h: what the file database records of a snapshot file.
#pragma once

#include "vorl/base.h"

struct _dictionary;

// A new record ("name", "origin", "type", "subtype", "snapshotfileid", "version", "minorversion", and for a
// list file "snapshotlist" with a record per readable entry and "current_snapshot") into metadata, or
// null there when the dictionary is not a readable snapshot.
void snapshotlist_createmetatag(_dictionary *snapshot, _dictionary **metadata, const char *filename, short path,
                                long position);
