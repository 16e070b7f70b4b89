// project_lookup.cpp: the lookup order through a project (items, its own folders, the global search
// path, the folder of the patcher being loaded), the misses remembered while an item patcher opens, and
// where an item's file is.
#include "project/items/project_lookup.h"

#include <cstring>
#include <string>

#include "files/filetypes/filetypes.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "project/core/project.h"
#include "project/core/project_folders.h"
#include "project/items/project_items.h"
#include "project/searchpath/project_folderwalk.h"
#include "vorl/attribute.h"
#include "vorl/fileformat.h"
#include "vorl/filewatcher.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Turns a file name into the name as found, a folder number and a type, by going through a
// project's places in a fixed order. project_object_locatefile screens out remembered misses and
// passes the rest to project_locatefile_flags, which asks the items, the project's own folders,
// the global path and the default folder, stopping at the first answer. The name buffer is both
// input and output, so steps that may rewrite it work on copies or are followed by a restore. The
// miss and verdict tables live on the project between project_lookuptables_begin and
// project_lookuptables_end. Item records are located and watched through the same search.
constexpr long kGlobalFlag = 8;

void restore(char *name, const char *saved) { project_copyname(name, saved); }

// The type goes through a local, so outtype may be null and is written only on success. The name
// may come back changed, so callers that go on searching put it back first.
bool global_lookup(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, long count, long flags)
{
    uint32_t type = 0;
    if (locatefile_extended_flags_internal(name, outpath, &type, types, count, flags | kGlobalFlag) != 0)
        return false;
    if (outtype)
        *outtype = type;
    return true;
}

// The type an item's file has by its name's suffix (0 when none is registered): found without the disk.
uint32_t type_of(const char *name, short)
{
    char suffix[VORL_PATH_CHARS] = "";
    return fileformat_suffix(name, suffix) ? fileformat_suffixtotype(gensym(suffix)) : 0;
}

// Answers 0 when there is no watcher, which lets callers test the result directly as "a watched
// folder is known".
short watched_folder(const project_item *item)
{
    return item->watcher ? static_cast<short>(object_attr_getlong(item->watcher, gensym("path"))) : 0;
}

// The answer of a found item (step 1 of the items' lookup): its name, and the folder where its file is.
long item_answer(t_project *x, project_item *item, char *name, short *outpath, long checkcollective)
{
    // The name is overwritten before the location is known, so it holds the item's own spelling
    // even when the answer is -1.
    project_copyname(name, item->name->name);
    if (const short watched = watched_folder(item)) {
        *outpath = watched;
        return 0;
    }
    // An item that isn't local is looked for on the global path alone, even if it has a folder
    // recorded.
    if (!item->local)
        return global_lookup(name, outpath, nullptr, nullptr, 0, checkcollective ? 0 : PROJECT_LOOKUP_NOCOLLECTIVES)
                   ? 0
                   : -1;
    // Folder 0 means no recorded place, so the project's folders are searched; a recorded folder
    // is answered as it is, without checking the disk.
    if (!item->folder)
        return project_doresolvefile(x, name, outpath, nullptr, checkcollective);
    *outpath = item->folder;
    return 0;
}

// An item that stands for a file (not for an object in memory) of the name.
project_item *file_item(t_project *x, const char *name)
{
    // Items in kProjectNoFolder have no file to answer with, so they count as not found here.
    project_item *item = project_item_find(x, gensym(name));
    return item && item->folder != kProjectNoFolder ? item : nullptr;
}

// Each allowed suffix of each wanted type, until the visitor answers true.
template <class Visit>
bool each_suffix(const uint32_t *types, long count, Visit visit)
{
    for (long i = 0; i < count; ++i) {
        symbol *suffixes[FILEFORMAT_MAX_SUFFIXES] = {};
        long n = 0;
        fileformat_typetosuffix(types[i], suffixes, &n);
        for (long k = 0; k < n && k < FILEFORMAT_MAX_SUFFIXES; ++k)
            if (suffixes[k] && visit(suffixes[k]->name))
                return true;
    }
    return false;
}

