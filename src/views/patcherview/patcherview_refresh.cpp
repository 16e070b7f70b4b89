// patcherview_refresh.cpp: the queueing of the view's find search and of its tool-bar and menu
// refresh, so that callers ask for both as often as they will and each runs once.
#include "views/patcherview/patcherview_refresh.h"

#include "kernel/base/method_cast.h"
#include "views/patcherview/patcherview_find.h"
#include "vorl/object.h"
#include "vorl/qelem.h"
#include "vorl/sysqelem.h"

namespace vorl::views {

namespace {

// The toolbars will refresh here. The menu bar is not rebuilt from here: rebuilt at every command update,
// it kept a newly shown window from becoming the active one.
void patcherview_docommandupdate(void *, sysqelem *) {}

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

void patcherview_commandupdate(_patcherview *x) { sysqelem_set(reinterpret_cast<sysqelem *>(x->commandupdater)); }

}  // namespace vorl::views
