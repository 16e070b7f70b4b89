// patcherview_show.cpp: showing a patcher view. The window is shown before the boxes hear of it, so
// that a box may measure itself on the screen, and the views of its other tabs with it; the keyboard
// focus goes where the window asks, else, when the window takes focus on showing, to the patcher's
// default focus box (or what it holds) or to the canvas; the window shows the patcher's obtrusive
// errors.
#include "views/patcherview/patcherview_show.h"

#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_redraw.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_errors.h"
#include "patcher/views/jpatcher_vis.h"
#include "views/box/boxcomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/patcherview/patcherview_visibility.h"
#include "views/frame/patcher_tabs.h"
#include "views/frame/patcherframecomponent.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// The patcher component of the outermost view that holds this one (a view inside a box of another).
PatcherComponent *outermost_patchercomponent(PatcherComponent *pc)
{
    PatcherComponent *outermost = pc;
    for (juce::Component *at = pc; at; at = at->getParentComponent())
        if (auto *found = dynamic_cast<PatcherComponent *>(at))
            outermost = found;
    return outermost;
}

// The box that the patcher's "defaultfocusbox" names, by scripting name or else by id; null for none.
t_jbox *default_focus_box(_patcherview *x)
{
    static symbol *const defaultfocusbox = gensym("defaultfocusbox");
    symbol *name = object_attr_getsym(x->patcher, defaultfocusbox);
    if (!name || name == _common_symbols->s_empty)
        return nullptr;
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    t_jbox *box = jpatcher_getnamedbox(p, name);
    return box ? box : jpatcher_getboxfromid(p, name);
}

// Where the focus goes when the window names no component: the component inside the default focus box,
// else that box's view, else the outermost canvas. A box being typed into in the window takes its edit
// up again instead of the canvas taking the focus. Null when nothing should take it.
juce::Component *focus_candidate(_patcherview *x)
{
    PatcherComponent *outermost = outermost_patchercomponent(x->patchercomponent);
    juce::Component *candidate = outermost;
    if (BoxComponent *edited = outermost->getCurrentEditBox()) {
        outermost->beginEditBox(edited->getObject(), nullptr);
        candidate = nullptr;
    }
    if (t_jbox *box = default_focus_box(x))
        if (BoxComponent *view = x->patchercomponent->boxComponentFromBox(&box->b_ob))
            candidate = view->getContainedComponent() ? view->getContainedComponent() : view;
    return candidate;
}

// The views of the window's other tabs are shown with it.
void show_other_tabs(_patcherview *x)
{
    PatcherTabbedComponent *tabs = x->framecomponent ? x->framecomponent->getTabComponent() : nullptr;
    if (!tabs)
        return;
    std::vector<object *> others;
    for (const auto &record : tabs->getTabData())
        if (object *tabView = record ? record->getTabView() : nullptr; tabView && tabView != &x->ob)
            others.push_back(tabView);
    for (object *tabView : others)
        object_method(tabView, gensym("vis"));
}

void dovisible_method(_patcherview *x) { patcherview_dovisible(x, 1); }

void makevisible_method(_patcherview *x) { patcherview_dovisible(x, 0); }

// The owner's component when it gives one, else the frame, else the patcher component.
void *getcomponent_method(_patcherview *x, juce::Component **out)
{
    static symbol *const getcomponent = gensym("getcomponent");
    if (!out)
        return nullptr;
    *out = nullptr;
    if (x->owner && zgetfn(x->owner, getcomponent))
        object_method(x->owner, getcomponent, out);
    if (!*out)
        *out = x->framecomponent ? static_cast<juce::Component *>(x->framecomponent) : x->patchercomponent;
    return *out;
}

}  // namespace

void patcherview_dovisible(_patcherview *x, long flag)
{
    static symbol *const vis = gensym("vis");
    static symbol *const getdefaultfocuscomponent = gensym("getdefaultfocuscomponent");
    static symbol *const patcherview_vis = gensym("patcherview_vis");
    static symbol *const visible = gensym("visible");
    static symbol *const notifyvorlworkspacechange = gensym("notifyvorlworkspacechange");
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    if (!x->visible) {
        x->visible = 1;
        visible_views(x).fetch_add(1, std::memory_order_relaxed);
    }
    jpatcher_update_boxes_before_vis(p);
    jpatcher_redrawpendingnow(p);
    object *wind = patcherview_windowobject(x);
    juce::Component *focus = nullptr;
    if (wind) {
        object_method(wind, vis, reinterpret_cast<void *>(flag));
        if (flag && zgetfn(wind, getdefaultfocuscomponent))
            object_method(wind, getdefaultfocuscomponent, &focus);
    }
    show_other_tabs(x);
    tell_objects(x, patcherview_vis);
    if (x->patchercomponent)
        x->patchercomponent->doUpdateBounds(true, true);
    if (flag && wind && x->patchercomponent) {
        // A window that takes no focus on showing ends the showing here.
        if (!focus && !object_method(wind, _common_symbols->s_focusonvis))
            return;
        if (!focus)
            focus = focus_candidate(x);
        if (focus && focus->isShowing())
            focus->grabKeyboardFocus();
    }
    if (x->framecomponent && jpatcher_obtrusiveerror_count(p) > 0)
        x->framecomponent->updateObtrusiveErrors();
    object_attr_touch(x, visible);
    // A shown view hears of new console output, which its toolbar marks.
    if (object *console = patcherview_console())
        object_attach_byptr_register(&x->ob, console, _common_symbols->s_nobox);
    object_method(x->patcher, notifyvorlworkspacechange);
    patcherview_commandupdate(x);
}

void declare_patcherview_show_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(dovisible_method), "vis", 0);
    class_addmethod(c, vorl::as_method(dovisible_method), "makefrontmost", 0);
    class_addmethod(c, vorl::as_method(makevisible_method), "makevisible", 0);
    class_addmethod(c, vorl::as_method(getcomponent_method), "getcomponent", AT_DIRECT, 0);
}

}  // namespace vorl::views
