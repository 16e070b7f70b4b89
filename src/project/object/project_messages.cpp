// project_messages.cpp: the plain messages of a project (adding files and folders, its folders, its
// device, which files want the global search path, its inspector's look, file changes) and the
// registration of every part's messages, each marked undocumented.
#include "project/object/project_messages.h"
#include "project/items/project_window.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "files/path/pathcache.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "project/core/project.h"
#include "project/core/project_calls.h"
#include "project/core/project_folders.h"
#include "project/file/project_file.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/items/project_lookup.h"
#include "project/organize/project_organize.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/localize.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::as_method;

using vorl::project::sym;

using vorl::project::answer;

// Answers 0 when the file was added and -1 when it was not. The folder id arrives as a long, as
// message arguments do, and is narrowed to the short that paths use.
void *project_add(t_project *x, const char *name, long folder)
{
    return answer(project_add_file(x, name, static_cast<short>(folder), nullptr, nullptr) ? 0 : -1);
}

// Every file of the folder and, depth first, of its subfolders.
long add_folder_tree(t_project *x, short folder)
{
    // Only a starting folder that cannot be opened gives -1. A subfolder that cannot be resolved
    // or opened is passed over, and the answer is still 0.
    folderstate *state = path_openfolder(folder);
    if (!state)
        return -1;
    uint32_t type = 0;
    char name[VORL_PATH_CHARS];
    // The names are collected first and the folder is closed before anything is added. Nothing is
    // added while the listing is still running, and no folder stays open during the recursion.
    std::vector<std::string> files;
    std::vector<std::string> folders;
    // Entries of type "fold" are subfolders; everything else is treated as a file.
    while (path_foldernextfile(state, &type, name, 0))
        (type == vorl::fourcc("fold") ? folders : files).push_back(name);
    path_closefolder(state);
    for (const std::string &file : files)
        project_add_file(x, file.c_str(), folder, nullptr, nullptr);
    for (const std::string &inside : folders) {
        short sub = 0;
        if (path_getpath(folder, inside.c_str(), &sub) == VORL_ERR_NONE && sub)
            add_folder_tree(x, sub);
    }
    return 0;
}

void *project_addfolder(t_project *x, long folder) { return answer(add_folder_tree(x, static_cast<short>(folder))); }

void project_update(t_project *x) { project_setupdate(x); }

void *project_getprojectpath_msg(t_project *x) { return answer(project_getprojectpath(x)); }
void *project_getprojectpath_default_msg(t_project *x) { return answer(project_getprojectpath_default(x)); }

// Finds the device object that the owning patcher keeps under a private name. The output is set to
// null first, so a project without an owner patcher gives null and not whatever the caller's
// variable held.
void project_getplugdevice(t_project *x, object **out)
{
    if (!out)
        return;
    *out = nullptr;
    if (x->ownerpatcher)
        object_obex_lookup(x->ownerpatcher, sym("##plugdevice##"), out);
}

// The item stores the opposite sense: local is 1 when the file is looked for in the project only,
// so a flag of 1 stores 0. Returns the item, or null when the project has no file of that name.
void *project_setfilewantsglobal(t_project *x, symbol *name, long flag)
{
    project_item *item = project_item_find(x, name);
    if (item)
        item->local = flag ? 0 : 1;
    return item;
}

// A name that is not in the project answers 0, the same as a file that is kept local.
void *project_filewantsglobal(t_project *x, symbol *name)
{
    project_item *item = project_item_find(x, name);
    return answer(item && !item->local ? 1 : 0);
}

