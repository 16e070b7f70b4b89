// keys.h: which keys and mouse buttons are held down now, as the application's windows report them
// (the toolkit tells presses and releases but has no query for a key held down), and whether the
// application is in front. Keys are named by the virtual key codes of the system's original keyboard
// layout, which its key-state calls take. Any thread may ask; the window code on the main thread tells.
#pragma once

namespace vorl::platform {

// The virtual key codes of the modifier keys and of the period.
inline constexpr int virtual_key_period = 47;
inline constexpr int virtual_key_command = 55;
inline constexpr int virtual_key_shift = 56;
inline constexpr int virtual_key_caps_lock = 57;
inline constexpr int virtual_key_option = 58;
inline constexpr int virtual_key_control = 59;
// Codes from 0 up to this one (excluded) are tracked.
inline constexpr int virtual_key_count = 128;

// The virtual key code of the key that types the character (letters in either case) under the
// keyboard layout in use, else on the original keyboard; -1 when no key types it.
int virtual_key_of_character(int character);

// The keyboard layout in use (keyboard_layout.cpp): the character the key at a virtual code types
// without modifiers (0 for none, or outside the tracked codes), and the lowest code that types a
// character (-1 for none).
char32_t layout_character_of_virtual_key(int code);
int layout_virtual_key_of_character(char32_t character);

// The window code reports a key pressed or released by its virtual code, or by the character it types.
void virtual_key_changed(int code, bool down);
void key_changed(int character, bool down);
// The command modifier (Ctrl on Linux) changing.
void command_key_changed(bool down);
// The left mouse button changing.
void left_mouse_button_changed(bool down);
// The window code reports the application coming to the front or leaving it.
void application_front_changed(bool front);

// 1 when that key is held down; codes outside the tracked range are never down.
bool virtual_key_down(int code);
bool left_mouse_button_down();
bool application_in_front();

// Whether the command key and '.' are held down with the application in front (the user's request to
// stop the scheduler).
bool cmdperiod_down();

}  // namespace vorl::platform
