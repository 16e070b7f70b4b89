// Preset files and state text of the host object: the file types of each format, how a preset file is
// named and typed, VST3 preset files and whole states written and read back, no file for an empty
// state, and the base64 state round trip with its size and a byte count the text cannot hold.
#include <gtest/gtest.h>

#include <fstream>

#include "audiomidi/plugins/preset_formats.h"
#include "kernel/base/fourcc.h"
#include "plugin_fixture.h"
#include "vorl/path.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

using audiomidi::PresetData;

// Packs the characters with the first in the highest byte: "AFxP" gives 0x41467850. The cast to
// unsigned char keeps a character above 0x7F from spreading its sign over the bytes already
// packed.
uint32_t preset_type_code(const std::string &code)
{
    uint32_t value = 0;
    for (char c : code)
        value = value << 8 | static_cast<unsigned char>(c);
    return value;
}

// What a block makes of samples of 1.
float one_block_of_ones(_jpluginwrapper *x)
{
    // The queues may be null, as in the call below. Since the input is all ones, the sample
    // returned, the left channel's last, is the gain that the plug-in applied.
    std::vector<float> left(64, 1.0f), right(64, 1.0f);
    float *channels[] = {left.data(), right.data()};
    EngineDouble::call(&x->header, "perform", channels, 2L, 64L, nullptr, nullptr, nullptr);
    return left[63];
}

// Gives fewer bytes than asked for when the file is shorter, because the string is cut to what was
// read, and none when the file cannot be opened.
std::string first_bytes(const std::filesystem::path &file, size_t count)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

TEST(PluginPresetFiles, TypesOfEachFormat)
{
    // For VST, which chooses the list: 0 gives programs and banks, 1 banks, 2 programs, and 3
    // nothing. AudioUnit has its one type under 0 and none under 1, VST3 gives two types even for
    // 2, and LV2 has no preset files.
    const struct {
        const char *format;
        long which;
        std::vector<std::string> types;
        std::vector<std::string> extensions;
    } cases[] = {
        {"VST", 0, {"AFxP", "AFxB"}, {"fxp", "fxb"}},
        {"VST", 1, {"AFxB"}, {"fxb"}},
        {"VST", 2, {"AFxP"}, {"fxp"}},
        {"VST", 3, {}, {}},
        {"AudioUnit", 1, {}, {}},
        {"AudioUnit", 0, {"AUps"}, {"aupreset"}},
        {"VST3", 2, {"V3p2", "V3ps"}, {"vstpreset", "vst3preset"}},
        {"LV2", 0, {}, {}},
    };
    for (const auto &c : cases) {
        // Three places, more than the longest list here needs; types and extensions are filled in
        // step, so entry i of one belongs to entry i of the other.
        uint32_t types[3] = {};
        symbol *extensions[3] = {};
        const short count =
            audiomidi::preset_file_types(audiomidi::preset_format_named(gensym(c.format)), c.which, types, extensions);
        // The loop below indexes the expected lists by this count, so a wrong count has to end the
        // test first.
        ASSERT_EQ(count, static_cast<short>(c.types.size())) << c.format << " " << c.which;
        for (short i = 0; i < count; ++i) {
            EXPECT_EQ(types[i], preset_type_code(c.types[i])) << c.format << " " << c.which << " " << i;
            EXPECT_STREQ(extensions[i]->name, c.extensions[i].c_str());
        }
    }
}