long nocollectives(t_project *x, char *name, short *outpath, uint32_t *outtype, const uint32_t *types, long count,
                   long *local, long flags)
{
    project_item *item = nullptr;
    // The item is taken whatever its local mark; no wish is compared here, unlike in the ordinary
    // order.
    if (project_docontainsfile(x, name, outpath, types, count, &item, 0) == 0) {
        if (outtype)
            *outtype = type_of(name, *outpath);
        if (local)
            *local = item->local;
        return 0;
    }
    if (project_doresolvefile(x, name, outpath, outtype, 0) == 0) {
        if (local)
            *local = 1;
        return 0;
    }
    if (global_lookup(name, outpath, outtype, types, count, flags | PROJECT_LOOKUP_NOCOLLECTIVES)) {
        if (local)
            *local = 0;
        return 0;
    }
    // The folder is received in a local so that outpath is set only when the answer is accepted,
    // which needs a negative folder number.
    short folder = 0;
    if (project_locatefile_defaultsearchpath(x, name, &folder, outtype, types, count) == 0 && folder < 0) {
        *outpath = folder;
        if (local)
            *local = 1;
        return 0;
    }
    return -1;
}

}  // namespace

// Answers true only to the call that made the tables. A nested call gets false and, by handing
// that to project_lookuptables_end, leaves the tables to the outer one.
bool project_lookuptables_begin(t_project *x)
{
    if (!x || x->missed)
        return false;
    x->missed = new project_misstable;
    x->searched = new project_foldertable;
    return true;
}

void project_lookuptables_end(t_project *x, bool made)
{
    if (!x || !made)
        return;
    delete x->missed;
    delete x->searched;
    x->missed = nullptr;
    x->searched = nullptr;
}

// Tries three places in order: a frozen device's owner folder (only with checkcollective), the
// project's path cache, then the owner folder of any device. On failure outpath is 0 and outtype
// is untouched.
long project_doresolvefile(t_project *x, char *name, short *outpath, uint32_t *outtype, long checkcollective)
{
    *outpath = 0;
    uint32_t type = 0;
    object *collective = nullptr;
    if (checkcollective && project_is_frozendevice(x, &collective) &&
        path_findfile(name, x->ownerpath, outpath, &type, nullptr, 0, 0, 0) == 0) {
        if (outtype)
            *outtype = type;
        return 0;
    }
    if (x->pathcache && pathcache_fast_locatefile(x->pathcache, name, outpath, &type, nullptr, 0) == 0) {
        if (outtype)
            *outtype = type;
        return 0;
    }
    if (project_is_device(x) && x->ownerpath) {
        // Resolved on a copy, so a failed attempt leaves the caller's name as it was.
        char copy[VORL_PATH_CHARS];
        project_copyname(copy, name);
        if (path_resolvefile(copy, x->ownerpath, outpath) == 0) {
            project_copyname(name, copy);
            if (outtype)
                *outtype = type_of(name, *outpath);
            return 0;
        }
    }
    *outpath = 0;
    return -1;
}

