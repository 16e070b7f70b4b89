// patcherview_tempwindows.cpp: the list holds the windows without owning them, so freeing it leaves
// them to whoever made them.
#include "views/patcherview/patcherview_tempwindows.h"

#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

// Keeps a view's list of windows and passes its activation on to them. The list pointer is null
// before the first add and after freeing, and each routine here copes with that.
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

void patcherview_processactive(_patcherview *x, long active)
{
    symbol *message = gensym(active ? "vis" : "invis");
    // Read once, so the loop stays bounded even if a window's handler adds more windows.
    const long count = x->tempwindows ? linklist_getsize(x->tempwindows) : 0;
    // Windows lacking the message are skipped.
    for (long i = 0; i < count; ++i)
        if (auto *window = static_cast<object *>(linklist_getindex(x->tempwindows, i)); window && zgetfn(window, message))
            object_method(window, message, &x->ob);
}

void patcherview_freetempwindows(_patcherview *x)
{
    if (x->tempwindows)
        linklist_chuck(x->tempwindows);
    // Cleared so that a second call does nothing and a later add starts a new list.
    x->tempwindows = nullptr;
}

}  // namespace vorl::views
