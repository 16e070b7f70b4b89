// project_searchpath.cpp: a project's own search path: its entries, the path cache over the project
// folder's tree and the entries outside it (each folder registered with the file database while the
// cache lives), the project's packages, and the project of the current event.
#include "project/searchpath/project_searchpath.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/interface/interface_vorldb.h"
#include "files/path/collective_lookup.h"
#include "files/path/pathcache.h"
#include "kernel/interface/interface_vorlcore.h"
#include "project/core/project.h"
#include "project/searchpath/project_folderwalk.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

// As many buckets as the global search path's cache: a project may hold thousands of files.
constexpr long kCacheBuckets = 997;
// These are compared with the kind of an event context in project_event_getproject, where each
// kind has its own classes whose owner is asked for.
constexpr int64_t kQueueContext = 3;
constexpr int64_t kClockContext = 4;

bool no_folder_named(const symbol *path) { return !path || !path->name[0] || !std::strcmp(path->name, "<none>"); }

// What one rebuild shares: the folders entered so far (each once, by device and inode).
struct cache_build {
    t_project *x;
    project_walk_seen seen;
};

// Walks the folder and, when recursive, each subfolder the folder filter keeps (null project, not deep),
// depth first in folder order, each real folder once; visit answers whether to go below the folder. A
// folder the user chose may itself be reached through a link; below it no link is followed.
template <class Visit>
void walk_tree(project_walk_seen &seen, short folder, long recursive, bool top, Visit &visit)
{
    // The added "/." makes lstat look at the directory behind a link, so a chosen folder "/a/link"
    // is accepted and remembered under its real inode. Below the top the plain path is used, and
    // first_visit turns links down.
    if (!(top ? seen.first_visit(project_native(folder) + "/.") : seen.first_visit(folder)))
        return;
    // When visit answers false, the whole branch below the folder is dropped. A walk that is not
    // recursive ends after its one folder.
    if (!visit(folder) || !recursive)
        return;
    for (const project_subfolder &sub : project_subfolders(folder))
        if (!project_folder_filtered_impl(nullptr, folder, sub.name.c_str(), 0))
            walk_tree(seen, sub.folder, 1, false, visit);
}

void add_tree(cache_build &build, short folder, long recursive, bool top)
{
    t_project *x = build.x;
    auto cache = [x](short entered) {
        // A folder the cache does not take is not registered either, and nothing below it is
        // tried.
        if (pathcache_fast_addfolder(x->pathcache, entered) != 0)
            return false;
        // Only folders the database accepted are noted, so project_pathcache_free takes back
        // exactly what was registered here.
        if (!x->noregister && interface_vorldb_addfolder(entered) == VORL_ERR_NONE)
            x->registered->push_back(entered);
        return true;
    };
    walk_tree(build.seen, folder, recursive, top, cache);
}

