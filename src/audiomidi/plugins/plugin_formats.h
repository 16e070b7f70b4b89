// plugin_formats.h: the toolkit's plug-in formats as the host object meets them: the process-wide format
// manager, a format by name, and what this system asks of a format beyond the toolkit's own interface:
// the first type in a file (with or without a unique identifier), the name and identifier pairs of a
// file that holds several plug-ins, whether a cached listing still holds, and the processors' user
// presets.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vorl::audiomidi {

// The manager with the formats this platform hosts (VST3 and LV2), made at first use and deleted by the
// toolkit at shut-down.
juce::AudioPluginFormatManager &plugin_format_manager();
// The format whose name equals the text, ignoring case; null when no format has it.
juce::AudioPluginFormat *plugin_format_named(const char *name);

// Every type the format finds in a file or under an identifier of its own. A format that names its
// plug-ins by identifier rather than by file (LV2, whose identifiers are URIs) is also given the
// folder of a bundle: its plug-ins are the ones the bundle's manifest declares.
void plugin_types_for_file(juce::AudioPluginFormat &format, const juce::String &file_or_identifier,
                           juce::OwnedArray<juce::PluginDescription> &types);
// The first type of the file; with a unique identifier, the first whose identifier (or older one)
// equals it. Nothing is added when there is none.
void plugin_first_type_for_file(juce::AudioPluginFormat &format, const juce::String &file,
                                juce::OwnedArray<juce::PluginDescription> &types);
void plugin_first_type_for_file_and_id(juce::AudioPluginFormat &format, const juce::String &file,
                                       int64_t unique_id, juce::OwnedArray<juce::PluginDescription> &types);
// The name and unique identifier of each plug-in the file holds.
std::vector<std::pair<juce::String, int64_t>> plugin_names_for_file(juce::AudioPluginFormat &format,
                                                                    const juce::String &file);
// Whether the list's entry for the file or identifier still describes it. A format that asks for a
// rescan of every plug-in (LV2) is answered by comparing the entry with what the format reads of the
// plug-in now: it still exists and its bundle has not changed since.
bool plugin_listing_up_to_date(const juce::KnownPluginList &list, const juce::String &file_or_identifier,
                               juce::AudioPluginFormat &format);

// The user presets a processor keeps itself: their count (0 when it keeps none) and the name at an
// index. Only the other platform's AudioUnit instances keep them; every processor hosted here keeps
// none, so the host object's user-preset branches end where they begin.
int plugin_user_preset_count(const juce::AudioPluginInstance &plugin);
juce::String plugin_user_preset_name(const juce::AudioPluginInstance &plugin, int index);

}  // namespace vorl::audiomidi
