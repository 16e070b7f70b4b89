// held_keys.h: key presses as the views take them. On Linux the toolkit's key press carries neither an
// auto-repeat flag nor the system's native key code, so the views keep the keys held down themselves: a
// press of a key already held is a repeat, and the native code is -1.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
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
    // After the keys' state changed: every key held that isDown says is up no longer is, and is answered,
    // the last held first.
    std::vector<juce::KeyPress> released(const std::function<bool(int keyCode)> &isDown);
    const std::vector<juce::KeyPress> &getHeld() const { return held; }

private:
    std::vector<juce::KeyPress> held;
};

}  // namespace vorl::views
