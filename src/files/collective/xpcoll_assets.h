// xpcoll_assets.h: entries of a collective that must lie on disk to be used: support files copied to
// the collective's temporary folder, zipped folders and packages unpacked (by the "vorlzlib" object,
// made by name), the path cache over that folder through which later lookups find the copies first,
// and externals, which load only from a file on disk. Every name that becomes a file is checked, and
// every file is written whole or not at all. Main thread.
#pragma once

#include <cstdint>

#include "files/collective/xpcoll.h"

// Everything that runs when a collective opens: for every entry the resources, the "java" files, the
// zipped folders, the entries with flag 0x8; then the collective's path cache is made again over its
// temporary folder (none without one).
void xpcoll_copyassets(xpcoll *coll);
long xpcoll_findrsrc(xpcentry *entry, xpcoll *coll);
long xpcoll_findassets_java(xpcentry *entry, xpcoll *coll);
long xpcoll_findassets_folders(xpcentry *entry, xpcoll *coll);
long xpcoll_findassets_tempfolder(xpcentry *entry, xpcoll *coll);

// Copies the entry into the temporary folder under its name: 0 (also for entries left alone: folders,
// packages, and externals of a standalone), or -1.
long xpcoll_extracttotempfolder(xpcoll *coll, xpcentry *entry);
// Adds the folder and, depth first, its subfolders (not those a leading dot or "node_modules" filters)
// to the collective's path cache.
void xpcoll_buildpathcache_addfolder(xpcoll *coll, short path);

// Writes count bytes of the open file, from its current position, as the file of the name and type in
// the folder (date non-zero: its modification date). The name must be a plain file name; the bytes go
// to a temporary file in the same folder that replaces the target only once whole. 0, or -1.
long xpcoll_writefile(sysfile_handle from, int64_t count, short folder, const char *name, uint32_t type,
                      uint32_t date);

// Unpacks the entry "<folder>/zipfolder" into the destination folder: 1 on success, 0 otherwise.
long xpcoll_unzipfolder(xpcoll *coll, const char *folder, short destination);
// Unpacks the entry "<stem>/zipfile" of the external's name into the destination folder: 1 or 0.
long xpcoll_unzipmachoextern(xpcoll *coll, const char *name, short destination);
// Writes the external of the entry into the destination folder under the name: from its zipped
// bundle when the collective has one, else the executable (the part "<stem>/executable", or the
// entry's own bytes) as the one file an external is here. 0, -1, or the error opening the entry.
long xpcoll_writemachoextern(xpcoll *coll, xpcentry *entry, symbol *lookupname, const char *name, short destination,
                             long setdate);
// Copies the folder or external found on disk for the entry (its disk path and name) into the
// destination folder: the copy's result, or -1 when there is nothing on disk.
long xpcoll_copymachoextern(void *ignored, xpcentry *entry, short destination);
// Loads the external of the name stored in the collective of the volume: written to the shared
// temporary folder, then loaded. The result of the load, or -1.
long xpcoll_extload(const char *name, symbol **classname, short vol);
// Loads the external file of the folder, or another of the same name on the search path when only
// that one's version is acceptable.
long xpcoll_external_load(const char *name, short path, symbol **classname);
