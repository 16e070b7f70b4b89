// jpatcher_vis.cpp: showing a patcher. The view is made by its class name ("patcherview" in "nobox"),
// so that the view layer supplies it; without that layer a patcher shown runs headless, counted as
// shown so that its boxes size themselves as in a shown patcher.
#include "patcher/jpatcher_vis.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

object *jpatcher_vis_imp(_jpatcher *p, long)
{
    if (!p || p->newviewdisabled)
        return nullptr;
    if (linklist_getsize(p->views) == 0) {
        static symbol *const patcherview = gensym("patcherview");
        if (auto *view = static_cast<object *>(object_new(_common_symbols->s_nobox, patcherview, p)))
            jpatcher_linkview(p, view);
    }
    if (p->visviews <= 0)
        p->visviews = 1;
    return static_cast<object *>(linklist_getindex(p->views, 0));
}
