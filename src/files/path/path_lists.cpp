// path_lists.cpp: the path lists. Each list is singly linked in insertion order and holds a folder at
// most once; a top entry comes before the entries its walk adds. The lists change on the main thread
// only. The remote path synchroniser, when one is bound, hears of added and removed top folders.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/path/appfolders.h"
#include "files/path/path_lists.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "files/interface/interface_vorldb.h"
#include "files/settings/files_settings.h"
#include "kernel/interface/interface_vorlcore.h"
#include "logging/vorllog.h"
#include "vorl/core.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

pathlink *g_path_pathlist_search = nullptr;
pathlink *g_path_pathlist_startup = nullptr;
pathlink *g_path_pathlist_support = nullptr;
pathlink *g_path_pathlist_help = nullptr;
pathlink *g_path_pathlist_action = nullptr;
pathlink *g_path_pathlist_default = nullptr;

namespace {

constexpr uint32_t type_folder = 0x666F6C64;  // 'fold'

std::set<std::string> s_path_skiptab;
bool s_path_enableskiplist = false;
// The search path's cache, made at its first use once the start-up asked for it: until something is
// looked for, no folder is read or watched (and the shut-down waits on no watch's removal).
// A lookup on another thread (the scheduler's, in overdrive) may be the first use: the cache is made
// once, under a lock that such a lookup waits on meanwhile.
std::atomic<pathcache_fast *> s_pathcache_fast{nullptr};
std::atomic<bool> s_pathcache_wanted{false};
std::mutex s_pathcache_lock;
// The cache the calling thread is making: what its folders' entries ask for while they are entered.
thread_local pathcache_fast *t_pathcache_making = nullptr;
constexpr long search_cache_buckets = 997;
// What the rescan's walk answers for every subfolder it met: walk into it too.
constexpr long rescan_walk_on = 255;

// The thread that makes the cache first walks the search list under the cache's lock; a change of the
// list takes it too, so that the walk meets each entry linked with the cache told of it, or not at all,
// and never one being freed.
// Counts the changes of the search path (its folders and their rescans), for those who remember what
// they did not find on it.
std::atomic<uint64_t> s_search_generation{0};

std::unique_lock<std::mutex> changing(pathlink **list)
{
    if (list != &g_path_pathlist_search)
        return std::unique_lock<std::mutex>();
    s_search_generation.fetch_add(1, std::memory_order_relaxed);
    return std::unique_lock(s_pathcache_lock);
}

object *remote_synchroniser()
{
    return static_cast<object *>(gensym("##remotevorlpathsync_instance##")->thing);
}

pathlink *new_entry(short folder, short root, short parent, short recursive)
{
    auto *entry = static_cast<pathlink *>(sysmem_newptrclear(sizeof(pathlink)));
    if (entry)
        *entry = {folder, root, 0, nullptr, parent, recursive};
    return entry;
}

// Unlinks the entry after previous (null: the head) and frees it; the entry that now follows previous.
pathlink *unlink_after(pathlink **list, pathlink *previous, pathlink *entry)
{
    pathlink *next = entry->next;
    {
        const auto change = changing(list);
        (previous ? previous->next : *list) = next;
        if (list == &g_path_pathlist_search)
            pathcache_fast_removefolder(s_pathcache_fast.load(std::memory_order_acquire), entry->folder);
    }
    if (list == &g_path_pathlist_search && entry->root == entry->folder)
        if (object *sync = remote_synchroniser())
            object_method(sync, gensym("notifypathwillberemoved"), reinterpret_cast<void *>(static_cast<long>(entry->folder)));
    // A folder off the search path is gone for the file database too: its rows become orphans.
    if (list == &g_path_pathlist_search)
        interface_vorldb_removefolder(entry->folder);
    sysmem_freeptr(entry);
    return next;
}

pathlink *find_entry(pathlink *list, short folder)
{
    while (list && list->folder != folder)
        list = list->next;
    return list;
}

}  // namespace

