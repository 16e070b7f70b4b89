// patcherview_drawer.cpp: the drawer messages of a patcher view. Only a view with a frame of its own
// (a window's first view) has a drawer; the tool it shows is a view of its own, given a frame and the
// window of the view whose drawer shows it.
#include "views/patcherview/patcherview_drawer.h"

#include "kernel/base/method_cast.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview_activation.h"
#include "views/patcherview/patcherview_services_window.h"
#include "views/patcherview/patcherview_show.h"
#include "views/patcherview/patcherview_visibility.h"
#include "views/windows/drawercontroller.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

_patcherview *as_patcherview(object *o)
{
    static symbol *const patcherview = gensym("patcherview");
    return o && object_classname(o) == patcherview ? reinterpret_cast<_patcherview *>(o) : nullptr;
}

juce::Component *component_of(object *o)
{
    static symbol *const getcomponent = gensym("getcomponent");
    juce::Component *component = nullptr;
    if (o && zgetfn(o, getcomponent))
        object_method(o, getcomponent, &component);
    return component;
}

// A tool view takes the window of the view whose drawer shows it (the one showing it now, when it was
// shown in another window before), and a frame of its own. Its component is its owner's, else its frame,
// else its canvas; another kind of tool answers "getcomponent" itself.
juce::Component *prepared_tool(_patcherview *x, object *tool)
{
    _patcherview *view = as_patcherview(tool);
    if (!view)
        return component_of(tool);
    if (!view->framecomponent && view->patchercomponent)
        patcherview_makeframe(view);
    if (!view->ownsholder)
        view->holder = x->holder;
    patcherview_dovisible(view, 0);
    if (juce::Component *owned = component_of(view->owner))
        return owned;
    if (view->framecomponent)
        return view->framecomponent;
    return view->patchercomponent;
}

object *active_tool(_patcherview *x)
{
    static symbol *const activeview = gensym("activeview");
    return x->drawercontroller ? object_attr_getobj(x->drawercontroller, activeview) : nullptr;
}

// The tool, when it is shown, is deactivated and hidden.
void put_aside(object *tool)
{
    static symbol *const activate = gensym("activate");
    static symbol *const visible = gensym("visible");
    static symbol *const invis = gensym("invis");
    if (!tool || !object_attr_getlong(tool, visible))
        return;
    if (_patcherview *view = as_patcherview(tool)) {
        patcherview_activate(view, 0);
        patcherview_invis(view);
        return;
    }
    if (zgetfn(tool, activate))
        object_method(tool, activate, reinterpret_cast<void *>(0L));
    if (zgetfn(tool, invis))
        object_method(tool, invis);
}

// With a tool view (or the active tool): the drawer shows it and it becomes the active tool, a shown
// one before it put aside. Without either: a help patcher's reference opens, else the default tab.
void opendrawerwithpatcherview(_patcherview *x, object *tool)
{
    static symbol *const activeview = gensym("activeview");
    static symbol *const ishelpfile = gensym("ishelpfile");
    static symbol *const indrawer = gensym("indrawer");
    PatcherFrameComponent *frame = x->framecomponent;
    object *controller = x->drawercontroller;
    if (!frame || !controller)
        return;
    object *before = active_tool(x);
    object *target = tool ? tool : before;
    if (!target) {
        const bool help = object_attr_getlong(x->patcher, ishelpfile) != 0;
        drawercontroller_clicked(controller, help ? gensym_tr("Reference") : drawercontroller_defaulttab(controller));
        return;
    }
    if (before != target)
        put_aside(before);
    juce::Component *component = prepared_tool(x, target);
    if (!component)
        return;
    frame->openDrawer(component);
    object_attr_setobj(controller, activeview, target);
    object_notify(target, indrawer, x->patcher);
}

// Closes the drawer (with a name, only while it shows the tool of that name); the current tab's view
// becomes the active one again.
void closepatcherdrawer(_patcherview *x, symbol *name)
{
    static symbol *const activeviewname = gensym("activeviewname");
    PatcherFrameComponent *frame = x->framecomponent;
    if (!frame)
        return;
    const bool named = name && name != _common_symbols->s_empty;
    if (named && (!x->drawercontroller || object_attr_getsym(x->drawercontroller, activeviewname) != name))
        return;
    _patcherview *current = patcherview_currenttabpatcherview(x);
    frame->closeDrawer();
    if (object *tool = active_tool(x); tool && tool != &current->ob)
        put_aside(tool);
    patcherview_activate(current, 1);
}

void deactivatedrawerview(_patcherview *x) { put_aside(active_tool(x)); }

void *getdrawerwidth(_patcherview *x, long *width)
{
    const long open = x->framecomponent ? x->framecomponent->getDrawerWidth() : 0;
    if (width)
        *width = open;
    return nullptr;
}

}  // namespace

void patcherview_releasedrawer(_patcherview *x)
{
    _patcherview *tool = as_patcherview(active_tool(x));
    if (!tool || tool->ownsholder || tool->holder != x->holder)
        return;
    put_aside(&tool->ob);
    tool->holder = nullptr;
}

void declare_patcherview_drawer_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(opendrawerwithpatcherview), "opendrawerwithpatcherview", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(closepatcherdrawer), "closepatcherdrawer", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(deactivatedrawerview), "deactivatedrawerview", 0);
    class_addmethod(c, vorl::as_method(getdrawerwidth), "getdrawerwidth", AT_DIRECT, 0);
}

}  // namespace vorl::views
