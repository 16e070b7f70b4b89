// keyboard_test.cpp: modifier keys, key codes and characters between the toolkit and objects under the
// Linux keyboard, the ids of the standard edit commands, and the modifiers the windows report.
#include <gtest/gtest.h>

#include "graphics/context/jgraphics_juce.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

using juce::KeyPress;
using juce::ModifierKeys;

// Checks the conversions between the toolkit's keys, modifiers and characters and the long values
// that objects receive. Most tests walk a table of inputs and expected results, and name the
// failing row in the message. Modifiers and characters are checked separately in each direction,
// because some values merge or are dropped on the way and a round trip would not restore them. The
// last two tests cover the command ids looked up by name and the modifiers currently held.
TEST(Jkeyboard, ModifiersToObjects)
{
    const struct {
        const char *name;
        int toolkit;
        long repeat;
        long mask;
    } cases[] = {
        {"none", 0, 0, 0},
        {"ctrl is the command key", ModifierKeys::ctrlModifier, 0, 0x1},
        {"shift", ModifierKeys::shiftModifier, 0, 0x2},
        {"alt is the option key", ModifierKeys::altModifier, 0, 0x8},
        {"left button", ModifierKeys::leftButtonModifier, 0, 0x10},
        {"right-click with shift", ModifierKeys::rightButtonModifier | ModifierKeys::shiftModifier, 0, 0xa2},
        {"middle button", ModifierKeys::middleButtonModifier, 0, 0x40},
        {"ctrl-click is no context click", ModifierKeys::ctrlModifier | ModifierKeys::leftButtonModifier, 0, 0x11},
        {"caps lock", 0x400, 0, 0x100},
        {"repeat", 0, 1, 0x200},
        {"further flags", 0x800 | 0x8000, 0, 0x400 | 0x4000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vorl_modifiers_from_juce_modifier_keys(ModifierKeys(c.toolkit), c.repeat), c.mask);
    }
}