// Tries spellings of the name in the project's own folders. A name with a registered suffix is
// tried by that suffix alone; any other gets each suffix of the wanted types appended. With no
// types it fails at once, and tried tells whether at least one spelling was really looked up.
long project_resolvefile_extended(t_project *x, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                  long count, bool *tried)
{
    if (tried)
        *tried = false;
    if (!count)
        return -1;
    char candidate[VORL_PATH_CHARS];
    auto attempt = [&](const std::string &text) {
        if (tried)
            *tried = true;
        // Each attempt starts from a fresh candidate, and the caller's name changes only on a hit.
        project_copyname(candidate, text.c_str());
        if (project_doresolvefile(x, candidate, outpath, outtype, 1) != 0)
            return false;
        project_copyname(name, candidate);
        return true;
    };
    char suffix[VORL_PATH_CHARS] = "";
    const char *dot = fileformat_suffix(name, suffix);
    if (dot && fileformat_suffixtotype(gensym(suffix))) {
        // The stem is what precedes the suffix: for "foo.pat" dot lies 3 characters in, the stem
        // is "foo", and "foo.vorlpat" is tried before "foo.pat".
        const std::string stem(name, static_cast<size_t>(dot - name));
        if (!strcasecmp(suffix, ".pat"))
            return attempt(stem + ".vorlpat") || attempt(stem + ".pat") ? 0 : -1;
        if (!strcasecmp(suffix, ".help"))
            return attempt(stem + ".vorlhelp") || attempt(stem + ".help") ? 0 : -1;
        return attempt(name) ? 0 : -1;
    }
    const std::string base = name;
    return each_suffix(types, count, [&](const char *s) { return fileformat_subok(gensym(s)) && attempt(base + s); })
               ? 0
               : -1;
}

long project_docontainsfile(t_project *x, char *name, short *outpath, const uint32_t *types, long count,
                            project_item **outitem, long checkcollective)
{
    // Set before the file is located, so outitem can be non-null together with a result of -1: the
    // item exists but its file wasn't found.
    if (outitem)
        *outitem = nullptr;
    project_item *item = file_item(x, name);
    if (!item && count) {
        char suffix[VORL_PATH_CHARS] = "";
        fileformat_typesuffix(name, suffix, types, count);
        // A name that already carries a suffix for the wanted types gets no second one appended.
        if (suffix[0])
            return -1;
        const std::string base = name;
        // The visitor leaves its hit in item as a side effect; the first suffix that names a file
        // item ends the walk, and item stays null when none does.
        each_suffix(types, count, [&](const char *s) {
            return fileformat_subok(gensym(s)) && (item = file_item(x, (base + s).c_str())) != nullptr;
        });
    }
    if (!item)
        return -1;
    if (outitem)
        *outitem = item;
    return item_answer(x, item, name, outpath, checkcollective);
}

long project_path_contains_project(short folder)
{
    // The suffix is 9 characters and something must precede it: "a.vorlproj" (10) counts, a bare
    // ".vorlproj" does not.
    for (const std::string &file : project_files(folder))
        if (file.size() > 9 && !strcasecmp(file.c_str() + file.size() - 9, ".vorlproj"))
            return 1;
    return 0;
}

long project_locatefile_defaultsearchpath(t_project *x, char *name, short *outpath, uint32_t *outtype,
                                          const uint32_t *types, long count)
{
    const short folder = path_getdefault();
    if (!folder)
        return -1;
    // -1 is undecided, 0 refuses the default folder, 1 allows it. The verdict is kept per folder
    // while the tables exist, which spares listing the folders again on each lookup.
    char verdict = -1;
    if (x->searched)
        if (auto found = x->searched->verdicts.find(folder); found != x->searched->verdicts.end())
            verdict = found->second;
    if (verdict < 0) {
        verdict = 1;
        for (const long devices : {0L, 1L})
            if (const short def = project_getdefaultpotentialvol(devices);
                def && (def == folder || path_inpath(folder, def)))
                verdict = 0;
        // The default folder is also refused when it or its parent holds a project, or when it has
        // no parent to check.
        char parentname[VORL_PATH_CHARS] = "";
        short parent = 0;
        if (verdict &&
            (project_path_contains_project(folder) || path_getname(folder, parentname, &parent) != VORL_ERR_NONE ||
             !parent || project_path_contains_project(parent)))
            verdict = 0;
        if (x->searched)
            x->searched->verdicts[folder] = verdict;
    }
    if (!verdict)
        return -1;
    uint32_t type = 0;
    if (path_locatefile_defaultsearchpath(name, outpath, &type, types, count) != 0)
        return -1;
    if (outtype)
        *outtype = type;
    return 0;
}

