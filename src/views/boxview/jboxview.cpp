// jboxview.cpp: the record of a box that shows patcher views inside itself: made the first time the
// box's object says it can display one, it makes a contained view for every outer view that shows the
// box, keeps it at the outer view's zoom and the record's offset, and frees it when the outer view
// lets go of the box.
#include "views/boxview/jboxview.h"

#include "kernel/base/method_cast.h"
#include "views/boxview/jboxview_record.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Keeps one record per box, with a map from each outer patcher view to the contained view made for
// it. jboxview_can_display_containingview creates the record on demand, and
// jboxview_internal_newpatcherview fills the map, attaches the record to the outer view and brings
// the contained view into line with it. From then on jboxview_notify carries over zoom and
// presentation changes, until jboxview_freepatcherview or the record's own end detaches and frees
// the contained view. The offset is shared by all contained views of a box.
symbol *sym_jboxview()
{
    static symbol *const s = gensym("jboxview");
    return s;
}

// Null until jboxview_init has run; jboxview_new allocates from it.
vorlclass *s_class = nullptr;

// Who answers a question about the box's view: the box when its class answers it, else its object.
object *answerer(t_jbox *box, symbol *message)
{
    if (zgetfn(&box->b_ob, message))
        return &box->b_ob;
    object *o = jbox_get_object(box);
    return o && zgetfn(o, message) ? o : nullptr;
}

// A question nobody answers counts as 0, so a box without the method is treated as having said no.
long ask_long(t_jbox *box, symbol *message)
{
    object *o = answerer(box, message);
    return o ? reinterpret_cast<long>(object_method(o, message)) : 0;
}

void *jboxview_new(symbol *, long argc, atom *argv)
{
    // The single argument must be the box. Its type is not checked beyond being a non-null object,
    // and the cast below relies on it.
    if (argc < 1 || atom_gettype(argv) != AT_OBJECT || !atom_getobj(argv))
        return nullptr;
    auto *x = static_cast<t_jboxview *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    auto *box = static_cast<t_jbox *>(atom_getobj(argv));
    x->box = box;
    // These start as copies of the box's values or as the answers of the box or its object.
    x->growboth = box->growboth;
    x->drawinlast = box->drawinlast;
    static symbol *const defaultvisibility = gensym("defaultvisibility"), *const iskvxdtilde = gensym("iskvxdtilde");
    x->viewvisibility = ask_long(box, defaultvisibility) != 0;
    x->bgmode = ask_long(box, iskvxdtilde) ? 1 : 0;
    x->views = new std::unordered_map<object *, object *>();
    x->offset[0] = x->offset[1] = 0;
    x->dragging = 0;
    x->lockeddragscroll = x->enablehscroll = x->enablevscroll = 0;
    for (double &size : x->sizes)
        size = -1;
    x->swappedvisibility = -1;
    // A fresh unique name keeps the records of different boxes from colliding in the shared name
    // space.
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    return x;
}

void jboxview_free(t_jboxview *x)
{
    // Without a map there are no contained views to free and nothing is attached.
    if (!x->views)
        return;
    for (auto [outer, contained] : *x->views) {
        // Detached first, so the outer view no longer notifies a record that is going away.
        object_detach_byptr(&x->ob, outer);
        object_free(contained);
    }
    delete x->views;
    x->views = nullptr;
}

// Only attribute changes of an outer view count: its zoom reaches its contained view, its presentation
// mode the box's object.
void jboxview_notify(t_jboxview *x, symbol *, symbol *message, void *sender, void *data)
{
    static symbol *const zoomfactor = gensym("zoomfactor"), *const presentation = gensym("presentation"),
                         *const notify_presentation = gensym("notify_presentation");
    if (message != _common_symbols->s_attr_modified || !x->views || !data)
        return;
    auto *outer = static_cast<object *>(sender);
    const auto found = x->views->find(outer);
    // A sender that is not in the map has no contained view to update.
    if (found == x->views->end())
        return;
    symbol *name = attr_getname(static_cast<_attr *>(data));
    if (name == zoomfactor) {
        object_attr_setfloat(found->second, zoomfactor, object_attr_getfloat(outer, zoomfactor));
        // The offset is sent again to each contained view of the record, not only to the one whose
        // zoom changed.
        for (auto [o, contained] : *x->views)
            jboxview_moveto_offset(x, contained);
    } else if (name == presentation) {
        if (object *answering = answerer(x->box, notify_presentation))
            object_method(answering, notify_presentation, object_attr_getlong(outer, presentation), found->second);
    }
}

