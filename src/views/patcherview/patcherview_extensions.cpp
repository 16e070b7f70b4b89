// patcherview_extensions.cpp: the patcher-view commands of bar extensions. Both kinds act on the
// window's frame, which the window's first view holds, and the command's check mark follows the frame
// after each run as well as at each menu or toolbar update.
#include "views/patcherview/patcherview_extensions.h"

#include <unordered_set>

#include "kernel/base/method_cast.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/windows/drawercontroller.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The drawer is open on the extension of that command.
bool drawer_shows(_patcherview *x, symbol *command)
{
    static symbol *const activeviewname = gensym("activeviewname");
    return x->framecomponent && x->framecomponent->isDrawerOpen() && x->drawercontroller &&
           object_attr_getsym(x->drawercontroller, activeviewname) == command;
}

}  // namespace

void patcherview_addcommand_dynamic(method handler, method enabler, symbol *name)
{
    static std::unordered_set<symbol *> added;
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("patcherview"));
    if (!c || !name || !name->name[0])
        return;
    if (!added.contains(name) && class_mess(c, name))
        return;
    added.insert(name);
    class_addcommand(c, handler, enabler, vorl::as_method(patcherview_command), name->name);
    patcherview_setcommandflags(name, kCommandOnRootView);
}

long patcherview_extensionsidebar(_patcherview *x, symbol *command, long, atom *, atom *)
{
    static symbol *const closepatcherdrawer = gensym("closepatcherdrawer");
    if (drawer_shows(x, command))
        object_method(&x->ob, closepatcherdrawer, command);
    else if (x->drawercontroller)
        drawercontroller_extension(x->drawercontroller, command);
    patcherview_extensionsidebar_enable(x, command);
    return 0;
}

long patcherview_extensionsidebar_enable(_patcherview *x, symbol *command)
{
    jmenu_command_setstate(command, drawer_shows(x, command) ? 1 : 0);
    return x->drawercontroller ? 1 : 0;
}

long patcherview_transportbar(_patcherview *x, symbol *command, long, atom *, atom *)
{
    if (PatcherFrameComponent *frame = patcherview_toolbarframe(x))
        frame->setTransportBarVisible(!frame->isTransportBarVisible());
    patcherview_transportbar_enable(x, command);
    return 0;
}

long patcherview_transportbar_enable(_patcherview *x, symbol *command)
{
    PatcherFrameComponent *frame = patcherview_toolbarframe(x);
    jmenu_command_setstate(command, frame && frame->isTransportBarVisible() ? 1 : 0);
    return frame ? 1 : 0;
}

}  // namespace vorl::views