TEST(PluginPresetFiles, NamesDataAndTypesByFormatNameAndBank)
{
    // A known extension at the very end of the name is kept, and otherwise the format's own is
    // added: "Lead.fxp.old" becomes "Lead.fxp.old.fxp". Trailing dots are dropped first, so
    // "Lead.." becomes "Lead.fxp". The bank flag changes the data and extension for VST but not
    // for AudioUnit. For VST3 the name decides: ".vstpreset" means a VST3 preset, anything else
    // the whole state in a ".vst3preset" file, both with type V3p2.
    const struct {
        const char *format;
        const char *name;
        bool bank;
        PresetData data;
        const char *file;
        const char *type;
    } cases[] = {
        {"VST", "Lead", false, PresetData::ProgramState, "Lead.fxp", "AFxP"},
        {"VST", "Lead", true, PresetData::WholeState, "Lead.fxb", "AFxB"},
        {"VST", "Lead.fxp", false, PresetData::ProgramState, "Lead.fxp", "AFxP"},
        {"VST", "Lead.", false, PresetData::ProgramState, "Lead.fxp", "AFxP"},
        {"VST", "Lead..", false, PresetData::ProgramState, "Lead.fxp", "AFxP"},
        {"VST", "Lead.fxp.old", false, PresetData::ProgramState, "Lead.fxp.old.fxp", "AFxP"},
        {"AudioUnit", "Pad", true, PresetData::ProgramState, "Pad.aupreset", "AUps"},
        {"VST3", "Keys.vstpreset", false, PresetData::VST3Preset, "Keys.vstpreset", "V3p2"},
        {"VST3", "Keys", false, PresetData::WholeState, "Keys.vst3preset", "V3p2"},
        {"VST3", "Keys.vstpreset.bak", true, PresetData::WholeState, "Keys.vstpreset.bak.vst3preset", "V3p2"},
    };
    for (const auto &c : cases) {
        symbol *format = gensym(c.format);
        const audiomidi::PresetFilePlan plan =
            audiomidi::preset_file_plan(format, audiomidi::preset_format_named(format), c.name, c.bank);
        EXPECT_EQ(plan.data, c.data) << c.format << " " << c.name;
        // The plan gives the extension and this call joins it to the name, so the pair is tested
        // together as one rule.
        EXPECT_EQ(audiomidi::preset_file_name(c.name, plan.extension), c.file) << c.format << " " << c.name;
        EXPECT_EQ(plan.type, preset_type_code(c.type)) << c.format << " " << c.name;
    }
}

TEST_F(PluginHost, AnEmptyStateWritesNoFile)
{
    short folder = 0;
    char name[VORL_PATH_CHARS];
    // Turns the scratch folder's path into the folder number that the file calls take; name is
    // needed for the call but not used afterwards.
    ASSERT_EQ(path_frompathname(scratch.path().c_str(), &folder, name), VORL_ERR_NONE);
    // An empty state counts as success, so a caller cannot tell from the 0 that a file was
    // written.
    EXPECT_EQ(audiomidi::preset_file_write("Empty.fxp", folder, fourcc("AFxP"), {}), 0);
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "Empty.fxp"));
    const juce::MemoryBlock some("abc", 3);
    EXPECT_EQ(audiomidi::preset_file_write("Some.fxp", folder, fourcc("AFxP"), some), 0);
    // Asks for eight bytes and gets three, which shows that the file holds the state alone, with
    // nothing added after it.
    EXPECT_EQ(first_bytes(scratch.path() / "Some.fxp", 8), "abc");
}

TEST_F(PluginHost, VST3PresetFilesAndWholeStatesAreWrittenAndReadBack)
{
    _jpluginwrapper *x = make("VST3", test_plugin_formats()[0]);
    ASSERT_NE(x, nullptr);
    short folder = 0;
    char name[VORL_PATH_CHARS];
    ASSERT_EQ(path_frompathname(scratch.path().c_str(), &folder, name), VORL_ERR_NONE);
    // The first name carries the VST3 extension and is saved as a VST3 preset. The second has
    // none, so it becomes a whole state under a longer file name, and loading needs that full
    // name.
    const struct {
        const char *name;
        const char *file;
        bool vst3preset;
    } cases[] = {{"Quiet.vstpreset", "Quiet.vstpreset", true}, {"Quiet", "Quiet.vst3preset", false}};
    for (const auto &c : cases) {
        set_gain(x, 0.25);
        EngineDouble::call(&x->header, "savepresetfile", c.name, static_cast<long>(folder), 0L);
        const std::filesystem::path file = scratch.path() / c.file;
        ASSERT_TRUE(std::filesystem::exists(file)) << c.name;
        // A VST3 preset file begins with its format's mark; the whole state is the host's own form.
        EXPECT_EQ(first_bytes(file, 4) == "VST3", c.vst3preset) << c.name;
        // Moved away from the saved value, so that 0.25 can come back only through the load.
        set_gain(x, 1.0);
        EngineDouble::call(&x->header, "loadpresetfile", c.file, static_cast<long>(folder), 0L);
        EXPECT_NEAR(gain_of(x), 0.25, 1e-6) << c.name;
    }
    EngineDouble::call(&x->header, "savepresetfile", "", static_cast<long>(folder), 0L);
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / ".vst3preset")) << "no file for an empty name";
    uint32_t types[3] = {};
    symbol *extensions[3] = {};
    // Starts at -1, so a call that never wrote the count would fail the check.
    short count = -1;
    EngineDouble::call(&x->header, "presetfiletypes", types, extensions, &count, 0L);
    EXPECT_EQ(count, 2);
}

