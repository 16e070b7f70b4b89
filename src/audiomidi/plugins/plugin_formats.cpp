// plugin_formats.cpp: the format manager, formats by name and the additions to the toolkit's formats.
#include "audiomidi/plugins/plugin_formats.h"

namespace vorl::audiomidi {

namespace {

// The manager lives until the toolkit's shut-down, which deletes it with the other such objects.
class FormatManager;
FormatManager *s_manager = nullptr;

// DeletedAtShutdown puts the object on the toolkit's own deletion list, so nothing here may delete
// it or hold it in a smart pointer, or it would be freed twice.
class FormatManager final : public juce::AudioPluginFormatManager, public juce::DeletedAtShutdown {
public:
    FormatManager() { addDefaultFormats(); }
    // Clearing the pointer here keeps plugin_format_manager() from returning a deleted object: a
    // call after the deletion makes a new manager instead.
    ~FormatManager() override { s_manager = nullptr; }
};

// A format that lists its plug-ins by identifier asks for a rescan of every one (the toolkit's LV2).
bool names_by_identifier(juce::AudioPluginFormat &format)
{
    // The description is blank, so the answer cannot depend on a particular plug-in. A yes to it
    // is taken as the format's answer for all of its plug-ins.
    return format.pluginNeedsRescanning(juce::PluginDescription());
}

// The plug-ins a bundle folder's manifest declares, among those the format knows once the folder was
// read: each is named in angle brackets there.
void bundle_types(juce::AudioPluginFormat &format, const juce::File &bundle,
                  juce::OwnedArray<juce::PluginDescription> &types)
{
    // A file that cannot be read gives an empty text, so a folder without a manifest adds no
    // types.
    const juce::String manifest = bundle.getChildFile("manifest.ttl").loadFileAsString();
    if (manifest.isEmpty())
        return;
    // The search path is the folder that holds the bundle: for /a/b.lv2 it is /a, searched without
    // its subfolders. The result can therefore name plug-ins of neighbouring bundles, which the
    // manifest test below drops.
    const juce::StringArray known =
        format.searchPathsForPlugins(juce::FileSearchPath(bundle.getParentDirectory().getFullPathName()), false);
    for (const juce::String &identifier : known)
        if (manifest.contains("<" + identifier + ">"))
            format.findAllTypesForFile(types, identifier);
}

}  // namespace

juce::AudioPluginFormatManager &plugin_format_manager()
{
    if (!s_manager)
        s_manager = new FormatManager();
    return *s_manager;
}

// The first match wins. The manager keeps ownership of the format returned, so the caller must not
// delete it.
juce::AudioPluginFormat *plugin_format_named(const char *name)
{
    if (!name)
        return nullptr;
    const juce::String wanted = juce::String::fromUTF8(name);
    juce::AudioPluginFormatManager &manager = plugin_format_manager();
    for (int i = 0; i < manager.getNumFormats(); ++i)
        if (juce::AudioPluginFormat *format = manager.getFormat(i); format->getName().equalsIgnoreCase(wanted))
            return format;
    return nullptr;
}

void plugin_types_for_file(juce::AudioPluginFormat &format, const juce::String &file_or_identifier,
                           juce::OwnedArray<juce::PluginDescription> &types)
{
    // An identifier such as a URI is no absolute path and must not reach the juce::File
    // constructor, which expects one.
    const juce::File file = juce::File::isAbsolutePath(file_or_identifier) ? juce::File(file_or_identifier)
                                                                            : juce::File();
    // Both tests are needed: a format that works by file may have plug-ins that are folders
    // themselves, and those go to the format unchanged.
    if (names_by_identifier(format) && file.isDirectory())
        bundle_types(format, file, types);
    else
        format.findAllTypesForFile(types, file_or_identifier);
}

void plugin_first_type_for_file(juce::AudioPluginFormat &format, const juce::String &file,
                                juce::OwnedArray<juce::PluginDescription> &types)
{
    juce::OwnedArray<juce::PluginDescription> all;
    plugin_types_for_file(format, file, all);
    // removeAndReturn gives up the array's ownership, so the description has one owner at a time.
    // The others are deleted together with the local array.
    if (!all.isEmpty())
        types.add(all.removeAndReturn(0));
}

void plugin_first_type_for_file_and_id(juce::AudioPluginFormat &format, const juce::String &file,
                                       int64_t unique_id, juce::OwnedArray<juce::PluginDescription> &types)
{
    juce::OwnedArray<juce::PluginDescription> all;
    plugin_types_for_file(format, file, all);
    // The ids are ints widened with their sign: a stored id of -5 matches -5 but not 4294967291.
    // The older id is accepted too, so a reference saved with it still finds its plug-in.
    for (int i = 0; i < all.size(); ++i)
        if (all[i]->uniqueId == unique_id || all[i]->deprecatedUid == unique_id) {
            types.add(all.removeAndReturn(i));
            return;
        }
}

std::vector<std::pair<juce::String, int64_t>> plugin_names_for_file(juce::AudioPluginFormat &format,
                                                                    const juce::String &file)
{
    juce::OwnedArray<juce::PluginDescription> all;
    plugin_types_for_file(format, file, all);
    std::vector<std::pair<juce::String, int64_t>> names;
    for (const juce::PluginDescription *type : all)
        names.emplace_back(type->name, type->uniqueId);
    return names;
}

bool plugin_listing_up_to_date(const juce::KnownPluginList &list, const juce::String &file_or_identifier,
                               juce::AudioPluginFormat &format)
{
    // The list's own check asks the format whether a rescan is needed. For a format that says yes
    // to each plug-in it would call every entry stale, hence the comparison below.
    if (!names_by_identifier(format))
        return list.isListingUpToDate(file_or_identifier, format);
    const std::unique_ptr<juce::PluginDescription> cached = list.getTypeForFile(file_or_identifier);
    // The list is searched by identifier alone, so the entry found may belong to another format.
    if (!cached || cached->pluginFormatName != format.getName())
        return false;
    juce::OwnedArray<juce::PluginDescription> now;
    format.findAllTypesForFile(now, file_or_identifier);
    // No type found means the plug-in is gone. Otherwise the first type's modification time must
    // equal the cached one exactly; an older time counts as a change as well.
    return !now.isEmpty() && now[0]->lastFileModTime == cached->lastFileModTime;
}

int plugin_user_preset_count(const juce::AudioPluginInstance &) { return 0; }

juce::String plugin_user_preset_name(const juce::AudioPluginInstance &, int) { return {}; }

}  // namespace vorl::audiomidi
