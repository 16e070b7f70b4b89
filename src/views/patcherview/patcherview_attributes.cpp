// patcherview_attributes.cpp: the attributes of a patcher view: plain flags and objects kept in the
// view, and those that read or act on its patcher, its owner, its patcher component and its frame.
// Setters that refuse a value answer -1 and change nothing.
#include "views/patcherview/patcherview_attributes.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_describe.h"
#include "views/patchercomponent/patchercomponent.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_holder.h"
#include "views/patcherview/patcherview_selection.h"
#include "views/patcherview/patcherview_title.h"
#include "views/patcherview/patcherview_visibility.h"
#include "views/frame/patcherframecomponent.h"
#include "views/patcherview/patcherview_refresh.h"
#include "views/zoom/zoomable_component.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

using vorl::patcher::out_doubles;
using vorl::patcher::out_long;
using vorl::patcher::out_object;
using vorl::patcher::out_symbol;

using view = _patcherview;
using getter = long (*)(view *, void *, long *, atom **);
using setter = long (*)(view *, void *, long, atom *);

// Attribute access comes down to two function shapes, a getter that fills an atom array and a
// setter that reads one, and a small helper class binds them to names on the view's class. Some
// attributes map straight onto a field of the view, while others are worked out on each request
// from the component tree, the patcher, the owner or the holder. A typical setter checks its
// atoms, stores the value, then passes the change on to the canvas or the window. A view may lack
// a component, frame or holder, so these functions test for them before use.
constexpr long kReadOnly = ATTR_NOSET_USER | ATTR_NOSET_CODE;

// Further atoms after the first are accepted and ignored by the setters that use this check.
bool has_argument(long ac, atom *av) { return ac > 0 && av; }

// Stricter than has_argument: a float atom such as 1.0, or two longs, is refused.
bool one_long(long ac, atom *av) { return ac == 1 && av && atom_gettype(av) == AT_LONG; }

// Stands in as the setter of attributes that cannot be written, so an attempt gets an error back
// and the view is left alone.
long refuse(view *, void *, long, atom *) { return -1; }

// Stores the truth value of the first atom.
long store_truth(char &field, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    // The comparison keeps the field at 0 or 1 whatever comes in: 5 and -1 both store 1. Storing
    // the raw long in a char could turn 256 into 0.
    field = atom_getlong(av) != 0;
    return 0;
}

// The field is a template argument, so each instance has the plain setter signature the attribute
// needs while sharing one body.
template <char view::*Field>
long set_truth(view *x, void *, long ac, atom *av)
{
    return store_truth(x->*Field, ac, av);
}

// The scroll-bar flags take exactly one long atom; both flags stay 0 or 1.
template <char view::*Field>
long set_scroll(view *x, void *, long ac, atom *av)
{
    if (!one_long(ac, av))
        return -1;
    x->*Field = atom_getlong(av) != 0;
    x->enablehscroll = x->enablehscroll != 0;
    x->enablevscroll = x->enablevscroll != 0;
    // One call brings both scroll bars in line with the two flags, whichever of them was set.
    // Without a component the flag is merely kept.
    if (x->patchercomponent)
        x->patchercomponent->patcherviewnotify_enablescrollbars();
    return 0;
}

// Locking and presentation re-apply the view's state to its canvas; locking also settles what the
// other mode left (an edit, pending cords, the focus) and the scroll bars.
template <char view::*Field>
long set_mode(view *x, void *, long ac, atom *av)
{
    // store_truth answers 0 on success, so any other value is an error and goes straight back to
    // the caller with the canvas untouched.
    if (long err = store_truth(x->*Field, ac, av))
        return err;
    // A missing component is not an error: the mode is stored and the call succeeds.
    if (!x->patchercomponent)
        return 0;
    // Decided at compile time, once for each field. There is no comparison with the old value, so
    // setting the same mode again still re-applies it to the canvas.
    if constexpr (Field == &view::locked) {
        x->patchercomponent->patcherviewnotify_internal(false, true);
        x->patchercomponent->patcherviewnotify_enablescrollbars();
    } else {
        x->patchercomponent->updateVisibilityOfContent(false, true);
    }
    return 0;
}

