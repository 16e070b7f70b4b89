// jpopupholder.cpp: the popover holder's class: made for a hosted patcher view (its rectangle applied,
// then the dictionary's attributes, then placed beside its toolbar button), its messages and its
// attributes, each stored in the popover window.
#include "views/popover/jpopupholder.h"

#include <cstddef>
#include <utility>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "views/popover/popup_holder_component.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jgraphics_values.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::patcher::out_doubles;
using vorl::patcher::out_long;
using vorl::patcher::out_object;
using vorl::patcher::out_symbol;
using vorl::views::JPopupHolderComponent;
using holder = _jpopupholder;

// Exposes a popover window as an object whose messages and attributes mostly pass straight through
// to a JUCE component. The holder creates that component and deletes it; nearly all attribute
// values live there, with autodismiss kept in the holder itself. The hosted view is given at
// creation and supplies the first rectangle. Two attributes point at foreign objects, and both are
// changed only through a helper that attaches to them, so that a "free" notice can clear them.
// Nothing may reach the component after the free method has run, as this accessor does not test
// for null.
JPopupHolderComponent &popover(holder *x) { return *x->component; }

void *jpopupholder_new(symbol *, long argc, atom *argv)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("jpopupholder"));
    // The first argument must be a non-null object, the view to host; the dictionary in the second
    // is optional.
    if (!c || argc < 1 || !argv || atom_gettype(argv) != AT_OBJECT || !atom_getobj(argv))
        return nullptr;
    auto *x = static_cast<holder *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->hostedview = static_cast<object *>(atom_getobj(argv));
    // The attribute setters reach the component without a null test, so it has to exist before the
    // dictionary is processed.
    x->component = new JPopupHolderComponent(x->hostedview);
    t_rect r{};
    patcherview_get_rect(x->hostedview, &r);
    x->component->setrect(r);
    if (argc > 1 && atom_gettype(argv + 1) == AT_OBJECT && atom_getobj(argv + 1))
        attr_dictionary_process(x, static_cast<_dictionary *>(atom_getobj(argv + 1)));
    x->component->positionNearToolbarButton();
    return x;
}

// The owner view and the animation listener are watched, so that one that goes is forgotten rather than
// called later.
void watch(holder *x, object *&field, object *value)
{
    // Setting the same object again changes nothing, which avoids a needless detach and attach.
    if (field == value)
        return;
    // The old object is let go before the field is overwritten, since afterwards its pointer would
    // be lost. A null value thus simply ends the watching.
    if (field)
        object_detach_byptr(&x->ob, field);
    field = value;
    if (field)
        object_attach_byptr_register(&x->ob, field, _common_symbols->s_nobox);
}

void jpopupholder_free(holder *x)
{
    // Both watched fields lie inside the component, so they are released before it is deleted.
    watch(x, popover(x).ownerView, nullptr);
    watch(x, popover(x).animationListener, nullptr);
    // The canvas is given back only while it is still a child of this popover. One that has moved
    // to another parent is left alone.
    if (juce::Component *canvas = x->component->getPatcherComponent();
        canvas && canvas->getParentComponent() == x->component)
        x->component->setPatcherComponent(nullptr);
    delete std::exchange(x->component, nullptr);
}

long jpopupholder_notify(holder *x, symbol *, symbol *message, void *sender, void *)
{
    // Other notices from the watched objects are ignored.
    if (message != _common_symbols->s_free)
        return 0;
    // The same object may be both owner view and listener, so the loop goes on after a match and
    // clears both.
    for (object **field : {&popover(x).ownerView, &popover(x).animationListener})
        if (*field == sender) {
            object_detach_byptr(&x->ob, *field);
            *field = nullptr;
        }
    return 0;
}

// The attribute's setter only stores the flag; it is handed to the popover here, at each showing.
void jpopupholder_vis(holder *x) { popover(x).vis(x->autodismiss != 0); }

