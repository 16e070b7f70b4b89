// jwind.cpp: the window object: its toolkit window made with it (when there is a display) and deleted
// with it, shown and hidden, placed by content rectangle and size, titled after its owner, moved among
// the other windows, and its messages; closing and saving are in jwind_close.cpp, the old window
// sub-commands in jwind_legacy.cpp, its attributes in jwind_attributes.cpp.
#include "views/windows/jwind.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "graphics/devices/globalmouse.h"
#include "kernel/base/method_cast.h"
#include "views/windows/jwind_attributes.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/registry.h"
#include "vorl/symbol.h"

// Registers the "jwind" class and carries its messages from the object system to the toolkit
// window. make_class ties message names to functions, jwind_new builds a window object around its
// owner, and jwind_free undoes that in turn. Messages that touch the screen go through
// x->component, which is null without a display and after jwind_deletewindows, so they test it
// first. The list returned here is shared state: jwind_new appends to it and jwind_free erases
// from it, which keeps it in creation order. Changes in the owner come back through jwind_notify,
// which has the toolkit window update its title, dirty mark or background.
std::vector<_jwind *> &all_windows()
{
    static std::vector<_jwind *> made;
    return made;
}

namespace {

using vorl::views::VorlTopLevelWindow;

// Runs from the qelem that jwind_repaint sets. The window may have been deleted between the
// request and this call, so the component is tested here and not when the request is made.
void jwind_repaint_now(_jwind *x)
{
    if (x->component)
        x->component->repaint();
}

void *jwind_new(symbol *, long argc, atom *argv)
{
    // The class is looked up once and kept for later calls, so it has to be registered before the
    // first window is made; jwind_initclass does that.
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, gensym("jwind"));
    // The first argument has to be an object. With no arguments or another atom type the owner is
    // null, nothing is allocated and the caller gets null.
    object *owner = argc > 0 && argv && atom_gettype(argv) == AT_OBJECT ? static_cast<object *>(atom_getobj(argv)) : nullptr;
    auto *x = c && owner ? static_cast<_jwind *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), &x->ob);
    x->owner = owner;
    // The owner doubles as the command target at first. It gets no second attachment for that
    // role, which is why the code that detaches a command target compares it with the owner first.
    x->commandtarget = owner;
    x->userwantsmenu = 1;
    x->repaint = qelem_new(x, vorl::as_method(jwind_repaint_now));
    // Attaching to the owner is what brings its attribute changes and its "free" message to
    // jwind_notify.
    object_attach_byptr_register(&x->ob, owner, _common_symbols->s_nobox);
    // The toolkit window is handed x itself, so it is made after the owner, command target and
    // menu wish are filled in.
    if (vorl::graphics::window_system_present())
        x->component = new VorlTopLevelWindow(x, owner);
    all_windows().push_back(x);
    return x;
}

// Clearing the pointer lets this run twice for one window, first from jwind_deletewindows at
// shutdown and later from jwind_free, where deleting null does nothing.
void delete_window(_jwind *x)
{
    delete x->component;
    x->component = nullptr;
}

void jwind_free(_jwind *x)
{
    // Leaves the list first, so that nobody walking all_windows() meets a window object that is
    // half taken apart.
    std::erase(all_windows(), x);
    // The qelem holds x as its argument, so it has to go before x does; otherwise a pending
    // repaint could run on freed memory.
    qelem_free(x->repaint);
    // A command target other than the owner has an attachment of its own, made by
    // set_commandtarget. When both are the same object, the single attachment is dropped with the
    // owner below.
    if (x->commandtarget && x->commandtarget != x->owner)
        object_detach_byptr(&x->ob, x->commandtarget);
    if (x->owner)
        object_detach_byptr(&x->ob, x->owner);
    delete_window(x);
}

void jwind_retain(_jwind *x) { ++x->refcount; }

