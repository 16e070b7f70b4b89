// project_searchpath.cpp: a project's own search path: its entries, the path cache over the project
// folder's tree and the enabled entries (each folder registered with the file database while the
// cache lives), the lookup of a file in the project's own folders and on the global search path, and
// the project of the current event.
#include "project/searchpath/project_searchpath.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/interface/interface_vorldb.h"
#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "kernel/base/fourcc.h"
#include "kernel/interface/interface_jpatcher.h"
#include "project/core/project.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/eventcontext.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

constexpr uint32_t kFolderType = vorl::fourcc("fold");
// As many buckets as the global search path's cache: a project may hold thousands of files.
constexpr long kCacheBuckets = 997;

// The folder and, depth first, every subfolder of it (dot-named ones left out, as the cache does).
void collect_tree(short folder, std::vector<short> &out)
{
    if (std::find(out.begin(), out.end(), folder) != out.end())
        return;
    out.push_back(folder);
    folderstate *state = path_openfolder(folder);
    if (!state)
        return;
    std::vector<std::string> names;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    while (path_foldernextfile(state, &type, name, 0))
        if (type == kFolderType && name[0] != '.')
            names.emplace_back(name);
    path_closefolder(state);
    for (const std::string &inside : names) {
        short sub = 0;
        if (path_getpath(folder, inside.c_str(), &sub) == VORL_ERR_NONE && sub)
            collect_tree(sub, out);
    }
}

bool locate_in_project(t_project *x, char *name, short *outpath, uint32_t *outtype, const uint32_t *types, long count)
{
    return x->pathcache && pathcache_fast_locatefile(x->pathcache, name, outpath, outtype, types, count) == 0;
}

// The lookup a patcher outside any project gets: collectives, the folder of the patcher being loaded,
// the default path and the search path.
bool locate_globally(char *name, short *outpath, uint32_t *outtype, const uint32_t *types, long count)
{
    return locatefile_extended_flags_internal(name, outpath, outtype, types, count, 0) == 0;
}

}  // namespace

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
    entry->folder = 0;
    if (!entry->path || !entry->path->name[0] || !std::strcmp(entry->path->name, "<none>"))
        return 0;
    short folder = 0;
    char file[VORL_PATH_CHARS] = "";
    if (path_frompathname(entry->path->name, &folder, file) == VORL_ERR_NONE && !file[0])
        entry->folder = folder;
    return entry->folder;
}

void project_searchpath_addown(t_project *x)
{
    char name[VORL_PATH_CHARS] = "";
    const short folder = project_getprojectpath(x);
    if (!folder || folder == kProjectNoFolder || path_topathname(folder, "", name) != VORL_ERR_NONE)
        return;
    for (const project_searchpath_entry *entry : *x->searchpath)
        if (entry->own)
            return;
    project_searchpath_entry *own = project_searchpath_entry_new(gensym(name), nullptr, 1, 1, 0);
    own->own = 1;
    own->folder = folder;
    x->searchpath->insert(x->searchpath->begin(), own);
}

long project_searchpath_doadd(t_project *x, project_searchpath_entry *entry, long index)
{
    if (!entry)
        return -1;
    project_searchpath_resolve(entry);
    auto &list = *x->searchpath;
    if (index < 0 || index > static_cast<long>(list.size()))
        index = static_cast<long>(list.size());
    list.insert(list.begin() + index, entry);
    return entry->folder ? 0 : -1;
}

void project_searchpath_clear(t_project *x)
{
    if (!x->searchpath)
        return;
    for (project_searchpath_entry *entry : *x->searchpath)
        project_searchpath_entry_free(entry);
    x->searchpath->clear();
}

void project_pathcache_free(t_project *x)
{
    if (x->registered) {
        for (short folder : *x->registered)
            interface_vorldb_removefolder(folder);
        x->registered->clear();
    }
    if (x->pathcache)
        object_free(x->pathcache);
    x->pathcache = nullptr;
}

void project_pathcache_build(t_project *x)
{
    project_pathcache_free(x);
    x->pathcache = pathcache_fast_new(kCacheBuckets);
    if (!x->pathcache)
        return;
    std::vector<short> folders;
    const short own = project_getprojectpath(x);
    for (project_searchpath_entry *entry : *x->searchpath) {
        if (!entry->enabled)
            continue;
        const short folder = entry->own ? own : (entry->folder ? entry->folder : project_searchpath_resolve(entry));
        if (!folder || folder == kProjectNoFolder) {
            if (!entry->own)
                cpost("project_addfolder: could not add path %s\n", entry->label ? entry->label->name : "");
            continue;
        }
        if (entry->recursive)
            collect_tree(folder, folders);
        else if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    }
    // The file database indexes the project's folders as belonging to the project.
    eventcontext_begin(0, 0, 0, x);
    if (!x->noregister)
        interface_vorldb_transaction_start();
    for (short folder : folders) {
        pathcache_fast_addfolder(x->pathcache, folder);
        if (!x->noregister && interface_vorldb_addfolder(folder) == VORL_ERR_NONE)
            x->registered->push_back(folder);
    }
    if (!x->noregister)
        interface_vorldb_transaction_end();
    eventcontext_end();
}

bool project_folder_inside(t_project *x, short folder)
{
    const short own = project_getprojectpath(x);
    if (!folder || !own || own == kProjectNoFolder)
        return false;
    return folder == own || path_inpath(folder, own);
}

long project_locate_infolders(t_project *x, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                              long count, long wish_local, long *outlocal)
{
    if (!x || !name || !name[0])
        return -1;
    char original[VORL_PATH_CHARS];
    project_copyname(original, name);
    short folder = 0;
    uint32_t type = 0;
    long local = 0;
    bool found = false;
    for (const bool project_first : {true, false}) {
        const bool in_project = project_first == (wish_local != 0);
        project_copyname(name, original);
        found = in_project ? locate_in_project(x, name, &folder, &type, types, count)
                           : locate_globally(name, &folder, &type, types, count);
        if (found) {
            local = in_project || project_folder_inside(x, folder);
            break;
        }
    }
    if (!found) {
        project_copyname(name, original);
        return -1;
    }
    *outpath = folder;
    if (outtype)
        *outtype = type;
    if (outlocal)
        *outlocal = local;
    return 0;
}

object *project_event_getproject(object *context)
{
    // Asked at every file lookup and database registration: the name is made once.
    static symbol *const project_attribute = gensym("project");
    auto project_of = [](object *target) -> object * {
        if (!target || object_isnogood(target))
            return nullptr;
        if (project_is(target))
            return target;
        object *patcher = target;
        if (object_classname(target) != _common_symbols->s_jpatcher &&
            object_obex_lookup(target, _common_symbols->s_pound_P, &patcher) != VORL_ERR_NONE)
            patcher = nullptr;
        object *top = patcher ? interface_jpatcher_get_toppatcher(patcher) : nullptr;
        object *project = top ? object_attr_getobj(top, project_attribute) : nullptr;
        return project_is(project) ? project : nullptr;
    };
    if (context)
        return project_of(context);
    for (const eventcontext *c = eventcontext_get(); c; c = c->previous)
        if (object *project = project_of(static_cast<object *>(c->object)))
            return project;
    return nullptr;
}
