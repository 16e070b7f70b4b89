// held_keys.h: key presses as the views take them. On Linux the toolkit's key press carries neither an
// auto-repeat flag nor the system's native key code, so the views keep the keys held down themselves: a
// press of a key already held is a repeat, and the native code is -1.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstddef>
#include <vector>

namespace vorl::views {

struct VorlKeyPress {
    juce::KeyPress key;
    bool autoRepeat = false;
    int nativeKeyCode = -1;

    // The modifier mask objects get: the toolkit's modifiers, with the repeat bit 0x200 on a repeat.
    long modifiers() const;
};

class HeldKeys {
public:
    // A key pressed: a repeat when a key of its code is held already; it is held from now on.
    VorlKeyPress pressed(const juce::KeyPress &key);
    // After the keys' state changed: every key held that isDown (key code) says is up is held no longer
    // and goes to onReleased, the last held first.
    template <typename IsDown, typename OnReleased>
    void released(IsDown &&isDown, OnReleased &&onReleased)
    {
        for (auto k = held.size(); k-- > 0;) {
            // What onReleased does may have shortened the list.
            if (k >= held.size() || isDown(held[k].getKeyCode()))
                continue;
            const juce::KeyPress key = held[k];
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(k));
            forget(key.getKeyCode());
            onReleased(key);
        }
    }
    // The same, the keys released answered in that order.
    template <typename IsDown>
    std::vector<juce::KeyPress> released(IsDown &&isDown)
    {
        std::vector<juce::KeyPress> gone;
        released(isDown, [&gone](const juce::KeyPress &key) { gone.push_back(key); });
        return gone;
    }
    const std::vector<juce::KeyPress> &getHeld() const { return held; }

private:
    // Tells the platform's key state that the key is up.
    static void forget(int keyCode);

    std::vector<juce::KeyPress> held;
};

}  // namespace vorl::views