// The last place, border and arrow included, becomes the patcher's default rectangle before hiding.
void jpopupholder_invis(holder *x, long)
{
    static symbol *const defrect = gensym("defrect");
    // Read before invis is called, so that hiding cannot alter the bounds that are saved.
    const juce::Rectangle<int> b = popover(x).getRestingBounds();
    t_rect r{static_cast<double>(b.getX()), static_cast<double>(b.getY()), static_cast<double>(b.getWidth()),
             static_cast<double>(b.getHeight())};
    // A view without a patcher has nowhere to keep the rectangle; the popover is hidden all the
    // same.
    if (object *patcher = patcherview_get_patcher(x->hostedview))
        object_attr_set_rect(patcher, defrect, &r);
    popover(x).invis();
}

void jpopupholder_getrect(holder *x, t_rect *r)
{
    // The rectangle is that of the canvas within its parent, not of the popover window. Without a
    // canvas the caller's rectangle is left as it was, so callers should fill it beforehand.
    const juce::Component *canvas = popover(x).getPatcherComponent();
    if (!r || !canvas)
        return;
    const juce::Rectangle<int> b = canvas->getBounds();
    *r = {static_cast<double>(b.getX()), static_cast<double>(b.getY()), static_cast<double>(b.getWidth()),
          static_cast<double>(b.getHeight())};
}

void jpopupholder_setrect(holder *x, const t_rect *r)
{
    // Goes to the popover rather than to the canvas that getrect reads, so a rectangle set here
    // need not read back the same.
    if (r)
        popover(x).setrect(*r);
}

// The first half of a pair around a change of the window's rectangle. Each call needs its
// didsetwindowrect, or the follower stays dropped.
void jpopupholder_willsetwindowrect(holder *x) { popover(x).dropWindowFollower(); }

void jpopupholder_didsetwindowrect(holder *x) { popover(x).addWindowFollower(); }

void *jpopupholder_getdefaultfocuscomponent(holder *x, juce::Component **out)
{
    // The popover itself takes the focus, or nothing does. The answer is given both as result and
    // through the pointer, which may be null.
    juce::Component *focus = popover(x).getWantsKeyboardFocus() ? x->component : nullptr;
    if (out)
        *out = focus;
    return focus;
}

// Whether a view shown here takes the keyboard focus on showing: only when the holder wants it.
long jpopupholder_focusonvis(holder *x) { return popover(x).getWantsKeyboardFocus() ? 1 : 0; }

void *jpopupholder_getcomponentpeer(holder *x, juce::ComponentPeer **out)
{
    // Null while the popover is not on the desktop, so callers must test it.
    juce::ComponentPeer *peer = popover(x).getPeer();
    if (out)
        *out = peer;
    return peer;
}

// The holder answers as its own window, so window messages sent to the result come back to this
// class.
holder *jpopupholder_getwind(holder *x) { return x; }

long jpopupholder_paintsbackground(holder *) { return 1; }

void jpopupholder_helpok(holder *, long *ok)
{
    // Always answers no, and leaves a null pointer alone.
    if (ok)
        *ok = 0;
}

// Attributes. Every setter refuses an empty value list.
bool empty(long ac, atom *av) { return ac < 1 || !av; }

// The member pointer is a template argument, so each flag gets its own plain function that can be
// registered as a method. These read and write the field directly; flags whose change must go
// through a component method use get_bool and set_bool.
template <bool JPopupHolderComponent::*Field>
long get_flag(holder *x, void *, long *ac, atom **av)
{
    return out_long(popover(x).*Field ? 1 : 0, ac, av);
}

template <bool JPopupHolderComponent::*Field>
long set_flag(holder *x, void *, long ac, atom *av)
{
    if (empty(ac, av))
        return -1;
    popover(x).*Field = atom_getlong(av) != 0;
    return 0;
}

template <object *JPopupHolderComponent::*Field>
long get_object(holder *x, void *, long *ac, atom **av)
{
    return out_object(popover(x).*Field, ac, av);
}

// The shared setter for object fields, which must be ones that jpopupholder_notify also goes
// through, or a freed object would stay in the field.
template <object *JPopupHolderComponent::*Field>
long set_object(holder *x, void *, long ac, atom *av)
{
    if (empty(ac, av))
        return -1;
    // A value that is not an object clears the field. Going through watch keeps the attachment in
    // step with the pointer.
    watch(x, popover(x).*Field, atom_gettype(av) == AT_OBJECT ? static_cast<object *>(atom_getobj(av)) : nullptr);
    return 0;
}

template <int JPopupHolderComponent::*Field>
long get_int(holder *x, void *, long *ac, atom **av)
{
    return out_long(popover(x).*Field, ac, av);
}

