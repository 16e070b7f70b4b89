// patcherview_services_canvas.cpp: a patcher view's services on its canvas and box views. The box
// services act on the box's view in this view and do nothing for a box it does not show.
#include "views/patcherview/patcherview_services_canvas.h"

#include <utility>

#include "kernel/base/method_cast.h"
#include "patcher/lifecycle/jpatcher_tracing.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_insert.h"
#include "views/patcherview/patcherview_modes.h"
#include "views/patcherview/patcherview_slideouts.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

BoxComponent *view_of(_patcherview *x, object *box)
{
    return x->patchercomponent && box ? x->patchercomponent->boxComponentFromBox(box) : nullptr;
}

void setcontainedcomponent(_patcherview *x, object *box, juce::Component *c)
{
    if (BoxComponent *view = view_of(x, box))
        view->setContainedComponent(c, true);
}

void setcontainedcomponentnotransform(_patcherview *x, object *box, juce::Component *c)
{
    if (BoxComponent *view = view_of(x, box))
        view->setContainedComponent(c, false);
}

void *getcontainedcomponent(_patcherview *x, object *box, juce::Component **out)
{
    BoxComponent *view = view_of(x, box);
    juce::Component *contained = view ? view->getContainedComponent() : nullptr;
    if (out)
        *out = contained;
    return contained;
}

// The box is about to delete its component: a view holder lets go of it, a plain box view keeps it.
void forgetcontainedcomponent(_patcherview *x, object *box)
{
    if (BoxComponent *view = view_of(x, box))
        view->forgetContainedComponent();
}

void startprogress(_patcherview *x, object *box, double *progress)
{
    if (BoxComponent *view = view_of(x, box))
        view->startProgress(progress);
}

void stopprogress(_patcherview *x, object *box)
{
    if (BoxComponent *view = view_of(x, box))
        view->stopProgress();
}

// Every box of the patcher, in order, that takes the message gets it with the view.
void tell_boxes(_patcherview *x, symbol *message)
{
    for (object *b = x->patcher ? jpatcher_get_firstobject(x->patcher) : nullptr; b;
         b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        if (zgetfn(b, message))
            object_method(b, message, &x->ob);
}

void recreate_vis(_patcherview *x) { tell_boxes(x, gensym("recreate_vis")); }

void recreate_invis(_patcherview *x) { tell_boxes(x, gensym("recreate_invis")); }

void scrollto(_patcherview *x, t_pt *point, long animate)
{
    if (x->patchercomponent && point)
        x->patchercomponent->scrollViewportTo(*point, animate != 0);
}

void scrollviewtoshow(_patcherview *x, t_rect *rect, long animate)
{
    if (x->patchercomponent && rect)
        x->patchercomponent->scrollViewportToShow(*rect, animate != 0);
}

void scrollselectedobjectsintoview(_patcherview *x, long animate)
{
    if (x->patchercomponent)
        x->patchercomponent->scrollSelectedObjectsIntoView(animate != 0);
}

// The canvas outlines itself while a drag is active over it, and a browser that slid out over the
// view shrinks out of the drag's way.
void dragactive(_patcherview *x, long flag)
{
    if (x->patchercomponent && x->patchercomponent->getDragActive() != (flag != 0))
        x->patchercomponent->setDragActive(flag != 0);
    patcherview_hideslideouts(&x->ob, 1);
}

void setchildcomponent(_patcherview *x, juce::Component *c)
{
    if (!x->patchercomponent || !c)
        return;
    x->patchercomponent->addAndMakeVisible(c);
    c->toFront(false);
}

// The keyboard focus goes to the canvas while it shows.
void select(_patcherview *x)
{
    PatcherComponent *pc = x->patchercomponent;
    juce::Component *canvas = pc ? pc->getContentComponent() : nullptr;
    if (canvas && canvas->isShowing())
        canvas->grabKeyboardFocus();
    else if (pc && !canvas)
        pc->grabKeyboardFocus();
}

void refreshscrollbarmode(_patcherview *x)
{
    if (x->patchercomponent)
        x->patchercomponent->getViewport()->sendLookAndFeelChange();
}

void notify_attribute(_patcherview *x, const char *name)
{
    object_notify(&x->ob, _common_symbols->s_attr_modified, object_attr_get(&x->ob, gensym(name)));
}

void resizenotify(_patcherview *x) { notify_attribute(x, "rect"); }

void visiblecanvasrectnotify(_patcherview *x) { notify_attribute(x, "visiblecanvasrect"); }

void updatetitle(_patcherview *x)
{
    static symbol *const notifyvorlworkspacechange = gensym("notifyvorlworkspacechange");
    notify_attribute(x, "title");
    if (x->patcher && zgetfn(x->patcher, notifyvorlworkspacechange))
        object_method(x->patcher, notifyvorlworkspacechange);
}

void enabletracing(_patcherview *x, long flag)
{
    if (x->patcher)
        jpatcher_enabletracing(reinterpret_cast<_jpatcher *>(x->patcher), flag);
}

// The debugging menu's switches: each turns its own mode on, or off when it is the one on.
template <char mode>
void toggletracing(_patcherview *x)
{
    static symbol *const tracing = gensym("tracing");
    if (x->patcher)
        jpatcher_enabletracing(reinterpret_cast<_jpatcher *>(x->patcher),
                               object_attr_getchar(x->patcher, tracing) == mode ? 0 : mode);
}

void updatelookandfeel(_patcherview *x)
{
    static symbol *const message = gensym("updatelookandfeel");
    if (x->owner && zgetfn(x->owner, message))
        object_method(x->owner, message);
}

void toolbarclick(_patcherview *, object *) {}

// The host's colours changed (the dictionary of them is not read here).
void colors_changed(_patcherview *x, object *)
{
    if (x->patchercomponent)
        x->patchercomponent->colorsChanged();
}

// "tinge": the boxes flash (kept when asked; the kept tinge is answered, to fade later).
void *tinge(_patcherview *x, long count, atom *boxes, atom *actions, long scroll, long animate, long keep)
{
    return patcherview_showboxes(&x->ob, count, boxes, actions, scroll != 0, animate != 0, true, keep != 0);
}

}  // namespace