// Lowers the count but stops at 0, so a surplus "release" has no effect. Reaching 0 neither closes
// nor frees the window; the count is merely what a later close looks at.
void jwind_release(_jwind *x)
{
    if (x->refcount > 0)
        --x->refcount;
}

// A minimised window comes back; any other is shown.
void jwind_vis(_jwind *x)
{
    if (!x->component)
        return;
    // isMinimised is tested first because such a window needs restoring; makeVisible is kept for
    // the others.
    if (x->component->isMinimised())
        x->component->setMinimised(false);
    else
        x->component->makeVisible();
}

// A view that hides its window tells whether it is being freed; hiding is the same either way.
void jwind_invis(_jwind *x, long)
{
    if (x->component)
        x->component->makeInvisible();
}

void jwind_updatecomponent(_jwind *x)
{
    if (x->component)
        x->component->updateComponent();
}

_jwind *jwind_getwind(_jwind *x) { return x; }
object *jwind_getowner(_jwind *x) { return x->owner; }
object *jwind_getassoc(_jwind *x) { return x->commandtarget; }
// One constant answer serves two messages, "focusonvis" and "paintsbackground".
long jwind_always(_jwind *) { return 1; }

// Answers -1 on success and 0 when there is no toolkit window or no place for the result, in which
// case r is left untouched. The rectangle is that of the content, so the frame is taken off the
// window's bounds first.
long jwind_getrect(_jwind *x, t_rect *r)
{
    if (!x->component || !r)
        return 0;
    const juce::Rectangle<int> content = x->component->getContentBoundsForWindowBounds(x->component->getBounds());
    *r = {static_cast<double>(content.getX()), static_cast<double>(content.getY()),
          static_cast<double>(content.getWidth()), static_cast<double>(content.getHeight())};
    return -1;
}

long jwind_setrect(_jwind *x, const t_rect *r)
{
    if (!x->component || !r)
        return 0;
    // The reverse of jwind_getrect: the content rectangle is widened by the frame before the
    // window is placed, so a rectangle read there and set here leaves the content where it was.
    x->component->setBounds(x->component->getBoundsForContentComponentBounds(vorl::views::window_content_bounds(*r)));
    return -1;
}


// The native window alerts are shown over: the toolkit window, null without a display.
void *jwind_getsyswind(_jwind *x) { return x->component ? static_cast<juce::Component *>(x->component) : nullptr; }

void *jwind_getcomponent(_jwind *x, juce::Component **out)
{
    // The out pointer is optional. When given it is written even without a toolkit window, with
    // null, so a caller need not initialise it.
    if (out)
        *out = x->component;
    return x->component;
}

void *jwind_getcomponentpeer(_jwind *x, juce::ComponentPeer **out)
{
    // The peer is the toolkit's link to the native window. It is null while the component is not
    // on the desktop, so a null answer does not prove that there is no toolkit window.
    juce::ComponentPeer *peer = x->component ? x->component->getPeer() : nullptr;
    if (out)
        *out = peer;
    return peer;
}

// Asks for a repaint later instead of painting now: the qelem made in jwind_new calls
// jwind_repaint_now when it runs.
void jwind_repaint(_jwind *x) { qelem_set(x->repaint); }

void jwind_bringtofront(_jwind *x)
{
    if (x->component)
        x->component->toFront(true);
}

// The menu commands among these name their menu item first; the menu bar keeps its own state.
void jwind_minimize(_jwind *x, symbol *, long, atom *)
{
    // Hidden and floating windows are left as they are.
    if (x->component && x->component->isVisible() && !x->component->isFloating())
        x->component->setMinimised(true);
}

void jwind_restore(_jwind *x, symbol *, long, atom *)
{
    // Only undoes minimising. A hidden window stays hidden here, whereas jwind_vis would show it.
    if (x->component)
        x->component->setMinimised(false);
}

void jwind_zoomwindow(_jwind *x, symbol *, long, atom *)
{
    // A toggle: it reads the present state and sets the opposite, so two messages in a row bring
    // the window back.
    if (x->component)
        x->component->setFullScreen(!x->component->isFullScreen());
}

