// project_searchpath.h: a project's own search path, the least its items and its file need: the entries
// (the project folder's own first), the path cache over the project's folders with their registration
// with the file database, the lookup of a file in the project's folders, and the project of the current
// event.
#pragma once

#include <cstdint>

#include "project/core/project_record.h"

// Entries. A new entry; the project folder's own entry (first, recursive, enabled); adding an entry at
// an index (-1: the end), which resolves its folder from its path name; removing and freeing them all.
project_searchpath_entry *project_searchpath_entry_new(symbol *path, symbol *label, long recursive, long enabled,
                                                       long includeincollective);
void project_searchpath_entry_free(project_searchpath_entry *entry);
void project_searchpath_addown(t_project *x);
long project_searchpath_doadd(t_project *x, project_searchpath_entry *entry, long index);
void project_searchpath_clear(t_project *x);
// Resolves the entry's folder from its path name: the folder, or 0.
short project_searchpath_resolve(project_searchpath_entry *entry);

// The path cache: built over the project folder (with its subfolders) and every enabled entry, each
// folder registered with the file database inside an event context of the project; freed with the
// registrations undone.
void project_pathcache_build(t_project *x);
void project_pathcache_free(t_project *x);

// Finds a file among the wanted types (count 0: any) in the project's own folders (its path cache) and
// on the global search path, in the order the wish asks (local: the project first). 0 with the name as
// spelled, its folder and type and whether it is local (in the project's folders); -1.
long project_locate_infolders(t_project *x, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                              long count, long wish_local, long *outlocal);
// 1 when the folder lies in the project folder's tree.
bool project_folder_inside(t_project *x, short folder);

// The project the event belongs to: the first object on the calling thread's event stack (from the
// innermost, or from the given object) that is a project or whose top-level patcher has one.
object *project_event_getproject(object *context);
