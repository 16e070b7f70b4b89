// key_repeat.h: how the window system reports a key held down.
#pragma once

namespace vorl::desktop {

// Asks the X server to send the toolkit's connection a held key's repeats as presses alone. By default
// each repeat comes as a release and a press with the same time, which the toolkit tells from a real
// release only when the press has already arrived; under load it has not, and a held key is reported
// released and pressed again. False without a display or where the server cannot.
bool report_key_repeats_as_presses();

}  // namespace vorl::desktop
