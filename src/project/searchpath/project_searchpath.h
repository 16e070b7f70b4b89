// project_searchpath.h: a project's own search path: the entries (the project folder's own first), the
// path cache over the project's folders with their registration with the file database, the packages
// of the project, and the project of the current event.
#pragma once

#include <cstdint>
#include <vector>

#include "project/core/project_record.h"

// Entries. A new entry; the project folder's own entry (first, recursive, enabled); adding an entry at
// an index (-1: the end), which resolves its folder from its path name (an entry of the same folder
// already there is replaced, the project folder's own goes first): 0, or -1 when no folder was found
// (the entry is in the list all the same, for its stored form to be kept); removing and freeing them all.
project_searchpath_entry *project_searchpath_entry_new(symbol *path, symbol *label, long recursive, long enabled,
                                                       long includeincollective);
void project_searchpath_entry_free(project_searchpath_entry *entry);
void project_searchpath_addself(t_project *x);
long project_searchpath_doadd(t_project *x, project_searchpath_entry *entry, long index);
void project_searchpath_clear(t_project *x);
// Resolves the entry's folder from its path name: the folder, or 0.
short project_searchpath_resolve(project_searchpath_entry *entry);
// 1 when the entry's folder is the folder.
long project_searchpath_findbyvol(const project_searchpath_entry *entry, short folder);

// The path cache: made anew over the project folder's tree and the entries that lie outside it (the
// project folder's own entry covers those inside), an entry whose folder went re-pointed to a subfolder
// of the project folder of its last name, and the search folders of the project's own packages. Each
// folder is registered with the file database inside an event context of the project; freeing the
// cache undoes the registrations.
void project_pathcache_rebuild(t_project *x);
void project_pathcache_free(t_project *x);
// A file just made or copied into a folder of the project joins the cache: entered alone when its folder
// is cached, else (a folder just made) the cache is made anew.
void project_pathcache_addfile(t_project *x, const char *name, short folder);
// Adds the folder (and, recursive, each subfolder the folder filter keeps, links never followed and each
// folder once) to the cache and registers it.
void project_pathcache_addfolder(t_project *x, short folder, long recursive);

// Adds the folder and, when recursive, every subfolder the folder filter keeps (links never followed,
// each folder once), depth first, to the list unless it is there already: the same walk that fills the
// path cache.
void project_searchpath_do_gather(short folder, long recursive, std::vector<short> &out);
// The folders of the enabled entries gathered so, each once: walked once after each change of the search
// path or rebuild of the cache, then kept. A change of the entries is announced with touched (which also
// marks the search path changed for saving); forget only drops what was gathered.
const std::vector<short> &project_searchpath_folders(t_project *x);
void project_searchpath_touched(t_project *x);
void project_searchpath_forget(t_project *x);

// 1 when the folder lies in the project folder's tree.
bool project_folder_inside(t_project *x, short folder);

// The folder of the named package in the project of the current event ("packages" in its folder, or in
// its frozen device's collective's temporary folder): 0 when there is none.
short project_getpackagepath(const char *name);

// The project the event belongs to: from the innermost context of the calling thread (or the given
// object), a project, else through a clock's or a queue's owner, else the project of the object's
// top-level patcher (its attribute "project", else its obex entry). The last top patcher looked at goes
// to patcher when asked.
object *project_event_getproject(object *context, object **patcher = nullptr);
