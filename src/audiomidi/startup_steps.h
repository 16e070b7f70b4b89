// startup_steps.h: the audio and MIDI layer's start-up steps, contributed under the names the core's
// initialisation and the application's start run them by.
#pragma once

namespace vorl::audiomidi {

void contribute_startup_steps();

}  // namespace vorl::audiomidi
