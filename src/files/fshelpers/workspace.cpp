// workspace.cpp: the "workspace" object. Revealing a file opens its folder with the desktop's own
// opener; the folder's name goes to the child as one argument through posix_spawnp, so spaces,
// quotes or semicolons in it never meet a shell.
#include "files/fshelpers/workspace.h"

#include <mutex>
#include <string>

#include "files/path/pathobject.h"
#include "kernel/base/method_cast.h"
#include "platform/process.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

struct workspace {
    object ob;
};

vorlclass *s_workspace_class = nullptr;

void *workspace_new() { return object_alloc(s_workspace_class); }

}  // namespace

void workspace_initclass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        vorlclass *c = class_new("workspace", vorl::as_method(workspace_new), nullptr, sizeof(workspace), nullptr, 0);
        class_addmethod(c, vorl::as_method(workspace_revealinfinder), "revealinfinder", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        s_workspace_class = c;
    });
}

vorl_err workspace_revealinfinder(object *, short path, const char *)
{
    pathobject folder;
    if (path_resolve(path, &folder) != VORL_ERR_NONE || pathobject_fillname(&folder) != VORL_ERR_NONE)
        return VORL_ERR_GENERIC;
    return vorl::platform::open_with_desktop(folder.name) ? VORL_ERR_NONE : VORL_ERR_GENERIC;
}
