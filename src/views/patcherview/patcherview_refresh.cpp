// patcherview_refresh.cpp: the view's find search and its tool-bar and menu refresh. Neither the find
// bar nor the tool bars and the menu bar exist yet: the search has no text to look for, which finds
// nothing, and there is nothing to refresh; what stands is the queueing, so that callers ask for both
// as they will.
#include "views/patcherview/patcherview_refresh.h"

#include "kernel/base/method_cast.h"
#include "vorl/object.h"
#include "vorl/qelem.h"
#include "vorl/sysmem.h"
#include "vorl/sysqelem.h"

namespace vorl::views {

namespace {

void drop_find_results(_patcherview *x)
{
    sysmem_freeptr(x->findresults);
    sysmem_freeptr(x->subfindresults);
    x->findresults = x->subfindresults = nullptr;
    x->findresultcount = x->subfindresultcount = 0;
}

// A locked view's find belongs to its find master. Without a find bar the text is empty, and an empty
// text finds nothing, so the last results go.
void patcherview_findqfn(_patcherview *x)
{
    if (x->locked)
        return;
    drop_find_results(x);
}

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
    drop_find_results(x);
}

void patcherview_updatefind(_patcherview *x) { qelem_set(static_cast<qelem *>(x->findqelem)); }

void patcherview_commandupdate(_patcherview *x) { sysqelem_set(reinterpret_cast<sysqelem *>(x->commandupdater)); }

}  // namespace vorl::views
