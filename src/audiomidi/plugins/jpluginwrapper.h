// jpluginwrapper.h: the plug-in host object "jpluginwrapper", through which the audio engine hosts one
// audio plug-in of one of the toolkit's formats: made in "nobox" with the format's name, the plug-in's
// name, a path identifier, the owner (the engine's object), an identifier and a unique identifier; it
// finds the plug-in's type in its format's scan cache or by scanning the file, instantiates it, runs
// it in place in the engine's perform routine with MIDI queues in and out, lists its parameters,
// programs and buses, tells the owner of parameter changes, reads the play head from the owner's
// transport, shows its editor (through the views' table) and saves and loads its presets and state.
// Driven only by method name with untyped arguments, doubles through pointers.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>

#include "vorl/hashtab.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace vorl::audiomidi {
class WrapperInterface;
struct PresetFormatInfo;
struct PerformStorage;
}

struct _jpluginwrapper {
    object header;
    symbol *formatname;
    object *owner;                           // receives "parameterchanged", "processorchanged", "timeupdate"
    juce::AudioPluginFormat *format;         // the manager's, not owned
    // Owned. Read by "perform" only after it counted itself among the performers, so that freeing,
    // which takes it first and then waits for the count to fall to 0, never deletes it under a block.
    juce::AudioPluginInstance *plugin;
    vorl::audiomidi::WrapperInterface *wrapperinterface;  // owned
    symbol *title;
    juce::File *pluginfile;                  // owned; none when the plug-in was not found as a file
    juce::Component *window;                 // the editor window, the views'; none without
    juce::AudioProcessorEditor *editor;      // shown in the window, which owns it
    char dirty, acceptsmidi, producesmidi, listwindow, haseditor, issynth;
    int32_t parametercount, programcount;
    int64_t uniqueid;
    int32_t initialdelay;
    _hashtab *idtab;                         // sub-plug-in name to unique identifier; none for one plug-in
    char idtabdone;
    const vorl::audiomidi::PresetFormatInfo *presetformat;  // none for formats without preset files
    int32_t inperform;                       // the blocks running now (atomically, see perform_count)
    char savesuserpresets;
    char prepared;                           // read on the audio thread (atomically, see prepared_ref)
    vorl::audiomidi::PerformStorage *storage;  // owned; what a block uses, made with the plug-in
};

// Registers "jpluginwrapper" and the editor view's class (through the views' table) in "nobox" and
// makes the format manager and the preset-format table, once.
void jpluginwrapper_initclass();

namespace vorl::audiomidi {

// The wrapper's class, for the methods registered from other sources.
vorlclass *jpluginwrapper_class();

// The fields the audio thread shares with the others, reached atomically.
inline std::atomic_ref<juce::AudioPluginInstance *> plugin_ref(_jpluginwrapper *x) { return std::atomic_ref(x->plugin); }
inline std::atomic_ref<int32_t> perform_count(_jpluginwrapper *x) { return std::atomic_ref(x->inperform); }
inline std::atomic_ref<char> prepared_ref(_jpluginwrapper *x) { return std::atomic_ref(x->prepared); }
// The plug-in, for the methods of the main thread (which alone sets and clears it); null without one.
inline juce::AudioPluginInstance *wrapped_plugin(_jpluginwrapper *x) { return plugin_ref(x).load(); }

// A method's answer in the returned word.
inline void *method_answer(long value) { return reinterpret_cast<void *>(static_cast<intptr_t>(value)); }

// Registration of the attributes and the method groups, each in its own source.
void jpluginwrapper_addattributes(vorlclass *c);
void jpluginwrapper_addperformmethods(vorlclass *c);
void jpluginwrapper_addparametermethods(vorlclass *c);
void jpluginwrapper_addeditormethods(vorlclass *c);
void jpluginwrapper_addpresetmethods(vorlclass *c);

// The refreshed counts of parameters and programs ("prepare", "refreshparameters").
void jpluginwrapper_readcounts(_jpluginwrapper *x);
// Closes the editor window (also when the object is freed).
void *jpluginwrapper_closeeditor(_jpluginwrapper *x);

}  // namespace vorl::audiomidi