// On entry a null local means no preference, 0 asks for the global path first, and anything else
// prefers the project. On success it tells where the file was found. A total failure gives the
// name back as passed in, folder part included.
long project_locatefile_flags(t_project *x, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                              long count, long *local, long flags)
{
    if (!x || !name || !name[0])
        return -1;
    char saved[VORL_PATH_CHARS];
    project_copyname(saved, name);
    char folderpart[VORL_PATH_CHARS] = "";
    char filepart[VORL_PATH_CHARS] = "";
    path_splitnames(name, folderpart, filepart);
    const bool has_folder = folderpart[0] && filepart[0];
    const bool wants_global = local && *local == 0;
    // A name with a folder part is tried whole on the global path before being cut: "sub/a.wav"
    // first as it stands, then as "a.wav" in the steps below.
    if (has_folder || wants_global) {
        if (global_lookup(name, outpath, outtype, types, count, flags)) {
            if (local)
                *local = 0;
            return 0;
        }
        restore(name, saved);
    }
    if (has_folder)
        project_copyname(name, filepart);
    if (flags & PROJECT_LOOKUP_NOCOLLECTIVES) {
        const long result = nocollectives(x, name, outpath, outtype, types, count, local, flags);
        if (result != 0)
            restore(name, saved);
        return result;
    }
    // Items first: one whose local mark is not the wanted one is kept back in case nothing else answers.
    const std::string asked = name;
    project_item *item = nullptr;
    short item_folder = 0;
    bool mismatched = false;
    if (project_docontainsfile(x, name, &item_folder, types, count, &item, 1) == 0) {
        // With *local 1 and an item marked 0 the item is held back; without a wish any item is
        // accepted. Its folder stays in item_folder so the next searches can't overwrite it.
        if (!local || (*local != 0) == (item->local != 0)) {
            *outpath = item_folder;
            if (outtype)
                *outtype = type_of(name, item_folder);
            if (local)
                *local = item->local;
            return 0;
        }
        mismatched = true;
    }
    char own[VORL_PATH_CHARS];
    project_copyname(own, asked.c_str());
    // Stays true when no types are given, so the held-back item below is used only if types were
    // given and no spelling could be tried.
    bool tried = true;
    const long found_own = count ? project_resolvefile_extended(x, own, outpath, outtype, types, count, &tried)
                                 : project_doresolvefile(x, own, outpath, outtype, 1);
    if (found_own == 0) {
        project_copyname(name, own);
        if (local)
            *local = 1;
        return 0;
    }
    // A mismatch arises only with a non-null local, so writing through it is sound here. The name
    // still holds the item's spelling, as the search above worked on its own copy.
    if (mismatched && !tried) {
        *outpath = item_folder;
        if (outtype)
            *outtype = type_of(name, item_folder);
        *local = item->local;
        return 0;
    }
    project_copyname(name, asked.c_str());
    if (local)
        *local = 0;
    // A global wish has already had its global search at the top, so it isn't repeated.
    if (!wants_global && global_lookup(name, outpath, outtype, types, count, flags))
        return 0;
    project_copyname(name, asked.c_str());
    if (project_locatefile_defaultsearchpath(x, name, outpath, outtype, types, count) == 0) {
        if (local)
            *local = 1;
        return 0;
    }
    restore(name, saved);
    return -1;
}

short project_object_locatefile(object *project, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                long count, long flags)
{
    if (!project_is(project) || !name || !name[0])
        return -1;
    auto *x = reinterpret_cast<t_project *>(project);
    // Misses are consulted and recorded only while the tables exist; a file that appears meanwhile
    // can stay unfound until they are ended.
    symbol *key = x->missed ? gensym(name) : nullptr;
    if (key) {
        if (auto found = x->missed->names.find(key); found != x->missed->names.end()) {
            if (!count)
                return -1;
            // A miss counts only if every wanted type was missed before: after a miss for A and B,
            // asking for A fails at once, while A and C searches again.
            bool all = true;
            for (long i = 0; i < count && all; ++i)
                all = found->second.types.count(types[i]) != 0;
            if (all)
                return -1;
        }
    }
    if (project_locatefile_flags(x, name, outpath, outtype, types, count, nullptr, flags) == 0)
        return 0;
    if (key) {
        project_miss &miss = x->missed->names[key];
        for (long i = 0; i < count; ++i)
            miss.types.insert(types[i]);
        if (!count)
            miss.withouttypes = 1;
    }
    return -1;
}