long pathlink_append(pathlink **list, pathlink *entry, pathlink **existing)
{
    if (!list || !entry)
        return 0;
    pathlink **tail = list;
    for (; *tail; tail = &(*tail)->next)
        if ((*tail)->folder == entry->folder) {
            if (existing)
                *existing = *tail;
            return 0;
        }
    {
        const auto change = changing(list);
        if (pathcache_fast *cache = s_pathcache_fast.load(std::memory_order_acquire); cache && list == &g_path_pathlist_search)
            pathcache_fast_addfolder(cache, entry->folder);
        entry->next = nullptr;
        *tail = entry;
    }
    if (list == &g_path_pathlist_search && entry->root == entry->folder)
        if (object *sync = remote_synchroniser())
            object_method(sync, gensym("notifypathadded"), reinterpret_cast<void *>(static_cast<long>(entry->folder)),
                          reinterpret_cast<void *>(static_cast<long>(entry->recursive)));
    // A folder new on the search path is indexed in the background (nothing before the database is open:
    // its update walks the whole search path).
    if (list == &g_path_pathlist_search)
        interface_vorldb_addfolder(entry->folder);
    return 1;
}

long path_watch_updatefolder(pathlink **list, pathobject *subfolder, short root, short parent)
{
    const short folder = pathobject_genpath_dir(subfolder);
    if (!folder)
        return 0;
    if (pathlink *listed = find_entry(*list, folder)) {
        listed->mark = 0;
        return rescan_walk_on;
    }
    pathlink_append_new(list, folder, root, parent, 1);
    return rescan_walk_on;
}

void path_settemp_children(pathlink **list, short parent, long recursive, short mark)
{
    if (!list)
        return;
    // Each folder's children are marked once, so that no chain of parents can run the walk for ever.
    std::vector<short> parents{parent};
    std::set<short> done;
    while (!parents.empty()) {
        const short at = parents.back();
        parents.pop_back();
        if (!done.insert(at).second)
            continue;
        for (pathlink *entry = *list; entry; entry = entry->next)
            if (entry->parent == at && entry->folder != at) {
                entry->mark = mark;
                if (recursive)
                    parents.push_back(entry->folder);
            }
    }
}

bool pathlink_append_new(pathlink **list, short folder, short root, short parent, short recursive)
{
    pathlink *entry = new_entry(folder, root, parent, recursive);
    if (!entry)
        return false;
    if (pathlink_append(list, entry, nullptr))
        return true;
    sysmem_freeptr(entry);
    return false;
}

long pathlink_add(pathlink **list, pathobject *subfolder, short root, short parent)
{
    const short folder = pathobject_genpath_dir(subfolder);
    return folder && pathlink_append_new(list, folder, root, parent, 1) ? 1 : 0;
}

long path_folder_filtered_by_name(const char *name)
{
    return name && (name[0] == '.' || std::strcmp(name, "node_modules") == 0) ? 1 : 0;
}

long path_folder_filtered(short path)
{
    char name[VORL_PATH_CHARS];
    return path_getname(path, name, nullptr) == VORL_ERR_NONE ? path_folder_filtered_by_name(name) : 0;
}

void path_skiplist_add(const std::string &name) { s_path_skiptab.insert(name); }
void path_skiplist_enable(bool enabled) { s_path_enableskiplist = enabled; }
void path_skiplist_clear() { s_path_skiptab.clear(); }

void path_getsubdirectories(pathobject *folder, path_eachdo_fn fn, pathlink **list, short root)
{
    const short walked = pathobject_genpath_dir(folder);
    folderstate *state = walked ? path_openfolder_flags(walked, 0) : nullptr;
    if (!state)
        return;
    fileref entry;
    while (path_foldernextfileref(state, &entry)) {
        char name[VORL_PATH_CHARS];
        fileref_getname(&entry, name);
        if (fileref_getfiletype(&entry, 0) != type_folder || path_folder_filtered_by_name(name) ||
            (s_path_enableskiplist && s_path_skiptab.count(name)))
            continue;
        pathobject subfolder = pathobject_fromfsref(entry.ref);
        if (fn(list, &subfolder, root, walked))
            path_getsubdirectories(&subfolder, fn, list, root);
    }
    path_closefolder(state);
}

void path_eachdo(short path, path_eachdo_fn fn, pathlink **list, short value)
{
    pathobject folder;
    if (fn && path_resolve(path, &folder) == VORL_ERR_NONE)
        path_getsubdirectories(&folder, fn, list, value);
}

void path_build(pathlink **list, short path, short recursive)
{
    if (!list || path == 0)
        return;
    if (recursive && path_isroot(path)) {
        object_error(nullptr, "cannot build search path from root directory");
        return;
    }
    pathlink_append_new(list, path, path, 0, recursive);
    if (recursive)
        path_eachdo(path, pathlink_add, list, path);
}

