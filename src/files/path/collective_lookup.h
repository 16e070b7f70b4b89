// collective_lookup.h: what finding and opening files needs of the open collectives, which are volumes
// whose entries are found by name like files. The collectives implement these (files/collective), so
// that the path code asks them directly without knowing how collectives are read. Each answers as
// when nothing is open for a null collective or a volume that is no open collective.
#pragma once

#include <cstdint>

#include "vorl/sysfile.h"

struct xpcoll;
struct xpcentry;

// The open collective of a volume (null: none), and a collective's volume, the folder holding its
// file and its own temporary folder (0 for none).
xpcoll *xpcoll_fromvolid(short vol);
short xpcoll_getvol(xpcoll *coll);
short xpcoll_getpath(xpcoll *coll);
short xpcoll_gettemppath_forinstance(xpcoll *coll);
// The collective file's name of a volume into a buffer of VORL_PATH_CHARS: 0, or -1 when none is open.
long xpcoll_voltoname(short vol, char *buffer);
// 1 when the volume's file is a resource, else 0.
short xpcoll_sourcetype(const char *name, short vol);
// A collective's entry of that name, or null.
xpcentry *xpcoll_getnamedentry(xpcoll *coll, const char *name);
// Opens the named file of a volume (null name: its main file): 0 with the file, or -1 with none.
long xpcoll_openfile(const char *name, short vol, sysfile_handle *file, short permission);
// The type of a volume's named file among the wanted types (count 0: any): 0, or -1 when no open
// collective has it.
long xpcoll_gettype(const char *name, short vol, const uint32_t *types, long count, uint32_t *type);
// Finds the file in the collective of the volume (0: in any open collective) among the wanted types,
// with the folder or volume holding it, its type and whether the collective marked it a fallback: 0,
// or -1 when no collective has it.
long xpcoll_filesearch(const char *name, short vol, short *path, uint32_t *type, const uint32_t *types, long count,
                       long *lowpriority);
// Finds the file in the collective of the patcher being built from one: 0, or 1 (none is being built).
short event_locatefile_collectiveload(char *name, short *path, uint32_t *type, const uint32_t *types, long count);
// Whether the application runs as a standalone (a collective named after it lies in its resources
// folder), checked once.
long single_check();