// A view without a canvas answers the neutral factor 1.0 and not an error, whereas setting the
// factor on such a view is refused.
long get_zoomfactor(view *x, void *, long *ac, atom **av)
{
    const double z = x->patchercomponent ? x->patchercomponent->getZoomController()->getZoomFactor() : 1.0;
    return out_doubles(&z, 1, ac, av);
}

long set_zoomfactor(view *x, void *, long ac, atom *av)
{
    if (!has_argument(ac, av) || !x->patchercomponent)
        return -1;
    // The component decides whether it takes the factor, and its refusal is passed on as -1.
    return x->patchercomponent->ZoomTo(atom_getfloat(av)) ? 0 : -1;
}

// Follows the order of the patcher's view list: with views A, B and C, asking B finds index 1 and
// answers index 2, which is C. The last view asks for the place just past the end.
long get_nextview(view *x, void *, long *ac, atom **av)
{
    object *next = nullptr;
    if (auto *p = reinterpret_cast<_jpatcher *>(x->patcher); p && p->views) {
        const long at = linklist_objptr2index(p->views, x);
        // A negative index means the view is not in the list, as happens before it is linked;
        // without the test, -1 + 1 would answer the first view.
        if (at >= 0)
            next = static_cast<object *>(linklist_getindex(p->views, at + 1));
    }
    return out_object(next, ac, av);
}

// The patcher component's place on the screen, or the patcher's saved rectangle without one.
long get_rect(view *x, void *, long *ac, atom **av)
{
    t_rect r{};
    if (x->patchercomponent) {
        // Screen coordinates, whereas the component's own bounds are relative to its parent.
        const juce::Rectangle<int> b = x->patchercomponent->getScreenBounds();
        r = {static_cast<double>(b.getX()), static_cast<double>(b.getY()), static_cast<double>(b.getWidth()),
             static_cast<double>(b.getHeight())};
    } else {
        jpatcher_get_defrect(x->patcher, &r);
    }
    const double values[4] = {r.x, r.y, r.width, r.height};
    return out_doubles(values, 4, ac, av);
}

// Reads four atoms without checking, so callers must have made sure there are at least four.
juce::Rectangle<double> atoms_rect(const atom *av)
{
    return {atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)};
}

// The holder places the window; with a frame the rectangle is the patcher component's, grown to the frame.
long set_rect(view *x, void *, long ac, atom *av)
{
    if (ac < 4 || !av)
        return -1;
    // With no holder there is no window to move, and the call counts as done.
    if (!x->holder)
        return 0;
    // Position and size are rounded one by one: 10.4, 20.6, 640.2, 480 becomes 10, 21, 640, 480.
    juce::Rectangle<int> b = atoms_rect(av).toNearestInt();
    if (x->framecomponent)
        b = x->framecomponent->getBoundsForPatcherComponentBounds(b);
    patcherview_setholderrect(x, {double(b.getX()), double(b.getY()), double(b.getWidth()), double(b.getHeight())});
    return 0;
}

// The window's component: the frame, else the patcher component.
juce::Component *window_component(view *x)
{
    // Null when the view has neither, so callers test the result. The cast gives both branches a
    // common type.
    return x->framecomponent ? static_cast<juce::Component *>(x->framecomponent) : x->patchercomponent;
}

// The window peer's bounds on the screen, else the component's place on the screen and size.
long get_windowrect(view *x, void *, long *ac, atom **av)
{
    juce::Rectangle<double> r;
    if (juce::Component *c = window_component(x)) {
        // A component has a peer only while it, or a parent of it, is on the desktop, so a window
        // not yet opened takes the other branch.
        if (juce::ComponentPeer *peer = c->getPeer())
            r = peer->getBounds().withPosition(peer->localToGlobal(juce::Point<int>())).toDouble();
        else
            r = c->getScreenBounds().toDouble();
    }
    const double values[4] = {r.getX(), r.getY(), r.getWidth(), r.getHeight()};
    return out_doubles(values, 4, ac, av);
}

