// project_add.cpp: a file joining a project: an item of that name already there only becomes explicit;
// otherwise the item is kept local (in the project's folders, copied there when the project always
// localises), global (where the global search path finds it) or where it was given, and the first
// patcher of a project opens with it. Also the category folders.
#include "project/items/project_add.h"

#include <cstring>
#include <string>

#include "files/path/path_locate.h"
#include "files/path/pathcache.h"
#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project/items/project_locate.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

// Folder 0 means no folder and gives false without a search. The name is copied first because
// path_findfile is given a writable buffer.
bool exists_in(short folder, const char *name)
{
    char copy[VORL_PATH_CHARS];
    project_copyname(copy, name);
    short found = 0;
    uint32_t type = 0;
    return folder && path_findfile(copy, folder, &found, &type, nullptr, 0, 0, 0) == 0;
}

}  // namespace

// Gives the folder named after the category inside the project folder, asking for its creation on
// the way. The result is 0 when the project has no path or the folder can't be had.
short project_getpathforcategory(t_project *x, const project_category *c)
{
    if (!c || !project_has_path(x))
        return 0;
    const short folder = project_getprojectpath(x);
    if (!folder)
        return 0;
    short made = 0;
    return path_createfolder(folder, c->name->name, &made) == VORL_ERR_NONE ? made : 0;
}

short project_copylocalfile(t_project *x, const project_category *c, const char *name, short folder)
{
    const short into = project_getpathforcategory(x, c);
    if (!into || path_copyfile(folder, name, into, name) != VORL_ERR_NONE)
        return 0;
    // The path cache is told only after the copy succeeded, so it gains no entry for a file that
    // isn't there.
    project_pathcache_addfile(x, name, into);
    return into;
}

// Returns 1 only when a new item was added. An item already present gives 0 and leaves *out null,
// just as a refused file does.
long project_add_file(t_project *x, const char *name, short folder, symbol *before, project_item **out)
{
    if (out)
        *out = nullptr;
    if (!x || !name || !name[0] || folder > 0)
        return 0;
    symbol *kind = nullptr;
    filekind_getname(name, folder, &kind);
    const project_category *c = project_category_forkind(kind);
    if (!c)
        return 0;
    symbol *file = gensym(name);
    if (project_item *existing = project_item_find(x, file)) {
        if (!existing->missing) {
            if (!existing->explicit_) {
                existing->explicit_ = 1;
                project_setupdate(x);
            }
            return 0;
        }
        // A missing item is dropped and built anew below, so that it takes up the file's present
        // location.
        project_item_remove(x, existing, true);
    }
    // Three values describe the outcome: local, the folder kept in the item (keep) and the folder
    // to check (where). Localising gives local 1 and keep 0; a file found globally in the same
    // folder gives 0 and 0; one inside the project 1 and 0; one anywhere else 1 and its own
    // folder.
    long local = 1;
    short keep = folder;
    short where = folder;
    const short project_folder = project_getprojectpath(x);
    if (project_has_name(x) && x->folder && x->folder != kProjectNoFolder && x->autolocalize && project_folder) {
        short found = 0;
        where = project_folder_holds(x, name, &found) ? found : project_copylocalfile(x, c, name, folder);
        keep = 0;
    } else {
        short found = 0;
        if (project_found_globally(name, &found) && found == folder) {
            local = 0;
            keep = 0;
        } else if (project_folder_inside(x, folder)) {
            keep = 0;
        }
    }
    const std::vector<project_item *> *list = project_category_list(x, c);
    // Must be worked out before the item is added, while the list is still empty for the first
    // patcher.
    const long toplevel = c->name == gensym("patchers") && list && list->empty() ? 1 : 0;
    // If the file can't be confirmed in where, for instance because the copy failed and gave 0,
    // the item is made by the variant that also takes the project.
    project_item *item = where && exists_in(where, name)
                             ? project_item_new(file, kind, 1, local, toplevel, keep)
                             : project_item_new_located(x, file, kind, 1, local, toplevel, keep);
    if (!item)
        return 0;
    project_item *ahead = before ? project_item_find_in(x, c, before) : nullptr;
    // A refused item is in no list, so it is freed here.
    if (project_item_add(x, item, ahead) != 0) {
        project_item_free(x, item);
        return 0;
    }
    if (out)
        *out = item;
    return 1;
}
