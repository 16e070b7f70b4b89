// jnewobj_forward.cpp: the object box's messages that stand for its object: a double-click, the items
// dragged onto the box and the object's own menu items go to the object; the box answers for completion
// itself and has no image of its own.
#include "patcher/boxes/jnewobj_forward.h"

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jdrag.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;

// The object the box holds; null while it holds none (or only itself).
object *held_by(t_jnewobj *x)
{
    object *held = x ? x->box.object : nullptr;
    return held && held != &x->box.b_ob ? held : nullptr;
}

// The object's "dblclick" when it has one, else its own "mousedoubleclick".
void jnewobj_mousedoubleclick(t_jnewobj *x, object *view, t_pt pt, long modifiers)
{
    static symbol *const mousedoubleclick = gensym("mousedoubleclick");
    object *held = held_by(x);
    if (!held)
        return;
    if (zgetfn(held, ps_dblclick)) {
        object_method(held, ps_dblclick);
        return;
    }
    if (method m = zgetfn(held, mousedoubleclick))
        vorl::as_fn<void (*)(object *, object *, t_pt, long)>(m)(held, view, pt, modifiers);
}

// Each dragged item's text goes to the object as one word with the message.
void jnewobj_drag_newobj_message(t_jnewobj *x, t_jdrag *drag, symbol *message)
{
    object *held = held_by(x);
    if (!held || !drag || !message)
        return;
    for (long i = 0, n = jdrag_itemcount(drag); i < n; ++i) {
        const char *text = jdrag_getitemstring(drag, i, 0, 0);
        atom a;
        atom_setsym(&a, gensym(text ? text : ""));
        object_method_typed(held, message, 1, &a, nullptr);
    }
}

// The object's own menu: built and answered by the object, with the arguments as they came.
void *forward(t_jnewobj *x, symbol *selector, void *a, void *b, void *c, void *d)
{
    object *held = held_by(x);
    return held && zgetfn(held, selector) ? object_method(held, selector, a, b, c, d) : nullptr;
}

void *jnewobj_objectspecific_enumerate(t_jnewobj *x, void *a, void *b, void *c, void *d)
{
    static symbol *const selector = gensym("objectspecific_enumerate");
    return forward(x, selector, a, b, c, d);
}

void *jnewobj_objectspecific_itemchosen(t_jnewobj *x, void *a, void *b, void *c, void *d)
{
    static symbol *const selector = gensym("objectspecific_itemchosen");
    return forward(x, selector, a, b, c, d);
}

// The box offers completion of what is typed into it.
void jnewobj_autocompletion(t_jnewobj *x, object **out)
{
    if (out)
        *out = &x->box.b_ob;
}

// A box that no view shows is never locked by a click elsewhere.
long jnewobj_noautolockunselected(t_jnewobj *x)
{
    static symbol *const jboxview = gensym("jboxview");
    object *view = nullptr;
    return object_obex_lookup(x, jboxview, &view) != 0 || !view;
}

void *jnewobj_getimage(t_jnewobj *) { return nullptr; }
void jnewobj_setimage(t_jnewobj *) {}

}  // namespace

void vorl::patcher::add_newobj_forwarding(vorlclass *c)
{
    class_addmethod(c, as_method(jnewobj_mousedoubleclick), "mousedoubleclick", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_drag_newobj_message), "drag_newobj_message", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_objectspecific_enumerate), "objectspecific_enumerate", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_objectspecific_itemchosen), "objectspecific_itemchosen", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_autocompletion), "autocompletion", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_noautolockunselected), "noautolockunselected", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_getimage), "getimage", AT_DIRECT, 0);
    class_addmethod(c, as_method(jnewobj_setimage), "setimage", AT_DIRECT, 0);
}