// Separate from the other parameterised fixture so that this file has its own suite; both get
// their object from PluginHost.
class PluginStateText : public PluginHost, public testing::WithParamInterface<TestPluginFormat> {};

TEST_P(PluginStateText, TheStateComesBackFromItsTextWhoseSizeCountsTheEndingZero)
{
    _jpluginwrapper *x = make(GetParam().format, GetParam());
    ASSERT_NE(x, nullptr);
    EngineDouble::call(&x->header, "prepare", 48000L, 64L, 0L);
    // Both forms of the state are tried. The flag must be the same for the reading and the
    // writing, since it says which form the text holds.
    for (const long whole : {1L, 0L}) {
        set_gain(x, 0.25);
        // More than a check: the block also carries the gain just set into an LV2 plug-in before
        // its state is taken.
        EXPECT_FLOAT_EQ(one_block_of_ones(x), 0.25f) << whole;
        long size = 0;
        char *text = nullptr;
        EngineDouble::call(&x->header, "getpresetblobbase64", whole, &size, &text);
        ASSERT_NE(text, nullptr);
        // The size counts the terminating zero, so it is the size of the block and one more than
        // the text's length.
        EXPECT_EQ(size, static_cast<long>(std::strlen(text)) + 1);
        // The dot parts the byte count from the encoded characters, the form that the decoding
        // test below takes apart.
        EXPECT_NE(std::strchr(text, '.'), nullptr) << text;
        set_gain(x, 1.0);
        EXPECT_FLOAT_EQ(one_block_of_ones(x), 1.0f) << whole;
        EngineDouble::call(&x->header, "setpresetblobbase64", whole, text);
        // The text is a new block that the caller owns; it is freed only after setpresetblobbase64
        // has read it.
        sysmem_freeptr(text);
        // An LV2 plug-in's values set by its host reach it with its next block.
        EXPECT_FLOAT_EQ(one_block_of_ones(x), 0.25f) << whole;
        EXPECT_NEAR(gain_of(x), 0.25, 1e-6) << whole;
    }
}

// The name function gives each format's tests their own readable names.
INSTANTIATE_TEST_SUITE_P(Formats, PluginStateText, testing::ValuesIn(test_plugin_formats()),
                         test_plugin_format_name);

// The byte count before the dot is checked against what the characters after it hold before anything
// is allocated for it.
TEST(PluginStateTexts, ByteCountsTheTextCannotHoldAreRefused)
{
    juce::MemoryBlock made("\x01\x02\x03\x04\x05", 5);
    // The toolkit writes the byte count, a dot and six bits to a character, so these 5 bytes, 40
    // bits, become "5." and 7 characters.
    const juce::String good = made.toBase64Encoding();
    // Four characters hold 24 bits, so at most 3 bytes, which refuses the count 2147483647; the
    // 20-digit count does not even fit 64 bits. Two characters hold 12 bits, one whole byte, so
    // "4.AA" is refused as well. A negative count, a missing count and a missing dot fail too,
    // while "0." is a valid empty state.
    const struct {
        std::string text;
        bool decoded;
    } cases[] = {
        {good.toStdString(), true},
        {"2147483647.AAAA", false},
        {"99999999999999999999.AAAA", false},
        {"-5.AAAA", false},
        {"4.AA", false},
        {".AAAA", false},
        {"no dot", false},
        {"0.", true},
    };
    for (const auto &c : cases) {
        // A new block for each case, so that bytes from an earlier one cannot pass for a result.
        juce::MemoryBlock data;
        EXPECT_EQ(audiomidi::base64_state_decode(c.text.c_str(), data), c.decoded) << c.text;
        if (c.text == good.toStdString()) {
            EXPECT_EQ(data, made);
        }
    }
}

}  // namespace
}  // namespace vorl::test