// An entry whose folder is gone (or a relative one now outside the project folder) is pointed at the
// project folder's subfolder of its last name, when there is one.
void repoint(project_searchpath_entry *entry, short project_folder)
{
    if (!entry->path)
        return;
    std::string text = entry->path->name;
    // Separators at the end would leave an empty last name: "/old/sounds/" is first cut to
    // "/old/sounds", from which the search below takes "sounds".
    while (text.size() > 1 && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    // Both slashes and the colon are taken as separators, so paths stored in another style can be
    // cut too. A path without any is its own last name.
    const size_t cut = text.find_last_of("/\\:");
    const std::string last = cut == std::string::npos ? text : text.substr(cut + 1);
    short sub = 0;
    // "." and ".." would mean the project folder itself or its parent. A link is refused too, as
    // it could lead out of the project. In all these cases the entry stays as it was.
    if (last.empty() || last == "." || last == ".." ||
        path_getpath(project_folder, last.c_str(), &sub) != VORL_ERR_NONE || !sub ||
        project_is_link(project_native(project_folder, last.c_str())))
        return;
    // The old path is replaced for good: "/old/sounds" becomes "./sounds", which follows the
    // project when it is moved.
    entry->path = gensym(("./" + last).c_str());
    entry->folder = sub;
    entry->resolved = 1;
    entry->inside = 1;
}

// Adds an entry's folder: one without a folder is looked for again from its stored form first.
void add_entry(cache_build &build, project_searchpath_entry *entry)
{
    // The retry looks up entry->path. The stored form is freed only when that succeeds; otherwise
    // it is kept and the next rebuild tries again.
    if (!entry->folder && entry->stored && project_searchpath_resolve(entry)) {
        object_free(entry->stored);
        entry->stored = nullptr;
        entry->resolved = 1;
    }
    // The last argument marks a folder the user chose, which may itself be a link. Disabled or
    // unresolved entries stay in the list without adding folders.
    if (entry->enabled && project_real_folder(entry->folder) && entry->resolved)
        add_tree(build, entry->folder, entry->recursive, true);
}

// The search folders of the project's own packages: "packages/<name>" that the package registry
// resolves to that very folder.
void add_packages(cache_build &build, short project_folder)
{
    // The folder filter leaves "packages" out of the project folder's own walk, so the packages
    // are added separately here.
    short packages = 0;
    if (path_getpath(project_folder, "packages", &packages) != VORL_ERR_NONE || !packages ||
        project_is_link(project_native(project_folder, "packages")))
        return;
    const std::vector<std::string> names = vorlcore_packages_getsearchpaths();
    for (const project_subfolder &package : project_subfolders(packages)) {
        // When the registry resolves the name to another folder, that package is the one in use,
        // and adding this copy's files would mix the two.
        if (vorlcore_packages_getpackagepath_caseinsensitive(package.name.c_str()) != package.folder)
            continue;
        for (const project_subfolder &sub : project_subfolders(package.folder))
            if (std::find(names.begin(), names.end(), sub.name) != names.end())
                add_tree(build, sub.folder, 1, false);
    }
}

}  // namespace

// Makes an entry that belongs to the caller until project_searchpath_doadd puts it into the list.
// The flags are brought to 0 or 1, a null label becomes the empty symbol, and the folder is looked
// up only when the entry is added.
project_searchpath_entry *project_searchpath_entry_new(symbol *path, symbol *label, long recursive, long enabled,
                                                       long includeincollective)
{
    auto *entry = new project_searchpath_entry;
    entry->path = path;
    entry->label = label ? label : _common_symbols->s_empty;
    entry->recursive = recursive ? 1 : 0;
    entry->enabled = enabled ? 1 : 0;
    entry->includeincollective = includeincollective ? 1 : 0;
    return entry;
}

// Frees the stored form along with the entry. Pointers to the entry, including the one in the
// list, must be dropped by the caller.
void project_searchpath_entry_free(project_searchpath_entry *entry)
{
    if (!entry)
        return;
    if (entry->stored)
        object_free(entry->stored);
    delete entry;
}

short project_searchpath_resolve(project_searchpath_entry *entry)
{
    // Cleared first, so a failed lookup does not leave the folder of an earlier one behind.
    entry->folder = 0;
    if (no_folder_named(entry->path))
        return 0;
    short folder = 0;
    char file[VORL_PATH_CHARS] = "";
    // A file name left over means that the path does not name a folder as a whole, so it is not
    // accepted.
    if (path_frompathname(entry->path->name, &folder, file) == VORL_ERR_NONE && !file[0])
        entry->folder = folder;
    return entry->folder;
}

long project_searchpath_findbyvol(const project_searchpath_entry *entry, short folder)
{
    // Folder 0 matches nothing; otherwise all entries without a folder would count as the same
    // one.
    return entry && folder && entry->folder == folder ? 1 : 0;
}

void project_searchpath_addself(t_project *x)
{
    auto &list = *x->searchpath;
    // Goes backwards so that erasing does not shift the entries still to be looked at.
    for (long i = static_cast<long>(list.size()) - 1; i >= 0; --i)
        if (list[i]->own) {
            project_searchpath_entry_free(list[i]);
            list.erase(list.begin() + i);
        }
    const short folder = project_getprojectpath(x);
    char name[VORL_PATH_CHARS] = "";
    if (!project_real_folder(folder) || path_topathname(folder, "", name) != VORL_ERR_NONE)
        return;
    // The old own entries are removed before the folder is tested, so a project without a real
    // folder ends up with none. The -1 does not settle the place: project_searchpath_doadd moves
    // an own entry to the front.
    project_searchpath_entry *own = project_searchpath_entry_new(gensym(name), nullptr, 1, 1, 0);
    project_searchpath_doadd(x, own, -1);
}

