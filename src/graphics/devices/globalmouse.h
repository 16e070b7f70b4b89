// globalmouse.h: the shared global mouse, which polls the pointer, its buttons, the modifier keys and
// the wheel for the objects that follow the mouse over the whole screen, and the pointer's screen
// position, which reads nothing where no window system can be reached.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "vorl/object.h"

namespace vorl::graphics {

// Whether a window system can be reached (a display is named and opens); the pointer is there only
// then. The toolkit ends the process on a display it cannot open, so nothing touches its desktop before.
bool window_system_present();
// The pointer's screen position, (-1, -1) without a window system.
juce::Point<float> pointer_position();

// The wheel movement gathered between polls, heard from the desktop wherever the pointer is.
class MouseWheelState final : public juce::MouseListener {
public:
    void mouseWheelMove(const juce::MouseEvent &e, const juce::MouseWheelDetails &wheel) override;
    // Adds one wheel movement to the sums and keeps its flags.
    void gather(const juce::MouseWheelDetails &wheel);

    struct Taken {
        bool moved;
        float dx;
        float dy;
        bool smooth;
        bool inertial;
    };
    // What was gathered; clear also forgets it.
    Taken take(bool clear);
    // Only the moved flag, taken and cleared.
    bool take_moved();

private:
    juce::CriticalSection lock;
    bool moved = false;
    float dx = 0.0f;
    float dy = 0.0f;
    bool smooth = false;
    bool inertial = false;
};

class GlobalMouse final : private juce::Timer {
public:
    GlobalMouse();
    ~GlobalMouse() override;
    GlobalMouse(const GlobalMouse &) = delete;
    GlobalMouse &operator=(const GlobalMouse &) = delete;

    // The shared instance while it has listeners, else null.
    static GlobalMouse *instance();

    void add(object *x);
    // True when the last listener went.
    bool remove(object *x);
    // Calls every listener with the wheel, then the position and modifiers.
    void poll();
    // What the timer does every 20 ms: polls when anything moved since the last poll.
    void timerCallback() override;
    MouseWheelState &wheel() { return wheelState; }
    long listener_count() const { return static_cast<long>(clients.size()); }

private:
    // The listening objects, in the order they were added.
    std::vector<object *> clients;
    float lastX = -1.0f;
    float lastY = -1.0f;
    int lastModifiers = 0;
    MouseWheelState wheelState;
};

}  // namespace vorl::graphics
