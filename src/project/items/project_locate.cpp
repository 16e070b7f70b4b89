// project_locate.cpp: finding a file through a project for its items, wishing it local or global, and
// the two plain questions of where a file of the name lies (the global search path alone, the project
// folder's tree).
#include "project/items/project_locate.h"

#include <cstring>

#include "files/path/path_locate.h"
#include "project/core/project.h"
#include "project/items/project_items.h"
#include "project/items/project_lookup.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

long project_locate(t_project *x, char *name, short *outpath, uint32_t *outtype, long wish_local, long *outlocal)
{
    if (!x || !name || !name[0])
        return -1;
    long local = wish_local ? 1 : 0;
    if (project_locatefile_flags(x, name, outpath, outtype, nullptr, 0, &local, 0) != 0)
        return -1;
    if (outlocal)
        *outlocal = local;
    return 0;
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