// Takes over the entry, which from here on is freed with the list. It is inserted even when its
// folder cannot be found: -1 then means unresolved, not refused. A null entry gives -1 and changes
// nothing.
long project_searchpath_doadd(t_project *x, project_searchpath_entry *entry, long index)
{
    if (!entry)
        return -1;
    project_searchpath_forget(x);
    auto &list = *x->searchpath;
    if (no_folder_named(entry->path))
        entry->path = gensym("<none>");
    const short folder = project_searchpath_resolve(entry);
    const short project_folder = project_getprojectpath(x);
    const bool is_own = project_real_folder(folder) && folder == project_folder;
    // With the folder cleared the entry counts as unresolved, so on a frozen device it is neither
    // marked as own nor put at the front.
    if (is_own && project_is_frozendevice(x, nullptr))
        entry->folder = 0;
    // An entry of the same folder moves to where the new one goes.
    if (entry->folder)
        for (long i = static_cast<long>(list.size()) - 1; i >= 0; --i)
            if (list[i] != entry && project_searchpath_findbyvol(list[i], entry->folder)) {
                project_searchpath_entry_free(list[i]);
                list.erase(list.begin() + i);
                // The index was meant for the list before the removal. With A, B and C in the list
                // and index 3, removing A at 0 makes it 2, which is still the end. An index of -1
                // is not touched.
                if (i < index)
                    --index;
            }
    entry->resolved = entry->folder ? 1 : 0;
    entry->inside = entry->folder && project_folder_inside(x, entry->folder) ? 1 : 0;
    // An entry that could not be found but is written as "./..." stays relative, so a later
    // rebuild can look for it in the project folder.
    if (entry->inside || (!entry->folder && !std::strncmp(entry->path->name, "./", 2)))
        entry->relative = 1;
    // The project's own folder has fixed settings: first in the list, recursive, enabled and not
    // included in a collective, whatever the caller passed.
    if (is_own && entry->folder) {
        entry->own = entry->recursive = entry->enabled = 1;
        entry->includeincollective = 0;
        index = 0;
    } else {
        entry->own = 0;
    }
    // Any index outside the list, such as -1, means the end.
    if (index < 0 || index > static_cast<long>(list.size()))
        index = static_cast<long>(list.size());
    list.insert(list.begin() + index, entry);
    return entry->folder ? 0 : -1;
}

void project_searchpath_clear(t_project *x)
{
    // Must come before the entries go, as the gathered folders were worked out from them.
    project_searchpath_forget(x);
    if (!x->searchpath)
        return;
    for (project_searchpath_entry *entry : *x->searchpath)
        project_searchpath_entry_free(entry);
    x->searchpath->clear();
}

void project_pathcache_free(t_project *x)
{
    // Registrations live exactly as long as the cache, so they are taken back here. The list
    // itself is kept and emptied for the next rebuild.
    if (x->registered) {
        for (short folder : *x->registered)
            interface_vorldb_removefolder(folder);
        x->registered->clear();
    }
    if (x->pathcache)
        object_free(x->pathcache);
    x->pathcache = nullptr;
}

void project_pathcache_addfolder(t_project *x, short folder, long recursive)
{
    if (!x->pathcache)
        return;
    cache_build build{x, {}};
    // Names the project as the one on whose behalf the folders are registered, as in
    // project_pathcache_rebuild. Each begin needs its end.
    eventcontext_begin(0, 0, 0, x);
    add_tree(build, folder, recursive, true);
    eventcontext_end();
}

