// device_types.h: the device types of the toolkit that audio device objects are made over, made once
// when their class is registered: the toolkit's device manager (used only to create the platform's
// types), the types in the order it creates them, and one name symbol per type in the same order, which
// "jaw_typelist" hands out. Freed by a quit task, the types last to first, then the manager.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <memory>

#include "vorl/symbol.h"

// Makes the manager, its types and their names once; later calls do nothing.
void jaudiowrapper_setup();
// Deletes the types from the last to the first, then the manager.
void *jaudiowrapper_shutdown(void *);
// Registers "jaw_typelist" in "nobox", whose one method "gettypes" (out array, out count) hands out
// the names.
void jaw_typelist_initclass();

namespace vorl::audiomidi {

// The type whose name symbol is the name; null when none has it.
juce::AudioIODeviceType *device_type_named(symbol *name);
// The first type, null when the platform has none.
juce::AudioIODeviceType *first_device_type();
// The names, in the order of the types, and their number; borrowed, never the caller's to free.
symbol **device_type_names(long *count);

// A type of the caller's own enters the list after the platform's (a device type the system has no
// driver for, or one a test makes up), owned by the list from then on.
void add_device_type(std::unique_ptr<juce::AudioIODeviceType> type);

}  // namespace vorl::audiomidi