void path_addpath(short path, short recursive, short slot)
{
    path_build(&g_path_pathlist_search, path, recursive);
    char name[VORL_PATH_CHARS];
    if (slot && path_topathname(path, "", name) == VORL_ERR_NONE)
        path_setprefstring(1, slot, gensym(name), recursive ? 1 : 0, gensym("<none>"), 1);
}

void path_addnamed(long kind, const char *name, short recursive)
{
    pathlink **list = kind == 0 ? &g_path_pathlist_startup
                      : kind == 1 ? &g_path_pathlist_search
                      : kind == 3 ? &g_path_pathlist_help
                                  : nullptr;
    pathobject folder;
    if (list && pathobject_parse(name, &folder, nullptr, 0) == VORL_ERR_NONE)
        path_build(list, pathobject_genpath_dir(&folder), recursive);
}

void path_removenamed(long, const char *name)
{
    pathobject folder;
    if (pathobject_parse(name, &folder, nullptr, 0) == VORL_ERR_NONE)
        path_removefromlist(&g_path_pathlist_search, pathobject_genpath_dir(&folder));
}

void path_removepath(short path) { path_removefromlist(&g_path_pathlist_search, path); }

void path_removefromlist(pathlink **list, short path)
{
    if (!list)
        return;
    for (bool removed = true; removed;) {
        removed = false;
        pathlink *previous = nullptr;
        for (pathlink *entry = *list; entry; previous = entry, entry = entry->next)
            if (entry->root == path) {
                unlink_after(list, previous, entry);
                removed = true;
                break;
            }
    }
}

void path_removechildren(pathlink **list, short path, short recursive)
{
    if (!list)
        return;
    pathlink *previous = nullptr;
    pathlink *entry = *list;
    while (entry) {
        if (entry->parent != path || entry->folder == path) {
            previous = entry;
            entry = entry->next;
            continue;
        }
        if (recursive)
            path_removechildren(list, entry->folder, recursive);
        // The recursion may have removed entries before this one: find its predecessor again.
        previous = nullptr;
        for (pathlink *at = *list; at && at != entry; at = at->next)
            previous = at;
        entry = unlink_after(list, previous, entry);
    }
}

void path_remove(pathlink **list, short path, short withchildren)
{
    if (!list)
        return;
    if (withchildren)
        path_removechildren(list, path, 1);
    pathlink *previous = nullptr;
    for (pathlink *entry = *list; entry; previous = entry, entry = entry->next)
        if (entry->folder == path) {
            unlink_after(list, previous, entry);
            return;
        }
}

void path_copylist(const pathlink *first, pathlink **out)
{
    if (!out)
        return;
    *out = nullptr;
    pathlink **tail = out;
    for (; first; first = first->next) {
        pathlink *copy = new_entry(first->folder, first->root, first->parent, first->recursive);
        if (!copy)
            return;
        *tail = copy;
        tail = &copy->next;
    }
}

void path_freelist(pathlink *first)
{
    while (first) {
        pathlink *next = first->next;
        sysmem_freeptr(first);
        first = next;
    }
}

void path_setpermanent(void) {}

vorl_err path_getnext(pathlink *list, short *path)
{
    if (!path || !list)
        return VORL_ERR_GENERIC;
    if (*path == 0) {
        *path = list->folder;
        return VORL_ERR_NONE;
    }
    const pathlink *entry = find_entry(list, *path);
    if (!entry || !entry->next)
        return VORL_ERR_GENERIC;
    *path = entry->next->folder;
    return VORL_ERR_NONE;
}

short path_getdefault(void) { return g_path_pathlist_default ? g_path_pathlist_default->folder : 0; }

void path_setdefault(short path, short recursive)
{
    if (path >= 0 || vorlcore_event_getproject(nullptr) || eventcontext_insideclass(1))
        return;
    path_freelist(g_path_pathlist_default);
    g_path_pathlist_default = nullptr;
    path_build(&g_path_pathlist_default, path, recursive);
}

