// jkeyboard.cpp: modifier keys, key codes and typed characters between the toolkit and the system's own
// vocabulary, and the toolkit's ids of the standard edit commands. On Linux the Ctrl key is the
// system's command key and Alt its option key; the keyboard never gives the system's separate control
// bit, and the context click is the right mouse button alone.
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <array>
#include <utility>

#include "graphics/context/jgraphics_juce.h"
#include "platform/keys.h"
#include "vorl/symbol.h"

namespace {

// The system's modifier bits.
constexpr long command_bit = 0x1;
constexpr long shift_bit = 0x2;
// Read only on the way back: juce_modifiers_from_vorl_modifiers folds it into the toolkit's Ctrl
// flag, and the forward conversion never sets it.
constexpr long control_bit = 0x4;
constexpr long option_bit = 0x8;
// The three mouse buttons sit at the same places in both vocabularies, so both conversions copy
// these bits without a shift.
constexpr long buttons_bits = 0x70;
constexpr long popup_bit = 0x80;
constexpr long caps_lock_bit = 0x100;
constexpr long repeat_bit = 0x200;
// This is toolkit_passed moved one place down (0xf800 >> 1 = 0x7c00), so the two constants have to
// change together.
constexpr long passed_bits = 0x7c00;

// The toolkit's: its Ctrl flag (on another platform 0x8 is its command key), the caps-lock flag this
// system records, and the further flags passed through one place higher.
constexpr int toolkit_mac_command = 0x8;
// It lies just below toolkit_passed and must stay out of it: shifted down with those flags, 0x400
// would land on repeat_bit, 0x200.
constexpr int toolkit_caps_lock = 0x400;
constexpr int toolkit_passed = 0xf800;

// The system's negative codes of special keys, -2 down to -54, and the toolkit's keys.
const std::array<int, 53> &toolkit_special_keys()
{
    using K = juce::KeyPress;
    // The position in this array is the code: entry i stands for -2 - i, so spaceKey (0) is -2,
    // upKey (7) is -9, F1Key (15) is -17 and rewindKey (52) is -54. Inserting or reordering an
    // entry renumbers the ones behind it; a new key belongs at the end, with the array's size
    // raised. Being local to the function, the array reads the toolkit's key constants at the
    // first call and not during static initialization.
    static const std::array<int, 53> keys{K::spaceKey,
                                          K::escapeKey,
                                          K::returnKey,
                                          K::tabKey,
                                          K::deleteKey,
                                          K::backspaceKey,
                                          K::insertKey,
                                          K::upKey,
                                          K::downKey,
                                          K::leftKey,
                                          K::rightKey,
                                          K::pageUpKey,
                                          K::pageDownKey,
                                          K::homeKey,
                                          K::endKey,
                                          K::F1Key,
                                          K::F2Key,
                                          K::F3Key,
                                          K::F4Key,
                                          K::F5Key,
                                          K::F6Key,
                                          K::F7Key,
                                          K::F8Key,
                                          K::F9Key,
                                          K::F10Key,
                                          K::F11Key,
                                          K::F12Key,
                                          K::F13Key,
                                          K::F14Key,
                                          K::F15Key,
                                          K::F16Key,
                                          K::numberPad0,
                                          K::numberPad1,
                                          K::numberPad2,
                                          K::numberPad3,
                                          K::numberPad4,
                                          K::numberPad5,
                                          K::numberPad6,
                                          K::numberPad7,
                                          K::numberPad8,
                                          K::numberPad9,
                                          K::numberPadAdd,
                                          K::numberPadSubtract,
                                          K::numberPadMultiply,
                                          K::numberPadDivide,
                                          K::numberPadSeparator,
                                          K::numberPadDecimalPoint,
                                          K::numberPadEquals,
                                          K::numberPadDelete,
                                          K::playKey,
                                          K::stopKey,
                                          K::fastForwardKey,
                                          K::rewindKey};
    return keys;
}

// The code of entry 0; both key code conversions count down from here.
constexpr long first_special_code = -2;

// Whether the key code is a printable ASCII character other than the space, which no special key's code
// is: those are looked up no further.
bool printable(long key) { return key > ' ' && key < 0x7f; }

// The characters objects receive for keys that type none of their own.
long special_character(int key)
{
    using K = juce::KeyPress;
    // -1 means that the key has no character of its own here, and
    // vorl_character_from_juce_keypress then takes the typed text instead.
    if (printable(key))
        return -1;
    const std::pair<int, long> characters[] = {
        {K::upKey, 30},  {K::downKey, 31}, {K::leftKey, 28},   {K::rightKey, 29},    {K::deleteKey, 127},
        {K::homeKey, 1}, {K::endKey, 4},   {K::pageUpKey, 11}, {K::pageDownKey, 12},
    };
    for (const auto &[k, c] : characters)
        if (k == key)
            return c;
    // F1 to F12 share the one character 16, so a receiver has to tell them apart by key code. F13
    // and above fall through to -1.
    if (key >= K::F1Key && key <= K::F12Key)
        return 16;
    return -1;
}

}  // namespace

