// pathcache.cpp: the path cache. Files are entered under their lower-cased name (the name table) and
// under their base name, the lower-cased name without the suffix of their type, so that a bare name
// with wanted types finds every candidate at once. The name table names one file per name: of files
// with one name in several folders, the one in the folder cached first, which the search path caches
// in list order; when that file goes, the next one takes its place. Each folder is watched; a folder
// whose watch the system refused is marked, so that lookups can look at it on disk instead.
#include "files/path/pathcache.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "files/filetypes/filetypes.h"
#include "files/path/folder_watch.h"
#include "files/path/path_lists.h"
#include "files/path/path_locate.h"
#include "kernel/base/method_cast.h"
#include "kernel/utils/strutil.h"
#include "logging/vorllog.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/post.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systime.h"

// Allocated by object_alloc from the size given to class_new, so no C++ constructor runs:
// pathcache_fast_addfolder creates the vector with new, and folder_entry_free deletes it.
struct folder_entry {
    object ob;
    std::vector<file_entry *> *files;  // owned, in listing order
    uint64_t newest;                   // the latest modification date among the files
    short path;
    t_filewatcher *watcher;            // owned
    pathcache_fast *cache;
    char unwatched;                    // the system refused the watch
};

namespace {

constexpr long default_buckets = 101;

// Each file_entry has one owner, either its folder's files list or loose; basenames and names only
// borrow the pointer. An entry must therefore leave both borrowed tables before it is deleted,
// which forget_entry does.
struct Tables {
    std::unordered_map<short, folder_entry *> folders;  // owned
    // Lists keep the order of adding, and forget_entry erases a list that runs empty, so a base
    // name that is present has at least one candidate.
    std::unordered_map<symbol *, std::vector<file_entry *>> basenames;
    std::unordered_map<symbol *, file_entry *> names;  // lower-cased name to the file it stands for
    std::vector<file_entry *> loose;                   // owned: files added on their own
    std::unordered_map<symbol *, std::vector<short>> duplicates;
    // Ranks are never erased: a folder removed and cached again, as in a rescan, keeps its old
    // place and wins its names back from later folders.
    std::unordered_map<short, uint64_t> ranks;  // the order in which folders were first cached
    // The number of cached folders whose unwatched flag is set; watch raises it and
    // folder_entry_free lowers it.
    long unwatched = 0;
    bool refusal_logged = false;
};

}  // namespace

struct pathcache_fast {
    object ob;
    Tables *tables;
    pathcache_folderchanged_fn callback;
    void *data;
};

