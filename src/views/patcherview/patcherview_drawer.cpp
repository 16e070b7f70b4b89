// patcherview_drawer.cpp: the drawer messages of a patcher view. The drawer belongs to the frame of the
// window's first view, and so does its controller: a tab's view or a tool's view passes the request on
// to that view.
#include "views/patcherview/patcherview_drawer.h"

#include "kernel/base/method_cast.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/windows/drawercontroller.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

_patcherview *root_of(_patcherview *x)
{
    _patcherview *root = patcherview_rootview(x);
    return root && root->framecomponent ? root : x;
}

_patcherview *as_patcherview(object *o)
{
    static symbol *const patcherview = gensym("patcherview");
    return o && object_classname(o) == patcherview ? reinterpret_cast<_patcherview *>(o) : nullptr;
}

// The component a tool view is shown by: its frame, made now for a patcher view that has none.
juce::Component *tool_component(object *tool)
{
    static symbol *const getcomponent = gensym("getcomponent");
    if (_patcherview *view = as_patcherview(tool); view && !view->framecomponent && view->patchercomponent)
        patcherview_makeframe(view);
    juce::Component *component = nullptr;
    if (zgetfn(tool, getcomponent))
        object_method(tool, getcomponent, &component);
    return component;
}

object *active_tool(_patcherview *root)
{
    static symbol *const activeview = gensym("activeview");
    return root->drawercontroller ? object_attr_getobj(root->drawercontroller, activeview) : nullptr;
}

void deactivate(object *tool)
{
    static symbol *const activate = gensym("activate");
    if (tool && zgetfn(tool, activate))
        object_method(tool, activate, reinterpret_cast<void *>(0L));
}

// With a tool view: the drawer shows it and it becomes the active tool, the one before deactivated.
// Without: the active tool opens again, else the reference of a help patcher, else the tab a new drawer
// starts with.
void opendrawerwithpatcherview(_patcherview *x, object *tool)
{
    static symbol *const activeview = gensym("activeview");
    _patcherview *root = root_of(x);
    PatcherFrameComponent *frame = root->framecomponent;
    object *controller = root->drawercontroller;
    if (!frame || !controller)
        return;
    object *before = active_tool(root);
    if (!tool) {
        static symbol *const ishelpfile = gensym("ishelpfile");
        if (before)
            opendrawerwithpatcherview(root, before);
        else if (object_attr_getlong(root->patcher, ishelpfile))
            drawercontroller_clicked(controller, gensym_tr("Reference"));
        else
            drawercontroller_clicked(controller, drawercontroller_defaulttab(controller));
        return;
    }
    juce::Component *component = tool_component(tool);
    if (!component)
        return;
    if (before && before != tool)
        deactivate(before);
    object_attr_setobj(controller, activeview, tool);
    frame->openDrawer(component);
}

// Closes the drawer, or only while it shows the named tool.
void closepatcherdrawer(_patcherview *x, symbol *name)
{
    static symbol *const activeviewname = gensym("activeviewname");
    _patcherview *root = root_of(x);
    PatcherFrameComponent *frame = root->framecomponent;
    if (!frame)
        return;
    const bool any = !name || name == _common_symbols->s_empty;
    if (any || (root->drawercontroller && object_attr_getsym(root->drawercontroller, activeviewname) == name))
        frame->closeDrawer();
}

void deactivatedrawerview(_patcherview *x)
{
    _patcherview *root = root_of(x);
    object *tool = active_tool(root);
    if (!tool)
        return;
    deactivate(tool);
    if (root->framecomponent && root->framecomponent->getDrawer())
        root->framecomponent->getDrawer()->setContentComponent(nullptr);
}

}  // namespace

void declare_patcherview_drawer_messages(vorlclass *c)
{
    class_addmethod(c, vorl::as_method(opendrawerwithpatcherview), "opendrawerwithpatcherview", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(closepatcherdrawer), "closepatcherdrawer", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(deactivatedrawerview), "deactivatedrawerview", 0);
}

}  // namespace vorl::views
