// jpluginwrapper.cpp: the host object's class, attributes, creation and freeing.
#include "audiomidi/plugins/jpluginwrapper.h"

#include <span>
#include <thread>

#include "audiomidi/plugins/interface_pluginviews.h"
#include "audiomidi/plugins/plugin_formats.h"
#include "audiomidi/plugins/plugin_perform.h"
#include "audiomidi/plugins/preset_formats.h"
#include "audiomidi/plugins/scan_cache.h"
#include "audiomidi/plugins/wrapper_interface.h"
#include "files/filetypes/filetypes.h"
#include "kernel/base/method_cast.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/path.h"
#include "vorl/post.h"
#include "vorl/registry.h"

namespace {

using vorl::audiomidi::plugin_format_manager;
using vorl::audiomidi::wrapped_plugin;

// Null until jpluginwrapper_initclass has built and registered the class, which makes it the mark
// for running that once.
vorlclass *s_class = nullptr;

constexpr double kCreationRate = 44100.0;
constexpr int kCreationBlock = 256;

// The text belongs to a symbol, so the pointer stays valid after the call.
const char *tr(const char *text) { return gensym_tr(text)->name; }

juce::String from_utf8(const char *text) { return juce::String::fromUTF8(text ? text : ""); }

// The file of a name in a folder given by its path identifier (it need not exist).
juce::File file_in_path(short path, const char *name)
{
    char native[VORL_PATH_CHARS];
    // A path that cannot be converted gives an empty File, which fails the exists test in
    // find_candidates and is reported there as not found.
    if (path_toabsolutesystempath(path, name ? name : "", native) != VORL_ERR_NONE)
        return {};
    return juce::File(juce::String::fromUTF8(native));
}

// The candidate types of the plug-in and where they came from (Algorithms of creation, steps 3 to 5).
struct Candidates {
    // The array owns the descriptions. choose returns a reference into it, so a Candidates must
    // outlive every use of the chosen type.
    juce::OwnedArray<juce::PluginDescription> types;
    // Decides whether the chosen type still has to be added to the cache, and where fill_idtab
    // looks for the other plug-ins of a container.
    bool fromcache = false;
};

bool find_candidates(_jpluginwrapper *x, const char *name, short path, const juce::String &identifier,
                     int64_t uniqueid, Candidates &found)
{
    juce::AudioPluginFormat &format = *x->format;
    if (identifier.isNotEmpty())
        if (std::unique_ptr<juce::PluginDescription> cached =
                vorl::audiomidi::scan_cache_lookup(format, identifier, from_utf8(name), uniqueid)) {
            found.types.add(cached.release());
            found.fromcache = true;
            return true;
        }
    juce::File existing;
    if (identifier.isNotEmpty()) {
        // isAbsolutePath comes first because a juce::File must not be built from a relative path.
        // An existing path is only noted here and scanned below.
        if (juce::File::isAbsolutePath(identifier) && juce::File(identifier).exists())
            existing = juce::File(identifier);
        else if (format.fileMightContainThisPluginType(identifier))
            // An identifier of the format's own (an LV2 plug-in's URI) names its plug-in as the other
            // platform's AudioUnit identifiers do.
            vorl::audiomidi::plugin_types_for_file(format, identifier, found.types);
    }
    // Skipped when the identifier alone gave types. pluginfile then stays null, and fill_idtab
    // takes that as the sign to scan by identifier.
    if (found.types.isEmpty()) {
        if (existing == juce::File()) {
            existing = file_in_path(path, name);
            if (!existing.exists()) {
                object_error(nullptr, tr("%s: plugin file not found"), name);
                return false;
            }
        }
        // Stored before the scan, so the object owns it already and freeing the object deletes it
        // even if the scan finds nothing.
        x->pluginfile = new juce::File(existing);
        // An identifier of 0 means that none was asked for, and the first type in the file will
        // do.
        if (uniqueid != 0)
            vorl::audiomidi::plugin_first_type_for_file_and_id(format, existing.getFullPathName(), uniqueid,
                                                               found.types);
        else
            vorl::audiomidi::plugin_first_type_for_file(format, existing.getFullPathName(), found.types);
    }
    if (found.types.isEmpty()) {
        object_error(nullptr, tr("%s: no format %s exists"), name, x->formatname->name);
        return false;
    }
    return true;
}

// Needs a list that is not empty. With types numbered 11 and 22, asking for 22 gives the second;
// asking for 0, or for 33, which none has, gives the first.
const juce::PluginDescription &choose(const Candidates &found, int64_t uniqueid)
{
    if (uniqueid != 0)
        for (const juce::PluginDescription *type : found.types)
            if (type->deprecatedUid == uniqueid)
                return *type;
    return *found.types.getFirst();
}

// The table of the plug-ins a file holds, when it holds several (step 8).
void fill_idtab(_jpluginwrapper *x, const Candidates &found, const juce::String &identifier)
{
    juce::Array<juce::PluginDescription> several;
    if (found.types.size() > 1) {
        for (const juce::PluginDescription *type : found.types)
            several.add(*type);
    } else if (found.types.getFirst()->hasSharedContainer ||
               wrapped_plugin(x)->getPluginDescription().hasSharedContainer) {
        // A single candidate can still come from a container with more plug-ins inside. Its
        // neighbours are taken from the cache if it came from there, otherwise from a full scan by
        // identifier, whose result is cached for the next creation.
        if (found.fromcache) {
            several = vorl::audiomidi::scan_cache_types_of(*x->format, identifier);
        } else if (!x->pluginfile) {
            juce::OwnedArray<juce::PluginDescription> all;
            vorl::audiomidi::plugin_types_for_file(*x->format, identifier, all);
            for (const juce::PluginDescription *type : all)
                several.add(*type);
            vorl::audiomidi::scan_cache_add(*x->format, std::span(several.begin(), several.end()));
        }
    }
    // A lone plug-in gets no table, so idtab stays null, and readers of the field must allow for
    // that.
    if (several.size() <= 1)
        return;
    x->idtab = hashtab_new(0);
    for (const juce::PluginDescription &type : several)
        hashtab_storelong(x->idtab, gensym(type.name.toRawUTF8()), type.deprecatedUid);
}

// Step 9: the listener and play head, the values read once, every bus enabled.
void read_plugin(_jpluginwrapper *x, const juce::PluginDescription &first)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    // One object is both listener and play head, so the plug-in has to let go of it in both roles
    // before it is deleted, as jpluginwrapper_free does.
    x->wrapperinterface = new vorl::audiomidi::WrapperInterface(x->owner);
    plugin->addListener(x->wrapperinterface);
    plugin->setPlayHead(x->wrapperinterface);
    x->producesmidi = plugin->producesMidi() ? 1 : 0;
    x->acceptsmidi = plugin->acceptsMidi() ? 1 : 0;
    vorl::audiomidi::jpluginwrapper_readcounts(x);
    x->haseditor = plugin->hasEditor() ? 1 : 0;
    x->issynth = first.isInstrument ? 1 : 0;
    x->initialdelay = plugin->getLatencySamples();
    // Taken from the plug-in that was really made, which can differ from the identifier asked for,
    // because choose may fall back to the first type.
    x->uniqueid = plugin->getPluginDescription().deprecatedUid;
    plugin->enableAllBuses();
    x->savesuserpresets = vorl::audiomidi::plugin_user_preset_count(*plugin) > 0 ? 1 : 0;
    // The unique name lets clients attach to the object and receive its notifications, such as
    // "windowclosing".
    object_register(_common_symbols->s_nobox, symbol_unique(), &x->header);
}

