// engine_audio.h: the stand-in engine's audio, run as the engine runs it, through the audio device
// objects by name: on, it opens the preferred device, the default devices of the first device type (in
// the toolkit's order) that has an output device, at the device's default rate and buffer size, and
// renders silence into its outputs; off, it stops the device and lets it go.
#pragma once

#include "vorl/object.h"

namespace vorl::audiomidi {

// The started "jaudiowrapper", owned by the caller; null when no type has an output device.
object *engine_audio_start(object *engine);
// Stops the device and frees its object.
void engine_audio_stop(object *device);

}  // namespace vorl::audiomidi