// Builds the mask flag by flag, because Ctrl and Alt sit at different places on the two sides:
// Ctrl with Alt is 0x6 in the toolkit and becomes 0x1 | 0x8 = 0x9. Any nonzero repeat sets the
// repeat bit, which has no counterpart among the toolkit's flags and so must come from the caller.
long vorl_modifiers_from_juce_modifier_keys(const juce::ModifierKeys &modifiers, long repeat)
{
    const int flags = modifiers.getRawFlags();
    long mask = flags & buttons_bits;
    if (flags & (juce::ModifierKeys::ctrlModifier | toolkit_mac_command))
        mask |= command_bit;
    if (flags & juce::ModifierKeys::shiftModifier)
        mask |= shift_bit;
    if (flags & juce::ModifierKeys::altModifier)
        mask |= option_bit;
    // The right button's own bit was already copied with the buttons, so a right click carries
    // both: 0x20 becomes 0x20 | 0x80 = 0xa0.
    if (flags & juce::ModifierKeys::rightButtonModifier)
        mask |= popup_bit;
    if (flags & toolkit_caps_lock)
        mask |= caps_lock_bit;
    if (repeat)
        mask |= repeat_bit;
    // The further flags go one place down, for example 0x800 to 0x400. The mask is applied before
    // the shift, which keeps caps lock out of the repeat bit.
    return mask | ((flags & toolkit_passed) >> 1);
}

// Not an exact inverse of the conversion above. The repeat bit is dropped, the control bit comes
// back as the command bit after a round trip (0x4 to Ctrl to 0x1), and a popup bit alone turns
// into the right button, which converts back to 0xa0.
juce::ModifierKeys juce_modifiers_from_vorl_modifiers(long mask)
{
    int flags = static_cast<int>(mask & buttons_bits);
    if (mask & (command_bit | control_bit))
        flags |= juce::ModifierKeys::ctrlModifier;
    if (mask & shift_bit)
        flags |= juce::ModifierKeys::shiftModifier;
    if (mask & option_bit)
        flags |= juce::ModifierKeys::altModifier;
    if (mask & popup_bit)
        flags |= juce::ModifierKeys::rightButtonModifier;
    if (mask & caps_lock_bit)
        flags |= toolkit_caps_lock;
    // Here too the mask comes first: it removes the repeat bit, which the shift would otherwise
    // turn into the toolkit's caps-lock flag (0x200 << 1 = 0x400).
    return juce::ModifierKeys(flags | static_cast<int>((mask & passed_bits) << 1));
}

// Uses the modifiers the toolkit last recorded and does not query the keyboard. No key press is at
// hand, so the repeat bit stays clear.
long jkeyboard_getcurrentmodifiers()
{
    return vorl_modifiers_from_juce_modifier_keys(juce::ModifierKeys::currentModifiers, 0);
}

