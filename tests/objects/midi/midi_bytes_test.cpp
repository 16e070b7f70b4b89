// The MIDI byte-stream boxes made from box text: "midiparse" splitting bytes into channel messages,
// "midiformat" building bytes from numbers, "stripnote" dropping note-offs, with their pitch-bend
// modes, assistance texts and cold inlets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "support/objects/box_probe.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::BoxProbe;
using Case = vorl::test::BoxCase;

// One body serves the Parse, Format and Strip suites, so a new behaviour is tested by adding a
// row. A row gives the test name, the box text, the messages sent with their inlets, and the
// expected output as "outlet: message" strings in the order they leave the box.
class MidiBytesTest : public testing::TestWithParam<Case> {
protected:
    // The built-in classes must be registered before a box can be made from text. The plain tests
    // further down have no fixture and make the same call themselves.
    void SetUp() override { vorl::test::builtin_classes_up(); }
};

// The whole list is compared, so a wrong outlet order or an extra message fails as surely as a
// wrong value. A row with an empty list passes when the box stays silent.
TEST_P(MidiBytesTest, SendsWhatTheBytesOrNumbersMake) { EXPECT_EQ(vorl::test::run_box_case(GetParam()), GetParam().out); }

// Bytes given one by one to the left inlet.
std::vector<vorl::test::BoxStep> bytes(std::initializer_list<long> values)
{
    // Each value becomes its own message, so the parser has to keep its state between steps. For
    // example, bytes({0x90, 60, 100}) gives "int 144", "int 60" and "int 100", all at inlet 0.
    std::vector<vorl::test::BoxStep> steps;
    for (long v : values)
        steps.push_back({0, "int " + std::to_string(v)});
    return steps;
}

// Outlets of "midiparse": 0 note, 1 key pressure, 2 control change, 3 program change, 4 channel
// pressure, 5 pitch bend, 6 channel, 7 "midievent".
INSTANTIATE_TEST_SUITE_P(
    Parse, MidiBytesTest,
    testing::Values(
        Case{"NoteOnsWithRunningStatus", "midiparse", bytes({0x90, 60, 100, 62, 0}),
             {"7: midievent 144 60 100", "6: int 1", "0: list 60 100", "7: midievent 144 62 0", "6: int 1",
              "0: list 62 0"}},
        Case{"NoteOffSendsVelocityZeroButItsEventKeepsIt", "midiparse", bytes({0x80, 60, 64}),
             {"7: midievent 128 60 64", "6: int 1", "0: list 60 0"}},
        Case{"KeyPressureOnChannelTwo", "midiparse", bytes({0xA1, 60, 5}),
             {"7: midievent 161 60 5", "6: int 2", "1: list 60 5"}},
        Case{"ControlChangeOnChannelSixteen", "midiparse", bytes({0xBF, 7, 100}),
             {"7: midievent 191 7 100", "6: int 16", "2: list 7 100"}},
        Case{"ProgramChangeTakesOneByteEachTime", "midiparse", bytes({0xC0, 5, 6}),
             {"7: midievent 192 5", "6: int 1", "3: int 5", "7: midievent 192 6", "6: int 1", "3: int 6"}},
        Case{"ChannelPressure", "midiparse", bytes({0xD2, 40}), {"7: midievent 210 40", "6: int 3", "4: int 40"}},
        Case{"PitchBendSendsTheMostSignificantByte", "midiparse", bytes({0xE0, 5, 64}),
             {"7: midievent 224 5 64", "6: int 1", "5: int 64"}},
        Case{"DataBeforeAnyStatusIsIgnored", "midiparse", bytes({60, 100}), {}},
        Case{"SystemStatusIgnoresDataUntilAChannelStatus", "midiparse", bytes({0x90, 0xF0, 60, 100, 0xF7, 1, 0x90, 61, 1}),
             {"7: midievent 144 61 1", "6: int 1", "0: list 61 1"}},
        Case{"StatusBetweenDataBytesDiscardsTheFirst", "midiparse", bytes({0x90, 60, 0x91, 62, 100}),
             {"7: midievent 145 62 100", "6: int 2", "0: list 62 100"}},
        Case{"BangForgetsStatusAndPendingByte", "midiparse", {{0, "int 144"}, {0, "int 60"}, {0, "bang"}, {0, "int 100"}},
             {}},
        Case{"FloatsAreTruncated", "midiparse", {{0, "float 144.9"}, {0, "float 60.7"}, {0, "float 1.2"}},
             {"7: midievent 144 60 1", "6: int 1", "0: list 60 1"}},
        Case{"HiresFloatCentre", "midiparse @hires 1", bytes({0xE0, 0, 64}), {"7: midievent 224 0 64", "6: int 1", "5: float 0."}},
        Case{"HiresFloatTop", "midiparse @hires 1", bytes({0xE0, 127, 127}),
             {"7: midievent 224 127 127", "6: int 1", "5: float 1."}},
        Case{"HiresFloatBottom", "midiparse @hires 1", bytes({0xE0, 0, 0}), {"7: midievent 224 0 0", "6: int 1", "5: float -1."}},
        Case{"HiresFixedEnds", "midiparse @hires 2", bytes({0xE0, 127, 127, 0, 0}),
             {"7: midievent 224 127 127", "6: int 1", "5: int 8191", "7: midievent 224 0 0", "6: int 1",
              "5: int -8192"}}),
    vorl::test::CaseName{});