namespace {

using vorl::as_method;

vorlclass *s_cache_class = nullptr;
vorlclass *s_folder_class = nullptr;

// Changes only A to Z, independent of the locale, so the bytes of a UTF-8 character outside ASCII
// stay as they are: "Kick.WAV" becomes "kick.wav". Keys and lookups both go through here, which is
// what makes them match.
std::string lowered(const char *text)
{
    std::string out = text;
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A folder without a rank sorts after every ranked one, so it never takes a name from them.
uint64_t rank_of(Tables &t, short path)
{
    const auto found = t.ranks.find(path);
    return found != t.ranks.end() ? found->second : std::numeric_limits<uint64_t>::max();
}

// emplace leaves an existing rank alone, and since nothing is erased the table's size is the next
// unused number: the first folder gets 0, the second 1.
void note_rank(Tables &t, short path) { t.ranks.emplace(path, t.ranks.size()); }

// Other entries of the same name, in the order they were added.
std::vector<file_entry *> namesakes(Tables &t, const file_entry *entry)
{
    // Searches only the list under the entry's own base name. Keys are interned symbols, so
    // comparing pointers compares the names.
    std::vector<file_entry *> out;
    if (const auto list = t.basenames.find(entry->base); list != t.basenames.end())
        for (file_entry *other : list->second)
            if (other != entry && other->key == entry->key)
                out.push_back(other);
    return out;
}

// The entry leaves the name and base-name tables and is deleted (its folder's list is the caller's).
void forget_entry(file_entry *entry)
{
    Tables &t = *entry->cache->tables;
    // Only the entry that currently stands for its name hands the name on; when another one goes,
    // the names table stays as it is.
    if (const auto named = t.names.find(entry->key); named != t.names.end() && named->second == entry) {
        t.names.erase(named);
        const std::vector<file_entry *> others = namesakes(t, entry);
        if (!others.empty()) {
            // The lowest rank takes over, and among equal ranks the one added first. With
            // namesakes of ranks 2 and 5 left, 2 gets the name and stays marked as a duplicate
            // because 5 remains; with only 5 left, the mark is cleared.
            file_entry *next = *std::min_element(others.begin(), others.end(), [&](file_entry *a, file_entry *b) {
                return rank_of(t, a->path) < rank_of(t, b->path);
            });
            if (others.size() > 1)
                next->flags |= PATHCACHE_DUPLICATE;
            else
                next->flags &= ~PATHCACHE_DUPLICATE;
            t.names[entry->key] = next;
        }
    }
    // Must come after the successor was chosen, which read this list, and before the check below,
    // which must no longer count the leaving entry.
    if (const auto list = t.basenames.find(entry->base); list != t.basenames.end()) {
        std::erase(list->second, entry);
        if (list->second.empty())
            t.basenames.erase(list);
    }
    // Covers the case where the leaving entry did not hold the name: if the holder is now the last
    // file of that name, it is no duplicate any more.
    if (const auto named = t.names.find(entry->key); named != t.names.end() && namesakes(t, named->second).empty())
        named->second->flags &= ~PATHCACHE_DUPLICATE;
    delete entry;
}

// Frees an entry found stale, taking it out of its folder's list.
void drop_entry(file_entry *entry)
{
    // The owning list is cleared first because forget_entry deletes the entry. Code that is
    // looping over one of these lists must call forget_entry instead, since the erase here would
    // upset the loop.
    if (entry->folder)
        std::erase(*entry->folder->files, entry);
    else
        std::erase(entry->cache->tables->loose, entry);
    forget_entry(entry);
}

void *cache_getpaths(pathcache_fast *x) { return pathcache_fast_getpaths(x); }

// Watches the folder; a refusal is logged once per cache and leaves the folder marked unwatched.
void watch(pathcache_fast *cache, folder_entry *folder)
{
    // The watcher reports to the folder object, whose "filechanged" method passes the change on. A
    // missing watcher, an error at the start and a refusal all count as unwatched.
    int refused = 0;
    folder->watcher = filewatcher_new(&folder->ob, folder->path, "");
    if (folder->watcher && filewatcher_start_unreported(folder->watcher, &refused) == VORL_ERR_NONE && !refused)
        return;
    // Flag and counter change together; folder_entry_free relies on the flag to know whether to
    // take the count back.
    folder->unwatched = 1;
    ++cache->tables->unwatched;
    // exchange returns the earlier value, so the first refusal logs and every later one finds true
    // and stays quiet.
    if (!std::exchange(cache->tables->refusal_logged, true))
        vorllogger_log(nullptr, VORLLOG_WARN,
                       "pathcache: no watch for a cached folder (error %d): files in the folders left unwatched "
                       "are looked up on disk",
                       refused);
}

// Accepts a null cache, which lets the query functions below pass theirs on unchecked.
folder_entry *find_folder(pathcache_fast *cache, short path)
{
    if (!cache)
        return nullptr;
    const auto found = cache->tables->folders.find(path);
    return found != cache->tables->folders.end() ? found->second : nullptr;
}

bool is_search_cache(pathcache_fast *cache) { return cache && cache == path_getcache(); }

// The position of the type among the wanted types, or -1.
long position(uint32_t type, const uint32_t *types, long count)
{
    // The index doubles as the priority: 0 is the most wanted type.
    for (long i = 0; i < count; ++i)
        if (types[i] == type)
            return i;
    return -1;
}

void report_duplicates(file_entry *winner)
{
    // The REPORTED mark sits on the entry, so repeated lookups of one file warn once, while
    // another file that later takes over the name can be reported in its turn.
    if (!(winner->flags & PATHCACHE_DUPLICATE) || (winner->flags & PATHCACHE_REPORTED))
        return;
    char full[VORL_PATH_CHARS] = "";
    path_topathname(winner->path, winner->name->name, full);
    object_warn(nullptr, "you have multiple files in your search path with the name %s", winner->name->name);
    object_warn(nullptr, "  using this file: %s", full);
    winner->flags |= PATHCACHE_REPORTED;
    pathcache_fast_post_duplicates(winner->cache, winner->name, winner->path);
}

}  // namespace

void folder_entry_free(folder_entry *x)
{
    // The watcher goes before the files because its notifications are addressed to this object.
    if (x->watcher)
        object_free(x->watcher);
    x->watcher = nullptr;
    if (x->files) {
        // forget_entry, not drop_entry, which would erase from the vector being walked. Names held
        // here pass to namesakes in other folders. The cache's tables must still exist at this
        // point.
        for (file_entry *entry : *x->files)
            forget_entry(entry);
        delete x->files;
    }
    x->files = nullptr;
    // Also reached when pathcache_fast_addfolder gives up after the watch was refused, which keeps
    // the count right.
    if (x->unwatched && x->cache)
        --x->cache->tables->unwatched;
}

// Passes on only the folder, not which file changed. The folder is not touched after the callback,
// which may remove it from the cache.
void folder_entry_filechanged(folder_entry *x, char *, short)
{
    if (x->cache && x->cache->callback)
        x->cache->callback(x->cache->data, x->path);
}

void pathcache_fast_free(pathcache_fast *x)
{
    if (!x->tables)
        return;
    // Folders and loose files go before the tables, because freeing an entry looks up and edits
    // the name tables. The folder map itself is left alone by folder_entry_free, so it can be
    // walked here and cleared afterwards.
    for (auto &[path, folder] : x->tables->folders)
        object_free(folder);
    x->tables->folders.clear();
    for (file_entry *entry : x->tables->loose)
        forget_entry(entry);
    delete x->tables;
    x->tables = nullptr;
}

struct pathcache_search {
    symbol *base;
    const uint32_t *types;
    long count;
    file_entry *winner = nullptr;
    // Kept from the winner's disk read, so that the caller can test for an alias without reading
    // the file again.
    fileinfo winner_info{};
    long winner_position = 0;
    bool stale = false;
};

// Reads the candidate from disk, since the cached type may only come from the suffix. The order of
// the tests gives the priority: with wanted types A and B, a B file found first wins, a later A
// file replaces it, and a second A file does not, because its position must be strictly lower. An
// exact name beats all of them and ends the walk.
long pathcache_fast_findfile(file_entry *candidate, pathcache_search *search)
{
    fileinfo info{};
    if (path_extendedfileinfo(candidate->name->name, candidate->path, &info, search->types, search->count, 1) !=
        VORL_ERR_NONE) {
        // Only marked here; the caller drops stale entries once its walk is over.
        candidate->stale = 1;
        search->stale = true;
        return 0;
    }
    candidate->type = info.type;
    const long at = position(info.type, search->types, search->count);
    if (at < 0)
        return 0;
    const bool exact = candidate->key == search->base;
    if (exact || !search->winner || at < search->winner_position) {
        search->winner = candidate;
        search->winner_info = info;
        search->winner_position = at;
    }
    return exact ? 1 : 0;
}

// Can be called repeatedly: the cache class stands for both, as the two are registered together.
void pathcache_fast_init()
{
    if (s_cache_class)
        return;
    s_cache_class = class_new("pathcache_fast", nullptr, as_method(pathcache_fast_free), sizeof(pathcache_fast),
                              nullptr, 0);
    class_addmethod(s_cache_class, as_method(cache_getpaths), "getpaths", 0);
    class_register(_common_symbols->s_nobox, s_cache_class);
    s_folder_class = class_new("folder_entry", nullptr, as_method(folder_entry_free), sizeof(folder_entry), nullptr, 0);
    class_addmethod(s_folder_class, as_method(folder_entry_filechanged), "filechanged", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_folder_class);
}

pathcache_fast *pathcache_fast_new(long buckets)
{
    pathcache_fast_init();
    auto *x = static_cast<pathcache_fast *>(object_alloc(s_cache_class));
    if (!x)
        return nullptr;
    // Built with new because object_alloc does not run the constructors of the maps.
    x->tables = new Tables;
    const auto size = static_cast<std::size_t>(buckets > 0 ? buckets : default_buckets);
    x->tables->folders.reserve(size);
    x->tables->basenames.reserve(size);
    x->tables->names.reserve(size);
    return x;
}

void pathcache_fast_setfolderchangedcallback(pathcache_fast *cache, pathcache_folderchanged_fn fn, void *data)
{
    if (!cache)
        return;
    cache->callback = fn;
    cache->data = data;
}

long pathcache_fast_addfolder(pathcache_fast *cache, short path)
{
    if (!cache || path_folder_filtered(path) || find_folder(cache, path))
        return -1;
    auto *folder = static_cast<folder_entry *>(object_alloc(s_folder_class));
    if (!folder)
        return -1;
    // The fields are filled before anything can fail, so that object_free undoes a half-made
    // folder, including its share of the unwatched count.
    folder->files = new std::vector<file_entry *>;
    folder->path = path;
    folder->cache = cache;
    // Watching starts before the listing, so a file that changes while the folder is being read
    // can still be noticed.
    watch(cache, folder);
    folderstate *state = path_openfolder(path);
    if (!state) {
        object_free(folder);
        return -1;
    }
    // Ranked before its files are entered, because pathcache_fast_addfileinfolder compares ranks
    // when a name is taken; without a rank this folder would lose each comparison.
    note_rank(*cache->tables, path);
    fileref ref;
    while (path_foldernextfileref(state, &ref)) {
        char name[VORL_PATH_CHARS];
        fileref_getname(&ref, name);
        if (file_entry *entry = pathcache_fast_addfileinfolder(cache, folder, name, path, 0, &ref)) {
            folder->files->push_back(entry);
            folder->newest = std::max(folder->newest, entry->moddate);
        }
    }
    path_closefolder(state);
    // Entered last: until the listing is complete, find_folder does not know the folder.
    cache->tables->folders[path] = folder;
    return 0;
}

file_entry *pathcache_fast_addfileinfolder(pathcache_fast *cache, folder_entry *folder, const char *name,
                                           short path, uint32_t type, fileref *ref)
{
    if (!cache || !name || path_folder_filtered_by_name(name))
        return nullptr;
    Tables &t = *cache->tables;
    // A suffix that no registered type claims leaves the type 0, and the base name then equals the
    // key.
    if (!type)
        if (const fileformat *format = fileformat_typelist_findtype(name, nullptr))
            type = format->type;
    auto *entry = new file_entry;
    std::string key = lowered(name);
    std::string base = key;
    // Shortens the characters in place without changing the string's size, so base must be read
    // through c_str(), as gensym does below. With a type whose suffix is ".wav", "Kick.WAV" gets
    // the key "kick.wav" and the base "kick".
    if (type)
        fileformat_stripsuffixnosub(base.data(), &type, 1, 0);
    entry->type = type;
    entry->name = gensym(name);
    entry->key = gensym(key.c_str());
    entry->base = gensym(base.c_str());
    entry->path = path;
    entry->folder = folder;
    entry->cache = cache;
    // A loose file's folder gets a rank too, so the file can compete for its name with cached
    // folders; if that folder is cached later, it keeps this rank.
    if (!folder) {
        entry->flags = PATHCACHE_LOOSE;
        note_rank(t, path);
    }
    // The listing's reference supplies dates and size where there is one; a failure enters the
    // file all the same, with both set to 0.
    const vorl_err dated = ref ? fileref_getdatesandsize(ref, &entry->moddate, nullptr, nullptr, &entry->size)
                               : path_getfiledatesandsize(name, path, nullptr, &entry->moddate, nullptr, &entry->size);
    if (dated != VORL_ERR_NONE)
        entry->moddate = entry->size = 0;
    t.basenames[entry->base].push_back(entry);
    const auto named = t.names.find(entry->key);
    if (named == t.names.end()) {
        t.names[entry->key] = entry;
        return entry;
    }
    file_entry *first = named->second;
    // Both folders are noted, since either file may end up as the one used; the report leaves that
    // one out.
    first->flags |= PATHCACHE_DUPLICATE;
    pathcache_fast_add_duplicate(cache, entry->name, path);
    pathcache_fast_add_duplicate(cache, entry->name, first->path);
    // Equal or higher ranks leave the holder in place. If rank 3 holds the name and the folder of
    // rank 1 is rescanned, 1 < 3 gives the name back to rank 1.
    if (rank_of(t, path) < rank_of(t, first->path)) {
        entry->flags |= PATHCACHE_DUPLICATE;
        named->second = entry;
    }
    return entry;
}

long pathcache_fast_addfile(pathcache_fast *cache, const char *name, short path, uint32_t type)
{
    file_entry *entry = pathcache_fast_addfileinfolder(cache, nullptr, name, path, type, nullptr);
    if (!entry)
        return -1;
    cache->tables->loose.push_back(entry);
    return 0;
}

void pathcache_fast_removefolder(pathcache_fast *cache, short path)
{
    folder_entry *folder = find_folder(cache, path);
    if (!folder)
        return;
    // Out of the map before it is freed, so that no lookup can reach a folder being taken apart.
    // Its rank stays behind.
    cache->tables->folders.erase(path);
    object_free(folder);
}

long pathcache_fast_removefileinfolder(pathcache_fast *cache, const char *name, short path)
{
    if (!cache || !name)
        return -1;
    if (path == 0) {
        // The lookup writes the found spelling into its buffer, so it works on a copy; a longer
        // name is cut to fit.
        char found[VORL_PATH_CHARS];
        std::strncpy(found, name, sizeof found - 1);
        found[sizeof found - 1] = '\0';
        file_entry *entry = nullptr;
        // Without wanted types this goes through the name table. An entry whose file is unreadable
        // is already dropped by the lookup, which then answers -1 and leaves entry null.
        const long result = pathcache_fast_locate_entry(cache, found, nullptr, nullptr, nullptr, 0, &entry);
        if (entry)
            drop_entry(entry);
        return result;
    }
    Tables &t = *cache->tables;
    const auto named = t.names.find(gensym(name));
    if (named == t.names.end())
        return -1;
    file_entry *entry = named->second;
    if (!entry)
        return 0;
    fileinfo info{};
    // The file may be gone from the disk already; then only the alias test is skipped, and an
    // entry of the given folder is still dropped.
    const bool read = path_extendedfileinfo(entry->name->name, entry->path, &info, nullptr, 0, 0) == VORL_ERR_NONE;
    short target = 0;
    char resolved[VORL_PATH_CHARS];
    std::strcpy(resolved, entry->name->name);
    // An alias also counts as being in the folder its target lies in: an entry in folder 5 that
    // resolves into folder 8 is dropped for path 8 as well as for path 5.
    const bool alias_into = read && (info.flags & PATH_FILEINFO_ALIAS) &&
                            path_resolvefile(resolved, entry->path, &target) == VORL_ERR_NONE && target == path;
    if (entry->path == path || alias_into)
        drop_entry(entry);
    else
        entry->flags &= ~PATHCACHE_DUPLICATE;
    return 0;
}

long pathcache_fast_locatefile(pathcache_fast *cache, char *name, short *outpath, uint32_t *outtype,
                               const uint32_t *types, long count)
{
    return pathcache_fast_locate_entry(cache, name, outpath, outtype, types, count, nullptr);
}

// Two routes: a bare name with wanted types weighs all files of that base name, while any other
// name is looked up directly. The buffer, type and folder may be written before a failure, so
// callers should use them only after 0.
long pathcache_fast_locate_entry(pathcache_fast *cache, char *name, short *outpath, uint32_t *outtype,
                                 const uint32_t *types, long count, file_entry **out)
{
    if (out)
        *out = nullptr;
    if (!cache || !name)
        return -1;
    Tables &t = *cache->tables;
    const std::string lower = lowered(name);
    std::string stripped = lower;
    if (types && count > 0)
        fileformat_stripsuffixnosub(stripped.data(), types, count, 0);
    symbol *base = gensym(stripped.c_str());
    symbol *key = gensym(lower.c_str());
    file_entry *winner = nullptr;
    fileinfo info{};
    // Equal symbols mean no wanted suffix was stripped. With a wanted type of suffix ".wav",
    // "kick" takes this route, whereas "kick.wav" strips to "kick", differs from its key and goes
    // to the name table.
    if (types && count > 0 && base == key) {
        const auto list = t.basenames.find(base);
        if (list == t.basenames.end())
            return -1;
        pathcache_search search{base, types, count};
        const std::vector<file_entry *> candidates = list->second;  // stale entries leave the list below
        for (file_entry *candidate : candidates)
            if (pathcache_fast_findfile(candidate, &search))
                break;
        // Runs over the copy, as drop_entry shrinks and may erase the table's own list. The winner
        // was readable in this search and so is not among those dropped. Loose files stay, and are
        // tried again at the next lookup.
        if (search.stale)
            for (auto at = candidates.rbegin(); at != candidates.rend(); ++at)
                if ((*at)->stale && (*at)->folder)
                    drop_entry(*at);
        winner = search.winner;
        info = search.winner_info;
    } else {
        const auto named = t.names.find(key);
        if (named == t.names.end())
            return -1;
        winner = named->second;
        // A file that can no longer be read is not answered: its entry goes, and a file of that name in
        // another cached folder, if any, stands for the name from now on.
        if (path_extendedfileinfo(winner->name->name, winner->path, &info, types, count, 1) != VORL_ERR_NONE) {
            drop_entry(winner);
            return -1;
        }
        winner->type = info.type;
    }
    // Reached when candidates existed but none was readable and of a wanted type.
    if (!winner)
        return -1;
    report_duplicates(winner);
    std::strcpy(name, winner->name->name);
    if (outtype)
        *outtype = winner->type;
    short folder = winner->path;
    // For an alias the name buffer and folder become those of the target, while out still receives
    // the alias's own entry, the one the cache holds.
    if (info.flags & PATH_FILEINFO_ALIAS) {
        if (path_resolvefile(name, winner->path, &folder) != VORL_ERR_NONE)
            return -1;
    }
    if (outpath)
        *outpath = folder;
    if (out)
        *out = winner;
    return 0;
}

long pathcache_fast_containsfolder(pathcache_fast *cache, short path) { return find_folder(cache, path) ? 1 : 0; }

// 0 can mean watched or not cached at all; pathcache_fast_containsfolder tells them apart.
long pathcache_fast_folderunwatched(pathcache_fast *cache, short path)
{
    const folder_entry *folder = find_folder(cache, path);
    return folder && folder->unwatched ? 1 : 0;
}

// The pointer is borrowed: it is valid only as long as the folder stays cached.
t_filewatcher *pathcache_fast_folderwatcher(pathcache_fast *cache, short path)
{
    const folder_entry *folder = find_folder(cache, path);
    return folder ? folder->watcher : nullptr;
}

long pathcache_fast_hasunwatched(pathcache_fast *cache) { return cache && cache->tables->unwatched > 0 ? 1 : 0; }

void folder_entry_appendfileinfo_fun(const file_entry *entry, std::string &text)
{
    // Two 64-bit numbers need at most 20 digits each, plus the terminator 41 bytes, so 48 suffice.
    char numbers[48];
    std::snprintf(numbers, sizeof numbers, "%lu%lu", static_cast<unsigned long>(entry->moddate),
                  static_cast<unsigned long>(entry->size));
    text += entry->name->name;
    text += numbers;
    // The zero byte marks where one file ends, as it cannot occur in a name. "a.txt" with date
    // 3800000000 and size 512 adds "a.txt3800000000512" and the zero.
    text += '\0';
}

// Hashes the files in listing order, from the cached dates and sizes without reading the disk, so
// it describes the folder as it was last entered. On the early -1 the caller's pointer is left
// unchanged.
long folder_entry_getsignature(folder_entry *x, char **signature)
{
    if (!x || !signature || x->files->empty())
        return -1;
    std::string text;
    text.reserve(4096);
    for (const file_entry *entry : *x->files)
        folder_entry_appendfileinfo_fun(entry, text);
    return md5_hash(text.data(), text.size(), signature) == VORL_ERR_NONE ? 0 : -1;
}

long pathcache_fast_getfoldersignature(pathcache_fast *cache, short path, char **signature)
{
    return folder_entry_getsignature(find_folder(cache, path), signature);
}

// The order is that of the hash map, not the search order. A null cache gives an empty list, not
// null.
_linklist *pathcache_fast_getpaths(pathcache_fast *cache)
{
    _linklist *list = linklist_new();
    if (!list)
        return nullptr;
    linklist_flags(list, 1);
    if (cache)
        for (const auto &[path, folder] : cache->tables->folders)
            linklist_append(list, reinterpret_cast<void *>(static_cast<intptr_t>(path)));
    return list;
}

long pathcache_fast_foldercount(pathcache_fast *cache)
{
    return cache ? static_cast<long>(cache->tables->folders.size()) : 0;
}

// Counts distinct lower-cased names, not files: "kick.wav" in two folders counts once.
long pathcache_fast_namecount(pathcache_fast *cache)
{
    return cache ? static_cast<long>(cache->tables->names.size()) : 0;
}

long pathcache_fast_basenamecount(pathcache_fast *cache)
{
    return cache ? static_cast<long>(cache->tables->basenames.size()) : 0;
}

long pathcache_fast_find_duplicatepath(short item, short path) { return item == path ? 1 : 0; }

void pathcache_fast_add_duplicate(pathcache_fast *cache, symbol *name, short path)
{
    if (!is_search_cache(cache) || !name)
        return;
    // The first folder is offered again with every new namesake, hence the test: files in A, then
    // B, then C give the list B, A, C with A listed once.
    std::vector<short> &paths = cache->tables->duplicates[name];
    if (std::none_of(paths.begin(), paths.end(),
                     [path](short listed) { return pathcache_fast_find_duplicatepath(listed, path); }))
        paths.push_back(path);
}

void pathcache_fast_post_duplicates(pathcache_fast *cache, symbol *name, short used)
{
    if (!is_search_cache(cache) || !name)
        return;
    const auto found = cache->tables->duplicates.find(name);
    if (found == cache->tables->duplicates.end())
        return;
    object_warn(nullptr, "here are the other files with this name:");
    // Skips the folder in use: with the list B, A, C and A used, B and C are posted.
    for (const short path : found->second) {
        char full[VORL_PATH_CHARS] = "";
        if (path != used && path_topathname(path, name->name, full) == VORL_ERR_NONE)
            object_warn(nullptr, "  %s", full);
    }
}

void folder_entry_dump(folder_entry *x)
{
    // Stays null for a folder without files, which is then printed with an empty signature.
    char *signature = nullptr;
    folder_entry_getsignature(x, &signature);
    char full[VORL_PATH_CHARS] = "";
    path_topathname(x->path, "", full);
    _datetime d{};
    systime_secondstodate(static_cast<int64_t>(x->newest), &d);
    cpost("folder: %s    %4lu-%02lu-%02lu %02lu:%02lu:%02lu    %s\n", signature ? signature : "",
          static_cast<unsigned long>(d.year), static_cast<unsigned long>(d.month), static_cast<unsigned long>(d.day),
          static_cast<unsigned long>(d.hour), static_cast<unsigned long>(d.minute),
          static_cast<unsigned long>(d.second), full);
    sysmem_freeptr(signature);
    for (const file_entry *entry : *x->files) {
        systime_secondstodate(static_cast<int64_t>(entry->moddate), &d);
        char type[5];
        fileformat_typetostring(entry->type, type);
        // Zero bytes among the four characters are printed as blanks to keep the columns aligned;
        // the fifth byte is left alone.
        std::replace(type, type + 4, '\0', ' ');
        cpost("%10lu    '%c%c%c%c'    %4u-%02u-%02u %02u:%02u:%02u    %s\n", static_cast<unsigned long>(entry->size),
              type[0], type[1], type[2], type[3], d.year, d.month, d.day, d.hour, d.minute, d.second,
              entry->name->name);
    }
    cpost("%s\n", std::string(76, '-').c_str());
}

void pathcache_fast_dump(pathcache_fast *cache)
{
    if (!cache)
        return;
    const Tables &t = *cache->tables;
    cpost("pathcache_fast_dump: %d folders, %d files, and %d basenames\n", static_cast<int>(t.folders.size()),
          static_cast<int>(t.names.size()), static_cast<int>(t.basenames.size()));
    for (const auto &[path, folder] : t.folders)
        folder_entry_dump(folder);
}
