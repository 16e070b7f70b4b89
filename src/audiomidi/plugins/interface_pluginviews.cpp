// interface_pluginviews.cpp: the audio and MIDI layer's own answers for the plug-in editors (no window,
// no view) and the table in use.
#include "audiomidi/plugins/interface_pluginviews.h"

#include "kernel/interface/installed_table.h"

void interface_pluginviews::initclass_editorview() {}

juce::Component *interface_pluginviews::new_editorwindow(object *, juce::AudioProcessorEditor *editor,
                                                         const juce::String &, bool)
{
    delete editor;
    return nullptr;
}

void interface_pluginviews::free_editorwindow(juce::Component *window) { delete window; }

void interface_pluginviews::checkactive_window(object *) {}

object *interface_pluginviews::new_editorview(juce::AudioProcessorEditor *editor)
{
    delete editor;
    return nullptr;
}

namespace {

vorl::installed_table<interface_pluginviews> s_table;

}  // namespace

interface_pluginviews *set_pluginviews_interface(interface_pluginviews *table) { return s_table.set(table); }

interface_pluginviews &pluginviews_interface() { return *s_table.get(); }

void interface_pluginviews_initclass() { s_table.get()->initclass_editorview(); }
