// jwind_attributes.cpp: the window object's attributes. Window styles and states are read from and
// written to the toolkit window (nothing without one); the document's attributes ("title", "dirty" and
// the rest) are the owner's, read and written there.
#include "views/windows/jwind_attributes.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/post.h"
#include "vorl/symbol.h"

namespace {

using vorl::patcher::out_doubles;
using vorl::patcher::out_long;
using vorl::patcher::out_object;
using vorl::views::VorlTopLevelWindow;
using getter = long (*)(_jwind *, void *, long *, atom **);
using setter = long (*)(_jwind *, void *, long, atom *);

// Adds the attributes of the "jwind" class and answers for them. jwind_attributes_add pairs each
// name with a getter and setter through computed(), or with a plain struct field through offset().
// Getters write their answer through the out_ helpers; setters change the toolkit window, the
// owner or the struct. Without a toolkit window the style and state getters answer 0 and the
// setters that act on it drop the value, so nothing is kept for later. Flag setters read their
// argument through truth(), for which a missing value counts as off.
bool truth(long ac, atom *av) { return ac > 0 && av && atom_getlong(av) != 0; }

// The document's own attributes are the owner's.
long get_owners(_jwind *x, void *attr, long *ac, atom **av)
{
    // The owner pointer is cleared when the owner is freed, and the answer is then 0.
    if (!x->owner)
        return out_long(0, ac, av);
    // The name of the attribute asked for picks the owner's attribute, so this one function serves
    // "title", "dirty", "visible" and the others. The owner therefore has to use the same names.
    return object_attr_getvalueof(x->owner, attr_getname(static_cast<_attr *>(attr)), ac, av);
}

long set_owners(_jwind *x, void *attr, long ac, atom *av)
{
    // Hands back the owner's own result; without an owner the value is dropped and the answer is
    // still 0.
    return x->owner ? object_attr_setvalueof(x->owner, attr_getname(static_cast<_attr *>(attr)), ac, av) : 0;
}

// A style bit of the toolkit window, 0 without one.
template <int Bit>
long get_style(_jwind *x, void *, long *ac, atom **av)
{
    // Reads the flags the toolkit window has at this moment. The mask leaves a value such as 8 or
    // 16, which is brought down to 1 for the char attribute.
    return out_long(x->component && (x->component->styleFlags() & Bit) ? 1 : 0, ac, av);
}

// The setter to call is a template argument, so each attribute gets a function of its own with the
// plain signature that computed() expects.
template <void (VorlTopLevelWindow::*Set)(bool)>
long set_style(_jwind *x, void *, long ac, atom *av)
{
    if (x->component)
        (x->component->*Set)(truth(ac, av));
    return 0;
}

// Asks the window's own getter where get_style looks at a style bit; "haszoom", "hasminimize" and
// "hasclose" are read this way.
template <bool (VorlTopLevelWindow::*Get)() const>
long get_wish(_jwind *x, void *, long *ac, atom **av)
{
    return out_long(x->component && (x->component->*Get)() ? 1 : 0, ac, av);
}

// Resizable or not, never with a corner resizer.
long set_hasgrow(_jwind *x, void *, long ac, atom *av)
{
    // Needs a function of its own because setResizable takes a second argument, which set_style
    // can't supply.
    if (x->component)
        x->component->setResizable(truth(ac, av), false);
    return 0;
}

// A title bar or the plain border; the active window stays in front.
long set_hastitlebar(_jwind *x, void *, long ac, atom *av)
{
    if (!x->component)
        return 0;
    // The sense is reversed: "hastitlebar" 1 means no plain border, and a missing value counts as
    // 0 and so takes the title bar away.
    x->component->setPlainBorder(!truth(ac, av));
    object *vorl = static_cast<object *>(gensym("vorl")->thing);
    // The application object may not exist yet or may have no active window; both leave active
    // null and the order of the windows alone.
    object *active = vorl ? object_attr_getobj(vorl, gensym("activewindow")) : nullptr;
    if (active && active != &x->ob)
        object_method(active, gensym("bringtofront"));
    return 0;
}

long get_fullscreen(_jwind *x, void *, long *ac, atom **av)
{
    // Serves "fullscreen" and "zoomed" alike, so both attributes always read the same although
    // their setters differ.
    return out_long(x->component && x->component->isFullScreenNow() ? 1 : 0, ac, av);
}

// Goes through jwind_setfullscreen, the same path as the "fullscreen" message, while set_zoomed
// calls the toolkit window directly.
long set_fullscreen(_jwind *x, void *, long ac, atom *av) { return jwind_setfullscreen(x, truth(ac, av)); }

long set_zoomed(_jwind *x, void *, long ac, atom *av)
{
    if (x->component)
        x->component->setFullScreen(truth(ac, av));
    return 0;
}

long get_minimized(_jwind *x, void *, long *ac, atom **av)
{
    return out_long(x->component && x->component->isMinimised() ? 1 : 0, ac, av);
}

long set_minimized(_jwind *x, void *, long ac, atom *av)
{
    if (x->component)
        x->component->setMinimised(truth(ac, av));
    return 0;
}

// Uses the component without testing it, so callers have to do that first.
juce::Rectangle<int> content_bounds(_jwind *x)
{
    return x->component->getContentBoundsForWindowBounds(x->component->getBounds());
}

// The content's size; the window's own when it shows no content.
long get_size(_jwind *x, void *, long *ac, atom **av)
{
    // Starts at zero, so a window without a toolkit window answers 0 0.
    double size[2] = {};
    if (x->component) {
        const juce::Component *shown = x->component->getContentComponent();
        const juce::Rectangle<int> b = shown ? shown->getBounds() : x->component->getBounds();
        size[0] = b.getWidth();
        size[1] = b.getHeight();
    }
    return out_doubles(size, 2, ac, av);
}

// Takes a content rectangle and adds the frame before placing the window. Like content_bounds it
// needs a component that is not null.
void set_content(_jwind *x, const t_rect &content)
{
    const juce::Rectangle<int> bounds = vorl::views::window_content_bounds(content);
    x->component->setBounds(x->component->getBoundsForContentComponentBounds(bounds));
}

// The content keeps its place on the screen and takes the size.
long set_size(_jwind *x, void *, long ac, atom *av)
{
    // Fewer than two values are refused with -1 before anything moves; values after the second are
    // ignored.
    if (ac < 2 || !av)
        return -1;
    if (x->component) {
        const juce::Rectangle<int> at = content_bounds(x);
        // Only the size is new. With the content at 100, 150 and a message of 640 480, the
        // rectangle set is 100, 150, 640, 480, so the top left corner of the content stays put
        // while the frame grows around it.
        set_content(x, {static_cast<double>(at.getX()), static_cast<double>(at.getY()), atom_getfloat(av),
                        atom_getfloat(av + 1)});
    }
    return 0;
}

long get_rect(_jwind *x, void *, long *ac, atom **av)
{
    // Four values in the order x, y, width, height, of the content and not of the window; all 0
    // without a toolkit window.
    double r[4] = {};
    if (x->component) {
        const juce::Rectangle<int> b = content_bounds(x);
        r[0] = b.getX();
        r[1] = b.getY();
        r[2] = b.getWidth();
        r[3] = b.getHeight();
    }
    return out_doubles(r, 4, ac, av);
}

long set_rect(_jwind *x, void *, long ac, atom *av)
{
    if (ac < 4 || !av)
        return -1;
    // The last two values are a size and not a corner: 100 150 640 480 puts the right edge of the
    // content at 740 and the bottom at 630.
    if (x->component)
        set_content(x, t_rect{atom_getfloat(av), atom_getfloat(av + 1), atom_getfloat(av + 2), atom_getfloat(av + 3)});
    return 0;
}

long get_component(_jwind *x, void *, long *ac, atom **av)
{
    // The answer is the address of the toolkit window dressed as an object pointer to fit the
    // attribute's type. It takes no messages; a caller may only cast it back.
    return out_object(reinterpret_cast<object *>(x->component), ac, av);
}

// The command target hears this window's activation; the window listens for its going away.
long set_commandtarget(_jwind *x, void *, long ac, atom *av)
{
    // Lets go of the former target first, so setting the same one twice still leaves a single
    // attachment. The owner is passed over because its attachment also carries the title, dirty
    // and background changes.
    if (x->commandtarget && x->commandtarget != x->owner)
        object_detach_byptr(&x->ob, x->commandtarget);
    // A missing value or one that isn't an object sets the target to null; it does not fall back
    // to the owner.
    x->commandtarget = ac > 0 && av && atom_gettype(av) == AT_OBJECT ? static_cast<object *>(atom_getobj(av)) : nullptr;
    // The attachment brings the target's "free" to jwind_notify, which clears the pointer before
    // it can dangle.
    if (x->commandtarget && x->commandtarget != x->owner)
        object_attach_byptr_register(&x->ob, x->commandtarget, _common_symbols->s_nobox);
    return 0;
}

long get_commandtarget(_jwind *x, void *, long *ac, atom **av) { return out_object(x->commandtarget, ac, av); }

long get_next(_jwind *x, void *, long *ac, atom **av)
{
    // Having no next window is reported as an error and still answers null, whereas get_prev
    // answers null quietly.
    object *next = jwind_getnext(&x->ob);
    if (!next)
        object_error(&x->ob, "no next window");
    return out_object(next, ac, av);
}

long get_prev(_jwind *x, void *, long *ac, atom **av) { return out_object(jwind_getprev(&x->ob), ac, av); }

// Tells the wish, not whether a menu bar is on show; it is 1 from the start, as jwind_new sets it.
long get_hasmenu(_jwind *x, void *, long *ac, atom **av) { return out_long(x->userwantsmenu, ac, av); }

// The window shows or takes away its menu bar when the wish changes what it wants.
long set_hasmenu(_jwind *x, void *, long ac, atom *av)
{
    // The wish is stored before the component is told, and it is stored without a toolkit window
    // too.
    x->userwantsmenu = truth(ac, av) ? 1 : 0;
    if (x->component)
        x->component->updateUserWantsMenu();
    return 0;
}

// The patcher the window shows: its owner's (a patcher view's), or the owner itself.
long get_patcher(_jwind *x, void *, long *ac, atom **av)
{
    object *patcher = nullptr;
    // An owner of class "jpatcher" is the patcher itself; any other is asked for its "patcher"
    // attribute. Without an owner the answer is null.
    if (x->owner)
        patcher = object_classname(x->owner) == _common_symbols->s_jpatcher
                      ? x->owner
                      : object_attr_getobj(x->owner, _common_symbols->s_patcher);
    return out_object(patcher, ac, av);
}

// Bars both users and code from setting, which is why the attributes with this flag can go without
// a setter.
constexpr long kReadOnly = ATTR_NOSET_USER | ATTR_NOSET_CODE;

// The getter and setter types are checked here, before as_method wipes them out; registering an
// accessor by another route would lose that check.
void computed(vorlclass *c, const char *name, symbol *type, long flags, getter get, setter set)
{
    class_addattr(c, static_cast<object *>(attribute_new(name, type, flags, vorl::as_method(get), vorl::as_method(set))));
}

// The value is read and written straight at this offset, so the type symbol has to match the
// field's C type: "refcount" is a long, "active" a char.
void offset(vorlclass *c, const char *name, symbol *type, long flags, size_t at)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, flags, nullptr, nullptr, at)));
}

}  // namespace

