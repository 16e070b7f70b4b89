// keyboard_layout.cpp: the characters the keys type under the keyboard layout in use, translated by
// xkbcommon. Keys are named by the virtual codes of the system's original keyboard (keys.h), each the
// position of one physical key, which the table below places on the evdev key codes of a PC keyboard.
// The layout is the one xkbcommon's defaults give (XKB_DEFAULT_LAYOUT and its siblings, else "us"),
// read once: a change of layout while the program runs is not followed.
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <mutex>

#include "platform/keys.h"

namespace vorl::platform {

namespace {

// Evdev key codes by virtual code; 0 where the original keyboard has no key there.
constexpr std::array<unsigned char, virtual_key_count> evdev_of_virtual = [] {
    std::array<unsigned char, virtual_key_count> t{};
    constexpr std::pair<int, int> pairs[] = {
        {0, 30},  {1, 31},  {2, 32},  {3, 33},  {4, 35},  {5, 34},  {6, 44},  {7, 45},  {8, 46},  {9, 47},
        {10, 86}, {11, 48}, {12, 16}, {13, 17}, {14, 18}, {15, 19}, {16, 21}, {17, 20}, {18, 2},  {19, 3},
        {20, 4},  {21, 5},  {22, 7},  {23, 6},  {24, 13}, {25, 10}, {26, 8},  {27, 12}, {28, 9},  {29, 11},
        {30, 27}, {31, 24}, {32, 22}, {33, 26}, {34, 23}, {35, 25}, {36, 28}, {37, 38}, {38, 36}, {39, 40},
        {40, 37}, {41, 39}, {42, 43}, {43, 51}, {44, 53}, {45, 49}, {46, 50}, {47, 52}, {48, 15}, {49, 57},
        {50, 41}, {51, 14}, {53, 1},  {65, 83}, {67, 55}, {69, 78}, {75, 98}, {76, 96}, {78, 74}, {81, 117},
        {82, 82}, {83, 79}, {84, 80}, {85, 81}, {86, 75}, {87, 76}, {88, 77}, {89, 71}, {91, 72}, {92, 73},
    };
    for (const auto &[code, evdev] : pairs)
        t[static_cast<size_t>(code)] = static_cast<unsigned char>(evdev);
    return t;
}();

// The character of each virtual code without modifiers, 0 for none.
struct Characters {
    std::array<char32_t, virtual_key_count> of{};
};

const Characters &characters()
{
    static const Characters made = [] {
        Characters c;
        xkb_context *context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        xkb_keymap *keymap =
            context ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
        xkb_state *state = keymap ? xkb_state_new(keymap) : nullptr;
        for (int code = 0; state && code < virtual_key_count; ++code)
            if (const unsigned evdev = evdev_of_virtual[static_cast<size_t>(code)])
                c.of[static_cast<size_t>(code)] = xkb_state_key_get_utf32(state, evdev + 8);
        if (state)
            xkb_state_unref(state);
        if (keymap)
            xkb_keymap_unref(keymap);
        if (context)
            xkb_context_unref(context);
        return c;
    }();
    return made;
}

}  // namespace

char32_t layout_character_of_virtual_key(int code)
{
    return code >= 0 && code < virtual_key_count ? characters().of[static_cast<size_t>(code)] : 0;
}

int layout_virtual_key_of_character(char32_t character)
{
    if (character == 0)
        return -1;
    const Characters &c = characters();
    for (int code = 0; code < virtual_key_count; ++code)
        if (c.of[static_cast<size_t>(code)] == character)
            return code;
    return -1;
}

}  // namespace vorl::platform
