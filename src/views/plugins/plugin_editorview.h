// plugin_editorview.h: the box the engine embeds a plug-in's editor with, "jpluginwrapper_editorview"
// (in "nobox", made with the editor it then owns): a viewport showing the editor, whose scroll bars
// follow "enablehscroll" and "enablevscroll"; "patchercomponent" hands the viewport to the patcher that
// shows it and "updateoffset" scrolls the editor to a point. Freeing takes the viewport from its
// parent and deletes it with the editor.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "vorl/object.h"

struct _jpluginwrapper_editorview {
    object header;
    juce::Viewport *viewport;  // owned, with the editor it shows
    char enablehscroll;
    char enablevscroll;
};

namespace vorl::views {

void jpluginwrapper_editorview_initclass();
// A new editor view owning the editor; null when the class is not registered (the editor is deleted).
object *jpluginwrapper_editorview_new(juce::AudioProcessorEditor *editor);

}  // namespace vorl::views
