// jbox_messages.cpp: the messages of every box: passing messages on to its object, its own
// notifications and its requests to the patcher.
#include "patcher/boxes/jbox_messages.h"

#include <string_view>

#include "kernel/base/method_cast.h"
#include "patcher/boxes/jbox_order.h"
#include "patcher/boxes/jbox_queries.h"
#include "patcher/boxes/jpatcher_boxnotify.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/model/jpatcher.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

using vorl::as_method;

namespace {

// Routes what a box receives in one of two directions: inward to the object it holds, or outward
// to its patcher. Outward requests find the patcher through box_patcher and do nothing, or answer
// null, when the box or its patcher is null. The simple ones leave through tell_patcher as a named
// box notification; the others are messages sent to the patcher itself. jbox_notify filters the
// box's own notifications and hands attribute changes to attribute_changed, which chooses between
// redrawing and telling the patcher. add_box_messages puts the handlers on a class along with
// those for queries and drawing order.
_jpatcher *box_patcher(t_jbox *box) { return box ? reinterpret_cast<_jpatcher *>(box->patcher) : nullptr; }

void tell_patcher(t_jbox *box, const char *message)
{
    if (_jpatcher *p = box_patcher(box))
        jpatcher_boxnotify(p, box, gensym(message));
}

// A box's own attribute change: what its views must show anew. It runs at every value a box's
// attribute takes, so the names are made once and compared as symbols.
void attribute_changed(t_jbox *box, _attr *attribute)
{
    static symbol *const paint_sym = gensym("paint");
    static symbol *const viewvisibility = gensym("viewvisibility");
    static symbol *const locked_bgcolor = gensym("locked_bgcolor");
    static symbol *const bgmode = gensym("bgmode");
    static symbol *const border = gensym("border");
    static symbol *const enablehscroll = gensym("enablehscroll");
    static symbol *const enablevscroll = gensym("enablevscroll");
    static symbol *const textcolor = gensym("textcolor");
    static symbol *const isediting = gensym("isediting");
    symbol *changed = attr_getname(attribute);
    // The paint flag is read from the attribute object, not from the box. It counts only for
    // changes that reach the end of the function.
    const long paint = object_attr_getlong(attribute, paint_sym);
    // No return here: an attribute that also carries the paint flag still gets its redraw below.
    if (changed == viewvisibility)
        tell_patcher(box, "viewvisibilitychanged");
    // These changes redraw whatever the paint flag says, and the return keeps a flagged one from
    // redrawing twice.
    if (changed == locked_bgcolor || changed == bgmode) {
        interface_jboxview_notifybgcolor(&box->b_ob);
        jbox_redraw(box);
        return;
    }
    if (changed == border) {
        tell_patcher(box, "inletoutlet");
        jbox_redraw(box);
        return;
    }
    if (changed == enablehscroll || changed == enablevscroll)
        interface_jboxview_updatescrollbars(&box->b_ob);
    // The textfield is tested before its attribute is read, as a box may have none. A colour
    // change outside editing relies on the paint flag alone.
    if (changed == textcolor && box->textfield && object_attr_getlong(box->textfield, isediting))
        tell_patcher(box, "textchanged");
    if (paint)
        jbox_redraw(box);
}

}  // namespace

// Acts only on what the box sends about itself. A notification from any other sender is ignored
// and still answers no error.
vorl_err jbox_notify(t_jbox *box, symbol *, symbol *message, void *sender, void *data)
{
    if (!box || sender != box || !message)
        return VORL_ERR_NONE;
    if (message == _common_symbols->s_attr_modified) {
        if (data)
            attribute_changed(box, static_cast<_attr *>(data));
        return VORL_ERR_NONE;
    }
    // "free" is left to jbox_free, which tells the patcher itself: told here too, the views would hear
    // of one freed box twice.
    const std::string_view name(message->name);
    if (name == "freecontainedview" || name == "rebuildcontainedview")
        tell_patcher(box, message->name);
    return VORL_ERR_NONE;
}

