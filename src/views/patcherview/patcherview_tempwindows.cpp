// patcherview_tempwindows.cpp: the list holds the windows without owning them, so freeing it leaves
// them to whoever made them.
#include "views/patcherview/patcherview_tempwindows.h"

#include "vorl/linklist.h"

namespace vorl::views {

void patcherview_addtempwindow(_patcherview *x, object *window)
{
    if (!window)
        return;
    if (!x->tempwindows)
        x->tempwindows = linklist_new();
    if (x->tempwindows)
        linklist_append(x->tempwindows, window);
}

void patcherview_removetempwindow(_patcherview *x, object *window)
{
    if (x->tempwindows)
        linklist_chuckobject(x->tempwindows, window);
}

void patcherview_freetempwindows(_patcherview *x)
{
    if (x->tempwindows)
        linklist_chuck(x->tempwindows);
    x->tempwindows = nullptr;
}

}  // namespace vorl::views
