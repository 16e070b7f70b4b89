// jwind_list.cpp: the window list: the toolkit's top-level windows with their window objects, in the
// system's order, and what is done to all of them (closing, visiting, bringing back onto the main
// display); and the untitled names.
#include <algorithm>
#include <vector>

#include "desktop/desktop.h"
#include "files/textfile/untitled.h"
#include "views/windows/jwind.h"
#include "views/windows/vorl_toplevel_window.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::views::VorlTopLevelWindow;

_jwind *window_object_of(juce::Component *c)
{
    // The cast gives null for a null component and for toolkit windows of any other class, so
    // callers can pass on whatever the toolkit's list returns and test only the result.
    auto *w = dynamic_cast<VorlTopLevelWindow *>(c);
    return w ? w->getWindowObject() : nullptr;
}

// The window object whose window's content (the name the desktop layer gives windows) is view.
object *by_view(void *view)
{
    // A window without content reports a null content component, which would equal a null view and
    // make the search below return an unrelated window.
    if (!view)
        return nullptr;
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;) {
        auto *w = dynamic_cast<VorlTopLevelWindow *>(juce::TopLevelWindow::getTopLevelWindow(i));
        if (w && (w->getContentComponent() == view || w == view))
            return &w->getWindowObject()->ob;
    }
    return nullptr;
}

// The name the desktop layer gives a window object's window: its content, else the window.
void *view_of(object *window)
{
    // The cast back from object relies on the object header lying at the very start of _jwind, the
    // counterpart of the &x->ob handed out elsewhere here.
    auto *x = reinterpret_cast<_jwind *>(window);
    if (!x || !x->component)
        return nullptr;
    juce::Component *content = x->component->getContentComponent();
    return content ? content : static_cast<juce::Component *>(x->component);
}

void tell_owners(symbol *message, void *arg)
{
    for (_jwind *x : window_objects())
        if (x->owner && zgetfn(x->owner, message))
            object_method(x->owner, message, arg);
}

object *global_vorl() { return static_cast<object *>(gensym("vorl")->thing); }

}  // namespace

// The result is a snapshot of borrowed pointers. Windows opened or closed while a caller walks it
// do not shift its positions, and windows opened meanwhile are not visited.
std::vector<_jwind *> window_objects()
{
    std::vector<_jwind *> found;
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
        if (_jwind *x = window_object_of(juce::TopLevelWindow::getTopLevelWindow(i)))
            found.push_back(x);
    // A window object without a component has no entry in the toolkit's list, so the loop above
    // cannot meet it. Adding just those keeps an object from appearing twice.
    for (_jwind *x : all_windows())
        if (!x->component)
            found.push_back(x);
    return found;
}

// Counts every toolkit top-level window, including those without a window object. For these
// jwind_getat answers null at a valid index, so a caller counting up has to skip nulls and not
// stop at the first.
long jwind_getcount(void) { return juce::TopLevelWindow::getNumTopLevelWindows(); }

object *jwind_getat(long index)
{
    // The range is tested on the long, before the cast to int, so a huge index cannot be cut down
    // to a valid one.
    if (index < 0 || index >= jwind_getcount())
        return nullptr;
    _jwind *x = window_object_of(juce::TopLevelWindow::getTopLevelWindow(static_cast<int>(index)));
    return x ? &x->ob : nullptr;
}

object *jwind_getactive(void)
{
    // An active window that has no window object does not end the search; the loop goes on to the
    // next active one.
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i)
        if (juce::TopLevelWindow *w = juce::TopLevelWindow::getTopLevelWindow(i); w->isActiveWindow())
            if (_jwind *x = window_object_of(w))
                return &x->ob;
    return nullptr;
}

object *jwind_gettopwindow(void) { return by_view(cocoa_utils_topwindow()); }
object *jwind_getbottomwindow(void) { return by_view(cocoa_utils_bottomwindow()); }

object *jwind_getnext(object *window)
{
    // Steps through the desktop's windows from this one, passing over those that by_view cannot
    // match to a window object, until one matches or the desktop layer has no further window.
    for (void *view = view_of(window); (view = cocoa_utils_nextwindow(view)) != nullptr;)
        if (object *found = by_view(view))
            return found;
    return nullptr;
}

// Nothing is in front of the front-most window.
object *jwind_getprev(object *window)
{
    void *view = view_of(window);
    // The front is tested before each step, so starting at the front-most window gives null at
    // once. When the step itself yields null, by_view answers null too and the loop ends here.
    while (view && view != cocoa_utils_topwindow()) {
        view = cocoa_utils_prevwindow(view);
        if (object *found = by_view(view))
            return found;
    }
    return nullptr;
}

long jwind_canfullscreen(void)
{
    for (_jwind *x : window_objects())
        if (x->component && x->component->isFullScreenNow())
            return 0;
    return 1;
}

