// patcherview_activation.cpp: one view of a window is its command target at a time, so a view that
// becomes active first deactivates the one before it; objects of class "active" in the patcher hear
// the change, and a view that goes inactive drops the cords it was connecting.
#include "views/patcherview/patcherview_activation.h"

#include "kernel/system/sysprocess.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "views/box/boxcomponent.h"
#include "views/frame/patcher_tabs.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_find.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/patcherview/patcherview_show.h"
#include "views/patcherview/patcherview_slideouts.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

long tell_active_object(void *data, object *o)
{
    static symbol *const active = gensym("active");
    if (o && object_classname(o) == active)
        object_method(o, _common_symbols->s_int, *static_cast<long *>(data));
    return 0;
}

}  // namespace

void patcherview_activate(_patcherview *x, long active)
{
    static symbol *const commandtarget = gensym("commandtarget");
    static symbol *const activate = gensym("activate");
    static symbol *const patcherview = gensym("patcherview");
    long now = active != 0;
    if (now == x->active)
        return;
    if (now && x->holder) {
        object *previous = object_attr_getobj(x->holder, commandtarget);
        if (previous && previous != &x->ob && object_classname(previous) == patcherview)
            object_method(previous, activate, 0L);
        object_attr_setobj(x->holder, commandtarget, &x->ob);
    }
    object_attr_setchar(x, gensym("active"), static_cast<unsigned char>(now));
    if (PatcherComponent *pc = x->patchercomponent) {
        // A cord still being connected would wait for a release the view no longer hears.
        if (!now && !pc->getPendingLines().empty())
            pc->abandonPendingLine(true);
        pc->repaint();
    }
    if (now)
        patcherview_find_activated(x);
    else if (sysprocess_isfront())
        patcherview_hideslideouts(&x->ob, 0);
    if (x->skipactivatenotify)
        x->skipactivatenotify = 0;
    else if (x->freeing)
        return;
    else
        jpatcher_iterate(reinterpret_cast<_jpatcher *>(x->patcher), tell_active_object, &now,
                         JPATCHER_ITERATE_SKIPNOOBJECT);
    // With the drawer open the window's commands (its drawer tabs among them) follow the active view, so
    // a view inside the window refreshes them when its activation changes.
    _patcherview *root = patcherview_rootview(x);
    if (root != x && root->framecomponent && root->framecomponent->isDrawerOpen())
        patcherview_commandupdate(x);
}

void patcherview_moveifoffdisplay(_patcherview *x) { patcherview_tellholder(x, "moveifoffdisplay"); }

long patcherview_isboxshowing(_patcherview *x, object *box)
{
    BoxComponent *view = x->patchercomponent && box ? x->patchercomponent->boxComponentFromBox(box) : nullptr;
    return view && view->isShowing() ? 1 : 0;
}

// Shows the window and selects the first of its tabs that shows this view: 0, or -1 when none does.
long patcherview_showtab(_patcherview *x)
{
    if (!x->holder)
        return -1;
    _patcherview *root = patcherview_rootview(x);
    patcherview_dovisible(root, 1);
    PatcherTabbedComponent *tabs = root->framecomponent ? root->framecomponent->getTabComponent() : nullptr;
    const int index = tabs ? tabs->indexOfTabView(&x->ob) : -1;
    if (index < 0)
        return -1;
    tabs->setCurrentTabIndex(index, true);
    return 0;
}

}  // namespace vorl::views