// The peer takes the smallest integer rectangle around the one given; without a peer the holder places
// the window.
long set_windowrect(view *x, void *, long ac, atom *av)
{
    // Checked before the holder is told anything, so a refused call sends neither of the two
    // messages and they always come as a pair.
    if (ac < 4 || !av)
        return -1;
    patcherview_tellholder(x, "willsetwindowrect");
    juce::Component *c = window_component(x);
    if (juce::ComponentPeer *peer = c ? c->getPeer() : nullptr) {
        // Enclosing can enlarge the window by a pixel: 10.4, 20.6, 300, 200 reaches to 310.4 and
        // 220.6, so it becomes 10, 20, 301, 201.
        peer->setBounds(ZoomableComponent::enclosingBounds(atoms_rect(av).toFloat()), false);
    } else {
        const juce::Rectangle<double> r = atoms_rect(av);
        // The rectangle is already the whole window's, so, unlike in set_rect, nothing is added
        // for the frame.
        patcherview_setholderrect(x, {r.getX(), r.getY(), r.getWidth(), r.getHeight()});
    }
    patcherview_tellholder(x, "didsetwindowrect");
    return 0;
}

// The whole canvas component's area in canvas coordinates.
long get_viewspan(view *x, void *, long *ac, atom **av)
{
    // Stays all zero for a view without a canvas, and that is answered as a valid value.
    double values[4] = {};
    if (x->patchercomponent) {
        const ZoomController &z = *x->patchercomponent->getZoomController();
        const juce::Rectangle<int> b = x->patchercomponent->getContentComponent()->getLocalBounds();
        // Both corners are converted and then subtracted, because a size converted as if it were a
        // point would carry the canvas origin with it. Corners at -50, 0 and 350, 300 answer -50,
        // 0, 400, 300.
        const juce::Point<double> a = z.referenceToCanvas(b.getX(), b.getY());
        const juce::Point<double> c = z.referenceToCanvas(b.getRight(), b.getBottom());
        values[0] = a.x;
        values[1] = a.y;
        values[2] = c.x - a.x;
        values[3] = c.y - a.y;
    }
    return out_doubles(values, 4, ac, av);
}

// The view of the outermost patcher component around this view's.
long get_topview(view *x, void *, long *ac, atom **av)
{
    object *top = &x->ob;
    // The walk goes on to the very top without stopping at a match, so the last one found wins:
    // for C shown inside B inside A, the answer is A. The first step meets the view's own
    // component, so a view that is not nested answers itself, as does one without a component.
    for (juce::Component *c = x->patchercomponent; c; c = c->getParentComponent())
        if (auto *pc = dynamic_cast<PatcherComponent *>(c))
            top = pc->getPatcherView();
    return out_object(top, ac, av);
}

long get_viewownswindow(view *x, void *, long *ac, atom **av)
{
    // All three must hold: a window lent by the caller answers 0, and so does a holder of another
    // class that the view made itself.
    const bool owns = x->ownsholder && x->holder && object_classname(x->holder) == gensym("jwind");
    return out_long(owns ? 1 : 0, ac, av);
}

long set_owner(view *x, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    // Only the pointer is kept. The view does not free its owner, and an atom holding null clears
    // it.
    x->owner = static_cast<object *>(atom_getobj(av));
    return 0;
}

// The owner answers for the attribute when it has one of that name, else the patcher.
object *owner_or_patcher(view *x, symbol *name)
{
    // Decided anew for each attribute name, so an owner that has "name" but no "filepath" answers
    // the first while the patcher answers the second.
    return x->owner && object_attr_get(x->owner, name) ? x->owner : x->patcher;
}

// The name is taken from the attribute being read, which lets this one function serve "dirty" and
// the name and path attributes.
long get_passed(view *x, void *attr, long *ac, atom **av)
{
    symbol *name = attr_getname(static_cast<_attr *>(attr));
    return object_attr_getvalueof(owner_or_patcher(x, name), name, ac, av);
}