void path_pathcache_notifyfolderchanged(void *, short path)
{
    s_search_generation.fetch_add(1, std::memory_order_relaxed);
    fileref ref;
    pathlink **list = &g_path_pathlist_search;
    if (path > 0 || fileref_frompath(&ref, path, "") != VORL_ERR_NONE) {
        path_removechildren(list, path, 1);
        path_remove(list, path, 0);
        return;
    }
    if (pathlink *entry = find_entry(*list, path); entry && entry->recursive) {
        for (pathlink *at = *list; at; at = at->next)
            at->mark = 0;
        path_settemp_children(list, path, 1, 1);
        entry->mark = 1;
        path_eachdo(path, path_watch_updatefolder, list, entry->root);
        entry->mark = 0;
        pathlink *previous = nullptr;
        for (pathlink *at = *list; at;) {
            if (!at->mark) {
                previous = at;
                at = at->next;
            } else {
                at = unlink_after(list, previous, at);
            }
        }
    }
    if (pathcache_fast *cache = s_pathcache_fast.load(std::memory_order_acquire)) {
        const std::lock_guard rescanning(s_pathcache_lock);
        pathcache_fast_removefolder(cache, path);
        pathcache_fast_addfolder(cache, path);
    }
    // The rescanned folder's new signature tells the file database what changed.
    interface_vorldb_addfolder(path);
}

uint64_t path_search_generation() { return s_search_generation.load(std::memory_order_relaxed); }

std::vector<short> path_searchfolders()
{
    const std::lock_guard reading(s_pathcache_lock);
    std::vector<short> folders;
    for (const pathlink *entry = g_path_pathlist_search; entry; entry = entry->next)
        folders.push_back(entry->folder);
    return folders;
}

long path_cache_foldersignature(short path, char **signature)
{
    *signature = nullptr;
    const std::lock_guard reading(s_pathcache_lock);
    pathcache_fast *cache = s_pathcache_fast.load(std::memory_order_acquire);
    return cache ? pathcache_fast_getfoldersignature(cache, path, signature) : -1;
}

void path_buildcache()
{
    if (!vorl::files::files_settings().enablepathcache)
        return;
    if (s_pathcache_wanted.load(std::memory_order_acquire)) {
        vorllogger_log(nullptr, VORLLOG_ERROR, "error: s_pathcache_fast is already allocated!");
        path_freecache();
    }
    s_pathcache_wanted.store(true, std::memory_order_release);
}

// Made from the search list as it is at the first use, in its order.
pathcache_fast *path_getcache()
{
    if (pathcache_fast *cache = s_pathcache_fast.load(std::memory_order_acquire))
        return cache;
    if (t_pathcache_making || !s_pathcache_wanted.load(std::memory_order_acquire))
        return t_pathcache_making;
    const std::lock_guard making(s_pathcache_lock);
    if (pathcache_fast *cache = s_pathcache_fast.load(std::memory_order_acquire))
        return cache;
    pathcache_fast *cache = pathcache_fast_new(search_cache_buckets);
    pathcache_fast_setfolderchangedcallback(cache, path_pathcache_notifyfolderchanged, nullptr);
    t_pathcache_making = cache;
    for (const pathlink *entry = g_path_pathlist_search; entry; entry = entry->next)
        pathcache_fast_addfolder(cache, entry->folder);
    t_pathcache_making = nullptr;
    s_pathcache_fast.store(cache, std::memory_order_release);
    return cache;
}

void path_freecache()
{
    const std::lock_guard making(s_pathcache_lock);
    s_pathcache_wanted.store(false, std::memory_order_release);
    if (pathcache_fast *cache = s_pathcache_fast.exchange(nullptr, std::memory_order_acq_rel))
        object_free(cache);
}

void path_dumppathcache() { pathcache_fast_dump(path_getcache()); }

void path_init()
{
    gensym("##temppath##")->thing = reinterpret_cast<void *>(path_tempfolder);
    gensym("##remotevorlpathsync_instance##");
    gensym("<none>");
    gensym("##pref_resfile##")->thing = reinterpret_cast<void *>(-1L);
    path_getboot();
    path_getapppath_init();
    if (g_vorl_path)
        path_setdefault(g_vorl_path, 0);
    path_getplugpaths();
    if (vorl_target_flags_get() & VORL_TARGET_EMBEDDED)
        path_getapppaths();
    gensym("##pathlist_search##")->thing = &g_path_pathlist_search;
    gensym("##pathlist_startup##")->thing = &g_path_pathlist_startup;
    gensym("##pathlist_help##")->thing = &g_path_pathlist_help;
    gensym("##pathlist_default##")->thing = &g_path_pathlist_default;
    path_bindlocatesymbols();
    path_tempfolder();
}