void jwind_refresh(_jwind *x, symbol *, long, atom *)
{
    // The toolkit passes this change down to every child component, so the whole content rereads
    // its look and repaints, not just the frame.
    if (x->component)
        x->component->sendLookAndFeelChange();
}

void jwind_selectwindow(_jwind *x, symbol *, long, atom *) { jwind_bringtofront(x); }

// Behind the back-most window object's window, unless this is it.
void jwind_sendtoback(_jwind *x)
{
    // The cast from object to _jwind holds because ob is the first member of the struct; the same
    // goes for the other window objects cast in this file.
    auto *back = reinterpret_cast<_jwind *>(jwind_getbottomwindow());
    // The window can't be put behind itself, so when x is already the back-most one nothing moves.
    // A back-most window object without a toolkit window also leaves x in place.
    if (x->component && back && back != x && back->component)
        x->component->toBehind(back->component);
}

void jwind_sendwindowtoback(_jwind *x, symbol *, long, atom *)
{
    jwind_sendtoback(x);
}

void jwind_sendbehind(_jwind *x, _jwind *other)
{
    if (x->component && other && other != x && other->component)
        x->component->toBehind(other->component);
}

void jwind_previouswindow(_jwind *x, symbol *, long, atom *)
{
    // With no previous window the search wraps round to the bottom one, so repeated messages don't
    // stop at the first window.
    object *prev = jwind_getprev(&x->ob);
    if (!prev)
        prev = jwind_getbottomwindow();
    if (prev)
        jwind_bringtofront(reinterpret_cast<_jwind *>(prev));
}

void jwind_nextwindow(_jwind *x, symbol *, long, atom *)
{
    // The neighbour is looked up before x moves, because jwind_sendtoback changes x's place among
    // the windows. With A, B and C from front to back and x being A, next is B; A then goes behind
    // C and B comes to the front, giving B, C, A.
    object *next = jwind_getnext(&x->ob);
    // After the last window the walk starts again at the top one.
    if (!next)
        next = jwind_gettopwindow();
    jwind_sendtoback(x);
    if (next)
        jwind_bringtofront(reinterpret_cast<_jwind *>(next));
}

void jwind_scrollto(_jwind *x, t_pt *point, long flag)
{
    // Scrolling is the owner's business, so this needs no toolkit window and also works headless.
    // The flag travels as a pointer-sized argument because object_method passes untyped ones.
    static symbol *const scrollto = gensym("scrollto");
    if (x->owner)
        object_method(x->owner, scrollto, point, reinterpret_cast<void *>(flag));
}

long jwind_canclose(_jwind *x)
{
    // Answers 0x80 and not 1 when the close button is there, so callers should compare with 0.
    return x->component && (x->component->styleFlags() & juce::ComponentPeer::windowHasCloseButton) ? 0x80 : 0;
}

void jwind_topmost(_jwind *x, long on)
{
    if (x->component)
        x->component->setTopmost(on != 0);
}

void jwind_movetomainscreen(_jwind *x)
{
    // Null positions mean the cascade starts at 100, 100 for each call, so windows moved by
    // separate messages don't step down from one another.
    if (x->component)
        jwind_movecomponenttomainscreen(x->component, nullptr, nullptr);
}

void jwind_moveifoffdisplay(_jwind *x)
{
    if (x->component)
        x->component->moveIfOffDisplay();
}

void jwind_screentocanvas(_jwind *x, long sx, long sy, double *cx, double *cy)
{
    if (!x->component)
        return;
    // A null source component means screen coordinates to the toolkit. Without a toolkit window
    // the function has already returned and cx and cy keep their old values, so callers have to
    // set them beforehand.
    const juce::Point<int> local = x->component->getLocalPoint(nullptr, juce::Point<int>(static_cast<int>(sx), static_cast<int>(sy)));
    *cx = local.x;
    *cy = local.y;
}

