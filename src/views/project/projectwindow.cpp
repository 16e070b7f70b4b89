// projectwindow.cpp: making and showing the project window and linking its boxes to the project.
#include "views/project/projectwindow.h"

#include "patcher/editing/jpatcher_makers.h"
#include "project/core/project.h"
#include "views/markup/markup_escape.h"
#include "views/project/projectview.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views::project {

namespace {

object *box_object(t_jbox *box) { return box ? jbox_get_object(box) : nullptr; }

}  // namespace

object *projectwindow_show(object *project)
{
    if (!project_is(project))
        return nullptr;
    auto *x = reinterpret_cast<t_project *>(project);
    // A project that already has a window gets no second one: the existing window is brought to
    // the front. The cast above relies on the project_is test.
    if (x->window) {
        object_method(x->window, gensym("front"));
        return x->window;
    }
    // The class has to be registered before a box of it is made from text below.
    projectview_initclass();
    const t_rect r = x->viewrect;
    const double place[4] = {r.x, r.y, r.width, r.height};
    _jpatcher *p = jpatcher_new_lockedwindow(place, x->name ? x->name->name : "", "");
    if (!p)
        return nullptr;
    object *patcher = &p->p_ob;
    object *viewbox = box_object(newobject_sprintf(p, "@vorlclass projectview @patching_rect 0 1 %.6f %.6f", r.width,
                                                   r.height));
    // The pane is placed from the bottom edge: with a height of 500 the separator lies at y 382
    // and the details box at y 383, both hidden at first.
    object *separator = box_object(newobject_sprintf(p, "@vorlclass zarn.line @patching_rect 0 %.6f %.6f 1 @hidden 1",
                                                     r.height - 118, r.width + 1));
    object *details = box_object(newobject_sprintf(p, "@vorlclass markup @patching_rect 0 %.6f %.6f 119 @hidden 1",
                                                   r.height - 117, r.width + 1));
    if (details)
        markup_addescapedtext(object_class(details));
    // The model is set before the patcher is shown, so that a component made for the new view
    // finds the project through the box.
    if (viewbox)
        object_attr_setobj(viewbox, gensym("model"), project);
    object_method(patcher, _common_symbols->s_vis);
    object *view = jpatcher_get_firstview(patcher);
    if (view)
        object_attr_setobj(view, _common_symbols->s_owner, project);
    // A box or view that could not be made is passed on as null.
    object_method(project, gensym("setwindow"), patcher, view, viewbox, separator, details);
    if (viewbox)
        object_method(viewbox, gensym("refresh"));
    return patcher;
}

}  // namespace vorl::views::project