void project_pathcache_addfile(t_project *x, const char *name, short folder)
{
    // A cache that does not hold the folder cannot simply take the file, so everything is read
    // again; the file is on disk by then and is found with its folder.
    if (!x->pathcache || !pathcache_fast_containsfolder(x->pathcache, folder)) {
        project_pathcache_rebuild(x);
        return;
    }
    char found[VORL_PATH_CHARS];
    // The lookup is given a writable buffer, so it works on a copy and the caller's name stays as
    // it is.
    project_copyname(found, name);
    short where = 0;
    uint32_t type = 0;
    // A hit in another folder does not count: the same name may exist elsewhere, and this file
    // must still be added.
    if (pathcache_fast_locatefile(x->pathcache, found, &where, &type, nullptr, 0) == 0 && where == folder)
        return;  // a file written over: the cache knows it already
    pathcache_fast_addfile(x->pathcache, name, folder, 0);
}

// Builds the cache anew from the search path. Entries outside the project folder go in first, then
// the project folder's tree, then its packages, all sharing one set of visited folders so that
// none is added twice. Must be called when files or folders have moved, since the old cache still
// points at their former places.
void project_pathcache_rebuild(t_project *x)
{
    const short project_folder = project_getprojectpath(x);
    const bool real = project_real_folder(project_folder);
    // The old cache goes first, which also takes its folders out of the database. If no new one
    // can be made, x->pathcache stays null, which the other functions test for.
    project_pathcache_free(x);
    project_searchpath_forget(x);
    x->pathcache = pathcache_fast_new(kCacheBuckets);
    if (!x->pathcache)
        return;
    cache_build build{x, {}};
    // The file database indexes the project's folders as belonging to the project.
    eventcontext_begin(0, 0, 0, x);
    // One transaction around all registrations, so that the database takes them as a group. The
    // end below depends on the same noregister flag.
    if (!x->noregister)
        interface_vorldb_transaction_start();
    project_searchpath_entry *own = nullptr;
    for (project_searchpath_entry *entry : *x->searchpath) {
        // Held back until the loop is done, so the entries outside the project are added ahead of
        // it wherever it stands in the list.
        if (entry->own) {
            own = entry;
            continue;
        }
        // After the project has moved, a relative entry may still hold its old folder, which now
        // lies outside. It is repointed in the same way as an entry without a folder.
        if (real && (!entry->folder || (entry->relative && !project_folder_inside(x, entry->folder))))
            repoint(entry, project_folder);
        // Worked out afresh each time, because repoint or a move of the project may have changed
        // the answer.
        entry->inside = entry->folder && real && project_folder_inside(x, entry->folder) ? 1 : 0;
        if (real && entry->folder && entry->inside) {
            entry->resolved = 1;  // covered by the project folder's own (recursive) entry
            continue;
        }
        add_entry(build, entry);
    }
    if (own && real) {
        // Takes the project's present path, so the own entry is right even after the project
        // folder was moved.
        own->folder = project_folder;
        own->resolved = 1;
        add_entry(build, own);
    }
    if (real)
        add_packages(build, project_folder);
    if (!x->noregister)
        interface_vorldb_transaction_end();
    eventcontext_end();
}

// Each call has its own set of visited folders, while doubles between calls are caught by the
// search in out. The caller can therefore gather several entries into one list, which keeps the
// order of first appearance.
void project_searchpath_do_gather(short folder, long recursive, std::vector<short> &out)
{
    project_walk_seen seen;
    auto gather = [&out](short entered) {
        if (!project_real_folder(entered))
            return false;
        if (std::find(out.begin(), out.end(), entered) == out.end())
            out.push_back(entered);
        // True even when the folder was in the list already: an earlier entry may have added it
        // without its subfolders, and this walk must still go below it.
        return true;
    };
    walk_tree(seen, folder, recursive, true, gather);
}

const std::vector<short> &project_searchpath_folders(t_project *x)
{
    // Gathered on first use and kept until project_searchpath_forget deletes it. The returned
    // reference dies with it, so callers must not hold it across a change to the search path.
    if (!x->gathered) {
        x->gathered = new std::vector<short>;
        for (const project_searchpath_entry *entry : *x->searchpath)
            if (entry->enabled && project_real_folder(entry->folder))
                project_searchpath_do_gather(entry->folder, entry->recursive, *x->gathered);
    }
    return *x->gathered;
}

