// preset_formats.cpp: the preset-format records, the file types they offer, and naming and writing
// preset files.
#include "audiomidi/plugins/preset_formats.h"

#include "kernel/base/fourcc.h"
#include "vorl/path.h"
#include "vorl/sysfile.h"

namespace vorl::audiomidi {

namespace {

// Holds three fixed records of preset extensions and four-character types, and derives from them
// what a format offers, what a preset file will contain and how it is named. A record found by
// format name feeds both the type listing and the plan. The plan's extension suits
// preset_file_name, and its type suits preset_file_write. The records are the only shared state
// and are read-only once built.
constexpr size_t kPresetNameBytes = 2048;

struct Records {
    PresetFormatInfo vst, audiounit, vst3;
};

const Records &records()
{
    // Built on the first call and only once, even when threads race for it. The records last as
    // long as the program, so the pointers handed out stay valid.
    static const Records made = [] {
        Records r{};
        r.vst = {1, 0, 0, {gensym("fxb"), nullptr}, {gensym("fxp"), nullptr}, {fourcc("AFxB"), 0},
                 {fourcc("AFxP"), 0}, 1, 1};
        r.audiounit = {0, 1, 1, {nullptr, nullptr}, {gensym("aupreset"), nullptr}, {0, 0}, {fourcc("AUps"), 0}, 0, 1};
        // preset_file_plan reads programexts[1] of this record without a null test, so the second
        // extension must stay filled in.
        r.vst3 = {0, 0, 0, {nullptr, nullptr}, {gensym("vstpreset"), gensym("vst3preset")}, {0, 0},
                  {fourcc("V3p2"), fourcc("V3ps")}, 0, 2};
        return r;
    }();
    return made;
}

}  // namespace

const PresetFormatInfo *preset_format_named(symbol *formatname)
{
    // Pointers are compared, so the match relies on gensym giving one symbol per text and is
    // case-sensitive.
    if (formatname == gensym("VST"))
        return &records().vst;
    if (formatname == gensym("AudioUnit"))
        return &records().audiounit;
    if (formatname == gensym("VST3"))
        return &records().vst3;
    return nullptr;
}

short preset_file_types(const PresetFormatInfo *info, long which, uint32_t *types, symbol **extensions)
{
    if (!info || which < 0 || which > 2)
        return 0;
    short count = 0;
    const auto put = [&](uint32_t type, symbol *extension) {
        // The arrays carry no size, so the caller must leave room: with these records at most two
        // entries are written. VST with which 0 gives "fxp" first, then "fxb".
        types[count] = type;
        extensions[count] = extension;
        ++count;
    };
    if (which != 1)
        for (int64_t i = 0; i < info->numprogramtypes; ++i)
            put(info->programtypes[i], info->programexts[i]);
    if (which == 1 || (which == 0 && info->hasbanks))
        for (int64_t i = 0; i < info->numbanktypes; ++i)
            put(info->banktypes[i], info->bankexts[i]);
    return count;
}

PresetFilePlan preset_file_plan(symbol *formatname, const PresetFormatInfo *info, const std::string &name,
                                bool bank)
{
    // Tested before the record and without regard to case, so a VST3 name is planned even when
    // info is null. The symbol itself must not be null.
    if (juce::String(formatname->name).equalsIgnoreCase("VST3")) {
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos && name.compare(dot, std::string::npos, ".vstpreset") == 0)
            return {PresetData::VST3Preset, ".vstpreset", fourcc("V3p2")};
        return {PresetData::WholeState, std::string(".") + records().vst3.programexts[1]->name, fourcc("V3p2")};
    }
    if (!info)
        return {PresetData::ProgramState, "", 0};
    // A bank asked of a format without bank types, such as AudioUnit, falls through to its program
    // file.
    if (bank && info->numbanktypes > 0)
        return {PresetData::WholeState, std::string(".") + info->bankexts[0]->name, info->banktypes[0]};
    return {PresetData::ProgramState, std::string(".") + info->programexts[0]->name, info->programtypes[0]};
}

std::string preset_file_name(const std::string &name, const std::string &extension)
{
    // The cut comes before the extension is added, so the result can be longer than the limit by
    // the extension's length.
    std::string result = name.substr(0, kPresetNameBytes);
    const size_t at = result.find(extension);
    if (extension.empty() || (at != std::string::npos && at + extension.size() == result.size()))
        return result;
    // With ".fxp", "lead.." becomes "lead.fxp" and not "lead...fxp".
    while (!result.empty() && result.back() == '.')
        result.pop_back();
    return result + extension;
}

long preset_file_write(const std::string &filename, short path, uint32_t type, const juce::MemoryBlock &data)
{
    if (data.isEmpty())
        return 0;
    sysfile_handle file = nullptr;
    if (const vorl_err err = path_createsysfile(filename.c_str(), path, type, &file); err != VORL_ERR_NONE)
        return err;
    uint64_t count = data.getSize();
    // Emptied first, or the tail of a longer earlier file would remain after the new data.
    vorl_err err = sysfile_seteof(file, 0);
    if (err == VORL_ERR_NONE)
        err = sysfile_write(file, &count, data.getData());
    // Closed whether or not the write succeeded; the error returned is that of the emptying or the
    // write.
    sysfile_close(file);
    return err;
}

}  // namespace vorl::audiomidi
