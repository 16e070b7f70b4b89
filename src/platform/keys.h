// keys.h: which keys are held down now, as the application's windows report them (the toolkit tells
// presses and releases but has no query for a key held down), and whether the application is in front.
// Any thread may ask; the window code on the main thread tells.
#pragma once

namespace vorl::platform {

// The window code reports a key pressed or released (by character, lower case) and the command
// modifier (Ctrl on Linux) changing.
void key_changed(int character, bool down);
void command_key_changed(bool down);
// The window code reports the application coming to the front or leaving it.
void application_front_changed(bool front);

// Whether the command key and '.' are held down with the application in front (the user's request to
// stop the scheduler).
bool cmdperiod_down();

}  // namespace vorl::platform
