// patcherview_modecommands.cpp: the window commands that switch a patcher view's modes and zoom it one
// step ("lock", "presentation", "zoomin", "zoomout", as the View menu and the patcher toolbar offer
// them), with the enablers that also set the toggles' check marks from the view asked.
#include <cmath>

#include "kernel/base/editor_target.h"
#include "kernel/base/method_cast.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_commands.h"
#include "views/patcherview/patcherview_geometry.h"
#include "views/patcherview/patcherview_modes.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/patcherview/patcherview_zoomsteps.h"
#include "views/zoom/zoom_controller.h"
#include "vorl/atom.h"
#include "vorl/jpatcher_api.h"
#include "vorl/menu.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// A toggle runs with the state the menu asks for; without one (a key or a script) it flips the view's.
long requested(long ac, atom *av, bool current) { return ac > 0 ? atom_getlong(av) != 0 : !current; }

long lock(_patcherview *x, symbol *, long ac, atom *av, atom *)
{
    patcherview_setlocked(&x->ob, requested(ac, av, x->locked != 0));
    return 0;
}

long presentation(_patcherview *x, symbol *, long ac, atom *av, atom *)
{
    patcherview_setpresentation(&x->ob, requested(ac, av, x->presentation != 0));
    return 0;
}

// The check mark follows the view the menus or the toolbar ask about.
long lock_enabled(_patcherview *x, symbol *command)
{
    jmenu_command_setstate(command, x->locked ? 1 : 0);
    return editor_test_target() && x->patcher && !jpatcher_get_noedit(x->patcher) ? 1 : 0;
}

long presentation_enabled(_patcherview *x, symbol *command)
{
    jmenu_command_setstate(command, x->presentation ? 1 : 0);
    return x->patcher ? 1 : 0;
}

bool zooms_in(symbol *command) { return command == gensym("zoomin"); }

// Zooming keeps the middle of what the window shows in place.
long zoom(_patcherview *x, symbol *command, long, atom *, atom *)
{
    patcherview_zoom_aroundpoint(&x->ob, zooms_in(command) ? 1 : 0, nullptr, 0);
    patcherview_commandupdate(x);
    return 0;
}

// Enabled while a step of the zoom table leads somewhere from the view's zoom.
long zoom_enabled(_patcherview *x, symbol *command)
{
    PatcherComponent *pc = x->patchercomponent;
    if (!editor_test_target() || !pc)
        return 0;
    const int current = static_cast<int>(std::lround(pc->getZoomController()->getZoomFactor() * 100));
    int count = 0;
    int *table = nullptr;
    patcherview_get_zoomtable(&x->ob, &count, &table);
    return zoomStepPercent(table, count, current, zooms_in(command)) != current ? 1 : 0;
}

}  // namespace

void declare_patcherview_mode_commands(vorlclass *c)
{
    using vorl::as_method;
    declare_view_commands(c, {
                                 {"lock", as_method(lock), as_method(lock_enabled)},
                                 {"presentation", as_method(presentation), as_method(presentation_enabled)},
                                 {"zoomin", as_method(zoom), as_method(zoom_enabled)},
                                 {"zoomout", as_method(zoom), as_method(zoom_enabled)},
                             });
}

}  // namespace vorl::views
