// interface_pluginviews.h: what the plug-in host object asks of the views, which show plug-in editors:
// the class of the editor view box, editor windows made and freed, and the application's active-window
// attributes cleared of a host. With nothing above the audio and MIDI layer there are no windows: an
// editor handed over is deleted and none is shown.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "vorl/object.h"

class interface_pluginviews {
public:
    virtual ~interface_pluginviews() = default;
    // Registers the class "jpluginwrapper_editorview" in "nobox".
    virtual void initclass_editorview();
    // A new window on the desktop showing the editor, which it owns from then on, for the host object,
    // floating above other windows or not; null when none can be shown (the editor is then deleted).
    virtual juce::Component *new_editorwindow(object *host, juce::AudioProcessorEditor *editor,
                                              const juce::String &title, bool floating);
    // Marks the window closing, hides it and deletes it with its editor.
    virtual void free_editorwindow(juce::Component *window);
    // Clears the global object's active-window attributes where they point to the host.
    virtual void checkactive_window(object *host);
    // A new "jpluginwrapper_editorview" object that owns the editor; null when none can be made (the
    // editor is then deleted).
    virtual object *new_editorview(juce::AudioProcessorEditor *editor);
};

// Installs the table; null puts the layer's own answers back. Answers the table it replaces, null for
// the layer's own.
interface_pluginviews *set_pluginviews_interface(interface_pluginviews *table);
interface_pluginviews &pluginviews_interface();

void interface_pluginviews_initclass();
