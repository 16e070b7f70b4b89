// project_lookup.h: files found through a project: by its items, in its own folders (the path cache,
// with suffix variants), on the global search path and, last, in the folder of the patcher being loaded;
// the lookup the core hands to the project of the current event, with the tables of names already
// missed while an item patcher opens; and where an item's file is.
#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>

#include "project/core/project_record.h"

// A name missed during one open: the types it was missed with, and whether it was missed with none.
struct project_miss {
    std::set<uint32_t> types;
    char withouttypes = 0;
};
struct project_misstable {
    std::unordered_map<symbol *, project_miss> names;
};
// The folders of patchers being loaded: 1 may be searched, 0 may not.
struct project_foldertable {
    std::unordered_map<short, char> verdicts;
};

// Opens the miss and folder tables for the open of an item patcher: true when this call made them (and
// so must close them).
bool project_lookuptables_begin(t_project *x);
void project_lookuptables_end(t_project *x, bool made);

// The lookup flag: bit 1 no collectives (the rest goes to the global lookup with 8 added).
enum : long { PROJECT_LOOKUP_NOCOLLECTIVES = 1 };

// The project's own folders: its frozen device's collective first (check-collective), the path cache,
// then a device's own folder. 0 with the folder (and type), else -1.
long project_doresolvefile(t_project *x, char *name, short *outpath, uint32_t *outtype, long checkcollective);
// The same among wanted types, through the suffix variants of the name: 0 (the name made the found one)
// or -1. tried tells whether any candidate was tried.
long project_resolvefile_extended(t_project *x, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                  long count, bool *tried = nullptr);
// An item of the name (or of the name with a suffix of a wanted type): 0 with the folder of its file and
// the item, else -1.
long project_docontainsfile(t_project *x, char *name, short *outpath, const uint32_t *types, long count,
                            project_item **outitem, long checkcollective);
// The full lookup through the project (name of VORL_PATH_CHARS bytes, rewritten to the found spelling;
// local, when given, says which kind of file is wanted and receives the kind found): 0 or -1.
long project_locatefile_flags(t_project *x, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                              long count, long *local, long flags);
// The folder of the patcher being loaded, when it may be searched: 0 or -1.
long project_locatefile_defaultsearchpath(t_project *x, char *name, short *outpath, uint32_t *outtype,
                                          const uint32_t *types, long count);
// 1 when the folder directly holds a project file.
long project_path_contains_project(short folder);
// The core's lookup through the project of the event, answering a name missed during this open at once.
short project_object_locatefile(object *project, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                long count, long flags);
// Where an item's file is (name of VORL_PATH_CHARS bytes): 0 found, -1 not, 1 a local item not found.
long project_locate_dataspec(t_project *x, project_item *item, char *name, short *outpath, long *local);
// Watches the item's file in the folder (0: where it is found), the watcher's "path" then telling where it
// is; nothing for a missing item, a collective or no folder, or while the project is freed.
void project_watch_dataspec_forfile(t_project *x, project_item *item, short folder);