// Whole numbers stored from a number of any type, truncated.
template <int JPopupHolderComponent::*Field>
long set_int(holder *x, void *, long ac, atom *av)
{
    if (empty(ac, av))
        return -1;
    // The conversion drops the fraction towards zero: 250.9 is stored as 250 and -1.5 as -1.
    popover(x).*Field = static_cast<int>(atom_getfloat(av));
    return 0;
}

long get_toolbarcmd(holder *x, void *, long *ac, atom **av) { return out_symbol(popover(x).toolbarCommand, ac, av); }

long set_toolbarcmd(holder *x, void *, long ac, atom *av)
{
    if (empty(ac, av))
        return -1;
    popover(x).toolbarCommand = atom_getsym(av);
    return 0;
}

long get_autodismiss(holder *x, void *, long *ac, atom **av) { return out_long(x->autodismiss, ac, av); }

long set_autodismiss(holder *x, void *, long ac, atom *av)
{
    if (empty(ac, av))
        return -1;
    // Kept as given and not reduced to 0 or 1, so a 2 reads back as 2; jpopupholder_vis treats any
    // nonzero value as on.
    x->autodismiss = static_cast<char>(atom_getlong(av));
    return 0;
}

// Like get_flag, but through a getter method, for values the component does not expose as a field.
template <bool (JPopupHolderComponent::*Get)() const>
long get_bool(holder *x, void *, long *ac, atom **av)
{
    return out_long((popover(x).*Get)() ? 1 : 0, ac, av);
}

template <void (JPopupHolderComponent::*Set)(bool)>
long set_bool(holder *x, void *, long ac, atom *av)
{
    if (empty(ac, av))
        return -1;
    (popover(x).*Set)(atom_getlong(av) != 0);
    return 0;
}

template <float (JPopupHolderComponent::*Get)() const>
long get_float(holder *x, void *, long *ac, atom **av)
{
    // Widened to double for the answer, so a value such as 0.1 reads back with float precision,
    // about 0.1000000015.
    const double value = (popover(x).*Get)();
    return out_doubles(&value, 1, ac, av);
}

template <void (JPopupHolderComponent::*Set)(float)>
long set_float(holder *x, void *, long ac, atom *av)
{
    if (empty(ac, av))
        return -1;
    (popover(x).*Set)(static_cast<float>(atom_getfloat(av)));
    return 0;
}

long get_bordercolor(holder *x, void *, long *ac, atom **av)
{
    // A juce::Colour holds 8 bits for each channel, so a colour reads back close to what was set
    // but not always equal.
    const t_jrgba c = jrgba_from_juce_color(popover(x).getBorderColour());
    // This makes room for the four atoms, so its error is returned before anything is written
    // through the pointer.
    if (long err = vorl::patcher::out_atoms(4, ac, av))
        return err;
    jrgbatoatoms(&c, *av);
    return 0;
}

long set_bordercolor(holder *x, void *, long ac, atom *av)
{
    if (empty(ac, av))
        return -1;
    // Zeroed first, so that a channel the conversion does not write is 0 and not a random value.
    t_jrgba c{};
    atomstojrgba(ac, av, &c);
    popover(x).setBorderColour(juce_color_from_jrgba(&c));
    return 0;
}

long get_followedges(holder *x, void *, long *ac, atom **av) { return out_long(popover(x).getFollowEdges(), ac, av); }

long set_followedges(holder *x, void *, long ac, atom *av)
{
    if (empty(ac, av))
        return -1;
    popover(x).setFollowEdges(static_cast<int>(atom_getlong(av)));
    return 0;
}

// The cast erases the function types, so the compiler cannot catch a wrong signature here. A
// getter takes the holder, an unused pointer, and pointers to count and atoms; a setter takes
// count and atoms by value.
template <typename Get, typename Set>
void attribute(vorlclass *c, const char *name, symbol *type, Get get, Set set)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, type, 0, as_method(get), as_method(set))));
}

