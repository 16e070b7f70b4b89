// scan_cache.h: the per-format caches of scanned plug-ins, "<format>_Scanned_64.xml" in the settings
// folder: the toolkit's known-plug-in list in XML. A lookup reads the file each time, so that what
// another instance of the application added is found; an addition reads it, adds and writes it whole.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <memory>
#include <span>

namespace vorl::audiomidi {

// The cache file of the format; a file with no path when there is no settings folder.
juce::File scan_cache_file(const juce::AudioPluginFormat &format);
// The cached type of the plug-in given by its file or identifier, or its name, with a unique
// identifier when not 0; null when the cache has none that is up to date.
std::unique_ptr<juce::PluginDescription> scan_cache_lookup(juce::AudioPluginFormat &format,
                                                           const juce::String &identifier, const juce::String &name,
                                                           int64_t unique_id);
// Every cached type whose file or identifier equals the identifier.
juce::Array<juce::PluginDescription> scan_cache_types_of(juce::AudioPluginFormat &format,
                                                         const juce::String &identifier);
// Adds the types and writes the cache once; nothing without a settings folder.
void scan_cache_add(juce::AudioPluginFormat &format, std::span<const juce::PluginDescription> types);

}  // namespace vorl::audiomidi