// For example, the atoms "set 5" call "set" with the one argument 5, "3 4" goes out as "list" with
// both atoms, and a lone 2.5 as "float".
void jbox_message(t_jbox *box, symbol *, long argc, atom *argv)
{
    if (!box || argc <= 0 || !argv)
        return;
    object *x = jbox_getobject(box);
    if (atom_gettype(argv) == AT_SYMBOL && atom_getsym(argv) != _common_symbols->s_empty) {
        object_method_typed(x, atom_getsym(argv), argc - 1, argv + 1, nullptr);
        return;
    }
    symbol *selector = nullptr;
    if (argc >= 2)
        selector = _common_symbols->s_list;
    else if (atom_gettype(argv) == AT_FLOAT)
        selector = _common_symbols->s_float;
    else if (atom_gettype(argv) == AT_LONG)
        selector = _common_symbols->s_int;
    // No atom served as the selector here, so all of them are passed on, where the branch above
    // skips the first.
    if (selector)
        object_method_typed(x, selector, argc, argv, nullptr);
}

// The method is looked up before it is called, so a null answer can mean no box, no object, no
// such method, or a method that itself returned null.
void *jbox_bpupdate(t_jbox *box, void *value)
{
    object *x = box ? jbox_getobject(box) : nullptr;
    return x && zgetfn(x, _common_symbols->s_pupdate) ? object_method(x, _common_symbols->s_pupdate, value) : nullptr;
}

void jbox_boxdump(t_jbox *box)
{
    if (!box)
        return;
    symbol *class_name = jbox_getclassname(box);
    post("jbox: varname=[%s] vorlclass=[%s] background=[%d]", box->varname ? box->varname->name : "",
         class_name ? class_name->name : "", static_cast<int>(box->background));
}

void *jbox_startprogress(t_jbox *box, void *value)
{
    _jpatcher *p = box_patcher(box);
    return p ? object_method(p, gensym("startprogress"), box, value) : nullptr;
}

void jbox_stopprogress(t_jbox *box)
{
    if (_jpatcher *p = box_patcher(box))
        object_method(p, gensym("stopprogress"), box);
}

void jbox_show_annotation(t_jbox *box) { tell_patcher(box, "showannotation"); }
void jbox_clear_annotation(t_jbox *box) { tell_patcher(box, "clearannotation"); }
void jbox_show_caption(t_jbox *box) { tell_patcher(box, "showcaption"); }
void jbox_hide_caption(t_jbox *box) { tell_patcher(box, "hidecaption"); }

void jbox_grabfocus(t_jbox *box)
{
    _jpatcher *p = box_patcher(box);
    if (!p)
        return;
    // The typed call takes its arguments as atoms, so the box travels as an object atom.
    atom a;
    atom_setobj(&a, box);
    object_method_typed(p, _common_symbols->s_grabfocus, 1, &a, nullptr);
}

void jbox_swapme(t_jbox *box, _dictionary *d)
{
    _jpatcher *p = box_patcher(box);
    if (!p || !d)
        return;
    // The order is part of the message: the dictionary first, then this box.
    atom av[2];
    atom_setobj(av, d);
    atom_setobj(av + 1, box);
    object_method_typed(p, _common_symbols->s_replace, 2, av, nullptr);
}

// "message" is registered with AT_VARARGS because jbox_message takes a symbol, a count and atoms;
// the AT_DIRECT handlers take their C arguments as they are, so type and signature must change
// together.
void vorl::patcher::add_box_messages(vorlclass *c)
{
    class_addmethod(c, as_method(jbox_message), "message", AT_VARARGS, 0);
    add_box_query_methods(c);
    class_addmethod(c, as_method(jbox_bpupdate), "bpupdate", AT_DIRECT, 0);
    add_box_order_methods(c);
    class_addmethod(c, as_method(jbox_boxdump), "boxdump", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_notify), "notify", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_startprogress), "startprogress", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_stopprogress), "stopprogress", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_show_annotation), "show_annotation", AT_DIRECT, 0);
    class_addmethod(c, as_method(jbox_clear_annotation), "clear_annotation", AT_DIRECT, 0);
}