long set_dirty(view *x, void *, long ac, atom *av)
{
    // Goes to the same object get_passed would read from, so a value written can be read back, and
    // that object's error code is returned as it is.
    return object_attr_setvalueof(owner_or_patcher(x, _common_symbols->s_dirty), _common_symbols->s_dirty, ac, av);
}

long set_title(view *x, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    x->title = atom_getsym(av);
    return 0;
}

// Does not read the field back: the title is worked out on each request.
long get_title(view *x, void *, long *ac, atom **av) { return out_symbol(patcherview_title(x), ac, av); }

long get_filetitle(view *x, void *, long *ac, atom **av)
{
    // The call wants a place for its flag; only the title is used here, while get_titleoverride
    // wants the flag and drops the title.
    long explicit_title = 0;
    return out_symbol(jpatcher_get_windowtitle(reinterpret_cast<_jpatcher *>(x->patcher), &explicit_title), ac, av);
}

long get_titleoverride(view *x, void *, long *ac, atom **av)
{
    static symbol *const enableproxyicon = gensym("enableproxyicon");
    long answer = 0;
    // This test comes first and beats the others: an owner that answers yes gives 0 even when a
    // title was set on the view. The method is looked up before it is called, so owners without it
    // fall through to the next test.
    if (x->owner && zgetfn(x->owner, enableproxyicon) && object_method(x->owner, enableproxyicon))
        answer = 0;
    else if (x->owner && object_attr_get(x->owner, _common_symbols->s_title))
        answer = 1;
    else if (x->title)
        answer = 1;
    else
        jpatcher_get_windowtitle(reinterpret_cast<_jpatcher *>(x->patcher), &answer);
    return out_long(answer, ac, av);
}

// The view whose patcher's settings the window shows: the frame's active view, else this one.
view *shown_view(view *x)
{
    object *active = x->framecomponent ? x->framecomponent->getActivePatcherview() : &x->ob;
    // The object is the first member of the view's struct, so the cast keeps the address. A frame
    // may have no active view, so callers must check for null.
    return reinterpret_cast<view *>(active);
}

long get_transparentbg(view *x, void *attr, long *ac, atom **av)
{
    view *shown = shown_view(x);
    if (!shown || !shown->patcher)
        return -1;
    return object_attr_getvalueof(shown->patcher, attr_getname(static_cast<_attr *>(attr)), ac, av);
}

// The patcher's background of the shown view's mode, as its style gives it; a patcher without style
// colours has its record's.
long get_bgcolor(view *x, void *, long *ac, atom **av)
{
    view *shown = shown_view(x);
    if (!shown || !shown->patcher)
        return -1;
    const auto *p = reinterpret_cast<const _jpatcher *>(shown->patcher);
    // The colour is loaded from the record before the call, so it stands if the call leaves it
    // alone. The choice follows the lock of the view and not of the patcher, so two views of one
    // patcher can answer differently.
    t_jrgba c = shown->locked ? p->locked_bgcolor : p->editing_bgcolor;
    (shown->locked ? jpatcher_get_locked_bgcolor : jpatcher_get_editing_bgcolor)(shown->patcher, &c);
    const double values[4] = {c.red, c.green, c.blue, c.alpha};
    return out_doubles(values, 4, ac, av);
}

long set_grid(view *x, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    // Brought to 0 or 1 before the comparison, so sending 5 to a view whose grid is already on
    // causes no repaint.
    const char on = atom_getlong(av) != 0;
    if (on != x->grid) {
        x->grid = on;
        if (x->patchercomponent)
            x->patchercomponent->getContentComponent()->repaint();
    }
    return 0;
}

long set_toolbarid(view *x, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    symbol *id = atom_getsym(av);
    // Compared before the field is overwritten, and the refresh comes after the store so that it
    // finds the new id.
    const bool changed = id != x->toolbarid;
    x->toolbarid = id;
    // The window shows the new set's toolbars.
    if (changed)
        vorl::views::patcherview_refreshtoolbars(x);
    return 0;
}

long set_toolbarvisible(view *x, void *, long ac, atom *av)
{
    if (!has_argument(ac, av))
        return -1;
    // Only the flag is stored; nothing is refreshed here.
    x->toolbarvisible = atom_getlong(av) != 0;
    return 0;
}

