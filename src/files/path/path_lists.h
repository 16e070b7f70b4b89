// path_lists.h: the path lists' internal operations: appending entries, walking subfolders into a
// list, removing entries by root, parent or folder, rescanning a changed folder, and the start of the
// path table and lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/path/pathobject.h"

// The function a subfolder walk calls for each subfolder: non-zero to walk into it as well.
using path_eachdo_fn = long (*)(pathlink **list, pathobject *subfolder, short root, short parent);

// Appends the entry unless its folder is listed: 1, or 0 with the listed entry in *existing (when
// given); the caller then frees its entry.
long pathlink_append(pathlink **list, pathlink *entry, pathlink **existing);
// Appends a new entry of the folder with the root, parent and recursive mark, freeing it when the folder
// is listed already: whether it was appended.
bool pathlink_append_new(pathlink **list, short folder, short root, short parent, short recursive);
// The walk's function: appends the subfolder (registered) with the root and parent; whether it was new.
long pathlink_add(pathlink **list, pathobject *subfolder, short root, short parent);
// The rescan's walk of a changed folder: appends the subfolder (registered when new) with the root and
// parent, marked clear and recursive; a subfolder listed already has its mark cleared instead. 255 (walk
// into it), or 0 when the subfolder cannot be registered.
long path_watch_updatefolder(pathlink **list, pathobject *subfolder, short root, short parent);
// Sets the mark of every entry whose parent is the folder; recursive: of their children too, all the
// way down.
void path_settemp_children(pathlink **list, short parent, long recursive, short mark);
// Walks the folder's subfolders (sorted, dot-folders, "node_modules" and skipped names left out).
void path_eachdo(short path, path_eachdo_fn fn, pathlink **list, short value);
void path_getsubdirectories(pathobject *folder, path_eachdo_fn fn, pathlink **list, short root);
// Removes the folder's entry, with its descendants first when asked.
void path_remove(pathlink **list, short path, short withchildren);
// Removes the entries whose parent is the folder (recursive: their descendants first).
void path_removechildren(pathlink **list, short path, short recursive);
void path_removenamed(long ignored, const char *name);
void path_copylist(const pathlink *first, pathlink **out);
void path_freelist(pathlink *first);
// 1 when the folder's name begins with "." or is "node_modules".
long path_folder_filtered(short path);
long path_folder_filtered_by_name(const char *name);
// The skip table of the subfolder walks: names left out while the skip list is enabled.
void path_skiplist_add(const std::string &name);
void path_skiplist_enable(bool enabled);
void path_skiplist_clear();
// The path cache's report that a folder changed: its entries are rescanned (or removed when it is gone).
void path_pathcache_notifyfolderchanged(void *ignored, short path);
// The search path's cache's signature of the folder (pathcache_fast_getfoldersignature), from any thread:
// the cache's changes on the main thread wait meanwhile. -1 with none when the cache is not made yet,
// the folder is not cached or has no files.
long path_cache_foldersignature(short path, char **signature);
// A number that changes whenever the search path's folders or their contents change, from any thread.
uint64_t path_search_generation();
// The folders of the search path in their order, from any thread: changes of the list wait meanwhile.
std::vector<short> path_searchfolders();
// Makes the path table's symbols, reads the boot volume, registers the application folder and makes
// it the default path, and adds the support folder.
void path_init();
