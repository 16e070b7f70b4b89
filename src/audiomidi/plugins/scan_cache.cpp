// scan_cache.cpp: reading, looking up and writing the scan caches.
#include "audiomidi/plugins/scan_cache.h"

#include "audiomidi/plugins/plugin_formats.h"
#include "files/textprefs/textpreferences.h"
#include "vorl/path.h"

namespace vorl::audiomidi {

namespace {

// The list the cache file holds: empty without a file or when it does not read as a list.
void read_cache(const juce::File &file, juce::KnownPluginList &list)
{
    // Text that does not parse gives a null element, and the list then stays as the caller passed
    // it.
    if (file.existsAsFile())
        if (const std::unique_ptr<juce::XmlElement> xml = juce::XmlDocument::parse(file))
            list.recreateFromXml(*xml);
}

bool ends_with_suffix(const juce::PluginDescription &type, const juce::String &suffix)
{
    // The toolkit ends its identifier string with the hash of the file and the unique identifier,
    // both in hexadecimal, so the end alone identifies a type whatever its name.
    return type.createIdentifierString().endsWith(suffix);
}

}  // namespace

juce::File scan_cache_file(const juce::AudioPluginFormat &format)
{
    short folder = 0;
    char native[VORL_PATH_CHARS];
    if (preferences_path(nullptr, 1, &folder) != 0 || path_toabsolutesystempath(folder, "", native) != VORL_ERR_NONE)
        return {};
    // The separator is needed because the file name is joined as plain text: format "VST3" gives
    // "VST3_Scanned_64.xml" inside the folder.
    const juce::String path = juce::File::addTrailingSeparator(juce::String::fromUTF8(native));
    return juce::File(path + format.getName() + "_Scanned_64.xml");
}

std::unique_ptr<juce::PluginDescription> scan_cache_lookup(juce::AudioPluginFormat &format,
                                                           const juce::String &identifier, const juce::String &name,
                                                           int64_t unique_id)
{
    const juce::File file = scan_cache_file(format);
    if (file == juce::File())
        return nullptr;
    juce::KnownPluginList list;
    read_cache(file, list);
    // The identifier is tried before the name. Once it is up to date the answer is settled here,
    // and the name is not consulted even when no type has the unique identifier.
    if (plugin_listing_up_to_date(list, identifier, format)) {
        // One file can hold several plug-ins; 0 accepts the type the list finds for the file.
        if (unique_id == 0)
            return list.getTypeForFile(identifier);
        // The cast keeps the low 32 bits of the unique identifier. For 255 the suffix ends in
        // "-ff".
        const juce::String suffix = "-" + juce::String::toHexString(identifier.hashCode()) + "-" +
                                    juce::String::toHexString(static_cast<int>(unique_id));
        for (const juce::PluginDescription &type : list.getTypes())
            if (ends_with_suffix(type, suffix))
                return std::make_unique<juce::PluginDescription>(type);
        return nullptr;
    }
    if (name.isNotEmpty() && plugin_listing_up_to_date(list, name, format))
        return list.getTypeForFile(name);
    return nullptr;
}

juce::Array<juce::PluginDescription> scan_cache_types_of(juce::AudioPluginFormat &format,
                                                         const juce::String &identifier)
{
    juce::Array<juce::PluginDescription> types;
    const juce::File file = scan_cache_file(format);
    if (file == juce::File())
        return types;
    juce::KnownPluginList list;
    read_cache(file, list);
    // Unlike scan_cache_lookup, this does not ask whether the entries are still up to date.
    for (const juce::PluginDescription &type : list.getTypes())
        if (type.fileOrIdentifier == identifier)
            types.add(type);
    return types;
}

void scan_cache_add(juce::AudioPluginFormat &format, std::span<const juce::PluginDescription> types)
{
    const juce::File file = scan_cache_file(format);
    if (file == juce::File() || types.empty())
        return;
    juce::KnownPluginList list;
    // The write below replaces the whole file, so the earlier entries must be read in first or
    // they would be lost.
    read_cache(file, list);
    // The toolkit's list replaces an entry that describes the same plug-in, so adding a type again
    // does not double it.
    for (const juce::PluginDescription &type : types)
        list.addType(type);
    if (const std::unique_ptr<juce::XmlElement> xml = list.createXml())
        xml->writeTo(file);  // UTF-8, no document type, lines wrapped at 60
}

}  // namespace vorl::audiomidi