// The distinct folders of the project: where its items are found first, then its enabled search path
// folders with the subfolders of the recursive ones.
void project_getsearchpath(t_project *x, long *count, short **out)
{
    // A vector searched linearly is used and not a set, because the order matters: item folders
    // must come before search path folders. Two items in one folder, with a search path of that
    // folder and one other, give a count of 2.
    std::vector<short> folders;
    for (const auto &list : x->items->lists)
        for (project_item *item : list) {
            char name[VORL_PATH_CHARS];
            short folder = 0;
            // The lookup gets a copy of the flag because it takes it by address, so nothing it
            // writes there can change the item's own setting.
            long local = item->local;
            // The cheap tests come first, so items known to be missing or without a folder are not
            // looked up at all.
            if (!item->missing && item->folder != kProjectNoFolder &&
                project_locate_dataspec(x, item, name, &folder, &local) == 0 && project_real_folder(folder) &&
                std::find(folders.begin(), folders.end(), folder) == folders.end())
                folders.push_back(folder);
        }
    for (const short folder : project_searchpath_folders(x))
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    *count = static_cast<long>(folders.size());
    *out = nullptr;
    // An empty result is a count of 0 with a null pointer, so there is nothing for the caller to
    // free. Otherwise the array comes from sysmem_newptr, is not kept here, and is the caller's to
    // free.
    if (folders.empty())
        return;
    *out = static_cast<short *>(sysmem_newptr(static_cast<long>(folders.size() * sizeof(short))));
    // The count is taken back when the memory cannot be had, so a caller that trusts the count
    // never reads through the null pointer.
    if (!*out) {
        *count = 0;
        return;
    }
    std::copy(folders.begin(), folders.end(), *out);
}

// Null until the project has a path cache; callers must be ready for that.
void *project_getpathlist(t_project *x) { return x->pathcache ? pathcache_fast_getpaths(x->pathcache) : nullptr; }

void project_inspector_title(t_project *, symbol **out)
{
    if (out)
        *out = gensym(str_tr("Project Inspector"));
}

void project_inspector_customize(t_project *, object *inspector)
{
    if (inspector)
        object_attr_setlong(inspector, sym("name_width"), 260);
}

// Sets only the size, 400 by 280. The two position arguments are left untouched, so the caller's
// own values for them stand.
void project_inspector_rect(t_project *, long *, long *, long *width, long *height)
{
    if (width)
        *width = 400;
    if (height)
        *height = 280;
}

// One empty handler answers both "vis" and "parentpatcher_changed", so those messages are
// understood but change nothing.
void project_nothing(t_project *) {}
void *project_buildtohandle(t_project *) { return answer(0); }

void project_unvis(t_project *x) { project_window_close(x); }

// A file of the project changed on disk: the items that used it are told again where it is.
void project_filechanged(t_project *x, const char *name)
{
    // Changes are ignored once the project is being freed, since the items and watchers used below
    // may be going away. A change that project_devmarker_changed claims is dealt with there and
    // goes no further.
    if (x->freeing || project_devmarker_changed(x, name))
        return;
    // A folder watcher (its folder's name, or none): the folder is put in order again while autoorganize
    // is on, else the cache reads the folders again.
    if (!name || !name[0] || !project_item_find(x, gensym(name))) {
        // When project_organize reports that it did the work, the rebuild below is skipped. If
        // autoorganize is off, or there was nothing for it to do, the cache is rebuilt here.
        if (x->autoorganize && project_organize(x, 0))
            return;
        // The watchers are stopped for the rebuild and started after it, so that they do not run
        // while the cache of folders is being made anew.
        project_filewatchers_stop(x);
        project_pathcache_rebuild(x);
        project_filewatchers_start(x);
        return;
    }
    project_item *item = project_item_find(x, gensym(name));
    if (!item)
        return;
    char found[VORL_PATH_CHARS];
    short folder = 0;
    // The file's present name and folder are fetched first because the notification needs both.
    // The items that depend on it are brought up to date before others are told, so a listener
    // that asks the project at once gets current answers.
    project_item_filerecord(x, item, found, &folder);
    project_item_update_dependencies(x, item);
    project_notify_file(x, _common_symbols->s_modified, found, folder);
    project_setupdate(x);
}

// Gives up the file watchers only; the project's items and cache are left as they are.
void project_releaseresources(t_project *x) { project_filewatchers_free(x); }

// The four-character code travels as a long in both directions and is held as 32 bits.
void project_setkvxdtype(t_project *x, long code) { x->kvxdtype = static_cast<uint32_t>(code); }
void *project_getkvxdtype(t_project *x) { return answer(static_cast<long>(x->kvxdtype)); }