// "midiformat" has no inlet of its own, so the probe's inlet n + 1 is its inlet n (0 note, 1 key
// pressure, 2 control change, 3 program change, 4 channel pressure, 5 pitch bend, 6 channel). Outlets:
// 0 the bytes, 1 "midievent".
INSTANTIATE_TEST_SUITE_P(
    Format, MidiBytesTest,
    testing::Values(
        Case{"NoteOn", "midiformat", {{1, "list 60 100"}},
             {"1: midievent 144 60 100", "0: int 144", "0: int 60", "0: int 100"}},
        Case{"PitchZeroReleaseIsANoteOff", "midiformat", {{1, "list 60 0 30"}},
             {"1: midievent 128 60 30", "0: int 128", "0: int 60", "0: int 30"}},
        Case{"VelocityZeroStaysANoteOn", "midiformat", {{1, "list 60 0"}},
             {"1: midievent 144 60 0", "0: int 144", "0: int 60", "0: int 0"}},
        Case{"DataBytesAreMasked", "midiformat", {{1, "list 188 200"}},
             {"1: midievent 144 60 72", "0: int 144", "0: int 60", "0: int 72"}},
        Case{"OneAtomIsNoNote", "midiformat", {{1, "list 60"}}, {}},
        Case{"ChannelArgument", "midiformat 2", {{1, "list 60 100"}},
             {"1: midievent 145 60 100", "0: int 145", "0: int 60", "0: int 100"}},
        Case{"ChannelInletZeroIsSixteenAndSeventeenIsOne", "midiformat", {{7, "int 0"}, {4, "int 1"}, {7, "int 17"}, {4, "int 2"}},
             {"1: midievent 207 1", "0: int 207", "0: int 1", "1: midievent 192 2", "0: int 192", "0: int 2"}},
        Case{"KeyPressure", "midiformat", {{2, "list 60 5"}}, {"1: midievent 160 60 5", "0: int 160", "0: int 60", "0: int 5"}},
        Case{"ControlChange", "midiformat", {{3, "list 7 100"}},
             {"1: midievent 176 7 100", "0: int 176", "0: int 7", "0: int 100"}},
        Case{"ChannelPressureIsMasked", "midiformat", {{5, "int 200"}}, {"1: midievent 208 72", "0: int 208", "0: int 72"}},
        Case{"NumbersAtTheNoteInletAreIgnored", "midiformat", {{1, "int 5"}, {1, "float 0.5"}}, {}},
        Case{"BendClampedToTheMostSignificantByte", "midiformat", {{6, "int 64"}, {6, "int 200"}, {6, "float 3.9"}},
             {"1: midievent 224 0 64", "0: int 224", "0: int 0", "0: int 64", "1: midievent 224 0 127", "0: int 224",
              "0: int 0", "0: int 127", "1: midievent 224 0 3", "0: int 224", "0: int 0", "0: int 3"}},
        Case{"BendFixedEnds", "midiformat @hires 2", {{6, "int 8191"}, {6, "int -8192"}, {6, "int 9000"}},
             {"1: midievent 224 127 127", "0: int 224", "0: int 127", "0: int 127", "1: midievent 224 0 0", "0: int 224",
              "0: int 0", "0: int 0", "1: midievent 224 127 127", "0: int 224", "0: int 127", "0: int 127"}},
        Case{"BendFloatRoundsHalvesAwayFromZero", "midiformat 1 @hires 1",
             {{6, "float 1."}, {6, "float -1."}, {6, "float 0.5"}, {6, "int 0"}},
             {"1: midievent 224 127 127", "0: int 224", "0: int 127", "0: int 127", "1: midievent 224 0 0", "0: int 224",
              "0: int 0", "0: int 0", "1: midievent 224 0 96", "0: int 224", "0: int 0", "0: int 96",
              "1: midievent 224 0 64", "0: int 224", "0: int 0", "0: int 64"}}),
    vorl::test::CaseName{});

