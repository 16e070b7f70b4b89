// preset_formats.h: the preset files of each plug-in format (one record per format: bank and program
// extensions with their four-character types), the file types a format offers, and how a preset file
// is named and written: pure rules, so that the formats this platform cannot host are answered too.
#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string>

#include "vorl/symbol.h"

namespace vorl::audiomidi {

struct PresetFormatInfo {
    char hasbanks;
    char flag1, flag2;  // kept as the format's record has them; nothing reads them
    symbol *bankexts[2];
    symbol *programexts[2];
    uint32_t banktypes[2];
    uint32_t programtypes[2];
    int64_t numbanktypes;
    int64_t numprogramtypes;
};

// The record of the format's name ("VST", "AudioUnit", "VST3"); null for any other. Made at first use.
const PresetFormatInfo *preset_format_named(symbol *formatname);

// "presetfiletypes": the types and extensions of which (0 all, 1 banks, 2 programs) into the arrays;
// the count, 0 without a record or for another which.
short preset_file_types(const PresetFormatInfo *info, long which, uint32_t *types, symbol **extensions);

// The data a preset file of the name holds, and its type.
enum class PresetData { VST3Preset, WholeState, ProgramState };
struct PresetFilePlan {
    PresetData data;
    std::string extension;  // with its dot
    uint32_t type;
};
// What "savepresetfile" writes for a format, a name and the bank flag; a format without a record
// gets its program state and no extension and type.
PresetFilePlan preset_file_plan(symbol *formatname, const PresetFormatInfo *info, const std::string &name,
                                bool bank);
// The file name: the name itself (at most 2,048 bytes) unless the extension's first occurrence is not
// at its very end; then its trailing dots go and the extension is appended.
std::string preset_file_name(const std::string &name, const std::string &extension);
// Writes the data to the file of the name in the folder with the type, replacing it: 0; nothing for
// empty data (0 too); else the file layer's error.
long preset_file_write(const std::string &filename, short path, uint32_t type, const juce::MemoryBlock &data);

// State text in the toolkit's base64 form into bytes: false, with nothing allocated, for a text that
// is not of that form or whose byte count is more than its characters hold.
bool base64_state_decode(const char *text, juce::MemoryBlock &data);

}  // namespace vorl::audiomidi