// Passes on the state of all four keys and the left button at every call, held or not, so a
// release arrives as a zero. Ctrl is tested with the same two flags as in the mask, which keeps
// both views of the command key alike.
void jkeyboard_report_modifiers(const juce::ModifierKeys &modifiers)
{
    using namespace vorl::platform;
    const int flags = modifiers.getRawFlags();
    virtual_key_changed(virtual_key_command, flags & (juce::ModifierKeys::ctrlModifier | toolkit_mac_command));
    virtual_key_changed(virtual_key_shift, flags & juce::ModifierKeys::shiftModifier);
    virtual_key_changed(virtual_key_option, flags & juce::ModifierKeys::altModifier);
    virtual_key_changed(virtual_key_caps_lock, flags & toolkit_caps_lock);
    left_mouse_button_changed(flags & juce::ModifierKeys::leftButtonModifier);
}

// Letters are stored in lower case ('A', 65, becomes 97), other printable characters keep their
// code, and special keys get their negative code. A key found nowhere is returned unchanged.
long vorl_keycode_from_juce_keycode(long key)
{
    if (key >= 'A' && key <= 'Z')
        return key - 'A' + 'a';
    if (printable(key))
        return key;
    // The space arrives here too, since printable() leaves it out, and becomes -2.
    const auto &keys = toolkit_special_keys();
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? key : first_special_code - (found - keys.begin());
}

// Reverses the special codes only: -9 gives index 7 and so upKey. Codes above -2 give a negative
// index and codes below -54 one past the end; both are returned as they came, so a lower-case
// letter stays lower case.
long juce_keycode_from_vorl_keycode(long key)
{
    const long index = first_special_code - key;
    const auto &keys = toolkit_special_keys();
    return index >= 0 && index < static_cast<long>(keys.size()) ? keys[static_cast<size_t>(index)] : key;
}

// Three sources in rising priority: the text the key typed, the fixed character of a special key,
// and the control character of a Ctrl combination.
long vorl_character_from_juce_keypress(const juce::KeyPress &key)
{
    const long special = special_character(key.getKeyCode());
    const long character = special >= 0 ? special : static_cast<long>(key.getTextCharacter());
    long code = key.getKeyCode();
    // Raised to upper case so that letters fall within the 64 to 95 range tested below, whichever
    // case the key code came in.
    if (code >= 'a' && code <= 'z')
        code -= 'a' - 'A';
    const int control_and_alt =
        key.getModifiers().getRawFlags() & (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
    // Ctrl with C gives 67 - 64 = 3 and Ctrl with [ gives 91 - 64 = 27. With Alt held as well the
    // character found above stands; Shift plays no part in the test.
    if (control_and_alt == juce::ModifierKeys::ctrlModifier && code >= 64 && code <= 95)
        return code - 64;
    return character;
}

long juce_textcharacter_from_vorl_character(long character)
{
    // The same characters that special_character hands out; the two lists must be kept in step.
    // They become 0, no text, so that an arrow key's 30 is not inserted as a character. Ctrl with
    // A also yields 1 and is therefore no text either.
    constexpr long keys_not_text[] = {1, 4, 11, 12, 16, 28, 29, 30, 31, 127};
    return std::find(std::begin(keys_not_text), std::end(keys_not_text), character) != std::end(keys_not_text)
               ? 0
               : character;
}

// Returns 0 for a null symbol and for a name outside the table. Symbols are unique for each name,
// so comparing pointers is enough.
long jmenu_jucecommandid(symbol *command)
{
    namespace Ids = juce::StandardApplicationCommandIDs;
    const std::pair<const char *, long> ids[] = {
        {"cut", Ids::cut},   {"copy", Ids::copy}, {"paste", Ids::paste}, {"selectall", Ids::selectAll},
        {"undo", Ids::undo}, {"redo", Ids::redo},
    };
    for (const auto &[name, id] : ids)
        if (command && command == gensym(name))
            return id;
    return 0;
}