void jwind_canvastoscreen(_jwind *x, double cx, double cy, long *sx, long *sy)
{
    if (!x->component)
        return;
    // The point is rounded to whole pixels before it is moved to the screen: 10.6, 20.2 becomes
    // 11, 20 and then gets the window's position added.
    const juce::Point<int> screen = x->component->localPointToGlobal(juce::Point<double>(cx, cy).roundToInt());
    *sx = screen.x;
    *sy = screen.y;
}

// The owner's title, dirty mark and background, and the command target's going away.
vorl_err jwind_notify(_jwind *x, symbol *, symbol *message, void *sender, void *data)
{
    static symbol *const bgcolor = gensym("bgcolor");
    static symbol *const activetabviewchanged = gensym("activetabviewchanged");
    // Handled before the component test below, so that a headless window forgets freed objects
    // too. Clearing the pointers also keeps jwind_free from detaching a second time from something
    // that is gone.
    if (message == _common_symbols->s_free) {
        if (sender == x->commandtarget && x->commandtarget != x->owner) {
            object_detach_byptr(&x->ob, x->commandtarget);
            x->commandtarget = nullptr;
        } else if (sender == x->owner) {
            // When the owner was also the command target both pointers go; a separate command
            // target outlives the owner and stays set.
            if (x->commandtarget == x->owner)
                x->commandtarget = nullptr;
            object_detach_byptr(&x->ob, x->owner);
            x->owner = nullptr;
        }
        return VORL_ERR_NONE;
    }
    // What other senders report, such as a separate command target, has no effect on the window.
    if (sender != x->owner || !x->component)
        return VORL_ERR_NONE;
    if (message == activetabviewchanged) {
        x->component->updateBackgroundColor();
    } else if (message == _common_symbols->s_attr_modified && data) {
        // For a changed attribute, data is the attribute itself, which is asked for its name.
        auto *name = static_cast<symbol *>(object_method(data, _common_symbols->s_getname));
        if (name == _common_symbols->s_title)
            x->component->updateTitle();
        else if (name == _common_symbols->s_dirty)
            x->component->updateDirty();
        else if (name == bgcolor)
            x->component->updateBackgroundColor();
    }
    return VORL_ERR_NONE;
}

// Turns the message's integer into the bool that jwind_setfullscreen takes; any value but 0
// switches full screen on.
long jwind_fullscreen_message(_jwind *x, long on) { return jwind_setfullscreen(x, on != 0); }

long jwind_externaleditor_enabled(_jwind *x) { return vorl::views::external_editor_enabled(x->owner) ? 1 : 0; }

// The user's "Close" (the title bar's button or the menu command) ends here; on this platform an
// application without windows has nothing left to show, so closing the last one quits.
long jwind_close_message(_jwind *x, symbol *, long, atom *)
{
    // A refused or cancelled close answers -1 and must not quit. After this call x is no longer
    // used. Code that calls jwind_close directly closes without ever quitting.
    const long result = jwind_close(x);
    if (result == 0 && VorlTopLevelWindow::visibleCount() == 0)
        if (auto *vorl = static_cast<object *>(gensym("vorl")->thing))
            object_method_typed(vorl, gensym("quit"), 0, nullptr, nullptr);
    return result;
}