void jwind_attributes_add(vorlclass *c)
{
    using VTW = VorlTopLevelWindow;
    symbol *const ch = _common_symbols->s_char;
    symbol *const obj = _common_symbols->s_object;
    symbol *const f = _common_symbols->s_float64;
    computed(c, "component", obj, kReadOnly, get_component, nullptr);
    // Writable, and a write lands in the same counter that "retain" and "release" move.
    offset(c, "refcount", _common_symbols->s_long, 0, offsetof(_jwind, refcount));
    offset(c, "active", ch, 0, offsetof(_jwind, active));
    computed(c, "hashorizscroll", ch, 0, get_owners, set_owners);
    computed(c, "hasvertscroll", ch, 0, get_owners, set_owners);
    computed(c, "hasgrow", ch, 0, get_style<juce::ComponentPeer::windowIsResizable>, set_hasgrow);
    computed(c, "hastitlebar", ch, 0, get_style<juce::ComponentPeer::windowHasTitleBar>, set_hastitlebar);
    computed(c, "haszoom", ch, 0, get_wish<&VTW::getHasZoom>, set_style<&VTW::setHasZoom>);
    computed(c, "hasminimize", ch, 0, get_wish<&VTW::getHasMinimise>, set_style<&VTW::setHasMinimise>);
    computed(c, "hasclose", ch, 0, get_wish<&VTW::getHasClose>, set_style<&VTW::setHasClose>);
    computed(c, "floating", ch, 0, get_style<vorl::views::kStyleFloating>, set_style<&VTW::setFloating>);
    computed(c, "fullscreen", ch, 0, get_fullscreen, set_fullscreen);
    computed(c, "zoomed", ch, 0, get_fullscreen, set_zoomed);
    computed(c, "minimized", ch, 0, get_minimized, set_minimized);
    computed(c, "size", f, 0, get_size, set_size);
    computed(c, "rect", f, 0, get_rect, set_rect);
    computed(c, "visible", ch, 0, get_owners, set_owners);
    computed(c, "title", _common_symbols->s_symbol, 0, get_owners, set_owners);
    offset(c, "assoc", obj, kReadOnly, offsetof(_jwind, owner));
    computed(c, "commandtarget", obj, 0, get_commandtarget, set_commandtarget);
    computed(c, "dirty", ch, 0, get_owners, set_owners);
    computed(c, "next", obj, kReadOnly, get_next, nullptr);
    computed(c, "prev", obj, kReadOnly, get_prev, nullptr);
    computed(c, "listwindow", ch, 0, get_owners, set_owners);
    // The owner's path can be read through the window but not changed here, so there is no setter
    // beside get_owners.
    computed(c, "filepath", _common_symbols->s_symbol, kReadOnly, get_owners, nullptr);
    computed(c, "hasmenu", ch, 0, get_hasmenu, set_hasmenu);
    // The bare field behind "hasmenu". Writing it changes the wish alone; it is set_hasmenu that
    // also tells the toolkit window.
    offset(c, "userwantsmenu", ch, 0, offsetof(_jwind, userwantsmenu));
    computed(c, "ishud", ch, 0, get_style<vorl::views::kStyleHud>, set_style<&VTW::setHud>);
    computed(c, "patcher", obj, kReadOnly, get_patcher, nullptr);
}
