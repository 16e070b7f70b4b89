// jinspector_notify.cpp: what the inspector does when it hears from itself or from the objects it
// inspects: a changed value redraws its cell (and is recorded as recently used), a freed object leaves
// the lists, disabled and hidden attributes follow, and new or removed instance attributes ask the
// owning controller to rebuild.
#include "kernel/base/method_cast.h"
#include "views/fontpanel/fontpanel.h"
#include "views/inspector/jinspector.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/qelem.h"
#include "vorl/sysmem.h"

namespace ins = vorl::views::inspector;
using vorl::as_method;

namespace {

// The attribute a notification names: the attribute object's name.
symbol *attribute_name(void *data)
{
    // Null data gives a null name.
    return data ? static_cast<symbol *>(object_method(data, _common_symbols->s_getname)) : nullptr;
}

void ask_rebuild(t_jinspector *x)
{
    // The rebuild is queued rather than run at once, because it can free this inspector while its
    // notification handler is still running.
    if (x->controller)
        defer_low(x->controller, reinterpret_cast<method>(zgetfn(x->controller, gensym("forcecheckselection"))),
                  gensym("forcecheckselection"), 0, nullptr);
}

void updatefonttarget(t_jinspector *x)
{
    long count = 0;
    atom *atoms = nullptr;
    objectlist_toatoms(x->state->inspectees, &count, &atoms);
    // The controller is asked for a font view only if it has that method; without a view, or
    // without inspected objects, the font panel is left as it is.
    object *view = x->controller && zgetfn(x->controller, gensym("getfontview"))
                       ? static_cast<object *>(object_method(x->controller, gensym("getfontview")))
                       : nullptr;
    if (count > 0 && view)
        object_method(fontpanel_getinstance(), gensym("set"), reinterpret_cast<void *>(count), atoms, view);
    sysmem_freeptr(atoms);
}

// Has the signature defer_low calls, so that hiding can run after the gesture.
void deferred_invisible(t_jinspector *x, symbol *name, short argc, atom *argv)
{
    jinspector_setinvisibleattr(x, name, argc, argv);
}

bool in_lists(t_jinspector *x, object *o)
{
    return objectlist_contains(x->state->inspectees, o) || (x->state->inner && objectlist_contains(x->state->inner, o));
}

}  // namespace

namespace vorl::views::inspector {

void detach_all(t_jinspector *x)
{
    InspectorState *s = x->state;
    // The flags record which lists were really attached. They are cleared at the end, so a second
    // call does nothing.
    if (s->attached && s->inspectees)
        objectlist_detach(s->inspectees, &x->box.b_ob);
    if (s->innerattached && s->inner)
        objectlist_detach(s->inner, &x->box.b_ob);
    s->attached = s->innerattached = false;
}

void jinspector_notify(t_jinspector *x, symbol *s, symbol *msg, void *sender, void *data)
{
    const auto *cs = _common_symbols;
    // Messages from the inspector itself concern its own box and the font of its table. They end
    // here and are not looked up among the inspected objects.
    if (sender == x) {
        if (x->boxtarget)
            jbox_notify(&x->box, s, msg, sender, data);
        if (msg == cs->s_attr_modified) {
            symbol *name = attribute_name(data);
            if (name == cs->s_fontname && x->dv)
                jdataview_setfontname(x->dv, jbox_get_fontname(&x->box));
            else if (name == cs->s_fontsize && x->dv)
                jdataview_setfontsize(x->dv, jbox_get_fontsize(&x->box));
        }
        return;
    }
    auto *o = static_cast<object *>(sender);
    // This comes before the membership test, so a sender outside both lists can cause a rebuild
    // too. Attributes defined by the class do not count, since adding or deleting one on an
    // instance leaves its class's set unchanged.
    if ((msg == gensym("attr_added") || msg == gensym("attr_deleted")) && o) {
        symbol *name = attribute_name(data);
        if (name && object_attr_inspectable(o, name) && object_classname(o) != cs->s_newobj &&
            !class_attr_get(object_class(o), name))
            ask_rebuild(x);
    }
    if (!o || !in_lists(x, o))
        return;
    if (msg == cs->s_attr_modified) {
        symbol *name = attribute_name(data);
        // An empty name, or an attribute without a row, is neither redrawn nor recorded as recent.
        t_attreditor *row = name && name->name[0] ? row_named(x, name) : nullptr;
        if (!row)
            return;
        // A row that is not shown has no cell to redraw, but the steps below still apply to it.
        if (row->shown)
            jdataview_redrawcell(x->dv, gensym("value"), row);
        if (name == cs->s_fontname || name == cs->s_fontsize)
            updatefonttarget(x);
        if (name == gensym("parameter_enable"))
            ask_rebuild(x);
        // row->boxattr chooses the list: the one shared by all boxes, or the one of the object's
        // class.
        if (x->controller)
            jinspector_addrecent(o, name, row->boxattr);
    } else if (msg == cs->s_free) {
        // The table is emptied before the object leaves the lists, so that no row remains on
        // display for an object that is going away.
        if (x->dv)
            jdataview_clear(x->dv);
        object_detach_byptr(&x->box.b_ob, o);
        objectlist_remove(x->state->inspectees, o);
        if (x->state->inner)
            objectlist_remove(x->state->inner, o);
    } else if (msg == gensym("attr_setdisabled")) {
        symbol *name = attribute_name(data);
        // The table wants the opposite flag: a disabled attribute gives 0, an enabled one 1.
        if (t_attreditor *row = name ? row_named(x, name) : nullptr; row && row->shown)
            jdataview_enablerow(x->dv, row, object_attr_disabled(o, name) ? 0 : 1);
    } else if (msg == gensym("attr_setinvisible")) {
        symbol *name = attribute_name(data);
        atom a;
        atom_setobj(&a, o);
        // During a gesture the change waits in the queue, so that the table does not lose a row in
        // the middle of an edit.
        if (x->state->changing)
            defer_low(&x->box.b_ob, as_method(deferred_invisible), name, 1, &a);
        else
            jinspector_setinvisibleattr(x, name, 1, &a);
    }
}

}  // namespace vorl::views::inspector
