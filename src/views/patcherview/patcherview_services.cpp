// patcherview_services.cpp: the view messages of the patcher component's services, each passed on to
// the component when the view has one.
#include "views/patcherview/patcherview_services.h"

#include "kernel/base/method_cast.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_refresh.h"
#include "vorl/menu.h"
#include "vorl/atom.h"

// Without a component the offset is dropped, not kept for a later one.
void patcherview_updateoffset(_patcherview *x, double ox, double oy)
{
    if (x->patchercomponent)
        x->patchercomponent->updateOffset(ox, oy);
}

long patcherview_disableui(_patcherview *x, long disable)
{
    // The veil is null both without a component and when the component returns none; either way
    // the call still answers 0.
    if (auto *veil = x->patchercomponent ? x->patchercomponent->getDisableScreen() : nullptr)
        veil->setVisible(disable != 0);
    return 0;
}

void patcherview_devicestate(_patcherview *x, long kind, long state)
{
    // Other kinds are ignored whatever their state.
    if (kind != 2)
        return;
    if (auto *veil = x->patchercomponent ? x->patchercomponent->getFreezeScreen() : nullptr)
        veil->setVisible(state != 0);
}

void patcherview_showtarget(_patcherview *x, long on, long px, long py)
{
    if (!x->patchercomponent)
        return;
    if (on)
        x->patchercomponent->showTarget(static_cast<int>(px), static_cast<int>(py));
    else
        x->patchercomponent->hideTarget();
}

void patcherview_fadetinge(_patcherview *x, void *tinge, long ms)
{
    if (x->patchercomponent)
        x->patchercomponent->fadeTingeAndDelete(tinge, ms);
}

// Keeps ismappingenabled in step with the component and the two menu commands. While it is
// non-zero, the view's own selection getters answer nothing.
void patcherview_mappingenabled(_patcherview *x, long on, symbol *mode, t_jrgba *colour)
{
    static symbol *const midi = gensym("midi"), *const key = gensym("key");
    // Cleared before the component test, so a view without one ends up unmapped even when asked to
    // turn mapping on, and the component is told while the field is 0.
    x->ismappingenabled = 0;
    if (!x->patchercomponent)
        return;
    x->patchercomponent->patcherviewnotify_mappingenabled(on != 0, mode, colour);
    // On with "midi" gives 1, on with "key" gives 2; off, or on with another mode, gives 0,
    // although in that last case the component has been told that mapping is on.
    x->ismappingenabled = !on ? 0 : mode == midi ? 1 : mode == key ? 2 : 0;
    jmenu_command_setstate(gensym("midimap"), x->ismappingenabled & 1);
    // For "key" the field is 2: the line above yields 0 for midimap, and here the bit's value 2 is
    // turned into a state of 1.
    jmenu_command_setstate(gensym("keymap"), (x->ismappingenabled & 2) ? 1 : 0);
    // Asked for last, so the toolbars refresh after the new mapping state is stored.
    vorl::views::patcherview_commandupdate(x);
}

namespace vorl::views {

// The argument types listed for each message must match its function's parameters after the view,
// in number and order; the closing 0 ends the list.
void declare_patcherview_service_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(patcherview_updateoffset), "updateoffset", AT_FLOAT, AT_FLOAT, 0);
    class_addmethod(c, vorl::as_method(patcherview_disableui), "disableui", AT_LONG, 0);
    class_addmethod(c, vorl::as_method(patcherview_devicestate), "devicestate", AT_LONG, AT_LONG, 0);
    class_addmethod(c, vorl::as_method(patcherview_showtarget), "showtarget", AT_LONG, AT_LONG, AT_LONG, 0);
    class_addmethod(c, vorl::as_method(patcherview_fadetinge), "fadetinge", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(patcherview_mappingenabled), "mappingenabled", AT_DIRECT, 0);
}

}  // namespace vorl::views
