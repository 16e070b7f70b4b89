// fontpanel.cpp: the font panel controller: its targets and the view it follows, showing their font in
// the visible panel, and applying the panel's choice to the targets (boxes of a patcher as one undoable
// "changefont" step of its controller, other objects directly).
#include "views/fontpanel/fontpanel.h"

#include <algorithm>
#include <vector>

#include "desktop/desktop.h"
#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/base/object_valid.h"
#include "kernel/base/owned_atoms.h"
#include "patcher/controller/jpatchercontroller.h"
#include "views/fontpanel/fontpanel_state.h"
#include "views/fontpanel/jucefontpanel.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/obex.h"
#include "vorl/sysmem.h"

namespace {

using vorl::owned_atoms;

// Links two sources of change around a single shared controller. A choice in the panel arrives as
// a changed attribute of the global object and is written to the targets; a change of active
// window or selection arrives as a notification and replaces the targets, whose font is then shown
// in the panel. Both come in through fontpanel_notify, which sorts them by sender. Targets are
// held as plain pointers, so freed ones are dropped before their fonts are read or set.
t_fontpanel *s_instance = nullptr;

symbol *sym(const char *name) { return gensym(name); }

// The object bound to the symbol "vorl", looked up on each call; null when nothing is bound, so
// callers test it.
object *global_object() { return static_cast<object *>(gensym("vorl")->thing); }

// Without a global object the answer is false, which selects the application's own panel.
bool native_panel_chosen()
{
    object *vorl = global_object();
    return vorl && object_attr_getlong(vorl, sym("nativefontpanel")) != 0;
}

// Replaces the targets by the objects of the atoms; the same objects in the same order change nothing.
void replace_targets(t_fontpanel *x, long count, const atom *atoms)
{
    // Atoms that are not objects, and null objects, are skipped, so the count kept can be smaller
    // than the count given. Null atoms give an empty list.
    std::vector<object *> objects;
    for (long i = 0; atoms && i < count; ++i)
        if (atom_gettype(atoms + i) == AT_OBJECT && atom_getobj(atoms + i))
            objects.push_back(static_cast<object *>(atom_getobj(atoms + i)));
    // An empty list does not take this way out: it clears the targets and sets targetschanged even
    // when there were none before.
    if (!objects.empty() && static_cast<long>(objects.size()) == x->count &&
        std::equal(objects.begin(), objects.end(), x->targets))
        return;
    sysmem_freeptr(x->targets);
    x->targets = nullptr;
    x->count = 0;
    // Marks a new set of targets, the condition under which a used font is recorded as a new
    // recent name instead of replacing the last one.
    x->targetschanged = 1;
    if (objects.empty())
        return;
    // The controller owns this array and frees it on the next replacement. If the allocation
    // fails, the list stays consistently empty, null with a count of 0.
    x->targets = static_cast<object **>(sysmem_newptr(static_cast<long>(objects.size() * sizeof(object *))));
    if (!x->targets)
        return;
    std::copy(objects.begin(), objects.end(), x->targets);
    x->count = static_cast<long>(objects.size());
}

// Targets handed without a view to follow may be freed meanwhile; they are dropped before any use.
void drop_freed_targets(t_fontpanel *x)
{
    // Moves the valid targets to the front in their order and shortens the count; the array keeps
    // its size. With targets null and count 0 the range is empty and nothing happens.
    object **kept = std::remove_if(x->targets, x->targets + x->count, [](object *t) { return !vorl::object_isvalid(t); });
    x->count = static_cast<long>(kept - x->targets);
}

struct TargetsFont {
    symbol *name = nullptr;
    long face = 0;
    double size = 0;
    long fixedwidth = 0;
    t_jrgba colour{0, 0, 0, 1};
    long mixed = 0;  // 1 names differ, 2 faces, 4 sizes
};

// The first target supplies the values shown; the rest are compared with it to find what differs.
// The colour is taken from the first target and not compared.
TargetsFont read_font(t_fontpanel *x)
{
    const auto *cs = _common_symbols;
    TargetsFont f;
    if (x->count < 1)
        return f;
    object *first = x->targets[0];
    f.name = object_attr_getsym(first, cs->s_fontname);
    f.face = object_attr_getlong(first, cs->s_fontface);
    f.size = object_attr_getfloat(first, cs->s_fontsize);
    f.fixedwidth = object_attr_getlong(first, sym("fontpanel_isfixedwidth"));
    double rgba[4];
    // The default opaque black stays unless all four components are given.
    if (object_attr_getdouble_array(first, cs->s_textcolor, 4, rgba) >= 4)
        f.colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
    // Stops once all three bits are set (1 + 2 + 4 = 7), as further targets can add nothing. Two
    // targets in the same font and face at sizes 12 and 14 give mixed = 4.
    for (long i = 1; i < x->count && f.mixed != 7; ++i) {
        object *t = x->targets[i];
        if (object_attr_getsym(t, cs->s_fontname) != f.name)
            f.mixed |= 1;
        if (object_attr_getlong(t, cs->s_fontface) != f.face)
            f.mixed |= 2;
        if (object_attr_getfloat(t, cs->s_fontsize) != f.size)
            f.mixed |= 4;
    }
    return f;
}

void update_panel(t_fontpanel *x)
{
    drop_freed_targets(x);
    const bool own = jucefontpanel_isvisible();
    // With no panel visible, or no targets left, the panel keeps what it shows and no recent font
    // is recorded. When both panels are visible the application's own is the one updated.
    if ((!own && !cocoa_utils_fontpanel_isvisible()) || x->count < 1)
        return;
    TargetsFont f = read_font(x);
    if (f.name && f.name != _common_symbols->s_empty)
        fontpanel_addrecent(f.name);
    symbol *name = f.name ? f.name : _common_symbols->s_empty;
    if (own)
        jucefontpanel_setselection(name, f.fixedwidth, f.mixed, f.size);
    else
        cocoa_utils_fontpanel_setselection(name->name, &f.colour, f.fixedwidth, f.mixed, f.size);
}

// Asks the followed view for its "fonttarget" objects and makes them the targets. The view must
// not be null. An empty answer clears the targets but leaves the panel's display as it was.
void read_view_targets(t_fontpanel *x)
{
    owned_atoms targets;
    object_attr_getvalueof(x->view, _common_symbols->s_fonttarget, &targets.ac, &targets.av);
    replace_targets(x, targets.ac, targets.av);
    if (x->count > 0)
        update_panel(x);
}

// Stops listening to the view. The targets stay as they are; callers that want them gone clear
// them as well.
void forget_view(t_fontpanel *x)
{
    if (x->view)
        object_detach_byptr(&x->ob, x->view);
    x->view = nullptr;
}

// Whether the view's owner, a patcher-window inspector, already shows the targets.
bool owner_shows_targets(t_fontpanel *x, object *view)
{
    static symbol *const matchinspectees = sym("matchinspectees");
    object *owner = object_attr_getobj(view, _common_symbols->s_owner);
    if (!owner || !zgetfn(owner, matchinspectees))
        return false;
    // The targets passed are the ones held now, not those of the new view, so the question is
    // whether the inspector coming forward is about the objects already being edited.
    return vorl::call_method(owner, matchinspectees, x->count, x->targets) != nullptr;
}

// Changes the view followed. With read set the targets are read from it at once; fontpanel_set
// passes false because it supplies the targets itself.
void take_view(t_fontpanel *x, object *view, bool read)
{
    if (x->view && view == x->view)
        return;
    // Returning here keeps both the old view and the targets, so bringing an inspector of the same
    // objects to the front does not lose them.
    if (view && owner_shows_targets(x, view))
        return;
    forget_view(x);
    if (!view) {
        replace_targets(x, 0, nullptr);
        return;
    }
    // A view of another kind is not followed: the old view has been let go by now, but its targets
    // are kept, so the panel can go on editing them.
    if (object_classname(view) != _common_symbols->s_patcherview &&
        object_attr_getlong(view, sym("fontpanel_isclientwindow")) == 0)
        return;
    // Attaching brings the view's selection changes, drags and freeing to fontpanel_notify.
    object_attach_byptr_register(&x->ob, view, _common_symbols->s_nobox);
    x->view = view;
    if (read)
        read_view_targets(x);
}

// A target needs the change when its value differs from the atoms.
bool needs(object *target, symbol *name, long count, const atom *values)
{
    owned_atoms now;
    // A value that cannot be read, or has another number of atoms, counts as different.
    if (object_attr_getvalueof(target, name, &now.ac, &now.av) != 0 || now.ac != count)
        return true;
    for (long i = 0; i < count; ++i)
        if (!atom_equal(now.av + i, values + i))
            return true;
    return false;
}

// Gives the controller of the patcher a box is in, or null when the target is not a box or has no
// patcher. A null result sends set_on_targets down its direct path.
object *box_controller(object *target)
{
    object *patcher = nullptr;
    if (class_namespace(object_class(target)) != _common_symbols->s_box ||
        object_obex_lookup(target, _common_symbols->s_pound_P, &patcher) != 0 || !patcher)
        return nullptr;
    return jpatcher_get_controller(patcher);
}

// Returns nonzero when something was set, which tells apply_choice to announce the change.
long set_on_targets(t_fontpanel *x, symbol *name, long count, atom *values)
{
    static symbol *const changefont = sym("changefont");
    drop_freed_targets(x);
    if (x->count < 1)
        return 0;
    // The first target alone decides the path and the controller for the whole list, so box
    // targets are expected to share one patcher.
    if (object *controller = box_controller(x->targets[0])) {
        std::vector<atom> changed;
        for (long i = 0; i < x->count; ++i)
            if (needs(x->targets[i], name, count, values)) {
                changed.emplace_back();
                atom_setobj(&changed.back(), x->targets[i]);
            }
        // Leaving before the transaction opens avoids an undo step that changes nothing. For sizes
        // 12, 14, 12 and a choice of 14, two boxes are collected; for 14, 14, 14 none.
        if (changed.empty())
            return 0;
        // Begin and end must stay paired around the single setattr call, which changes all the
        // collected boxes in one undo step.
        jpatchercontroller_begintransaction_localized(controller, changefont);
        jpatchercontroller_setattr(controller, static_cast<long>(changed.size()), changed.data(), name, 0, count, values);
        jpatchercontroller_endtransaction(controller);
        return 1;
    }
    // Objects that are not boxes are set without comparing first, so this path reports a change
    // even when the values were equal.
    for (long i = 0; i < x->count; ++i)
        object_attr_setvalueof(x->targets[i], name, count, values);
    return 1;
}

// Takes the name of the global object's attribute that changed and reads its new value from there.
// Names not listed here leave changed at 0 and have no effect.
void apply_choice(t_fontpanel *x, symbol *attribute)
{
    const auto *cs = _common_symbols;
    object *vorl = global_object();
    atom a;
    long changed = 0;
    // A new active window is not a font choice: its view is followed instead. No active window
    // gives a null view, which clears the targets.
    if (attribute == cs->s_activewindow) {
        auto *window = object_attr_getobj(vorl, cs->s_activewindow);
        auto *view = window ? static_cast<object *>(object_method(window, cs->s_getassoc)) : nullptr;
        take_view(x, view, true);
        return;
    }
    if (attribute == sym("fontpanelfontname")) {
        atom_setsym(&a, object_attr_getsym(vorl, attribute));
        changed = set_on_targets(x, cs->s_fontname, 1, &a);
    } else if (attribute == sym("fontpanelfontsize")) {
        atom_setfloat(&a, object_attr_getfloat(vorl, attribute));
        changed = set_on_targets(x, cs->s_fontsize, 1, &a);
    } else if (attribute == sym("fontpanelfontface")) {
        atom_setlong(&a, object_attr_getlong(vorl, attribute));
        changed = set_on_targets(x, cs->s_fontface, 1, &a);
    } else if (attribute == sym("fontpanelfontcolor")) {
        owned_atoms colour;
        object_attr_getvalueof(vorl, attribute, &colour.ac, &colour.av);
        // The colour is passed on with as many atoms as the attribute has, and an empty one is
        // ignored.
        if (colour.ac > 0)
            changed = set_on_targets(x, cs->s_textcolor, colour.ac, colour.av);
    }
    if (!changed)
        return;
    // A target may go while it hears the change: the list is read afresh for each.
    for (long i = 0; i < x->count; ++i)
        if (zgetfn(x->targets[i], cs->s_fontinfochanged))
            object_method(x->targets[i], cs->s_fontinfochanged);
}

void follow_view(t_fontpanel *x, symbol *message, void *data)
{
    const auto *cs = _common_symbols;
    if (message == cs->s_attr_modified) {
        auto *name = static_cast<symbol *>(object_method(data, cs->s_getname));
        // A drag can change the selection many times, so these changes are ignored while it lasts
        // and the targets are read once when it ends.
        if ((name == cs->s_fonttarget || name == cs->s_selectedboxes || name == cs->s_editbox) && !x->drag)
            read_view_targets(x);
    } else if (message == cs->s_startdrag) {
        x->drag = 1;
    } else if (message == cs->s_enddrag) {
        x->drag = 0;
        read_view_targets(x);
    } else if (message == cs->s_free) {
        // The view is going: its pointer must be dropped here, and its targets with it, since they
        // may be freed along with it.
        forget_view(x);
        replace_targets(x, 0, nullptr);
        x->targetschanged = 1;
    }
}

// The sender is tested for null first because the global object and the followed view can both be
// null, and two nulls would otherwise match.
void fontpanel_notify(t_fontpanel *x, symbol *, symbol *message, object *sender, void *data)
{
    if (sender && sender == global_object() && message == _common_symbols->s_attr_modified) {
        apply_choice(x, static_cast<symbol *>(object_method(data, _common_symbols->s_getname)));
        return;
    }
    if (sender && sender == x->view)
        follow_view(x, message, data);
}

void fontpanel_set(t_fontpanel *x, long count, atom *targets, object *view)
{
    // The view comes first, since taking a null view clears the targets; in the other order the
    // new ones would be lost. With a null view the targets therefore count as changed even if the
    // same ones are handed in again.
    take_view(x, view, false);
    replace_targets(x, count, targets);
    if (x->count > 0)
        update_panel(x);
}

void fontpanel_show(t_fontpanel *x)
{
    if (native_panel_chosen())
        cocoa_utils_fontpanel_show(1);
    else
        jucefontpanel_show(1);
    // After showing, because update_panel does nothing while no panel is visible.
    if (x->count > 0)
        update_panel(x);
}

void fontpanel_hide(t_fontpanel *)
{
    if (native_panel_chosen())
        cocoa_utils_fontpanel_show(0);
    else
        jucefontpanel_show(0);
}

vorlclass *fontpanel_initclass()
{
    // The lambda runs on the first call alone, so the class is made and registered once. It has no
    // constructor of its own; fontpanel_getinstance fills in the fields.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("fontpanel", nullptr, nullptr, sizeof(t_fontpanel), nullptr, 0);
        class_addmethod(made, vorl::as_method(fontpanel_set), "set", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(fontpanel_show), "show", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(fontpanel_hide), "hide", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(fontpanel_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

object *fontpanel_getinstance()
{
    if (s_instance)
        return &s_instance->ob;
    auto *x = static_cast<t_fontpanel *>(object_alloc(fontpanel_initclass()));
    if (!x)
        return nullptr;
    x->targets = nullptr;
    x->count = 0;
    x->view = nullptr;
    x->drag = 0;
    x->targetschanged = 1;
    x->recent = x->fixedrecent = x->favourites = nullptr;
    // Stored before attaching and reading the lists, so that a call back into this function during
    // either finds this instance and does not make a second.
    s_instance = x;
    // Without this attachment the panel's choices and changes of the active window would not reach
    // fontpanel_notify.
    if (object *vorl = global_object())
        object_attach_byptr_register(&x->ob, vorl, _common_symbols->s_nobox);
    vorl::views::fontpanel::read_lists(x);
    return &x->ob;
}

void fontpanel_refresh()
{
    // Visibility is tested first so that a refresh with no panel showing does not create the
    // controller.
    if (jucefontpanel_isvisible() || cocoa_utils_fontpanel_isvisible())
        update_panel(reinterpret_cast<t_fontpanel *>(fontpanel_getinstance()));
}

// Unlike fontpanel_getinstance this makes nothing: it is null until the controller has been
// created.
t_fontpanel *vorl::views::fontpanel::existing() { return s_instance; }

vorl::views::FontPanelTargets vorl::views::fontpanel_targets()
{
    auto *x = reinterpret_cast<t_fontpanel *>(fontpanel_getinstance());
    // The targets pointer is the controller's own array, not a copy: use it at once, as the next
    // change of targets frees it.
    return {x->count, x->targets, x->view};
}