// The velocity starts at zero, which is why a lone pitch 60 gives nothing. A velocity at inlet 1
// is stored silently: after 90, pitch 60 sends 90 from outlet 1 and then 60 from outlet 0, and
// once 0 is stored the same pitch is dropped. In the last row "ft1 45.9" arrives at inlet 0 but
// sets the velocity, so the next pitch, 61, leaves with 45.
INSTANTIATE_TEST_SUITE_P(
    Strip, MidiBytesTest,
    testing::Values(
        Case{"VelocityZeroPassesNothing", "stripnote", {{0, "int 60"}}, {}},
        Case{"StoredVelocityLeavesBeforeThePitch", "stripnote", {{1, "int 90"}, {0, "int 60"}, {1, "int 0"}, {0, "int 60"}},
             {"1: int 90", "0: int 60"}},
        Case{"FloatsAreTruncated", "stripnote", {{1, "float 90.8"}, {0, "float 60.7"}, {0, "ft1 45.9"}, {0, "int 61"}},
             {"1: int 90", "0: int 60", "1: int 45", "0: int 61"}}),
    vorl::test::CaseName{});

// The pitch-bend text depends on the hires mode given in the box text, so the same inlet is asked
// for in each mode. The rows for the other texts are fixed strings, and a leading space is part of
// what is expected.
TEST(MidiBytesObjectTest, PitchBendAssistanceFollowsTheMode)
{
    vorl::test::builtin_classes_up();
    // A row holds the box text, 1 for an inlet or 2 for an outlet, the index and the text. The
    // indices here are the box's own, so the bend inlet of "midiformat" is 5, while the Format
    // rows above reach it through the probe as 6.
    vorl::test::expect_assist_texts({
        {"midiformat", 1, 0, " Note-on or Note-off (list: Pitch, Velocity)"},
        {"midiformat", 1, 5, "Pitch Bend (0-127)"},
        {"midiformat @hires 1", 1, 5, "Pitch Bend (-1 to 1)"},
        {"midiformat @hires 2", 1, 5, "Pitch Bend (-8192 to 8191)"},
        {"midiformat", 1, 6, " Set MIDI Channel"},
        {"midiformat", 2, 1, "midievent Message Output"},
        {"midiparse", 1, 0, " MIDI Message Input"},
        {"midiparse @hires 2", 2, 5, "Pitch Bend (-8192 to 8191)"},
        {"midiparse", 2, 7, "midievent Message"},
        {"stripnote", 1, 1, " Velocity (from notein Velocity Outlet)"},
        {"stripnote", 2, 1, " Velocity if Note-on Message"},
    });
}

// A cold inlet stores its value without producing output. Here 1 means cold: the channel inlet of
// "midiformat" and the velocity inlet of "stripnote", while the bend and leftmost inlets answer 0.
TEST(MidiBytesObjectTest, OnlyTheChannelAndVelocityInletsAreCold)
{
    vorl::test::builtin_classes_up();
    struct Cold {
        const char *box;
        // This is a long because the index itself travels in a pointer-sized argument of the call
        // below; it is not the address of an index.
        long inlet;
        char cold;
    };
    const Cold inlets[] = {{"midiformat", 5, 0}, {"midiformat", 6, 1}, {"midiformat", 0, 0}, {"stripnote", 1, 1},
                           {"stripnote", 0, 0}};
    for (const Cold &c : inlets) {
        BoxProbe box(c.box);
        // Stops the test when the box could not be made, since the next call needs a real object.
        ASSERT_TRUE(box) << c.box;
        // Reset for each row, so an answer of 1 cannot carry over from the row before. A hot inlet
        // is expected to leave 0 here.
        char cold = 0;
        // The method answers through the char pointer given last, so the variable must have
        // exactly that type.
        object_method(box.get(), gensym("inletinfo"), nullptr, reinterpret_cast<void *>(c.inlet), &cold);
        EXPECT_EQ(cold, c.cold) << c.box << " " << c.inlet;
    }
}

// The position of a label in the list is the number the attribute takes: 0 is off, 1 is float and
// 2 is 14-bit fixed. The "@hires 1" and "@hires 2" rows above rely on that order, so changing the
// order of the labels changes the meaning of box texts.
TEST(MidiBytesObjectTest, HiresIsAnEnumeratedBehaviourAttribute)
{
    vorl::test::builtin_classes_up();
    for (const char *name : {"midiformat", "midiparse"}) {
        vorlclass *c = class_findbyname(_common_symbols->s_box, gensym(name));
        ASSERT_NE(c, nullptr) << name;
        // Both are declared inside the loop, so the second class starts from an empty result and
        // not from the pointer freed in the first pass.
        long ac = 0;
        atom *av = nullptr;
        // Zero means success. The test stops on anything else, because the atoms would not be
        // there to read.
        ASSERT_EQ(class_attr_attr_getvalueof(c, gensym("hires"), gensym("enumvals"), &ac, &av), 0) << name;
        EXPECT_EQ(vorl::test::atoms_text(ac, av), "Off (0-127) Float (-1 to 1) 14-bit Fixed (-8192 to 8191)");
        // The atoms belong to the caller, so each pass frees its own.
        sysmem_freeptr(av);
    }
    // Reading the value back from a live box shows that the "@hires 2" in its text reached the
    // object, which the class lookups above cannot show.
    BoxProbe format("midiformat @hires 2");
    EXPECT_EQ(object_attr_getlong(format.get(), gensym("hires")), 2);
}

}  // namespace
