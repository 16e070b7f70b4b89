// engine_interface.h: what passes between the audio engine and the objects through which it reaches
// audio devices, audio files and audio plug-ins. The engine makes those objects by class name in
// "nobox" ("jaudiowrapper", "jaw_typelist", "jsoundfile", "jpluginwrapper") and calls their methods by
// name with untyped arguments: pointers and integers, doubles through pointers, results as signed
// integers in the returned word. Blocks handed back are the allocator's, which the engine frees unless
// the method says they are borrowed. These are the functions the engine hands to the objects and the
// way the objects speak to its global object "dsp".
#pragma once

#include <cstdint>

#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {

// The engine's audio callback ("setiocallback" of "jaudiowrapper"): run on the device's audio thread with
// the owner the object was made with, the input channels and their count, the output channels and their
// count, and the frames in each channel.
using engine_iocallback = void (*)(object *owner, const float *const *inputs, int64_t inputcount,
                                   float *const *outputs, int64_t outputcount, int64_t frames);
// Called with the owner when the device type's list of devices changes ("sethardwarecallback").
using engine_hardwarecallback = void (*)(object *owner);
// Called with the owner when a sound file's playback ends ("setcallback" of "jsoundfile"), on the thread
// that rendered the block in which it ended.
using engine_donecallback = void (*)(object *owner);

// The engine's global object, bound to "dsp"; null while no engine runs.
object *engine_global();
// A notice without arguments to the engine's global object ("notifyabouttostart", "notifystopped"),
// called by name; nothing without an engine. Any thread.
void engine_notify(symbol *notice);
// A typed message with one long to the engine's global object ("sr", "iovs"); nothing without an engine.
void engine_tell(symbol *message, int64_t value);

}  // namespace vorl::audiomidi