// Not the inverse of the test above: 0x1 and 0x4 both become ctrl, and the repeat bit has no
// toolkit flag to go to.
TEST(Jkeyboard, ModifiersBackToTheToolkit)
{
    const struct {
        const char *name;
        // Bits are combined, so 0xa2 is 0x80 + 0x20 + 0x2: context click, right button and shift.
        // 0x80 alone is already enough for the right button.
        long mask;
        int toolkit;
    } cases[] = {
        {"command", 0x1, ModifierKeys::ctrlModifier},
        {"control also goes to ctrl", 0x4, ModifierKeys::ctrlModifier},
        {"option", 0x8, ModifierKeys::altModifier},
        {"right-click with shift", 0xa2, ModifierKeys::rightButtonModifier | ModifierKeys::shiftModifier},
        {"context click alone", 0x80, ModifierKeys::rightButtonModifier},
        {"repeat is dropped", 0x200, 0},
        {"caps lock", 0x100, 0x400},
        {"further flags", 0x400 | 0x4000, 0x800 | 0x8000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the raw flags as a whole, so a stray extra bit fails as well as a missing one.
        EXPECT_EQ(juce_modifiers_from_vorl_modifiers(c.mask).getRawFlags(), c.toolkit);
    }
}

TEST(Jkeyboard, KeyCodesBothWays)
{
    // Special keys have negative codes, which keeps them apart from characters. Within a group
    // they run downwards: F1 is -17, so F13 is -17 - 12 = -29, and number pad 0 to 9 take -33 to
    // -42.
    const struct {
        int toolkit;
        long code;
    } special[] = {
        {KeyPress::spaceKey, -2},     {KeyPress::escapeKey, -3},  {KeyPress::returnKey, -4},
        {KeyPress::tabKey, -5},       {KeyPress::deleteKey, -6},  {KeyPress::backspaceKey, -7},
        {KeyPress::insertKey, -8},    {KeyPress::upKey, -9},      {KeyPress::pageDownKey, -14},
        {KeyPress::endKey, -16},      {KeyPress::F1Key, -17},     {KeyPress::F13Key, -29},
        {KeyPress::F16Key, -32},      {KeyPress::numberPad0, -33}, {KeyPress::numberPad9, -42},
        {KeyPress::numberPadAdd, -43}, {KeyPress::numberPadDelete, -50}, {KeyPress::playKey, -51},
        {KeyPress::rewindKey, -54},
    };
    for (const auto &c : special) {
        EXPECT_EQ(vorl_keycode_from_juce_keycode(c.toolkit), c.code) << c.code;
        EXPECT_EQ(juce_keycode_from_vorl_keycode(c.code), c.toolkit) << c.code;
    }
    // Letters are lowered only on the way to objects. 'Q' arrives as 'q', and on the way back each
    // case stays as it is.
    EXPECT_EQ(vorl_keycode_from_juce_keycode('Q'), 'q');
    EXPECT_EQ(vorl_keycode_from_juce_keycode('q'), 'q');
    EXPECT_EQ(vorl_keycode_from_juce_keycode('5'), '5');
    EXPECT_EQ(juce_keycode_from_vorl_keycode('Q'), 'Q');
    EXPECT_EQ(juce_keycode_from_vorl_keycode('q'), 'q');
    // -1 and -55 lie just outside the special codes, -2 to -54, and pass through like any code
    // without a toolkit key.
    for (long unchanged : {-1L, -55L, 0L, 1000L})
        EXPECT_EQ(juce_keycode_from_vorl_keycode(unchanged), unchanged);
}

TEST(Jkeyboard, CharactersOfKeyPresses)
{
    // Option together with control turns the control character off, so both combinations are
    // needed.
    const ModifierKeys none, ctrl(ModifierKeys::ctrlModifier),
        ctrl_alt(ModifierKeys::ctrlModifier | ModifierKeys::altModifier);
    // Control takes a letter to its control character: 'a' is 97, and 97 - 96 = 1; '[' is 91, and
    // 91 - 64 = 27. Keys without text get fixed values, and these can coincide: home gives 1, just
    // like control-a.
    const struct {
        const char *name;
        KeyPress key;
        long character;
    } cases[] = {
        {"a", KeyPress('a', none, 'a'), 'a'},
        {"control-a", KeyPress('a', ctrl, 'a'), 1},
        {"control-option-a", KeyPress('a', ctrl_alt, 'a'), 'a'},
        {"control-[", KeyPress('[', ctrl, '['), 27},
        {"up", KeyPress(KeyPress::upKey), 30},
        {"down", KeyPress(KeyPress::downKey), 31},
        {"left", KeyPress(KeyPress::leftKey), 28},
        {"right", KeyPress(KeyPress::rightKey), 29},
        {"forward delete", KeyPress(KeyPress::deleteKey), 127},
        {"home", KeyPress(KeyPress::homeKey), 1},
        {"end", KeyPress(KeyPress::endKey), 4},
        {"page up", KeyPress(KeyPress::pageUpKey), 11},
        {"page down", KeyPress(KeyPress::pageDownKey), 12},
        {"F1", KeyPress(KeyPress::F1Key), 16},
        {"F12", KeyPress(KeyPress::F12Key), 16},
        {"F13 types its own", KeyPress(KeyPress::F13Key, none, 0x2a), 0x2a},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(vorl_character_from_juce_keypress(c.key), c.character);
    }
    // These values stand for keys rather than text, so they give no text character, even where a
    // control letter could have produced them.
    for (long key_character : {1, 4, 11, 12, 16, 28, 29, 30, 31, 127})
        EXPECT_EQ(juce_textcharacter_from_vorl_character(key_character), 0) << key_character;
    // 27 is not among the key values and is kept; 0x2026 shows that characters beyond one byte are
    // not cut short.
    for (long text : {long{'a'}, 27L, 0x2026L})
        EXPECT_EQ(juce_textcharacter_from_vorl_character(text), text);
}

TEST(Jkeyboard, StandardEditCommandIds)
{
    // The ids equal the toolkit's own standard command ids. Names without a mapping here, such as
    // "delete" and "clear", give 0, as does a null symbol.
    const struct {
        const char *name;
        long id;
    } cases[] = {{"cut", 4099},  {"copy", 4100}, {"paste", 4101}, {"selectall", 4102},
                 {"undo", 4104}, {"redo", 4105}, {"delete", 0},   {"clear", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(jmenu_jucecommandid(gensym(c.name)), c.id) << c.name;
    EXPECT_EQ(jmenu_jucecommandid(nullptr), 0);
}

TEST(Jkeyboard, CurrentModifiersComeWithoutRepeat)
{
    // The toolkit keeps this state in a static shared by the whole process, so it is put back
    // below. The check is an EXPECT, which lets the restoring line run even after a failure.
    const auto before = ModifierKeys::currentModifiers;
    ModifierKeys::currentModifiers = ModifierKeys(ModifierKeys::shiftModifier);
    EXPECT_EQ(jkeyboard_getcurrentmodifiers(), 0x2);
    ModifierKeys::currentModifiers = before;
}

}  // namespace
}  // namespace vorl::test
