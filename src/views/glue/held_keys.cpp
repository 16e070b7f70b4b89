// held_keys.cpp: our own record of the keys held down, from which key repeats are told.
#include "views/glue/held_keys.h"

#include <algorithm>

#include "graphics/context/jgraphics_juce.h"
#include "platform/keys.h"

namespace vorl::views {

long VorlKeyPress::modifiers() const
{
    return vorl_modifiers_from_juce_modifier_keys(key.getModifiers(), autoRepeat ? 1 : 0);
}

VorlKeyPress HeldKeys::pressed(const juce::KeyPress &key)
{
    const int code = key.getKeyCode();
    const bool repeat =
        std::any_of(held.begin(), held.end(), [code](const juce::KeyPress &k) { return k.getKeyCode() == code; });
    if (!repeat) {
        held.push_back(key);
        platform::key_changed(code, true);
    }
    return {key, repeat, -1};
}

void HeldKeys::forget(int keyCode) { platform::key_changed(keyCode, false); }

}  // namespace vorl::views