void *jpluginwrapper_new(symbol *formatname, const char *name, short path, object *owner, const char *identifier,
                         long uniqueid)
{
    // Looked up before anything is allocated, so an unknown format leaves nothing to free.
    juce::AudioPluginFormat *format = vorl::audiomidi::plugin_format_named(formatname ? formatname->name : "");
    if (!format) {
        object_error(owner, "%s: not a valid plug-in format", formatname ? formatname->name : "");
        return nullptr;
    }
    auto *x = static_cast<_jpluginwrapper *>(object_alloc(s_class));
    if (!x)
        return nullptr;
    name = name ? name : "";
    const juce::String id = from_utf8(identifier);
    // The format's own spelling of its name is kept, not the caller's; the preset format is looked
    // up by it.
    x->formatname = gensym(format->getName().toRawUTF8());
    x->owner = owner;
    x->format = format;
    x->presetformat = vorl::audiomidi::preset_format_named(x->formatname);
    x->title = gensym(id.isNotEmpty() ? id.toRawUTF8() : name);
    x->listwindow = 1;
    x->storage = new vorl::audiomidi::PerformStorage();

    Candidates found;
    // From here on a failure frees the object through jpluginwrapper_free, which therefore has to
    // cope with a plug-in, interface and table that are still null.
    if (!find_candidates(x, name, path, id, uniqueid, found)) {
        object_free(x);
        return nullptr;
    }
    const juce::PluginDescription &chosen = choose(found, uniqueid);
    // Done before the plug-in is made, so the type stays cached even if instantiation then fails.
    if (!found.fromcache)
        vorl::audiomidi::scan_cache_add(*format, std::span(&chosen, 1));
    juce::String error;
    std::unique_ptr<juce::AudioPluginInstance> instance =
        plugin_format_manager().createPluginInstance(chosen, kCreationRate, kCreationBlock, error);
    if (!instance) {
        object_error(nullptr, tr("%s (format %s): failed to instantiate, error: %s"), name, x->formatname->name,
                     error.toRawUTF8());
        object_free(x);
        return nullptr;
    }
    // The object owns the plug-in from here. This must come before the next two calls, which fetch
    // it back through wrapped_plugin.
    vorl::audiomidi::plugin_ref(x).store(instance.release());
    fill_idtab(x, found, id);
    read_plugin(x, *found.types.getFirst());
    return x;
}

