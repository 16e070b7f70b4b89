// The names of mapping sources: readable MIDI and key names both ways, the key names the keyboard
// layout gives (a layout read once per process, so each layout is tried in a process of its own), and
// the default mapping of a continuous value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "parameters/mappings/parameter_map.h"
#include "parameters/mappings/parameter_map_names.h"
#include "platform/keys.h"
#include "support/kernel/fresh_process.h"
#include "vorl/symbol.h"

namespace {

// Checks the two name conversions against tables of pairs, one direction per table, because they
// are not exact inverses: a name may be read in several spellings but is written in one. Names
// that cannot be read give null on the way to a source name and come back unchanged on the way to
// a label. The key lookups that depend on the keyboard layout run in child processes, and the
// value mapping is a plain calculation tested on a record filled in by hand.
class MapNames : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        parameter_map_init();
    }
    // Null becomes "(none)", so refused names fit into the same tables as accepted ones.
    static std::string text(symbol *s) { return s ? s->name : "(none)"; }
};

TEST_F(MapNames, ReadableMidiNamesTurnIntoSourceNamesWithinTheirLimits)
{
    // Channels count from 1 in the readable name and from 0 in the source name, and ports go from
    // a letter to a number: "CC#7/16/b" gives channel 15, port 2. A missing channel means the
    // first. "bendy" still reads as a bend, but a capital port letter, channel 0 and controller
    // 128 are refused.
    const struct {
        const char *readable;
        const char *srcname;
    } cases[] = {
        {"CC#7", "7.ctrl.0.chan.midi"},
        {"CC#7/16/b", "7.ctrl.15.chan.2.port.midi"},
        {"CC14#7/1/a", "7.ctrl14.0.chan.1.port.midi"},
        {"NOTE#60/10", "60.note.9.chan.midi"},
        {"BEND/1", "bend.0.chan.midi"},
        {"BEND/2/c", "bend.1.chan.3.port.midi"},
        {"bendy", "bend.0.chan.midi"},
        {"BEND/321", "(none)"},
        {"CC#128", "(none)"},
        {"CC#7/0", "(none)"},
        {"CC#7/1/A", "(none)"},
        {"PC#7", "(none)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(parameter_map_srcname_fromreadablesrcname(gensym("midi"), gensym(c.readable))), c.srcname)
            << c.readable;
}

TEST_F(MapNames, MidiSourceNamesReadAsTheirLabels)
{
    // The channel is always written out here, so "CC#7" comes back from its source name as
    // "CC#7/1". A name with an extra part or a non-number where the controller belongs is returned
    // as it stands.
    const struct {
        const char *srcname;
        const char *readable;
    } cases[] = {
        {"7.ctrl.0.chan.midi", "CC#7/1"},
        {"7.ctrl14.0.chan.1.port.midi", "CC14#7/1/a"},
        {"60.note.9.chan.midi", "NOTE#60/10"},
        {"bend.0.chan.2.port.midi", "BEND/1/b"},
        {"7.ctrl.0.chan.midi.extra", "7.ctrl.0.chan.midi.extra"},
        {"x.ctrl.0.chan.midi", "x.ctrl.0.chan.midi"},
        {"1.2.3.4.5.6.7.8.9.10", "1.2.3.4.5.6.7.8.9.10"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(parameter_map_readablesrcname_fromsrcname(gensym("midi"), gensym(c.srcname))), c.readable)
            << c.srcname;
}

TEST_F(MapNames, KeyNamesBothWays)
{
    // Named keys may become a key code with modifiers or a character: return gives code -4, enter
    // character 10. Plain text is read as UTF-8, so the two bytes C3 A9 are one character, 3 * 64
    // + 41 = 233.
    const struct {
        const char *readable;
        const char *srcname;
    } to_source[] = {
        {"<return>", "0.modifiers.-4.code.key"},
        {"<enter>", "10.char.key"},
        {"<backspace>", "0.modifiers.-7.code.key"},
        {"q", "113.char.key"},
        {"\xc3\xa9", "233.char.key"},
    };
    for (const auto &c : to_source)
        EXPECT_EQ(text(parameter_map_srcname_fromreadablesrcname(gensym("key"), gensym(c.readable))), c.srcname)
            << c.readable;
    EXPECT_EQ(parameter_map_srcname_fromreadablesrcname(gensym("key"), gensym("")), nullptr) << "nothing to name";
    // The modifiers are bits added together: 1 is Cmd, as the layout test shows, so 3 adds Shift
    // with 2, and 12 holds Ctrl and Alt. Character 13 also reads as return, though return is
    // turned into a code the other way.
    const struct {
        const char *srcname;
        const char *readable;
    } to_readable[] = {
        {"3.modifiers.-2.code.key", "Cmd+Shift+<space>"},
        {"12.modifiers.-3.code.key", "Ctrl+Alt+<esc>"},
        {"97.code.key", "a"},
        {"-9.code.key", "<up>"},
        {"13.char.key", "<return>"},
        {"120.char.key", "x"},
        {"0.modifiers.-99.code.key", "0.modifiers.-99.code.key"},
        {"seven.char.key", "seven.char.key"},
    };
    for (const auto &c : to_readable)
        EXPECT_EQ(text(parameter_map_readablesrcname_fromsrcname(gensym("key"), gensym(c.srcname))), c.readable)
            << c.srcname;
}

TEST(MapLayout, TheKeyThatTypesACharacterDependsOnTheLayout)
{
    const struct {
        const char *layout;
        int z_code;
        const char *at_6;
    } cases[] = {{"us", 6, "z"}, {"de", 16, "y"}};
    for (const auto &c : cases) {
        vorl::test::in_fresh_process([&] {
            // The layout must be chosen before anything looks up a key, since the first reading is
            // kept for the life of the process.
            setenv("XKB_DEFAULT_LAYOUT", c.layout, 1);
            vorl::test::objects_up();
            parameter_map_init();
            // On the German layout y and z trade places: z sits at code 16, and code 6 types y.
            EXPECT_EQ(vorl::platform::virtual_key_of_character('z'), c.z_code) << c.layout;
            symbol *at_6 = getStringForKey(6);
            EXPECT_STREQ(at_6 ? at_6->name : "(none)", c.at_6) << c.layout;
            EXPECT_EQ(getStringForKey(128), nullptr);
            // A label made from a key code follows the layout too, so one source name reads
            // "Cmd+z" or "Cmd+y".
            symbol *readable = parameter_map_readablesrcname_fromsrcname(gensym("key"), gensym("1.modifiers.6.code.key"));
            EXPECT_EQ(std::string(readable->name), std::string("Cmd+") + c.at_6) << c.layout;
        });
    }
}

TEST(MapDefaultMapping, StepsExponentAndRange)
{
    // With 4 steps 0.3 is 1.2 steps, rounded to 1, giving 0.25; with 2 steps 0.25 is half a step
    // and goes up to 0.5. A single step jumps to the top for 0.01 already. The scale is an
    // exponent: 0.5 squared times 100 is 25. A falling range works alike: 100 - 0.25 * 100 = 75.
    const struct {
        double min, zaz, scale;
        int64_t steps;
        double in, out;
    } cases[] = {
        {0, 1, 1, 4, 0, 0},       {0, 1, 1, 4, 0.3, 0.25}, {0, 1, 1, 4, 0.6, 0.5}, {0, 1, 1, 4, 1, 1},
        {0, 10, 1, 1, 0.01, 10},  {0, 10, 1, 1, 0, 0},     {0, 100, 2, 0, 0.5, 25}, {100, 0, 1, 0, 0.25, 75},
        {0, 1, 1, 0, 1e-17, 0},   {0, 1, 1, 2, 0.25, 0.5},
    };
    for (const auto &c : cases) {
        // The record is filled by position, so a change in the order of its fields must be
        // followed here.
        const _parameter_mapinfo r{nullptr, nullptr, nullptr, nullptr, c.min, c.zaz, c.scale, c.steps, 0, 1, 0, 0, 0,
                                   0, 1};
        EXPECT_DOUBLE_EQ(vorl::parameters::parameter_map_default_mapping(&r, c.in), c.out)
            << c.min << ".." << c.zaz << " scale " << c.scale << " steps " << c.steps << " at " << c.in;
    }
}

}  // namespace