// Goes from the cheapest source to the dearest: object in memory, watcher, recorded folder, then a
// full search, which may rewrite item->folder for a local item. Answers 0 when found, and 1 for a
// local item found nowhere.
long project_locate_dataspec(t_project *x, project_item *item, char *name, short *outpath, long *local)
{
    project_copyname(name, item->name->name);
    if (item->folder == kProjectNoFolder) {
        *outpath = item->owner ? kProjectNoFolder : 0;
        return item->owner ? 0 : -1;
    }
    if (const short watched = watched_folder(item)) {
        *outpath = watched;
        return 0;
    }
    // The recorded folder is used only while the file is still there; a moved file falls through
    // to the search.
    if (project_real_folder(item->folder) && path_exists(item->folder, name)) {
        *outpath = item->folder;
        return 0;
    }
    uint32_t *types = nullptr;
    long count = 0;
    char hastypes = 0;
    // Kind "file" or no kind leaves count at 0, so the search runs without types.
    if (item->kind && item->kind != gensym("file"))
        filekind_getfiletypes(item->kind, &count, &types, &hastypes);
    long result = -1;
    uint32_t type = 0;
    if (item->local) {
        if (project_doresolvefile(x, name, outpath, &type, 1) == 0) {
            item->folder = 0;  // found through the cache each time
            result = 0;
        } else {
            long found_local = local ? *local : 1;
            if (project_locatefile_flags(x, name, outpath, &type, types, count, &found_local, 0) == 0) {
                // A find inside the project is remembered; one outside resets the folder to 0, and
                // the caller learns of it through *local.
                item->folder = found_local ? *outpath : 0;
                if (local)
                    *local = found_local;
                result = 0;
            } else {
                result = 1;
            }
        }
    } else {
        if (local)
            *local = 0;
        // Wish 0 makes the search start on the global path. The outcome stays in this variable, so
        // the caller sees *local as 0 wherever the file turns up.
        long wanted = 0;
        result = project_locatefile_flags(x, name, outpath, &type, types, count, &wanted, 0);
    }
    if (types)
        sysmem_freeptr(types);
    return result;
}

// Folder 0 asks for the folder to be found out first. If that fails, the present watcher is left
// running.
void project_watch_dataspec_forfile(t_project *x, project_item *item, short folder)
{
    if (!x || !item || x->freeing)
        return;
    if (!folder) {
        object *watcher = item->watcher;
        // project_locate_dataspec would otherwise answer with the watcher's own folder and never
        // notice a move. The pointer is put back before any return.
        item->watcher = nullptr;  // located ignoring the watcher
        char name[VORL_PATH_CHARS];
        short found = 0;
        long local = item->local;
        const bool located = project_locate_dataspec(x, item, name, &found, &local) == 0;
        item->watcher = watcher;
        if (!located || !found)
            return;
        folder = found;
    }
    // A watcher already on that folder is kept rather than restarted.
    if (item->watcher && watched_folder(item) == folder)
        return;
    if (item->watcher)
        object_free(item->watcher);
    item->watcher = nullptr;
    // The old watcher is gone by now, so a missing file, a folder number of 0 or more, or an item
    // in memory ends up unwatched.
    if (item->missing || folder >= 0 || item->folder == kProjectNoFolder)
        return;
    item->watcher = reinterpret_cast<object *>(filewatcher_new(&x->ob, folder, item->name->name));
    if (item->watcher)
        filewatcher_start(reinterpret_cast<t_filewatcher *>(item->watcher));
}