void *project_getdefaultpath_msg(t_project *x) { return answer(project_get_defaultpath(x)); }

// The kind is turned into its category first, and the folder is that category's folder, so kinds
// that share a category get the same answer.
void *project_getpathforfilekind_msg(t_project *x, symbol *kind)
{
    return answer(project_getpathforcategory(x, project_category_forkind(kind)));
}

void *project_isdevice_msg(t_project *x) { return answer(project_is_device(x)); }
// Hands back the object pointer itself, where the neighbouring messages return a number through
// answer. The flag argument is passed on for project_get_device to deal with.
void *project_getdevice_msg(t_project *x, char *flag) { return project_get_device(x, flag); }
void *project_isfrozendevice_msg(t_project *x, object **collective)
{
    return answer(project_is_frozendevice(x, collective));
}
// Any nonzero flag is stored as exactly 1.
void project_setunfreezing(t_project *x, long flag) { x->unfreezing = flag ? 1 : 0; }
void *project_ensuredevpath(t_project *x) { return answer(project_ensure_devpath_idfile(x)); }

void *project_getpotentialprojectpathname_msg(t_project *x, char *out)
{
    return answer(project_getpotentialprojectpathname(x, out));
}

// The search is done by the view: this only sets its filter text, and does nothing while the
// project has no view. A null text is replaced by the empty symbol, so the attribute is never
// handed a null.
void project_performsearch(t_project *x, symbol *text)
{
    if (x->viewbox)
        object_attr_setsym(x->viewbox, sym("filtertext"), text ? text : _common_symbols->s_empty);
}

}  // namespace

// The single entry point for the class's messages: it adds the plain ones in this table, then
// calls each part's own registration. A new part needs its call added here, or its messages will
// not exist on the class.
void project_messages_register(vorlclass *c)
{
    project_addmethods(c, {
                              {as_method(project_add), "add"},
                              {as_method(project_addfolder), "addfolder"},
                              {as_method(project_update), "update"},
                              {as_method(project_getprojectpath_msg), "getprojectpath"},
                              {as_method(project_getprojectpath_default_msg), "getprojectpath_default"},
                              {as_method(project_getplugdevice), "getplugdevice"},
                              {as_method(project_setfilewantsglobal), "setfilewantsglobal"},
                              {as_method(project_filewantsglobal), "filewantsglobal"},
                              {as_method(project_getsearchpath), "getsearchpath"},
                              {as_method(project_getpathlist), "getpathlist"},
                              {as_method(project_inspector_title), "inspector_title"},
                              {as_method(project_inspector_customize), "inspector_customize"},
                              {as_method(project_inspector_rect), "inspector_rect"},
                              {as_method(project_nothing), "vis"},
                              {as_method(project_unvis), "unvis"},
                              {as_method(project_buildtohandle), "buildtohandle"},
                              {as_method(project_filechanged), "filechanged"},
                              {as_method(project_nothing), "parentpatcher_changed"},
                              {as_method(project_releaseresources), "releaseresources"},
                              {as_method(project_setkvxdtype), "setkvxdtype"},
                              {as_method(project_getkvxdtype), "getkvxdtype"},
                              {as_method(project_getdefaultpath_msg), "getdefaultpath"},
                              {as_method(project_getpathforfilekind_msg), "getpathforfilekind"},
                              {as_method(project_isdevice_msg), "isdevice"},
                              {as_method(project_getdevice_msg), "getdevice"},
                              {as_method(project_isfrozendevice_msg), "isfrozendevice"},
                              {as_method(project_ensuredevpath), "ensuredevpath"},
                              {as_method(project_setunfreezing), "setunfreezing"},
                              {as_method(project_getpotentialprojectpathname_msg), "getpotentialprojectpathname"},
                              {as_method(project_performsearch), "performsearch"},
                          });
    project_attributes_register(c);
    project_commands_register(c);
    project_pathslots_register(c);
    project_fileusage_register(c);
    project_itemmessages_register(c);
    project_filemessages_register(c);
    project_window_register(c);
}
