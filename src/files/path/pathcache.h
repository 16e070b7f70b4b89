// pathcache.h: the path cache, an in-memory index of every file in a set of folders, so that a file
// is found by name and wanted types with a hash lookup or two instead of a walk over the folders. Each
// cached folder is watched; when a folder changes the cache's maker is told and rescans it. The search
// path's cache also reports files of one name found in several folders. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "vorl/filewatcher.h"
#include "vorl/linklist.h"
#include "vorl/path.h"

struct pathcache_fast;
struct folder_entry;

// One file or subfolder of a cached folder, or one file added on its own.
struct file_entry {
    uint32_t type = 0;        // the type registered for the suffix; the real type once a lookup read it
    symbol *name = nullptr;   // as the file system spells it
    symbol *key = nullptr;    // lower-cased (ASCII letters only)
    symbol *base = nullptr;   // the key without the suffix of its type
    short path = 0;           // the folder that holds the file
    short stale = 0;          // 1 once a lookup could not read the file
    uint32_t flags = 0;       // PATHCACHE_DUPLICATE, PATHCACHE_REPORTED, PATHCACHE_LOOSE
    uint64_t moddate = 0;     // seconds since 1904
    uint64_t size = 0;
    folder_entry *folder = nullptr;
    pathcache_fast *cache = nullptr;
};

enum : uint32_t {
    PATHCACHE_DUPLICATE = 1,  // another cached file has the same name
    PATHCACHE_REPORTED = 2,   // and that was posted
    PATHCACHE_LOOSE = 4       // the entry belongs to no cached folder
};

// The function a cached folder's change reaches: (user data, the folder's identifier).
using pathcache_folderchanged_fn = void (*)(void *data, short path);

// Registers the cache's classes; pathcache_fast_new calls it.
void pathcache_fast_init();
// The free functions of the cache and of a cached folder (which frees its watcher and its files), and
// the folder's "filechanged" from its watcher, which calls the cache's folder-changed callback.
void pathcache_fast_free(pathcache_fast *x);
void folder_entry_free(folder_entry *x);
void folder_entry_filechanged(folder_entry *x, char *name, short path);
// A new empty cache whose tables are made for that many buckets (101 for 0 or less); free it with
// object_free.
pathcache_fast *pathcache_fast_new(long buckets);
void pathcache_fast_setfolderchangedcallback(pathcache_fast *cache, pathcache_folderchanged_fn fn, void *data);

// Caches the folder's entries and watches it: 0, or -1 when the folder is filtered out (a dot-name or
// "node_modules"), is cached already or cannot be listed.
long pathcache_fast_addfolder(pathcache_fast *cache, short path);
// Enters one file (type 0: by its suffix; ref: its dates and size, else read from the disk): the entry,
// or null when the name is filtered out.
file_entry *pathcache_fast_addfileinfolder(pathcache_fast *cache, folder_entry *folder, const char *name,
                                           short path, uint32_t type, fileref *ref);
long pathcache_fast_addfile(pathcache_fast *cache, const char *name, short path, uint32_t type);
void pathcache_fast_removefolder(pathcache_fast *cache, short path);
// Forgets the file of that (lower-cased) name in the folder; folder 0: wherever the cache finds it.
long pathcache_fast_removefileinfolder(pathcache_fast *cache, const char *name, short path);

// Finds the file by name (the name buffer of VORL_PATH_CHARS bytes receives the name as the file system
// spells it) among the wanted types (count 0: any type). 0 with the folder and type, or -1.
long pathcache_fast_locatefile(pathcache_fast *cache, char *name, short *outpath, uint32_t *outtype,
                               const uint32_t *types, long count);
long pathcache_fast_locate_entry(pathcache_fast *cache, char *name, short *outpath, uint32_t *outtype,
                                 const uint32_t *types, long count, file_entry **entry);
// The state of a base-name search: the base name, the wanted types, the winner so far and whether a
// candidate could not be read.
struct pathcache_search;
// Tests one candidate of a base-name search: a readable file of a wanted type wins when it is named
// exactly the base (1: the walk ends), when there is no winner yet, or when its type comes earlier in the
// wanted types than the winner's. An unreadable one is marked stale.
long pathcache_fast_findfile(file_entry *candidate, pathcache_search *search);

long pathcache_fast_containsfolder(pathcache_fast *cache, short path);
// 1 when the folder is cached but its watch was refused: its changes go unnoticed.
long pathcache_fast_folderunwatched(pathcache_fast *cache, short path);
// The watcher of a cached folder, or null: tests and benchmarks wait on it.
t_filewatcher *pathcache_fast_folderwatcher(pathcache_fast *cache, short path);
// Whether any cached folder's watch was refused.
long pathcache_fast_hasunwatched(pathcache_fast *cache);
// The MD5 of the folder's names, dates and sizes as 32 hexadecimal digits in a new block (free it with
// sysmem_freeptr): 0, or -1 when the folder is not cached or has no files.
long pathcache_fast_getfoldersignature(pathcache_fast *cache, short path, char **signature);
// The same of one cached folder (-1 also for null arguments), and the text one file adds to it: its name,
// modification date and size ("%s%lu%lu") and a zero byte.
long folder_entry_getsignature(folder_entry *x, char **signature);
void folder_entry_appendfileinfo_fun(const file_entry *entry, std::string &text);
// A new list (flags 1) of the cached folders' identifiers.
_linklist *pathcache_fast_getpaths(pathcache_fast *cache);
// Numbers of cached folders and of the names and base names entered.
long pathcache_fast_foldercount(pathcache_fast *cache);
long pathcache_fast_namecount(pathcache_fast *cache);
long pathcache_fast_basenamecount(pathcache_fast *cache);

// The duplicate reports of the search path's cache: a later folder holding a file of a cached name, and
// the warnings listing those folders.
void pathcache_fast_add_duplicate(pathcache_fast *cache, symbol *name, short path);
void pathcache_fast_post_duplicates(pathcache_fast *cache, symbol *name, short used);
// The test by which a folder is listed once under a name: 1 when the listed folder is the path.
long pathcache_fast_find_duplicatepath(short item, short path);
// Writes the cache to the log: its counts, then each folder's lines (folder_entry_dump: its signature,
// newest date and path, a line per file and a rule).
void pathcache_fast_dump(pathcache_fast *cache);
void folder_entry_dump(folder_entry *x);

// The search path's cache: asked for (while the files' setting "enablepathcache" allows), the current one
// (or null), made from the search list at the first call after it was asked for, and the global object's
// "dumppathcache".
void path_buildcache();
pathcache_fast *path_getcache();
void path_freecache();
void path_dumppathcache();
