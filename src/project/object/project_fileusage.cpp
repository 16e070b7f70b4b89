// project_fileusage.cpp: a project as the collector of the files a patcher says it uses: each file of a
// known kind is copied into its category's folder unless that folder holds one of the name already.
#include <cstring>

#include "kernel/base/method_cast.h"
#include "project/core/project.h"
#include "project/items/project_add.h"
#include "project/items/project_items.h"
#include "project/items/project_locate.h"
#include "project/object/project_messages.h"
#include "project/searchpath/project_searchpath.h"
#include "vorl/fileformat.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

void fileusage_addfiletype(t_project *x, long flags, symbol *name, long path)
{
    if ((flags & 1) || !name || !name->name[0])
        return;
    symbol *kind = nullptr;
    if (filekind_getname(name->name, static_cast<short>(path), &kind) != VORL_ERR_NONE || !kind)
        return;  // a file of no known kind is not the project's to keep
    const project_category *c = project_category_forkind(kind);
    const short folder = project_getpathforcategory(x, c);
    if (!folder || path_exists(folder, name->name))
        return;
    project_copylocalfile(x, c, name->name, static_cast<short>(path));
}

void fileusage_addfile(t_project *x, long flags, symbol *name, long path)
{
    fileusage_addfiletype(x, flags, name, path);
}

void fileusage_addfilename(t_project *x, long flags, symbol *name)
{
    if (!name)
        return;
    char found[VORL_PATH_CHARS];
    project_copyname(found, name->name);
    short folder = 0;
    uint32_t type = 0;
    long local = 0;
    if (project_locate(x, found, &folder, &type, 1, &local) == 0)
        fileusage_addfiletype(x, flags, gensym(found), folder);
}

void fileusage_ignored(t_project *) {}

}  // namespace

void project_fileusage_register(vorlclass *c)
{
    class_addmethod(c, as_method(fileusage_addfile), "addfile", AT_LONG, AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(fileusage_addfilename), "addfilename", AT_LONG, AT_SYMBOL, 0);
    class_addmethod(c, as_method(fileusage_addfiletype), "addfiletype", AT_LONG, AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(fileusage_ignored), "addpathname", AT_LONG, AT_SYMBOL, 0);
    class_addmethod(c, as_method(fileusage_ignored), "copyfolder", AT_SYMBOL, AT_LONG, 0);
    class_addmethod(c, as_method(fileusage_ignored), "makefolder", AT_SYMBOL, 0);
    class_addmethod(c, as_method(fileusage_ignored), "addpackage", AT_SYMBOL, AT_SYMBOL, 0);
    for (const char *name :
         {"addfile", "addfilename", "addfiletype", "addpathname", "copyfolder", "makefolder", "addpackage"})
        project_undocumented(c, name);
}