// The window's bounds are never held back by the system here, so only the flag is kept.
long set_inhibitosboundsconstraints(view *x, void *, long ac, atom *av)
{
    if (!one_long(ac, av))
        return -1;
    x->inhibitosboundsconstraints = atom_getlong(av) != 0;
    return 0;
}

// A view without a frame of its own (a subpatcher shown in a tab) answers its window's.
long get_patcherframe(view *x, void *, long *ac, atom **av)
{
    PatcherFrameComponent *frame = x->framecomponent ? x->framecomponent : patcherview_rootview(x)->framecomponent;
    // The frame is a toolkit component carried in an object pointer only because the attribute's
    // type asks for one. The receiver must cast it back to PatcherFrameComponent and must not send
    // it messages.
    return out_object(reinterpret_cast<object *>(frame), ac, av);
}

// Joins names to the class in two ways: field() for an attribute with a place in the struct,
// computed() for one that exists only through its functions. It keeps the class pointer without
// owning it.
class Declarer {
public:
    explicit Declarer(vorlclass *c) : c_(c) {}

    // A null getter or setter leaves that access to the attribute's default handling of the field
    // at the offset. A count above 1 makes it an array, as for the four doubles of
    // "minimumviewspan".
    void field(const char *name, symbol *type, long flags, size_t offset, setter set = nullptr,
               getter get = nullptr, long count = 1)
    {
        // An attribute closed to code gets an explicit refusing setter, so a write does not end in
        // the default store to the field.
        if (!set && (flags & ATTR_NOSET_CODE))
            set = refuse;
        const auto at = static_cast<long>(offset);
        void *attribute = count > 1 ? attr_offset_array_new(name, type, count, flags, vorl::as_method(get),
                                                            vorl::as_method(set), 0, at)
                                    : attr_offset_new(name, type, flags, vorl::as_method(get), vorl::as_method(set), at);
        class_addattr(c_, static_cast<object *>(attribute));
    }

    void computed(const char *name, symbol *type, long flags, getter get, setter set = nullptr)
    {
        // There is no field to fall back on here, so a read-only attribute needs the refusing
        // setter just as much.
        if (!set && (flags & ATTR_NOSET_CODE))
            set = refuse;
        class_addattr(c_, static_cast<object *>(
                              attribute_new(name, type, flags, vorl::as_method(get), vorl::as_method(set))));
    }

private:
    vorlclass *c_;
};

// A macro ignores namespaces, so this short name stays defined to the end of the source.
#define AT(member) offsetof(_patcherview, member)

}  // namespace