void declare_patcherview_canvas_services(vorlclass *c)
{
    const std::pair<method, const char *> direct[] = {
        {as_method(setcontainedcomponent), "setcontainedcomponent"},
        {as_method(setcontainedcomponentnotransform), "setcontainedcomponentnotransform"},
        {as_method(getcontainedcomponent), "getcontainedcomponent"},
        {as_method(forgetcontainedcomponent), "forgetcontainedcomponent"},
        {as_method(startprogress), "startprogress"},
        {as_method(stopprogress), "stopprogress"},
        {as_method(patcherview_endeditbox), "endeditbox"},
        {as_method(scrollto), "scrollto"},
        {as_method(scrollviewtoshow), "scrollviewtoshow"},
        {as_method(scrollselectedobjectsintoview), "scrollselectedobjectsintoview"},
        {as_method(dragactive), "dragactive"},
        {as_method(setchildcomponent), "setchildcomponent"},
        {as_method(toolbarclick), "toolbarclick"},
        {as_method(tinge), "tinge"},
        {as_method(colors_changed), "colors_changed"},
    };
    for (const auto &[fn, name] : direct)
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    const std::pair<method, const char *> plain[] = {
        {as_method(recreate_vis), "recreate_vis"},
        {as_method(recreate_invis), "recreate_invis"},
        {as_method(select), "select"},
        {as_method(refreshscrollbarmode), "refreshscrollbarmode"},
        {as_method(resizenotify), "resizenotify"},
        {as_method(visiblecanvasrectnotify), "visiblecanvasrectnotify"},
        {as_method(updatetitle), "updatetitle"},
        {as_method(updatelookandfeel), "updatelookandfeel"},
        {as_method(toggletracing<1>), "traceenable"},
        {as_method(toggletracing<2>), "illustration"},
    };
    for (const auto &[fn, name] : plain)
        class_addmethod(c, fn, name, 0);
    class_addmethod(c, as_method(enabletracing), "enabletracing", AT_LONG, 0);
}

}  // namespace vorl::views