long displaycontainingview_method(t_jbox *box) { return jboxview_display_containingview(box); }

// The mouse messages come as a box view sends them to an object: view, point, modifiers.
long mousedown_method(t_jbox *box, object *view, t_pt point, long modifiers)
{
    jboxview_mousedown(box, view, modifiers, point);
    return 0;
}

// The modifiers are part of the message but play no part in a drag, so they are dropped here.
long mousedrag_method(t_jbox *box, object *view, t_pt point, long)
{
    jboxview_mousedrag(box, view, point);
    return 0;
}

long mouseup_method(t_jbox *box, object *view, t_pt, long)
{
    jboxview_mouseup(box, view);
    return 0;
}
void clearsizecache_method(t_jbox *box) { jboxview_clearsizecache(box); }

}  // namespace

// Repeated calls do nothing, so it can run before each record is made and needs no place in the
// start-up order.
void jboxview_init()
{
    if (s_class)
        return;
    s_class = class_new("jboxview", as_method(jboxview_new), as_method(jboxview_free), sizeof(t_jboxview),
                        nullptr, AT_VARARGS, 0);
    // The record attaches itself to outer views, and this is the method their notifications reach.
    class_addmethod(s_class, as_method(jboxview_notify), "notify", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, s_class);
}

// The receivers are boxes, not records: c has to be a class whose objects start with a t_jbox,
// since each handler takes one as its first argument.
void jboxview_register_methods(vorlclass *c)
{
    class_addmethod(c, as_method(jboxview_internal_newpatcherview), "internalnewpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(jboxview_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(displaycontainingview_method), "displaycontainingview", AT_DIRECT, 0);
    class_addmethod(c, as_method(mousedown_method), "mousedown", AT_DIRECT, 0);
    class_addmethod(c, as_method(mousedrag_method), "mousedrag", AT_DIRECT, 0);
    class_addmethod(c, as_method(mouseup_method), "mouseup", AT_DIRECT, 0);
    class_addmethod(c, as_method(clearsizecache_method), "clearsizecache", 0);
}

// Sends the record's offset to one contained view as two float atoms, x then y. Callers use it
// after a zoom change and when a view is set up.
void jboxview_moveto_offset(t_jboxview *x, object *contained)
{
    static symbol *const updateoffset = gensym("updateoffset");
    atom offset[2];
    atom_setfloat(offset, x->offset[0]);
    atom_setfloat(offset + 1, x->offset[1]);
    object_method_typed(contained, updateoffset, 2, offset, nullptr);
}

t_jboxview *jboxview_record(t_jbox *box) { return box ? reinterpret_cast<t_jboxview *>(jbox_get_jboxview(box)) : nullptr; }

// More than a question: the first yes also creates the box's record and adds the contained view
// attributes. Later calls find the record and just answer 1. A null box, a no or a failed creation
// gives 0.
long jboxview_can_display_containingview(t_jbox *box)
{
    static symbol *const candisplayview = gensym("candisplayview");
    if (!box || !ask_long(box, candisplayview))
        return 0;
    if (!jbox_get_jboxview(box)) {
        jboxview_init();
        atom a;
        atom_setobj(&a, box);
        object *record = object_new_typed(_common_symbols->s_nobox, sym_jboxview(), 1, &a);
        if (!record)
            return 0;
        // After a 1, jboxview_display_containingview reads the record without a null check, so
        // what is stored here must be what jbox_get_jboxview answers.
        object_obex_store(box, sym_jboxview(), record);
        jboxview_add_containedviewattrs(box);
    }
    return 1;
}

long jboxview_display_containingview(t_jbox *box)
{
    if (!jboxview_can_display_containingview(box))
        return 0;
    // A box may be able to show a view and still have it hidden; only both together give 1.
    return jboxview_record(box)->viewvisibility ? 1 : 0;
}

object *jboxview_find_containedview(t_jbox *box, object *view)
{
    t_jboxview *x = jboxview_record(box);
    if (!x || !x->views)
        return nullptr;
    const auto found = x->views->find(view);
    return found == x->views->end() ? nullptr : found->second;
}

// Serves both a new outer view and a repeated call for a known one. The first makes, attaches and
// maps a contained view; the second skips that and only applies the settings again.
void jboxview_internal_newpatcherview(t_jbox *box, object *outer)
{
    static symbol *const getboxview = gensym("getboxview"), *const bfixwidth = gensym("bfixwidth"),
                         *const locked = gensym("locked"), *const enablehscroll = gensym("enablehscroll"),
                         *const enablevscroll = gensym("enablevscroll"), *const zoomfactor = gensym("zoomfactor"),
                         *const setcontainedcomponentnotransform = gensym("setcontainedcomponentnotransform"),
                         *const notify_presentation = gensym("notify_presentation"),
                         *const presentation = gensym("presentation");
    // A hidden view is not made at all, so this has to be called again once the box is to show it.
    if (!outer || !jboxview_display_containingview(box))
        return;
    t_jboxview *x = jboxview_record(box);
    object *contained = jboxview_find_containedview(box, outer);
    if (!contained) {
        object *giver = answerer(box, getboxview);
        contained = giver ? static_cast<object *>(object_method(giver, getboxview)) : nullptr;
        // Leaves before anything is attached or mapped, so a box with no view to give needs no
        // undoing.
        if (!contained) {
            if (zgetfn(&box->b_ob, bfixwidth))
                object_method(&box->b_ob, bfixwidth);
            return;
        }
        // Attached only on this path, so repeated calls do not attach twice and the single detach
        // on release is enough.
        object_attach_byptr(&x->ob, outer);
    }
    object_attr_setlong(contained, locked, 1);
    object_attr_setlong(contained, enablehscroll, x->enablehscroll);
    object_attr_setlong(contained, enablevscroll, x->enablevscroll);
    // Notifications carry only later changes, so the present zoom is copied: an outer view at 2
    // starts its contained view at 2.
    object_attr_setfloat(contained, zoomfactor, object_attr_getfloat(outer, zoomfactor));
    (*x->views)[outer] = contained;
    // Passes the contained view's component to the box view inside the outer view, which puts it
    // on screen.
    object_method(outer, setcontainedcomponentnotransform, box, object_method(contained, gensym("patchercomponent")));
    jboxview_moveto_offset(x, contained);
    if (object *answering = answerer(box, notify_presentation))
        object_method(answering, notify_presentation, object_attr_getlong(outer, presentation), contained);
    object_method(contained, _common_symbols->s_vis);
    // Scroll bars are updated only when the contained view has a patcher.
    if (object_attr_getobj(contained, _common_symbols->s_patcher))
        jboxview_updatescrollbars(box);
}

void jboxview_freepatcherview(t_jbox *box, object *outer)
{
    static symbol *const getholder = gensym("getholder"), *const release = gensym("release");
    t_jboxview *x = jboxview_record(box);
    object *contained = jboxview_find_containedview(box, outer);
    // A second call for the same outer view finds no entry and does nothing.
    if (!x || !contained)
        return;
    // The holder is reached through the contained view, so it must be released before that view is
    // freed.
    if (auto *holder = static_cast<object *>(object_method(contained, getholder)))
        object_method(holder, release);
    // The entry goes before the view is freed, so no lookup or notification can reach a freed view
    // through the map.
    x->views->erase(outer);
    object_detach_byptr(&x->ob, outer);
    object_free(contained);
}

}  // namespace vorl::views
