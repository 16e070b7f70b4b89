// jboxview_size.cpp: a box that shows a view inside itself has one size while the view shows and
// another while it is hidden; switching "viewvisibility" swaps them, in the patching and the
// presentation rectangle alike.
#include "views/boxview/jboxview.h"
#include "views/boxview/jboxview_record.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

bool known(const double *size) { return size[0] != -1 && size[1] != -1; }

void remember(double *size, const t_rect &r)
{
    size[0] = r.width;
    size[1] = r.height;
}

// The rectangle with the same origin and the given size.
t_rect sized(t_rect r, const double *size)
{
    r.width = size[0];
    r.height = size[1];
    return r;
}

void show(t_jboxview *x, t_jbox *box)
{
    static symbol *const getdefaultsize = gensym("boxview_getdefaultsize");
    double *sizes = x->sizes;
    bool none = true;
    for (int i = 0; i < 4; ++i)
        none = none && sizes[i] == -1;
    object *o = jbox_get_object(box);
    if (none && o && zgetfn(o, getdefaultsize))
        object_method(o, getdefaultsize, sizes + kShownPatching, sizes + kShownPresentation);
    t_rect r{};
    jbox_get_patching_rect(box, &r);
    remember(sizes + kHiddenPatching, r);
    if (known(sizes + kShownPatching)) {
        t_rect shown = sized(r, sizes + kShownPatching);
        jbox_set_patching_rect(box, &shown);
    }
    jbox_get_presentation_rect(box, &r);
    remember(sizes + kHiddenPresentation, r);
    if (known(sizes + kShownPresentation)) {
        t_rect shown = sized(r, sizes + kShownPresentation);
        jbox_set_presentation_rect(box, &shown);
    }
}

// Back to the hidden size when it is known; else the box keeps its width and folds to no height.
t_rect hidden_rect(t_rect r, const double *hidden)
{
    if (known(hidden))
        return sized(r, hidden);
    r.height = 0;
    return r;
}

void hide(t_jboxview *x, t_jbox *box)
{
    double *sizes = x->sizes;
    box->growboth = x->growboth;
    box->drawinlast = x->drawinlast;
    t_rect r{};
    jbox_get_patching_rect(box, &r);
    remember(sizes + kShownPatching, r);
    t_rect folded = hidden_rect(r, sizes + kHiddenPatching);
    jbox_set_patching_rect(box, &folded);
    jbox_get_presentation_rect(box, &r);
    remember(sizes + kShownPresentation, r);
    folded = hidden_rect(r, sizes + kHiddenPresentation);
    jbox_set_presentation_rect(box, &folded);
}

}  // namespace

void jboxview_viewvisibilitychanged(t_jbox *box)
{
    if (!jboxview_can_display_containingview(box))
        return;
    t_jboxview *x = jboxview_record(box);
    const char visible = x->viewvisibility ? 1 : 0;
    if (x->swappedvisibility != visible) {
        x->swappedvisibility = visible;
        if (visible)
            show(x, box);
        else
            hide(x, box);
    }
    jboxview_enable_containedviewattrs(box, visible != 0);
}

}  // namespace vorl::views