// Marks the search path as changed and drops the gathered folders, so the next question walks the
// disk again.
void project_searchpath_touched(t_project *x)
{
    x->searchpathchanged = 1;
    project_searchpath_forget(x);
}

void project_searchpath_forget(t_project *x)
{
    delete x->gathered;
    // Null is the sign that the folders must be gathered again; without it the deleted list would
    // be used.
    x->gathered = nullptr;
}

bool project_folder_inside(t_project *x, short folder)
{
    const short own = project_getprojectpath(x);
    if (!folder || !project_real_folder(own))
        return false;
    // The project folder counts as inside itself. Folder 0, or a project without a real folder,
    // gives false.
    return folder == own || path_inpath(folder, own);
}

short project_getpackagepath(const char *name)
{
    auto *x = reinterpret_cast<t_project *>(project_event_getproject(nullptr));
    if (!x || !name || !name[0])
        return 0;
    short base = project_getprojectpath(x);
    if (!project_real_folder(base)) {
        object *collective = nullptr;
        // A frozen project has no folder of its own on disk; its packages are looked for in the
        // temporary folder of its collective instead.
        base = project_is_frozendevice(x, &collective) && collective
                   ? xpcoll_gettemppath_forinstance(reinterpret_cast<xpcoll *>(collective))
                   : 0;
    }
    short packages = 0;
    short package = 0;
    if (!project_real_folder(base) || path_getpath(base, "packages", &packages) != VORL_ERR_NONE || !packages ||
        path_getpath(packages, name, &package) != VORL_ERR_NONE)
        return 0;
    return package;
}

// Finds the project behind an object or, without one, behind the running event. The patcher, when
// asked for, is the top patcher last looked at. It can be set although no project was found, and
// it is null when the object is itself a project.
object *project_event_getproject(object *context, object **patcher)
{
    // Asked at every file lookup and database registration: the names are made once.
    static symbol *const project_attribute = gensym("project");
    static symbol *const s_time = gensym("time");
    static symbol *const s_pipelink = gensym("pipelink");
    static symbol *const s_usurp = gensym("plq_usurp");
    static symbol *const s_getowner = gensym("getowner");
    static symbol *const s_pallox = gensym("class_pallox");
    static symbol *const s_wrapper = gensym("vorlwrapper");
    if (patcher)
        *patcher = nullptr;
    auto project_of = [&](object *target, int64_t kind) -> object * {
        if (!target || object_isnogood(target))
            return nullptr;
        if (project_is(target))
            return target;
        symbol *cls = object_classname(target);
        // Objects that only carry a delayed call have no patcher of their own, so their owner is
        // asked for and the search goes on from there.
        if ((kind == kClockContext && (cls == s_time || cls == s_pipelink)) ||
            (kind == kQueueContext && cls == s_usurp)) {
            target = static_cast<object *>(object_method(target, s_getowner));
        } else if (zgetfn(target, s_pallox) && object_method(target, s_pallox)) {
            // An object that answers yes to "class_pallox" is replaced by its wrapper when it has
            // one, since the patcher is looked up from the wrapper.
            object *wrapper = nullptr;
            if (object_obex_lookup(target, s_wrapper, &wrapper) == VORL_ERR_NONE && wrapper)
                target = wrapper;
        }
        if (!target || object_isnogood(target))
            return nullptr;
        object *top = object_top_patcher(target);
        if (!top)
            return nullptr;
        if (patcher)
            *patcher = top;
        object *project = object_attr_getobj(top, project_attribute);
        // The attribute is tried first, then the object's attached data under the same name.
        // Whatever turns up is tested again before it is returned.
        if (!project_is(project) && object_obex_lookup(top, project_attribute, &project) != VORL_ERR_NONE)
            project = nullptr;
        return project_is(project) ? project : nullptr;
    };
    // An object given by the caller is the only one asked: there is no falling back to the event
    // contexts. Kind 0 also skips the step to an owner.
    if (context)
        return project_of(context, 0);
    // Starts at the current context and works outwards, so in nested events the nearest one that
    // leads to a project wins.
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (object *project = project_of(static_cast<object *>(c->object), c->kind))
            return project;
    return nullptr;
}
