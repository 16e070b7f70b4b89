// xpcoll_unfreeze.cpp: unfreezing a device: its zipped folders are unpacked straight into the
// project's folder, the entries get their merge actions, and only when no conflict is left undecided
// are the entries written back, with backups of what they replace. The project and the patcher are
// reached by message name.
#include <string>

#include "files/collective/xpcoll_assets.h"
#include "files/collective/xpcoll_merge.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

// Calls the project's method of that name when it has one: its answer, or null.
void *project_call(object *project, const char *selector, void *argument = nullptr)
{
    symbol *s = gensym(selector);
    return project && zgetfn(project, s) ? object_method(project, s, argument) : nullptr;
}

long find_folders(void *item, void *coll)
{
    return xpcoll_findassets_folders(static_cast<xpcentry *>(item), static_cast<xpcoll *>(coll));
}

}  // namespace

long xpcoll_unfreezedevice(xpcoll *coll, object *patcher, object *project)
{
    if (!coll || !project)
        return -1;
    project_call(project, "setunfreezing", reinterpret_cast<void *>(1));
    // The question whether to keep the development path needs the application's text dialog, which
    // the files layer cannot show: the default folder is taken, as when the question is declined.
    if (object_attr_getlong(project, gensym("devpathtype")) != 0) {
        object_attr_setlong(project, gensym("devpathtype"), 0);
        project_call(project, "getprojectpath_default");
    }
    const short target = static_cast<short>(reinterpret_cast<intptr_t>(project_call(project, "getprojectpath")));
    if (!target) {
        project_call(project, "setunfreezing", nullptr);
        return -1;
    }
    xpcoll_reference(coll);
    post("%s", gensym_tr("unfreezing device...")->name);

    const short temppath = coll->temppath;
    coll->temppath = target;
    linklist_funall(coll->entries, find_folders, coll);
    coll->temppath = temppath;

    xpcoll_initmerge(coll, 0);
    if (xpcoll_numunresolvedconflicts(coll) > 0) {
        xpcoll_dereference(coll);
        symbol *name = patcher ? object_attr_getsym(patcher, gensym("name")) : nullptr;
        std::string text = gensym_tr("%s has new unresolved conflicts and cannot be unfrozen")->name;
        if (const size_t at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, name ? name->name : "");
        error("%s", text.c_str());
        project_call(project, "setunfreezing", nullptr);
        return -1;
    }
    if (patcher && zgetfn(patcher, gensym("setcoll")))
        object_method(patcher, gensym("setcoll"), nullptr);
    char name[VORL_PATH_CHARS] = "";
    short parent = 0;
    path_getname(target, name, &parent);
    xpcoll_merge(coll, patcher, parent, name, XPCOLL_MERGE_INSIDE_ONLY);
    xpcoll_dereference(coll);
    if (patcher)
        object_attr_setlong(patcher, gensym("cansave"), 1);
    project_call(project, "setunfreezing", nullptr);
    post("%s", gensym_tr("unfreeze complete")->name);
    return 0;
}