void declare_patcherview_attributes(vorlclass *c)
{
    const auto *cs = _common_symbols;
    symbol *ch = cs->s_char, *f = cs->s_float64, *o = cs->s_object, *s = cs->s_symbol, *l = cs->s_long;
    Declarer d(c);
    d.field("visible", ch, 0, AT(visible), patcherview_setvisible);
    d.field("locked", ch, 0, AT(locked), set_mode<&view::locked>);
    d.field("autolockunselected", ch, 0, AT(autolockunselected));
    d.field("operateselected", ch, 0, AT(operateselected));
    d.field("unlockedinteraction", ch, 0, AT(unlockedinteraction));
    d.field("patchingmargin", ch, 0, AT(patchingmargin));
    d.field("presentation", ch, 0, AT(presentation), set_mode<&view::presentation>);
    d.computed("zoomfactor", f, 0, get_zoomfactor, set_zoomfactor);
    d.computed("nextview", o, kReadOnly, get_nextview);
    d.computed("rect", f, 0, get_rect, set_rect);
    d.computed("windowrect", f, 0, get_windowrect, set_windowrect);
    d.computed("viewspan", f, kReadOnly, get_viewspan);
    // No functions are given, so the four values are read and written directly in the struct.
    d.field("minimumviewspan", f, 0, AT(minimumviewspan), nullptr, nullptr, 4);
    d.computed("visiblecanvasrect", f, 0, patcherview_get_visiblecanvasrect, patcherview_set_visiblecanvasrect);
    d.computed("unclippedcanvasrect", f, kReadOnly, patcherview_get_visiblecanvasrect);
    d.field("patcher", o, kReadOnly, AT(patcher));
    d.computed("topview", o, kReadOnly, get_topview);
    d.computed("viewownswindow", o, kReadOnly, get_viewownswindow);
    d.field("owner", o, 0, AT(owner), set_owner);
    d.field("listwindow", ch, 0, AT(listwindow));
    d.field("enablehscroll", ch, 0, AT(enablehscroll), set_scroll<&view::enablehscroll>);
    // A second name for the flag above: both share field and setter, so a write through one is
    // seen through the other. The vertical pair works the same way.
    d.field("hashorizscroll", ch, 0, AT(enablehscroll), set_scroll<&view::enablehscroll>);
    d.field("enablevscroll", ch, 0, AT(enablevscroll), set_scroll<&view::enablevscroll>);
    d.field("hasvertscroll", ch, 0, AT(enablevscroll), set_scroll<&view::enablevscroll>);
    d.computed("selectedboxes", o, 0, patcherview_get_selectedboxes, patcherview_set_selectedboxes);
    d.computed("fonttarget", o, kReadOnly, patcherview_get_fonttarget);
    d.computed("selectedlines", o, 0, patcherview_get_selectedlines, patcherview_set_selectedlines);
    d.computed("editbox", o, kReadOnly, patcherview_get_editbox);
    d.computed("dirty", ch, 0, get_passed, set_dirty);
    d.field("title", s, 0, AT(title), set_title, get_title);
    // Writing goes to the same field as "title", while reading asks the patcher for its window
    // title.
    d.field("filetitle", s, 0, AT(title), set_title, get_filetitle);
    d.computed("titleoverride", ch, kReadOnly, get_titleoverride);
    for (const char *name : {"name", "filepath", "savefilepath", "filename"})
        d.computed(name, s, kReadOnly, get_passed);
    d.computed("enabletransparentbgwithtitlebar", ch, kReadOnly, get_transparentbg);
    d.computed("bgcolor", f, kReadOnly, get_bgcolor);
    // Must stay a plain store: patcherview_activate writes this attribute before the field has
    // changed, so a setter that called it back would recurse without end.
    d.field("active", ch, 0, AT(active));
    d.field("showcpuusage", ch, 0, AT(showcpuusage));
    d.field("grid", ch, 0, AT(grid), set_grid);
    d.field("gridsnap", ch, 0, AT(gridsnap));
    d.field("snaptoobjects", ch, 0, AT(snaptoobjects));
    d.field("toolbarid", s, 0, AT(toolbarid), set_toolbarid);
    d.field("toolbarvisible", ch, 0, AT(toolbarvisible), set_toolbarvisible);
    d.field("keydelegate", o, 0, AT(keydelegate));
    d.field("captionowner", o, 0, AT(captionowner));
    d.field("targetbox", o, 0, AT(targetbox));
    d.field("fitinwindow", ch, 0, AT(fitinwindow), set_truth<&view::fitinwindow>);
    d.field("drawerwidth", l, 0, AT(drawerwidth));
    d.field("overridelockedcommandenable", ch, 0, AT(overridelockedcommandenable));
    d.field("inhibitosboundsconstraints", ch, 0, AT(inhibitosboundsconstraints), set_inhibitosboundsconstraints);
    // Writing the attribute only stores the symbol; sizing the window is left to the "aspect"
    // message, which ignores a command equal to the one stored here.
    d.field("aspectcmd", s, 0, AT(aspectcmd));
    d.field("ismappingenabled", ch, kReadOnly, AT(ismappingenabled));
    d.field("mapping_ctx_box", o, kReadOnly, AT(mapping_ctx_box));
    d.field("drawercontroller", o, 0, AT(drawercontroller));
    // The refusing setter is passed by hand because the flags are 0, so computed() would not add
    // it.
    d.computed("patcherframe", o, 0, get_patcherframe, refuse);
    d.field("findmaster", o, 0, AT(findmaster));
}

}  // namespace vorl::views
