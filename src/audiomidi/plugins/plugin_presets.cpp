// plugin_presets.cpp: the plug-in's presets: preset files in its format's kinds, its own user presets,
// and its state as base64 text for storage inside patchers.
#include <climits>
#include <cstring>
#include <string>

#include "audiomidi/plugins/jpluginwrapper.h"
#include "audiomidi/plugins/plugin_formats.h"
#include "audiomidi/plugins/preset_formats.h"
#include "kernel/base/fourcc.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/path.h"
#include "vorl/sysfile.h"
#include "vorl/sysmem.h"

namespace vorl::audiomidi {

namespace {

// The format name must be set on the object, as it is read without a test.
bool is_vst3(const _jpluginwrapper *x) { return juce::String(x->formatname->name).equalsIgnoreCase("VST3"); }

// The preset data of the plug-in's VST3 side, or hands it data; nothing for plug-ins of other formats.
juce::MemoryBlock vst3_preset(juce::AudioPluginInstance &plugin)
{
    // getExtensions calls the visit function that fits the plug-in before it returns. For another
    // format the override is not called, and the block stays empty.
    struct Visitor final : juce::ExtensionsVisitor {
        juce::MemoryBlock data;
        void visitVST3Client(const VST3Client &client) override { data = client.getPreset(); }
    } visitor;
    plugin.getExtensions(visitor);
    return visitor.data;
}

void set_vst3_preset(juce::AudioPluginInstance &plugin, const juce::MemoryBlock &data)
{
    struct Visitor final : juce::ExtensionsVisitor {
        explicit Visitor(const juce::MemoryBlock &d) : data(d) {}
        // A reference is enough, since the visitor does not outlive this call and the caller's
        // block does.
        const juce::MemoryBlock &data;
        void visitVST3Client(const VST3Client &client) override { client.setPreset(data); }
    } visitor(data);
    plugin.getExtensions(visitor);
}

juce::MemoryBlock state_of(juce::AudioPluginInstance &plugin, bool whole)
{
    juce::MemoryBlock data;
    if (whole)
        plugin.getStateInformation(data);
    else
        plugin.getCurrentProgramStateInformation(data);
    return data;
}

void set_state(juce::AudioPluginInstance &plugin, bool whole, const juce::MemoryBlock &data)
{
    // The toolkit takes the size as an int, so a larger block is ignored and the plug-in keeps its
    // state.
    if (data.getSize() > static_cast<size_t>(INT_MAX))
        return;
    if (whole)
        plugin.setStateInformation(data.getData(), static_cast<int>(data.getSize()));
    else
        plugin.setCurrentProgramStateInformation(data.getData(), static_cast<int>(data.getSize()));
}

void *jpluginwrapper_getpresetname(_jpluginwrapper *x, long index, const char **name)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    // The result is set to null before the index is looked at, so the caller can tell that there
    // is no such preset. As plugin_user_preset_count answers 0, no index passes the test below.
    if (!name)
        return nullptr;
    *name = nullptr;
    if (plugin && index >= 0 && index < plugin_user_preset_count(*plugin))
        *name = gensym(plugin_user_preset_name(*plugin, static_cast<int>(index)).toRawUTF8())->name;
    return nullptr;
}

void *jpluginwrapper_savepresetfile(_jpluginwrapper *x, const char *name, short path, long bank)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    // A plug-in that keeps its own user presets would save one of them; none hosted here does.
    if (!plugin || !name || !*name || x->savesuserpresets)
        return nullptr;
    // The plan settles three things together: which data to take, the file's type and its
    // extension. The switch only fetches the data, so a new kind of data needs a case there as
    // well.
    const PresetFilePlan plan = preset_file_plan(x->formatname, x->presetformat, name, bank != 0);
    juce::MemoryBlock data;
    switch (plan.data) {
    case PresetData::VST3Preset: data = vst3_preset(*plugin); break;
    case PresetData::WholeState: data = state_of(*plugin, true); break;
    case PresetData::ProgramState: data = state_of(*plugin, false); break;
    }
    preset_file_write(preset_file_name(name, plan.extension), path, plan.type, data);
    return nullptr;
}