void jwind_checkactive(object *window)
{
    object *vorl = global_vorl();
    if (!vorl || !window)
        return;
    // Each attribute is cleared only while it still names this window, so another window that has
    // become active in the meantime keeps its place.
    for (const char *attr : {"activewindow", "activenonfloatingwindow"})
        if (symbol *s = gensym(attr); object_attr_getobj(vorl, s) == window)
            object_attr_setobj(vorl, s, nullptr);
}

// Windows with a close button first; a window closed in the first round is not asked again.
long jwind_closeall(void)
{
    static symbol *const hasclose = gensym("hasclose");
    for (const bool first_round : {true, false}) {
        // The list is fetched anew for each round, so the second sees only what the first left.
        // Window objects without a component are not held back by the close button test and are
        // asked in the first round already.
        for (_jwind *x : window_objects()) {
            if (first_round && x->component && !object_attr_getlong(&x->ob, hasclose))
                continue;
            // A close that answers other than 0 ends everything: the windows closed so far stay
            // closed and the rest are not asked.
            if (jwind_close(x) != 0)
                return -1;
        }
    }
    return 0;
}

long jwind_iterate(long (*fn)(object *owner, void *arg, object *window), void *arg)
{
    if (!fn)
        return 0;
    for (_jwind *x : window_objects())
        if (x->owner)
            if (const long answer = fn(x->owner, arg, &x->ob))
                return answer;
    return 0;
}

object *jwind_withnativehandle(void *handle)
{
    static symbol *const getnativewind = gensym("getnativewind");
    for (int i = 0; i < juce::TopLevelWindow::getNumTopLevelWindows(); ++i) {
        _jwind *x = window_object_of(juce::TopLevelWindow::getTopLevelWindow(i));
        if (!x)
            continue;
        void *native = nullptr;
        // An owner that has the method decides alone: if it leaves native null, the window is
        // passed over and its peer is not tried.
        if (x->owner && zgetfn(x->owner, getnativewind))
            object_method(x->owner, getnativewind, &native);
        else if (juce::ComponentPeer *peer = x->component->getPeer())
            native = peer->getNativeHandle();
        // The null test keeps a null handle from matching a window that has no native one.
        if (native && native == handle)
            return &x->ob;
    }
    return nullptr;
}

long jwind_anymodalwindowsactive(void) { return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0; }

void jwind_refreshscrollbarmode(void) { tell_owners(gensym("refreshscrollbarmode"), nullptr); }

// The number itself travels in the pointer argument; it is not an address to follow.
void jwind_notifyprocessactive(long active) { tell_owners(gensym("processactive"), reinterpret_cast<void *>(active)); }

// A window whose title bar is off the main display's user area comes to its left + x, top + y; the
// next one moved goes further by the title height.
void jwind_movecomponenttomainscreen(juce::Component *c, int *x, int *y)
{
    const juce::Displays::Display *main = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    // A null component becomes an empty rectangle, so the size test below turns it away together
    // with components of no size.
    const juce::Rectangle<int> bounds = c ? c->getScreenBounds() : juce::Rectangle<int>();
    if (!main || bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return;
    const juce::Rectangle<int> area = main->userArea;
    int title = 75;
    if (juce::ComponentPeer *peer = c->getPeer()) {
        if (auto *window = dynamic_cast<juce::ResizableWindow *>(c)) {
            // This comes before the position test, so a resizable window already on the main
            // display also leaves the full-screen or minimised state.
            window->setFullScreen(false);
            window->setMinimised(false);
        }
        if (const auto frame = peer->getFrameSizeIfPresent(); frame && frame->getTop() > 0)
            title = frame->getTop();
    }
    // The title bar lies above the bounds, hence the subtraction: with the area's top at 0 and a
    // title of 30, a window at y 20 has its title at -10 and is moved.
    if (bounds.getX() >= area.getX() && bounds.getY() - title >= area.getY() && bounds.getRight() <= area.getRight() &&
        bounds.getY() <= area.getBottom())
        return;
    // Offsets too near the area's right or bottom edge start again at 100: in an area 1280 wide,
    // an x offset of 1190 exceeds 1180 and becomes 100.
    int cx = x ? *x : 100, cy = y ? *y : 100;
    if (cx > area.getWidth() - 100)
        cx = 100;
    if (cy > area.getHeight() - 100)
        cy = 100;
    c->setTopLeftPosition(area.getX() + cx, area.getY() + cy);
    // The offsets advance only when a window was really moved. With a title of 28, the first goes
    // to 100, 100 and the next to 128, 128.
    if (x)
        *x = cx + title;
    if (y)
        *y = cy + title;
}

void jwind_moveallwindowstomaindisplay(void)
{
    // One pair of offsets serves the whole loop, which is what staggers the moved windows instead
    // of stacking them.
    int x = 100, y = 100;
    juce::Desktop &desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        jwind_movecomponenttomainscreen(desktop.getComponent(i), &x, &y);
}

symbol *jwind_nextuntitled(void) { return vorl::textfile::next_untitled_name(); }

void jwind_setuntitlednum_inuse(long n) { vorl::textfile::untitled_in_use(n); }

const char *jwind_getuntitledprefix(void) { return vorl::textfile::untitled_prefix; }
