// toolbar_audio.h: what the audio controls (the audio switch, the CPU meter and the output level slider)
// share: the patcher's mixer owner, through which they reach the audio side, whether the patcher's audio
// is local to it, and the theme colours audio is drawn in.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include "vorl/object.h"

namespace vorl::views {

class PatcherToolbarItemComponent;

// The item's active patcher view, or null.
object *toolbaraudio_view(const PatcherToolbarItemComponent *item);
// The mixer owner of the patcher of the item's active view, or null for a patcher without audio.
object *toolbaraudio_findmixerowner(const PatcherToolbarItemComponent *item);
// Whether the audio runs isolated: the top-level patcher of the item's active view has a non-zero
// "isolateaudio", or the owner (when given) a non-zero "exclusivepatcher".
bool toolbaraudio_islocal(const PatcherToolbarItemComponent *item, object *owner);
// "local_audiocolor" for local audio, else "audiocolor".
juce::Colour toolbaraudio_colour(bool local);

}  // namespace vorl::views