void add_attributes(vorlclass *c)
{
    using C = JPopupHolderComponent;
    symbol *const o = _common_symbols->s_object, *const ch = _common_symbols->s_char,
                  *const f = _common_symbols->s_float32;
    // Getter and setter name their field separately in each entry, so a new attribute must give
    // the same member to both.
    attribute(c, "ownerview", o, get_object<&C::ownerView>, set_object<&C::ownerView>);
    attribute(c, "toolbarcmd", _common_symbols->s_symbol, get_toolbarcmd, set_toolbarcmd);
    attribute(c, "autodismiss", ch, get_autodismiss, set_autodismiss);
    attribute(c, "followownerview", ch, get_flag<&C::followOwnerView>, set_flag<&C::followOwnerView>);
    attribute(c, "ignorekeypresses", ch, get_flag<&C::ignoreKeyPresses>, set_flag<&C::ignoreKeyPresses>);
    attribute(c, "positioninsidetoolbar", ch, get_flag<&C::positionInsideToolbar>,
              set_flag<&C::positionInsideToolbar>);
    attribute(c, "drawarrow", ch, get_bool<&C::getDrawArrow>, set_bool<&C::setDrawArrow>);
    attribute(c, "candragbackground", ch, get_flag<&C::canDragBackground>, set_flag<&C::canDragBackground>);
    attribute(c, "clickscreenshouldblockmouse", ch, get_bool<&C::getClickScreenShouldBlockMouse>,
              set_bool<&C::setClickScreenShouldBlockMouse>);
    attribute(c, "borderthickness", f, get_float<&C::getBorderThickness>, set_float<&C::setBorderThickness>);
    attribute(c, "bordercornersize", f, get_float<&C::getBorderCornerSize>, set_float<&C::setBorderCornerSize>);
    attribute(c, "bordercolor", f, get_bordercolor, set_bordercolor);
    // Declared as float but stored as int, so set_int truncates: 12.7 becomes 12 and reads back as
    // 12.
    attribute(c, "toolbaroffset", f, get_int<&C::toolbarOffset>, set_int<&C::toolbarOffset>);
    attribute(c, "animationtime", f, get_int<&C::animationTime>, set_int<&C::animationTime>);
    attribute(c, "animationgrowpos", ch, get_int<&C::animationGrowPos>, set_int<&C::animationGrowPos>);
    attribute(c, "followedges", ch, get_followedges, set_followedges);
    attribute(c, "animationlistener", o, get_object<&C::animationListener>, set_object<&C::animationListener>);
}

vorlclass *make_class()
{
    vorlclass *c = class_new("jpopupholder", as_method(jpopupholder_new), as_method(jpopupholder_free),
                             sizeof(holder), nullptr, AT_VARARGS, 0);
    // Tells the class where in the holder its obex field lies; the offset follows the struct by
    // itself if fields are moved.
    class_obexoffset_set(c, offsetof(holder, obex));
    class_addmethod(c, as_method(jpopupholder_vis), "vis", 0);
    // A view that hides tells whether it is being freed; the popover hides the same either way.
    class_addmethod(c, as_method(jpopupholder_invis), "invis", AT_LONG_OPT, 0);
    class_addmethod(c, as_method(jpopupholder_willsetwindowrect), "willsetwindowrect", 0);
    class_addmethod(c, as_method(jpopupholder_didsetwindowrect), "didsetwindowrect", 0);
    // These methods take or return raw pointers, or are called from code with plain arguments, so
    // they are registered as direct. Their signatures are not checked against the caller's.
    for (auto [fn, name] : {std::pair{as_method(jpopupholder_notify), "notify"},
                            {as_method(jpopupholder_getrect), "getrect"},
                            {as_method(jpopupholder_setrect), "setrect"},
                            {as_method(jpopupholder_getdefaultfocuscomponent), "getdefaultfocuscomponent"},
                            {as_method(jpopupholder_focusonvis), "focusonvis"},
                            {as_method(jpopupholder_getcomponentpeer), "getcomponentpeer"},
                            {as_method(jpopupholder_getwind), "getwind"},
                            {as_method(jpopupholder_paintsbackground), "paintsbackground"},
                            {as_method(jpopupholder_helpok), "helpok"}})
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    // The attributes are added before the class is registered, so it is complete by the time it
    // can be found by name.
    add_attributes(c);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void jpopupholder_initclass()
{
    // The static is initialised on the first call only, so calling this again is harmless.
    static vorlclass *const made = make_class();
    (void)made;
}
