// toolbar_zoom_menu.cpp: the zoom button and its control class, which stays attached to the view it
// shows and to the global object "vorl".
#include "views/controls/toolbar_zoom_menu.h"

#include <cstdio>

#include "kernel/base/method_cast.h"
#include "views/controls/toolbar_control.h"
#include "views/patcherview/patcherview_geometry.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The doubled percent sign in the format prints as one: 150 gives "150%".
juce::String percent_text(int percent)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", percent);
    return text;
}

// Gives null for a null object or one without the method, so calls can be nested and a gap
// anywhere in the chain yields null.
object *answer(object *x, const char *message)
{
    symbol *s = gensym(message);
    return x && zgetfn(x, s) ? static_cast<object *>(object_method(x, s)) : nullptr;
}

}  // namespace

// Each step keeps its percentage as text and its factor as value: 150 becomes "150%" and 1.5. The
// 100% step is marked when the table has one; viewzoommenu_createcomponent then replaces that mark
// with the real zoom.
ToolbarViewZoomMenuComponent::ToolbarViewZoomMenuComponent(PatcherToolbarItemComponent *hostingItem,
                                                           object *controlObject, t_jcontrol *definition)
    : ToolbarMenuComponent(hostingItem, controlObject, definition)
{
    int count = 0;
    int *percentages = nullptr;
    patcherview_get_zoomtable(view, &count, &percentages);
    for (int i = 0; i < count; ++i) {
        items.emplace_back(percent_text(percentages[i]).toRawUTF8(), percentages[i] / 100.0);
        if (items.back().value == 1.0)
            selection = i;
    }
}

void ToolbarViewZoomMenuComponent::setZoomFactor(double zoom)
{
    selection = -1;
    // The comparison is exact, so a step matches only when the zoom equals its percentage divided
    // by 100.0. The loop stops at the first match.
    for (size_t i = 0; i < items.size() && selection < 0; ++i)
        if (items[i].value == zoom)
            selection = static_cast<int64_t>(i);
    // Adding 0.5 before the cut to an integer rounds to the nearest percent: 1.237 gives 124.2,
    // shown as "124%".
    if (selection < 0)
        fallbackText = percent_text(static_cast<int>(100 * zoom + 0.5));
    repaint();
}

void ToolbarViewZoomMenuComponent::itemSelected()
{
    if (selection < 0 || selection >= static_cast<int64_t>(items.size()) || !getItem())
        return;
    // The target is looked up at the moment of choice, through the active view's "getwind" and
    // that object's "getassoc". A missing link means no zoom is set. The stored factor is not
    // touched here; viewzoommenu_notify updates it when the followed view reports the change.
    if (object *shown = answer(answer(getItem()->getActivePatcherview(), "getwind"), "getassoc"))
        patcherview_set_zoomfactor(shown, items[static_cast<size_t>(selection)].value);
}

}  // namespace vorl::views

namespace {

using vorl::views::PatcherToolbarItemComponent;
using vorl::views::ToolbarViewZoomMenuComponent;

struct t_viewzoommenu {
    // Must stay the first field: the object is created and handled through the common record, so
    // both need the same address.
    t_toolbarcontrol family;
    object *view;  // the view followed; attached to
    // The last zoom read from the view, or 1.0 without one. It is kept here so that a component
    // made later can start from it.
    double zoomfactor;
};

vorlclass *s_zoom_class = nullptr;

// Looked up at each use, and null when nothing is bound to the symbol; the callers that attach or
// detach test for that.
object *global_object() { return static_cast<object *>(_common_symbols->s_vorl->thing); }

// The cast holds because viewzoommenu_createcomponent installs this type. The result is null while
// there is no component.
ToolbarViewZoomMenuComponent *component_of(t_viewzoommenu *x)
{
    return static_cast<ToolbarViewZoomMenuComponent *>(x->family.component);
}

// The one place that changes the followed view, keeping attachment, pointer and stored zoom in
// step. The old view is detached first, so the object hears one view at a time. A null view only
// detaches and resets the zoom to 1.0.
void follow(t_viewzoommenu *x, object *view)
{
    if (x->view)
        object_detach_byptr(&x->family.ob, x->view);
    x->view = view;
    if (view)
        object_attach_byptr(&x->family.ob, view);
    x->zoomfactor = view ? patcherview_get_zoomfactor(view) : 1.0;
}

void *viewzoommenu_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_viewzoommenu *>(vorl::views::toolbarcontrol_new(s_zoom_class, item, control));
    if (!x)
        return nullptr;
    // follow reads this field to decide whether to detach, so it must be null before the first
    // call.
    x->view = nullptr;
    follow(x, item ? item->getActivePatcherview() : nullptr);
    if (object *global = global_object())
        object_attach_byptr(&x->family.ob, global);
    return x;
}

// Undoes both attachments made in viewzoommenu_new, the view's and the global object's.
void viewzoommenu_free(t_viewzoommenu *x)
{
    follow(x, nullptr);
    if (object *global = global_object())
        object_detach_byptr(&x->family.ob, global);
}

void viewzoommenu_createcomponent(t_viewzoommenu *x, juce::Component **out)
{
    auto *made = new ToolbarViewZoomMenuComponent(x->family.item, &x->family.ob, x->family.control);
    vorl::views::toolbarcontrol_setcomponent(&x->family, made, out);
    made->setZoomFactor(x->zoomfactor);
}

void viewzoommenu_notify(t_viewzoommenu *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const zoomfactor = gensym("zoomfactor"), *const activewindow = gensym("activewindow");
    // Only attribute changes matter here, and data is then the attribute, which is asked for its
    // name below.
    if (message != _common_symbols->s_attr_modified || !data)
        return;
    auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
    ToolbarViewZoomMenuComponent *component = component_of(x);
    if (name == zoomfactor) {
        // Stored even without a component, so that one created later shows the right zoom.
        x->zoomfactor = patcherview_get_zoomfactor(sender);
        if (component)
            component->setZoomFactor(x->zoomfactor);
    } else if (name == activewindow && sender == global_object() && object_attr_getobj(sender, activewindow) &&
               component && component->isShowing()) {
        object *active = x->family.item ? x->family.item->getActivePatcherview() : nullptr;
        // The same view needs no new attachment, and its zoom is already current.
        if (active == x->view)
            return;
        follow(x, active);
        component->setZoomFactor(x->zoomfactor);
    }
}

}  // namespace

void viewzoommenu_initclass()
{
    using vorl::as_method;
    // Repeated calls keep the first class. The size is that of the larger record, so there is room
    // for the view and the zoom after the common part.
    if (!s_zoom_class)
        s_zoom_class = vorl::views::toolbarcontrol_register(
            "viewzoommenu", as_method(viewzoommenu_new), as_method(viewzoommenu_free), sizeof(t_viewzoommenu),
            {{as_method(viewzoommenu_createcomponent), "createcomponent"},
             {as_method(viewzoommenu_notify), "notify"}});
}
