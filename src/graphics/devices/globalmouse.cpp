// globalmouse.cpp: the pointer's screen position and the shared global mouse: made by its first
// listener, polled every 20 ms by its timer, calling its listeners only when something moved, and
// deleted with its last listener, whether removed or freed.
#include "graphics/devices/globalmouse.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/fonts/jfont.h"
#include "kernel/base/method_cast.h"
#include "platform/display.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jmouse.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::graphics {
namespace {

constexpr int poll_interval_ms = 20;

GlobalMouse *g_instance = nullptr;

// Without a window system the toolkit would ask a display that is not there.
juce::ModifierKeys realtime_modifiers()
{
    return window_system_present() ? juce::ModifierKeys::getCurrentModifiersRealtime()
                                   : juce::ModifierKeys::currentModifiers;
}

symbol *sym_of(const char *name) { return gensym(name); }

// The watcher attached to every listener: a listener freed without removing itself is dropped when
// its freeing begins, so that no poll calls into freed memory. Made once and kept for the run.
void watch_notify(object *, symbol *, symbol *message, void *sender, void *)
{
    if (message == sym_of("willfree"))
        globalmouse_removelistener(static_cast<object *>(sender));
}

object *watcher()
{
    static object *const made = [] {
        vorlclass *c = class_new("globalmouse_watch", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(c, vorl::as_method(watch_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return static_cast<object *>(object_alloc(c));
    }();
    return made;
}

}  // namespace

// Asked often, so the answer is kept for the display last named; tests name displays of their own.
bool window_system_present()
{
    static std::mutex lock;
    static std::string asked;
    static bool opens = false;
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        return false;
    const std::lock_guard hold(lock);
    if (asked != display) {
        asked = display;
        opens = vorl::platform::display_opens(display);
    }
    return opens;
}

juce::Point<float> pointer_position()
{
    if (!window_system_present())
        return {-1.0f, -1.0f};
    return desktop().getMainMouseSource().getScreenPosition();
}

void MouseWheelState::mouseWheelMove(const juce::MouseEvent &, const juce::MouseWheelDetails &wheel) { gather(wheel); }

void MouseWheelState::gather(const juce::MouseWheelDetails &wheel)
{
    const juce::ScopedLock hold(lock);
    dx += wheel.deltaX;
    dy += wheel.deltaY;
    smooth = wheel.isSmooth;
    inertial = wheel.isInertial;
    moved = true;
}

MouseWheelState::Taken MouseWheelState::take(bool clear)
{
    const juce::ScopedLock hold(lock);
    const Taken taken{moved, dx, dy, smooth, inertial};
    if (clear) {
        moved = smooth = inertial = false;
        dx = dy = 0.0f;
    }
    return taken;
}

bool MouseWheelState::take_moved()
{
    const juce::ScopedLock hold(lock);
    const bool was = moved;
    moved = false;
    return was;
}

GlobalMouse::GlobalMouse() { desktop().addGlobalMouseListener(&wheelState); }

GlobalMouse::~GlobalMouse()
{
    stopTimer();
    desktop().removeGlobalMouseListener(&wheelState);
}

GlobalMouse *GlobalMouse::instance() { return g_instance; }

void GlobalMouse::add(object *x)
{
    if (std::find(clients.begin(), clients.end(), x) != clients.end())
        return;
    clients.push_back(x);
    object_attach_byptr_register(watcher(), x, _common_symbols->s_nobox);
    poll();
}

bool GlobalMouse::remove(object *x)
{
    const auto kept = std::remove(clients.begin(), clients.end(), x);
    if (kept != clients.end()) {
        clients.erase(kept, clients.end());
        object_detach_byptr(watcher(), x);
    }
    return clients.empty();
}

void GlobalMouse::poll()
{
    const juce::Point<float> position = pointer_position();
    const juce::ModifierKeys modifiers = realtime_modifiers();
    lastX = position.x;
    lastY = position.y;
    lastModifiers = modifiers.getRawFlags();
    startTimer(poll_interval_ms);

    // Listeners may remove themselves while they are called: each call goes to a copy of the list.
    const std::vector<object *> listeners = clients;
    const MouseWheelState::Taken wheelMoved = wheelState.take(false);
    for (object *x : listeners)
        if (method fn = zgetfn(x, sym_of("mousewheelmove")))
            vorl::as_fn<void (*)(object *, long, long, double, double)>(fn)(x, wheelMoved.smooth, wheelMoved.inertial,
                                                                            wheelMoved.dx, wheelMoved.dy);
    wheelState.take(true);

    const bool buttonDown = modifiers.isAnyMouseButtonDown();
    const long mask = vorl_modifiers_from_juce_modifier_keys(modifiers, 0);
    symbol *selector = sym_of(buttonDown ? "mousedrag" : "mousemove");
    for (object *x : listeners)
        if (method fn = zgetfn(x, selector))
            vorl::as_fn<void (*)(object *, object *, double, double, long)>(fn)(x, nullptr, position.x, position.y,
                                                                                mask);
}

void GlobalMouse::timerCallback()
{
    const juce::Point<float> position = pointer_position();
    const int modifiers = realtime_modifiers().getRawFlags();
    const bool wheelMoved = wheelState.take_moved();
    if (!wheelMoved && position.x == lastX && position.y == lastY && modifiers == lastModifiers)
        return;
    poll();
}

}  // namespace vorl::graphics

using vorl::graphics::GlobalMouse;

void globalmouse_addlistener(object *x)
{
    if (!x)
        return;
    if (!vorl::graphics::g_instance)
        vorl::graphics::g_instance = new GlobalMouse;
    vorl::graphics::g_instance->add(x);
}

void globalmouse_removelistener(object *x)
{
    GlobalMouse *mouse = vorl::graphics::g_instance;
    if (mouse && mouse->remove(x)) {
        vorl::graphics::g_instance = nullptr;
        delete mouse;
    }
}

void jmouse_getposition_global(int *x, int *y)
{
    const juce::Point<int> p = vorl::graphics::pointer_position().roundToInt();
    if (x)
        *x = p.x;
    if (y)
        *y = p.y;
}

void jmouse_setposition_global(int x, int y)
{
    if (vorl::graphics::window_system_present())
        juce::Desktop::setMousePosition({x, y});
}