vorlclass *make_class()
{
    using vorl::as_method;
    vorlclass *c = class_new("jwind", as_method(jwind_new), as_method(jwind_free), sizeof(_jwind), nullptr,
                             AT_VARARGS, 0);
    // Tells the class where in the struct the obex pointer lies.
    class_obexoffset_set(c, offsetof(_jwind, obex));
    // as_method gives every function one common type, so the compiler can't check that a signature
    // fits its flags. This group takes the symbol, count and atoms of AT_VARARGS; a function with
    // other parameters must not be added here.
    for (auto [fn, name] : {std::pair{as_method(jwind_close_message), "close"},
                            {as_method(jwind_minimize), "minimize"},
                            {as_method(jwind_restore), "restore"},
                            {as_method(jwind_zoomwindow), "zoomwindow"},
                            {as_method(jwind_refresh), "refresh"},
                            {as_method(jwind_selectwindow), "selectwindow"},
                            {as_method(jwind_sendwindowtoback), "sendwindowtoback"},
                            {as_method(jwind_previouswindow), "previouswindow"},
                            {as_method(jwind_nextwindow), "nextwindow"}})
        class_addmethod(c, fn, name, AT_VARARGS, 0);
    // These functions take the window alone. "imbed" counts exactly as "retain" does, so each
    // needs its own "release".
    for (auto [fn, name] : {std::pair{as_method(jwind_retain), "retain"},
                            {as_method(jwind_retain), "imbed"},
                            {as_method(jwind_release), "release"},
                            {as_method(jwind_vis), "vis"},
                            {as_method(jwind_updatecomponent), "updatecomponent"}})
        class_addmethod(c, fn, name, 0);
    class_addmethod(c, as_method(jwind_invis), "invis", AT_LONG_OPT, 0);
    // AT_DIRECT hands C arguments through unconverted, which the pointers to rectangles, points
    // and components in this group depend on. Callers have to pass exactly the types of the
    // function named.
    for (auto [fn, name] : {std::pair{as_method(jwind_getwind), "getwind"},
                            {as_method(jwind_getowner), "getowner"},
                            {as_method(jwind_getassoc), "getassoc"},
                            {as_method(jwind_always), "focusonvis"},
                            {as_method(jwind_always), "paintsbackground"},
                            {as_method(jwind_getrect), "getrect"},
                            {as_method(jwind_setrect), "setrect"},
                            {as_method(jwind_notify), "notify"},
                            {as_method(jwind_getsyswind), "getsyswind"},
                            {as_method(jwind_getcomponent), "getcomponent"},
                            {as_method(jwind_getcomponentpeer), "getcomponentpeer"},
                            {as_method(jwind_repaint), "repaint"},
                            {as_method(jwind_bringtofront), "bringtofront"},
                            {as_method(jwind_sendtoback), "sendtoback"},
                            {as_method(jwind_sendbehind), "sendbehind"},
                            {as_method(jwind_scrollto), "scrollto"},
                            {as_method(jwind_canclose), "canclose"},
                            {as_method(jwind_topmost), "topmost"},
                            {as_method(jwind_moveifoffdisplay), "moveifoffdisplay"},
                            {as_method(jwind_movetomainscreen), "movetomainscreen"},
                            {as_method(jwind_screentocanvas), "screentocanvas"},
                            {as_method(jwind_canvastoscreen), "canvastoscreen"},
                            // Messages of the class, not of a window: the layers below call them
                            // through the class's method table with no receiver.
                            {as_method(jwind_closeall), "closeall"},
                            {as_method(jwind_iterate), "iterate"},
                            {as_method(jwind_withnativehandle), "withnativehandle"},
                            {as_method(jwind_fullscreen_message), "fullscreen"},
                            {as_method(jwind_externaleditor_enabled), "externaleditor_enabled"},
                            {as_method(jwind_save), "save"},
                            {as_method(jwind_saveas), "saveas"}})
        class_addmethod(c, fn, name, AT_DIRECT, 0);
    // The old sub-commands and the attributes are added before class_register, so the class is
    // complete once it can be found by name.
    jwind_legacy_addmethods(c);
    jwind_attributes_add(c);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

}  // namespace

void jwind_initclass()
{
    // Initialising a local static happens once, so calling this again neither builds nor registers
    // a second class.
    static vorlclass *const made = make_class();
    (void)made;
}

void jwind_deletewindows()
{
    // delete_window leaves the list itself alone, which keeps the loop valid; entries leave it in
    // jwind_free.
    for (_jwind *x : all_windows())
        delete_window(x);
}
