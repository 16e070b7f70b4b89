// patcherview_closing.cpp: a view that closes takes its patcher with it only when nothing else holds
// the patcher: a patcher in a box belongs to the box, and another view still shows it.
#include "views/patcherview/patcherview_closing.h"

#include "patcher/lifecycle/jpatcher_closecheck.h"
#include "patcher/model/jpatcher.h"
#include "patcher/workspace/vorlworkspace.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_visibility.h"
#include "vorl/attribute.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

long view_count(_patcherview *x, const char *which) { return object_attr_getlong(x->patcher, gensym(which)); }

_jpatcher *patcher_of(_patcherview *x) { return reinterpret_cast<_jpatcher *>(x->patcher); }

}  // namespace

long patcherview_okclose(_patcherview *x, char *text, short *result)
{
    static symbol *const okclose = gensym("okclose");
    short answer = 0;
    if (x->owner && zgetfn(x->owner, okclose))
        object_method(x->owner, okclose, text, &answer);
    if (!answer)
        answer = view_count(x, "numwindowviews") < 2 ? 0 : 3;
    if (result)
        *result = answer;
    return answer;
}

// A box still being typed into enters its text first, so a close loses none of it.
void *patcherview_forbidclose(_patcherview *x)
{
    if (x->patchercomponent)
        x->patchercomponent->endEditBox();
    if (view_count(x, "numviews") >= 2)
        return nullptr;
    return reinterpret_cast<void *>(jpatcher_forbidclose(patcher_of(x)));
}

void patcherview_close_canceled(_patcherview *x) { jpatcher_close_canceled(patcher_of(x)); }

// Freeing a patcher that a box holds would leave the box with a patcher that is gone, so such a patcher
// only loses the view, as an embedded one does.
void patcherview_close(_patcherview *x)
{
    const long n = view_count(x, "numviews");
    x->freeing = 1;
    object *patcher = x->patcher;
    if (n == 1 && !jpatcher_get_box(patcher)) {
        vorlworkspace_removeclient_sync(vorlworkspace_getglobal(), patcher);
        patcherview_invis(x);
        object_free(patcher);
        return;
    }
    patcherview_invis(x);
    object_free(x);
}

void patcherview_hidewindow(_patcherview *x)
{
    if (!x->visible)
        return;
    if (view_count(x, "numviews") < 2)
        patcherview_invis(x);
    else
        object_free(x);
}

}  // namespace vorl::views
