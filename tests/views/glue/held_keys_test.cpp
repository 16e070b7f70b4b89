// held_keys_test.cpp: key repeats told from our own record of the keys held down, the native key code
// the toolkit does not give, and the key-state queries following the keys held.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/keys.h"
#include "views/glue/held_keys.h"

namespace vorl::views {
namespace {

// The record goes by key, not by the last press: the left arrow pressed between two presses of A
// doesn't end A's hold, so the fourth press is still a repeat, with bit 0x200 set in its
// modifiers.
TEST(HeldKeys, APressOfAKeyAlreadyHeldIsARepeat)
{
    HeldKeys keys;
    const juce::KeyPress a('A', juce::ModifierKeys::shiftModifier, 'A');
    const juce::KeyPress left(juce::KeyPress::leftKey);
    const struct {
        juce::KeyPress key;
        bool repeat;
        long repeat_bit;
    } cases[] = {{a, false, 0}, {a, true, 0x200}, {left, false, 0}, {a, true, 0x200}, {left, true, 0x200}};
    for (const auto &c : cases) {
        const VorlKeyPress press = keys.pressed(c.key);
        EXPECT_EQ(press.autoRepeat, c.repeat) << c.key.getKeyCode();
        EXPECT_EQ(press.nativeKeyCode, -1);
        EXPECT_EQ(press.modifiers() & 0x200, c.repeat_bit);
        EXPECT_TRUE(press.key == c.key);
    }
    // Five presses of two keys leave two entries: a repeat adds none.
    EXPECT_EQ(keys.getHeld().size(), 2u);
}

TEST(HeldKeys, KeysNoLongerDownAreReleasedLastHeldFirstAndPressAnewAfterwards)
{
    HeldKeys keys;
    const juce::KeyPress a('A', {}, 'a');
    const juce::KeyPress s('S', {}, 's');
    const juce::KeyPress escape(juce::KeyPress::escapeKey);
    for (const auto &k : {a, s, escape})
        keys.pressed(k);
    // A press recorded here also shows in the platform's key queries, and the release below must
    // take it back.
    EXPECT_TRUE(platform::virtual_key_down(platform::virtual_key_of_character('a')));
    // Only S is reported down, so A and Escape are released, and Escape, pressed last, comes
    // first. The predicate gets the key code 'S', not the typed character 's'.
    std::set<int> down{'S'};
    const std::vector<juce::KeyPress> gone = keys.released([&down](int code) { return down.count(code) > 0; });
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_TRUE(gone[0] == escape);
    EXPECT_TRUE(gone[1] == a);
    EXPECT_FALSE(platform::virtual_key_down(platform::virtual_key_of_character('a')));
    EXPECT_TRUE(platform::virtual_key_down(platform::virtual_key_of_character('s')));
    EXPECT_FALSE(keys.pressed(a).autoRepeat);
    EXPECT_TRUE(keys.pressed(s).autoRepeat);
    keys.released([](int) { return false; });
    EXPECT_TRUE(keys.getHeld().empty());
    EXPECT_FALSE(platform::virtual_key_down(platform::virtual_key_of_character('s')));
}

}  // namespace
}  // namespace vorl::views
