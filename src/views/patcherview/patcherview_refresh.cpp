// patcherview_refresh.cpp: the queueing of the view's find search and of its tool-bar and menu
// refresh, so that callers ask for both as often as they will and each runs once.
#include "views/patcherview/patcherview_refresh.h"

#include "kernel/base/method_cast.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview_find.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "vorl/attribute.h"
#include "vorl/object.h"
#include "vorl/qelem.h"
#include "vorl/sysqelem.h"

namespace vorl::views {

namespace {

void update_toolbars(PatcherFrameComponent *frame)
{
    if (frame)
        for (int position : {0, 1, 2, 3})
            frame->getToolbar(position).updateToolbar();
}

// The frame's toolbars take their items' states. The menu bar is not rebuilt from here: rebuilt at every
// command update, it kept a newly shown window from becoming the active one.
void patcherview_docommandupdate(void *view, sysqelem *)
{
    update_toolbars(patcherview_toolbarframe(static_cast<_patcherview *>(view)));
}

}  // namespace

void patcherview_makerefreshes(_patcherview *x)
{
    x->findqelem = qelem_new(x, vorl::as_method(patcherview_findqfn));
    x->commandupdater = reinterpret_cast<object *>(sysqelem_new(x, patcherview_docommandupdate, 0, 0));
}

void patcherview_freerefreshes(_patcherview *x)
{
    if (x->findqelem)
        qelem_free(static_cast<qelem *>(x->findqelem));
    x->findqelem = nullptr;
    if (x->commandupdater)
        object_free(x->commandupdater);
    x->commandupdater = nullptr;
    patcherview_dropfindresults(x);
}

void patcherview_updatefind(_patcherview *x) { qelem_set(static_cast<qelem *>(x->findqelem)); }

PatcherFrameComponent *patcherview_toolbarframe(_patcherview *x)
{
    _patcherview *root = patcherview_rootview(x);
    return root && root->framecomponent ? root->framecomponent : x->framecomponent;
}

void patcherview_toolbars_updatetimer(_patcherview *x)
{
    if (PatcherFrameComponent *frame = patcherview_toolbarframe(x))
        for (int position : {0, 1, 2, 3})
            frame->getToolbar(position).updateTimer();
}

void patcherview_invalidatetoolbar(_patcherview *x) { update_toolbars(x->framecomponent); }

void patcherview_refreshtoolbars(_patcherview *x)
{
    if (PatcherFrameComponent *frame = patcherview_toolbarframe(x))
        frame->toolbarChanged();
}

void patcherview_update_toolbars_unpinned_last_save(_patcherview *x)
{
    PatcherFrameComponent *frame = patcherview_toolbarframe(x);
    if (!frame || !x->patcher)
        return;
    constexpr long bits[] = {8, 2, 1, 4};
    long mask = 0;
    for (int position : {0, 1, 2, 3})
        if (frame->getToolbar(position).getNumItems() > 0 && !frame->getToolbar(position).isPinned())
            mask |= bits[position];
    object_attr_setlong(x->patcher, gensym("toolbars_unpinned_last_save"), mask);
}

// A view being freed has let its updater go; what still asks it for an update then (an owner cleaning up
// as the view's frame goes) finds nothing to update.
void patcherview_commandupdate(_patcherview *x)
{
    if (x->commandupdater)
        sysqelem_set(reinterpret_cast<sysqelem *>(x->commandupdater));
}

}  // namespace vorl::views