void *jpluginwrapper_loadpresetfile(_jpluginwrapper *x, const char *name, short path, long bank)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    if (!plugin || !name || x->savesuserpresets)
        return nullptr;
    sysfile_handle file = nullptr;
    // The handle is tested as well as the error code, since the calls below need both to be good.
    if (path_opensysfile(name, path, &file, READ_PERM) != VORL_ERR_NONE || !file)
        return nullptr;
    int64_t length = 0;
    juce::MemoryBlock data;
    // The limit matches the one in set_state, and it is checked before memory is set aside for the
    // file.
    bool read = sysfile_geteof(file, &length) == VORL_ERR_NONE && length >= 0 && length <= INT_MAX;
    if (read) {
        data.setSize(static_cast<size_t>(length));
        uint64_t count = static_cast<uint64_t>(length);
        // An empty file counts as read without a call. Otherwise the call may lower the count, and
        // the block is then cut to the bytes that really arrived.
        read = length == 0 || sysfile_read(file, &count, data.getData()) == VORL_ERR_NONE;
        data.setSize(static_cast<size_t>(count));
    }
    // Closed before the result is tested, so the returns below do not leave the file open.
    sysfile_close(file);
    fileinfo info{};
    if (!read || path_fileinfo(name, path, &info) != VORL_ERR_NONE)
        return nullptr;
    // For VST3 the file's type decides and bank is ignored: a V3p2 file goes through the preset
    // interface, anything else is taken as a whole state. For other formats bank chooses between
    // the whole state and the current program.
    if (is_vst3(x)) {
        if (info.type == fourcc("V3p2"))
            set_vst3_preset(*plugin, data);
        else
            set_state(*plugin, true, data);
    } else {
        set_state(*plugin, bank != 0, data);
    }
    return nullptr;
}

void *jpluginwrapper_presetfiletypes(_jpluginwrapper *x, uint32_t *types, symbol **extensions, short *count,
                                     long which)
{
    // The count is written even when a list is missing, as 0, so the caller never reads an old
    // number.
    if (count)
        *count = types && extensions ? preset_file_types(x->presetformat, which, types, extensions) : 0;
    return nullptr;
}

void *jpluginwrapper_getpresetblobbase64(_jpluginwrapper *x, long whole, long *size, char **text)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    if (!plugin || !size || !text)
        return nullptr;
    // VST3 uses the whole state whatever was asked. The set method applies the same rule, and the
    // two must stay alike, or a stored text would be restored as the wrong kind of state.
    const juce::String encoded = state_of(*plugin, whole != 0 || is_vst3(x)).toBase64Encoding();
    // The terminator is counted, so a text of 10 bytes reports a size of 11.
    const size_t bytes = encoded.getNumBytesAsUTF8() + 1;
    auto *block = static_cast<char *>(sysmem_newptr(bytes));
    // On failure the caller's size and text are left untouched. On success the block passes to the
    // caller, who must release it with the matching sysmem call.
    if (!block)
        return nullptr;
    std::memcpy(block, encoded.toRawUTF8(), bytes);
    *size = static_cast<long>(bytes);
    *text = block;
    return nullptr;
}

void *jpluginwrapper_setpresetblobbase64(_jpluginwrapper *x, long whole, const char *text)
{
    juce::AudioPluginInstance *plugin = wrapped_plugin(x);
    if (!plugin || !text)
        return nullptr;
    juce::MemoryBlock data;
    // A text that cannot be decoded ends here, before the plug-in's state is touched.
    if (!base64_state_decode(text, data))
        return nullptr;
    set_state(*plugin, whole != 0 || is_vst3(x), data);
    return nullptr;
}

}  // namespace

bool base64_state_decode(const char *text, juce::MemoryBlock &data)
{
    // The toolkit's form: the byte count, a dot, then six bits a character. The count is checked against
    // what the characters can hold before the toolkit allocates it.
    const char *dot = std::strchr(text, '.');
    // The text needs a dot with at least one character before it; ".abc" is refused.
    if (!dot || dot == text)
        return false;
    uint64_t declared = 0;
    for (const char *c = text; c < dot; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        declared = declared * 10 + static_cast<uint64_t>(*c - '0');
        // Testing after each digit stops long before 64 bits could overflow, however many digits
        // follow. It also keeps the size within what set_state accepts.
        if (declared > static_cast<uint64_t>(INT_MAX))
            return false;
    }
    const uint64_t characters = std::strlen(dot + 1);
    // Adding 7 rounds the bits up to whole bytes. Four characters hold 24 bits, and (24 + 7) / 8
    // is 3, so "3.abcd" passes and "4.abcd" is refused.
    if (declared > (characters * 6 + 7) / 8)
        return false;
    return data.fromBase64Encoding(juce::String::fromUTF8(text));
}

// The save and load methods for files and for base64 text are reached through these names alone,
// so a renamed one is lost to its callers.
void jpluginwrapper_addpresetmethods(vorlclass *c)
{
    class_addmethod(c, as_method(jpluginwrapper_getpresetname), "getpresetname", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_savepresetfile), "savepresetfile", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_loadpresetfile), "loadpresetfile", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_presetfiletypes), "presetfiletypes", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_getpresetblobbase64), "getpresetblobbase64", AT_DIRECT, 0);
    class_addmethod(c, as_method(jpluginwrapper_setpresetblobbase64), "setpresetblobbase64", AT_DIRECT, 0);
}

}  // namespace vorl::audiomidi
