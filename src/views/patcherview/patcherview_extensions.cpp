// patcherview_extensions.cpp: the patcher-view commands of bar extensions. Both kinds act on the
// window's frame, which the window's first view holds, and the command's check mark follows the frame
// after each run as well as at each menu or toolbar update.
#include "views/patcherview/patcherview_extensions.h"

#include <unordered_set>

#include "kernel/base/method_cast.h"
#include "parameters/hub/param_hub.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/patcherview/patcherview_enablers.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/windows/drawercontroller.h"
#include "vorl/attribute.h"
#include "vorl/command.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The tab the drawer of the view's window shows; null while it is closed.
symbol *shown_tab(_patcherview *x)
{
    // The symbol is looked up once and kept. Tabs are compared as pointers, which works because
    // gensym gives the same symbol for the same text.
    static symbol *const activeviewname = gensym("activeviewname");
    return x->framecomponent && x->framecomponent->isDrawerOpen() && x->drawercontroller
               ? object_attr_getsym(x->drawercontroller, activeviewname)
               : nullptr;
}

// The drawer is open on the extension of that command.
bool drawer_shows(_patcherview *x, symbol *command) { return command && shown_tab(x) == command; }

// The patcher can be edited in a window object of its own.
bool editable_in_window(_patcherview *x)
{
    // The holder is tested before its class name is asked for, so a view without a holder answers
    // false.
    static symbol *const jwind = gensym("jwind");
    return x->patcher && !jpatcher_get_noedit(x->patcher) && x->holder && object_classname(x->holder) == jwind;
}

// These two tabs are known by their translated titles, not by their commands' names, so the text
// here has to equal what the drawer reports as activeviewname; otherwise the command would never
// find its tab open and could not close it.
symbol *mappings_tab() { return gensym_tr("Mappings"); }
symbol *search_tab() { return gensym_tr("Search"); }

// A tab's command: the drawer showing the tab closes, else the tab opens; the check mark follows.
void toggle_tab(_patcherview *x, symbol *command, symbol *tab, void (*open)(object *controller, symbol *tab))
{
    static symbol *const closepatcherdrawer = gensym("closepatcherdrawer");
    // With another tab showing, the drawer is not closed: the open function is called for the
    // wanted tab instead.
    if (drawer_shows(x, tab))
        object_method(&x->ob, closepatcherdrawer, tab);
    else if (x->drawercontroller)
        open(x->drawercontroller, tab);
    // The drawer is asked again instead of the old state being inverted, so a run that opened
    // nothing, as without a drawer controller, leaves the command unchecked.
    jmenu_command_setstate(command, drawer_shows(x, tab) ? 1 : 0);
}

}  // namespace

void patcherview_addcommand_dynamic(method handler, method enabler, symbol *name)
{
    // Remembers the names registered here, for all calls together. It tells a command added
    // earlier by this function, which may be registered again with new functions, from a message
    // the class had on its own.
    static std::unordered_set<symbol *> added;
    vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("patcherview"));
    if (!c || !name || !name->name[0])
        return;
    // The first call for a free name passes because the class lacks it; a second call passes
    // because the set holds it. A name the class defines itself fails both ways and keeps its
    // function.
    if (!added.contains(name) && class_mess(c, name))
        return;
    added.insert(name);
    class_addcommand(c, handler, enabler, vorl::as_method(patcherview_command), name->name);
    patcherview_setcommandflags(name, kCommandOnRootView);
}

long patcherview_extensionsidebar(_patcherview *x, symbol *command, long, atom *, atom *)
{
    // For an extension, one symbol is both the command and the tab's name, so it is passed twice.
    toggle_tab(x, command, command, drawercontroller_extension);
    return 0;
}

// The frame and the shown tab come from the root view, while the selection and the editability are
// those of x itself, which may be another view in the same window.
long patcherview_sidebartab_enable(_patcherview *x, symbol *command, symbol *tab, bool by_selection, long *showing,
                                   bool set_state, bool editable)
{
    static symbol *const hasgrow = gensym("hasgrow");
    _patcherview *root = patcherview_rootview(x);
    object *window = patcherview_windowobject(x);
    if (!root || !root->framecomponent || !window || !object_attr_getlong(window, hasgrow))
        return 0;
    // With three boxes selected and the tab closed the answer is 3; with none selected it is 0,
    // which disables the command.
    const long state = by_selection ? patcherview_selectedboxcount(x) : 1;
    // This comes before the tab is looked at, so a patcher that fails it gets 0 even while its tab
    // is open, and the check mark stays as it was.
    if (editable && !editable_in_window(x))
        return 0;
    // A null tab is turned away first, since a closed drawer also reports null and the two would
    // compare equal.
    if (!tab || shown_tab(root) != tab) {
        if (set_state)
            jmenu_command_setstate(command, 0);
        return state;
    }
    if (set_state)
        jmenu_command_setstate(command, state);
    if (showing)
        *showing = 1;
    // The answer is 1 whatever the selection, so an open tab can still be closed with no box
    // selected.
    return 1;
}

long patcherview_extensionsidebar_enable(_patcherview *x, symbol *command)
{
    return patcherview_sidebartab_enable(x, command, command, false, nullptr, true, false);
}

long patcherview_showmappings(_patcherview *x, symbol *command, long, atom *, atom *)
{
    // The drawer function takes only the controller; the captureless lambda gives it the
    // two-argument form toggle_tab calls.
    toggle_tab(x, command, mappings_tab(), [](object *controller, symbol *) { drawercontroller_mappings(controller); });
    return 0;
}

long patcherview_showmappings_enable(_patcherview *x, symbol *command)
{
    // Without a hub the command is disabled before the drawer is asked, and its check mark is not
    // touched.
    if (!x->patcher || !object_parameter_get_hub(x->patcher))
        return 0;
    return patcherview_sidebartab_enable(x, command, mappings_tab(), false, nullptr, true, false);
}

long patcherview_showsidebarsearch(_patcherview *x, symbol *command, long, atom *, atom *)
{
    toggle_tab(x, command, search_tab(), [](object *controller, symbol *) { drawercontroller_search(controller); });
    return 0;
}

long patcherview_showsidebarsearch_enable(_patcherview *x, symbol *command)
{
    return patcherview_sidebartab_enable(x, command, search_tab(), false, nullptr, true, false);
}

long patcherview_transportbar(_patcherview *x, symbol *command, long, atom *, atom *)
{
    if (PatcherFrameComponent *frame = patcherview_toolbarframe(x))
        frame->setTransportBarVisible(!frame->isTransportBarVisible());
    // The enabler is run for its effect on the check mark, after the change, so that it reads the
    // new visibility; its answer is not needed.
    patcherview_transportbar_enable(x, command);
    return 0;
}

long patcherview_transportbar_enable(_patcherview *x, symbol *command)
{
    // Without a frame the check mark stays as it is, yet the command remains enabled.
    if (PatcherFrameComponent *frame = patcherview_toolbarframe(x))
        jmenu_command_setstate(command, frame->isTransportBarVisible() ? 1 : 0);
    return 1;
}

}  // namespace vorl::views