// Nothing starts a block once the plug-in is taken; the blocks that counted themselves before end
// before it goes.
void jpluginwrapper_free(_jpluginwrapper *x)
{
    // wrapped_plugin answers null from now on, so a client that reacts to the closing window by
    // asking for the editor again gets none.
    juce::AudioPluginInstance *plugin = vorl::audiomidi::plugin_ref(x).exchange(nullptr);
    while (vorl::audiomidi::perform_count(x).load() != 0)
        std::this_thread::yield();
    // An editor refers to its processor, so it has to go while the plug-in still exists.
    vorl::audiomidi::jpluginwrapper_closeeditor(x);
    if (plugin) {
        if (vorl::audiomidi::prepared_ref(x).load())
            plugin->releaseResources();
        // Both links are cut before the interface is deleted below, or the plug-in would be left
        // holding a dangling pointer.
        plugin->removeListener(x->wrapperinterface);
        plugin->setPlayHead(nullptr);
    }
    vorl::audiomidi::prepared_ref(x).store(0);
    delete std::exchange(x->pluginfile, nullptr);
    delete plugin;
    delete std::exchange(x->wrapperinterface, nullptr);
    delete std::exchange(x->storage, nullptr);
    if (x->idtab)
        object_free(std::exchange(x->idtab, nullptr));
}

}  // namespace

namespace vorl::audiomidi {

vorlclass *jpluginwrapper_class() { return s_class; }

}  // namespace vorl::audiomidi

void jpluginwrapper_initclass()
{
    if (s_class)
        return;
    using vorl::as_method;
    // Called for its effect alone: the format manager is made now and not during the first
    // creation.
    plugin_format_manager();
    // Preset files are typed by their suffixes here.
    fileformat_add(gensym(".fxp"), gensym("AFxP"), 0, gensym("Plug-in program"), nullptr);
    fileformat_add(gensym(".fxb"), gensym("AFxB"), 0, gensym("Plug-in bank"), nullptr);
    fileformat_add(gensym(".aupreset"), gensym("AUps"), 0, gensym("Plug-in preset"), nullptr);
    fileformat_add(gensym(".vstpreset"), gensym("V3p2"), 0, gensym("Plug-in preset"), nullptr);
    fileformat_add(gensym(".vst3preset"), gensym("V3ps"), 0, gensym("Plug-in state"), nullptr);
    // AT_DIRECT hands arguments over unconverted, so callers must pass exactly the types that
    // jpluginwrapper_new declares.
    vorlclass *c = class_new("jpluginwrapper", as_method(jpluginwrapper_new), as_method(jpluginwrapper_free),
                             sizeof(_jpluginwrapper), nullptr, AT_DIRECT, 0);
    vorl::audiomidi::jpluginwrapper_addattributes(c);
    vorl::audiomidi::jpluginwrapper_addperformmethods(c);
    vorl::audiomidi::jpluginwrapper_addparametermethods(c);
    vorl::audiomidi::jpluginwrapper_addeditormethods(c);
    vorl::audiomidi::jpluginwrapper_addpresetmethods(c);
    class_register(_common_symbols->s_nobox, c);
    // Set only once the class is complete and registered, so jpluginwrapper_class never answers a
    // half-built one.
    s_class = c;
    interface_pluginviews_initclass();
}
