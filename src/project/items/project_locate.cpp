// project_locate.cpp: finding a file through a project: the folder an item of that name records comes
// first (an index lookup), then the project's folders and the global search path.
#include "project/items/project_locate.h"

#include <cstring>

#include "files/path/path_locate.h"
#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

bool locate_through_items(t_project *x, char *name, short *outpath, uint32_t *outtype, long *outlocal)
{
    project_item *item = project_item_find(x, gensym(name));
    if (!item || !item->folder || item->folder == kProjectNoFolder)
        return false;
    char found_name[VORL_PATH_CHARS];
    project_copyname(found_name, name);
    short found = 0;
    uint32_t type = 0;
    if (path_findfile(found_name, item->folder, &found, &type, nullptr, 0, 0, 0) != 0)
        return false;
    project_copyname(name, found_name);
    *outpath = item->folder;
    if (outtype)
        *outtype = type;
    if (outlocal)
        *outlocal = project_folder_inside(x, item->folder) ? 1 : item->local;
    return true;
}

}  // namespace

long project_locate(t_project *x, char *name, short *outpath, uint32_t *outtype, long wish_local, long *outlocal)
{
    if (!x || !name || !name[0])
        return -1;
    if (locate_through_items(x, name, outpath, outtype, outlocal))
        return 0;
    return project_locate_infolders(x, name, outpath, outtype, nullptr, 0, wish_local, outlocal);
}

bool project_locate_item(t_project *x, const project_item *item, long wish_local, project_found &found)
{
    found = project_found{};
    project_copyname(found.name, item->name->name);
    return project_locate(x, found.name, &found.folder, &found.type, wish_local, &found.local) == 0;
}

bool project_found_globally(const char *name, short *folder)
{
    char copy[VORL_PATH_CHARS];
    project_copyname(copy, name);
    uint32_t type = 0;
    return locatefile_extended_flags_internal(copy, folder, &type, nullptr, 0, LOCATEFILE_SKIP_CONTEXT_AND_DEFAULT) ==
           0;
}

bool project_folder_holds(t_project *x, const char *name, short *folder)
{
    char copy[VORL_PATH_CHARS];
    project_copyname(copy, name);
    const short own = project_getprojectpath(x);
    return own && own != kProjectNoFolder && path_resolvefile_recursive(copy, own, folder) == 0;
}

short project_object_locatefile(object *project, char *name, short *outpath, uint32_t *outtype, const uint32_t *types,
                                long count, long)
{
    if (!project_is(project) || !name || !name[0])
        return -1;
    auto *x = reinterpret_cast<t_project *>(project);
    long local = 0;
    if (locate_through_items(x, name, outpath, outtype, &local))
        return 0;
    return project_locate_infolders(x, name, outpath, outtype, types, count, 1, &local) == 0 ? 0 : -1;
}
