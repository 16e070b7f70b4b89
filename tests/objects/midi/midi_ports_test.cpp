// The MIDI port objects against the test manager's ports ("a" at channel offset 0, "b" at 16): input
// classes filtering by port, channel and number and sending right to left, output classes building
// status and data bytes for the port of their name, letter or channel, the box arguments and their
// refusals, the "port", "enable" and "name" controls and the port notifications; and the messages of
// ports whose mapping is on handed to the parameters' MIDI mapping.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kernel/core/init.h"
#include "kernel/sched/midipacket.h"
#include "support/objects/box_probe.h"
#include "support/kernel/core_double.h"
#include "support/kernel/fake_midi_manager.h"
#include "vorl/attribute.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxProbe;
using vorl::test::FakeMidiManager;
using Bytes = std::vector<unsigned char>;

// A packet from input port 0 ("a") or 1 ("b"), or a message to the box's left inlet.
struct InputStep {
    // Used when the step is a packet; message() leaves it at 0 and the bytes empty.
    int port;
    Bytes bytes;
    // Also tells the two kinds of step apart: null means a packet, anything else is text for the
    // box. It does not own the text, so it is given string literals.
    const char *message;
};

// Takes the bytes by value and moves them, so a braced list in a table row is not copied again
// here.
InputStep packet(int port, Bytes bytes) { return {port, std::move(bytes), nullptr}; }
InputStep message(const char *text) { return {0, {}, text}; }

// The expected strings are "outlet: message" in the order they leave the box. The name becomes
// part of the test name, so it has to be unique within its table and made of letters, digits or
// underscores.
struct InputCase {
    const char *name;
    const char *text;
    std::vector<InputStep> steps;
    std::vector<std::string> heard;
};

// googletest finds this by argument type and uses it to show the parameter, so a failure prints
// the box text and not a dump of the struct.
void PrintTo(const InputCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

// The built-in classes up and the test manager installed for the test's length.
template <typename Base>
class WithMidi : public Base {
protected:
    void SetUp() override { vorl::test::builtin_classes_up(); }
    // The manager is installed when the fixture is constructed, before SetUp runs, and stays until
    // the fixture goes. Boxes are locals of the test bodies, so they are freed while their ports
    // still exist.
    FakeMidiManager midi_;
};

class MidiInput : public WithMidi<testing::TestWithParam<InputCase>> {};

// The steps of a case run in order on one box, so a control message changes what happens to the
// packets after it. The output is compared once at the end, as a whole, which also catches packets
// that should have been filtered out.
TEST_P(MidiInput, PassesWhatItsPortChannelAndNumberLetThrough)
{
    BoxProbe box(GetParam().text);
    ASSERT_TRUE(box);
    for (const InputStep &step : GetParam().steps) {
        // A text step goes to the box itself and must not also reach the port below.
        if (step.message) {
            box.send(step.message);
            continue;
        }
        midi_.receive(step.port, step.bytes);
    }
    EXPECT_EQ(box.heard(), GetParam().heard);
}

// A channel is the low four bits of the status plus one plus the port's offset: 0x92 from port b
// is 2 + 1 + 16 = 19, so "notein 3" does not hear it, but "notein b 3" does. An argument that
// fixes a number removes its outlet, and the outlets to its right move down: "ctlin 7 3" keeps
// just outlet 0. "set 7" also filters but keeps the layout, so outlet 1 is merely silent. After a
// port letter a single number is the channel, as in "polyin b 2", where the key stays open.
const InputCase kChannelMessages[] = {
    {"NoteinSendsChannelVelocityPitchRightToLeft", "notein", {packet(0, {0x90, 60, 100})},
     {"2: int 1", "1: int 100", "0: int 60"}},
    {"NoteOffArrivesWithVelocityZero", "notein", {packet(0, {0x80, 60, 64})}, {"2: int 1", "1: int 0", "0: int 60"}},
    {"ChannelsOfAPortCarryItsOffset", "notein", {packet(1, {0x92, 60, 100})}, {"2: int 19", "1: int 100", "0: int 60"}},
    {"AFixedChannelOfPortsAtOffsetZero", "notein 3",
     {packet(0, {0x92, 60, 100}), packet(1, {0x92, 61, 100}), packet(0, {0x90, 62, 100})}, {"1: int 100", "0: int 60"}},
    {"AFixedChannelOfALetteredPort", "notein b 3",
     {packet(0, {0x92, 60, 100}), packet(1, {0x92, 61, 90}), packet(1, {0x90, 62, 100})}, {"1: int 90", "0: int 61"}},
    {"ControllerAndChannelFixed", "ctlin 7 3",
     {packet(0, {0xB2, 7, 64}), packet(0, {0xB2, 8, 64}), packet(0, {0xB1, 7, 64}), packet(1, {0xB2, 7, 64})},
     {"0: int 64"}},
    {"ControllerAndChannelFixedOnALetteredPort", "ctlin b 7 3", {packet(1, {0xB2, 7, 65}), packet(0, {0xB2, 7, 66})},
     {"0: int 65"}},
    {"OpenControllerSendsItsNumber", "ctlin", {packet(0, {0xB0, 7, 64})}, {"2: int 1", "1: int 7", "0: int 64"}},
    {"SetFixesAnOpenController", "ctlin", {message("set 7"), packet(0, {0xB0, 8, 1}), packet(0, {0xB0, 7, 2})},
     {"2: int 1", "0: int 2"}},
    {"SetCannotOpenAFixedController", "ctlin 7", {message("set -1"), packet(0, {0xB0, 8, 1})}, {}},
    {"ControllerOneHundredTwentyEightIsZero", "ctlin 128 1", {packet(0, {0xB0, 0, 5})}, {"0: int 5"}},
    {"ProgramCountsFromOne", "pgmin", {packet(0, {0xC0, 0})}, {"1: int 1", "0: int 1"}},
    {"ZeroBasedProgram", "pgmin 1 @zerobased 1", {packet(0, {0xC0, 0})}, {"0: int 0"}},
    {"PressureOfAChannel", "touchin", {packet(0, {0xD4, 34})}, {"1: int 5", "0: int 34"}},
    {"BendSendsItsMostSignificantByte", "bendin 1", {packet(0, {0xE0, 5, 64})}, {"0: int 64"}},
    {"KeyPressureOfAnyKey", "polyin", {packet(0, {0xA0, 60, 34})}, {"2: int 1", "1: int 60", "0: int 34"}},
    {"KeyPressureOfOneKey", "polyin 60 1", {packet(0, {0xA0, 61, 34}), packet(0, {0xA0, 60, 35})}, {"0: int 35"}},
    {"KeyPressureOfAPortHasTheKeyOpen", "polyin b 2", {packet(1, {0xA1, 61, 34})}, {"1: int 61", "0: int 34"}},
};

// The lambda takes the test name from the row, so a failing case is found by its name and not by
// its index in the table.
INSTANTIATE_TEST_SUITE_P(ChannelMessages, MidiInput, testing::ValuesIn(kChannelMessages),
                         [](const auto &c) { return std::string(c.param.name); });

// These classes send each byte as a separate int, so 0x90 60 100 arrives as 144, 60, 100.
// "xmidiin" names the port before the first byte and again when another port is heard, but not for
// a second packet from the same one. "rtin" and "sysexin" pick their bytes out of a mixed packet:
// the first keeps 0xF8 and drops the note before it, the second stops after 0xF7 and drops the
// note that follows.
const InputCase kRaw[] = {
    {"MidiinHearsThePortAtOffsetZero", "midiin", {packet(0, {0x90, 60, 100}), packet(1, {0x91, 1, 2})},
     {"0: int 144", "0: int 60", "0: int 100"}},
    {"MidiinPicksItsPortByOffset", "midiin 1", {packet(0, {0x90, 60, 100}), packet(1, {0xC1, 5})},
     {"0: int 193", "0: int 5"}},
    {"XmidiinTellsWhenThePortChanges", "xmidiin",
     {packet(0, {0xC0, 1}), packet(0, {0xC0, 2}), packet(1, {0xC0, 3}), message("lastport")},
     {"1: port Fake In A", "0: int 192", "0: int 1", "0: int 192", "0: int 2", "1: port Fake In B", "0: int 192",
      "0: int 3", "1: port Fake In B"}},
    {"RtinHearsRealTimeBytesOnly", "rtin", {packet(0, {0x90, 60, 100, 0xF8})}, {"0: int 248"}},
    {"SysexinHearsSystemExclusiveBytes", "sysexin", {packet(1, {0xF0, 1, 2, 0xF7, 0x90, 1, 2})},
     {"0: int 240", "0: int 1", "0: int 2", "0: int 247"}},
};

INSTANTIATE_TEST_SUITE_P(Raw, MidiInput, testing::ValuesIn(kRaw),
                         [](const auto &c) { return std::string(c.param.name); });

// A name that matches no port leaves the earlier choice in place, so "notein b 1" still hears port
// b after "port nowhere". With matchport on, an unknown name given as an argument leaves the
// object deaf. "port all" widens "notein", which keeps its fixed channel, but silences "midiin".
const InputCase kPortControls[] = {
    {"PortNoneStopsReception", "notein", {message("port none"), packet(0, {0x90, 60, 100})}, {}},
    {"PortAllHearsEveryPort", "notein b 1", {message("port all"), packet(0, {0x90, 60, 100})},
     {"1: int 100", "0: int 60"}},
    {"PortAllStopsMidiin", "midiin", {message("port all"), packet(0, {0xC0, 1})}, {}},
    {"AnUnknownPortChangesNothing", "notein b 1", {message("port nowhere"), packet(1, {0x90, 60, 100})},
     {"1: int 100", "0: int 60"}},
    {"APortNameAsMessage", "midiin", {message("b"), packet(1, {0xC0, 1}), packet(0, {0xC0, 2})},
     {"0: int 192", "0: int 1"}},
    {"DisabledSendsNothing", "notein", {message("enable 0"), packet(0, {0x90, 60, 100}), message("enable 1"),
                                        packet(0, {0x90, 61, 100})},
     {"2: int 1", "1: int 100", "0: int 61"}},
    {"NoneAsArgument", "notein none", {packet(0, {0x90, 60, 100})}, {}},
    {"MatchportKeepsAnUnmatchedObjectDeaf", "notein nowhere @matchport 1", {packet(0, {0x90, 60, 100})}, {}},
};

INSTANTIATE_TEST_SUITE_P(PortControls, MidiInput, testing::ValuesIn(kPortControls),
                         [](const auto &c) { return std::string(c.param.name); });

// Numbers (or messages) at an output's inlets, and the messages its port is sent.
struct OutputCase {
    const char *name;
    const char *text;
    std::vector<vorl::test::BoxStep> steps;
    // Each string is the port's name followed by the bytes of one message in hexadecimal, so the
    // chosen port is checked together with the data.
    std::vector<std::string> sent;
};

void PrintTo(const OutputCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

class MidiOutput : public WithMidi<testing::TestWithParam<OutputCase>> {};

// What is compared is the traffic the manager's ports were given, not anything leaving the box. A
// step that only stores a value or changes the port therefore shows in the messages sent after it.
TEST_P(MidiOutput, SendsTheBytesOfItsClassToItsPort)
{
    BoxProbe box(GetParam().text);
    ASSERT_TRUE(box);
    for (const vorl::test::BoxStep &step : GetParam().steps)
        box.send(step.message.c_str(), step.inlet);
    EXPECT_EQ(midi_.sent(), GetParam().sent);
}

// Without a port name the channel picks the port: 20 is 20 - 16 = 4 on port b, so the status is
// 0x90 + 3 = 0x93. Channel 99 is clamped to 32, the last one of port b, giving 0xDF. With a port
// named, the port stays and the channel wraps, so "noteout a 20" sends 0x93 to port a. Velocity
// starts at 0 and the controller number at 1, which explains the first messages of "noteout" and
// "ctlout". Program 1 is sent as 0, and 0 is clamped to the same byte.
const OutputCase kOutputs[] = {
    {"BendOnChannelOne", "bendout", {{0, "int 64"}}, {"Fake Out A: E0 00 40"}},
    {"NoteWithoutVelocityIsOff", "noteout", {{0, "int 60"}, {1, "int 100"}, {0, "int 61"}},
     {"Fake Out A: 90 3C 00", "Fake Out A: 90 3D 64"}},
    {"ChannelTwentyIsChannelFourOfTheSecondPort", "noteout 20", {{0, "int 60"}}, {"Fake Out B: 93 3C 00"}},
    {"ChannelInletPicksThePort", "noteout", {{2, "int 20"}, {0, "int 60"}, {2, "int 1"}, {0, "int 60"}},
     {"Fake Out B: 93 3C 00", "Fake Out A: 90 3C 00"}},
    {"ChannelBeyondThePortsIsClamped", "touchout", {{1, "int 99"}, {0, "int 1"}}, {"Fake Out B: DF 01"}},
    {"NumbersAreClamped", "ctlout", {{0, "int 200"}, {0, "int -5"}, {1, "int 300"}, {0, "int 1"}},
     {"Fake Out A: B0 01 7F", "Fake Out A: B0 01 00", "Fake Out A: B0 7F 01"}},
    {"ControllerAndChannel", "ctlout 7 2", {{0, "int 64"}}, {"Fake Out A: B1 07 40"}},
    {"KeyPressure", "polyout 60 1", {{0, "int 34"}}, {"Fake Out A: A0 3C 22"}},
    {"ProgramCountsFromOne", "pgmout", {{0, "int 1"}, {0, "int 0"}, {0, "int 128"}},
     {"Fake Out A: C0 00", "Fake Out A: C0 00", "Fake Out A: C0 7F"}},
    {"ZeroBasedProgram", "pgmout @zerobased 1", {{0, "int 1"}}, {"Fake Out A: C0 01"}},
    {"AFloatIsTruncated", "noteout", {{0, "float 60.9"}}, {"Fake Out A: 90 3C 00"}},
    {"ALetteredPortKeepsItsChannel", "noteout b 3", {{0, "int 60"}}, {"Fake Out B: 92 3C 00"}},
    {"ANamedPortWithAHighChannel", "noteout a 20", {{0, "int 60"}}, {"Fake Out A: 93 3C 00"}},
    {"ALooseNameMatch", "noteout B", {{0, "int 60"}}, {"Fake Out B: 90 3C 00"}},
    {"MatchportRefusesALooseMatch", "noteout B @matchport 1", {{0, "int 60"}}, {}},
    {"PortMessage", "noteout", {{0, "port b"}, {0, "int 60"}, {0, "port none"}, {0, "int 61"}},
     {"Fake Out B: 90 3C 00"}},
    {"DisabledSendsNothing", "noteout", {{0, "enable 0"}, {0, "int 60"}}, {}},
    {"MidioutSendsEachIntegerAsAByte", "midiout", {{0, "list 144 60 x 100"}, {0, "float 248.5"}},
     {"Fake Out A: 90", "Fake Out A: 3C", "Fake Out A: 64", "Fake Out A: F8"}},
    {"MidioutPicksItsPortByOffset", "midiout 1", {{0, "int 248"}}, {"Fake Out B: F8"}},
};

INSTANTIATE_TEST_SUITE_P(Outputs, MidiOutput, testing::ValuesIn(kOutputs),
                         [](const auto &c) { return std::string(c.param.name); });

class MidiPortObjects : public WithMidi<testing::Test> {};

// A bad argument must give no object and also a message in the console, so both are checked. The
// three texts cover a float for a channel, a symbol after valid arguments, and a float for
// "midiin".
TEST_F(MidiPortObjects, ANumberArgumentThatIsNoIntegerRefusesTheObject)
{
    for (const char *text : {"notein 1.5", "ctlout a 7 x", "midiin 0.5"}) {
        // The console message starts with the class name, which is the text up to the first space:
        // "ctlout a 7 x" gives "ctlout".
        const std::string name = std::string(text).substr(0, std::string(text).find(' '));
        BoxProbe box(text);
        EXPECT_FALSE(box) << text;
        EXPECT_TRUE(vorl::test::was_posted(name + ": bad argument")) << text;
    }
    // An argument placeholder that nothing has replaced is not a number either, but it must not be
    // refused.
    BoxProbe placeholder("notein #1");
    EXPECT_TRUE(placeholder);
}

// The attribute reads back the port in use, not the text typed: "notein b" reads "Fake In B".
// Without an argument "notein" reads "all" while "noteout" reads its first port, and "midiin 5",
// beyond the two test ports, reads "none".
TEST_F(MidiPortObjects, TheNameAttributeReadsAndChoosesThePort)
{
    const std::pair<const char *, const char *> names[] = {
        {"notein", "all"}, {"midiin 5", "none"}, {"notein none", "none"}, {"notein b", "Fake In B"}, {"noteout", "Fake Out A"}};
    for (const auto &[text, name] : names) {
        BoxProbe box(text);
        ASSERT_TRUE(box) << text;
        EXPECT_STREQ(object_attr_getsym(box.get(), gensym("name"))->name, name) << text;
    }
    BoxProbe out("noteout");
    // A partial name in lower case is enough to choose "Fake Out B".
    object_attr_setsym(out.get(), gensym("name"), gensym("out b"));
    out.send(60L);
    // An unknown name changes nothing, so note 61 (0x3D) goes to the same port as note 60 (0x3C)
    // did.
    object_attr_setsym(out.get(), gensym("name"), gensym("no such port"));
    out.send(61L);
    EXPECT_EQ(midi_.sent(), (std::vector<std::string>{"Fake Out B: 90 3C 00", "Fake Out B: 90 3D 00"}));
    // The loose match above depends on this default; with matchport at 1 a name such as "B" finds
    // no port.
    EXPECT_EQ(object_attr_getlong(out.get(), gensym("matchport")), 0);
}

TEST_F(MidiPortObjects, APortNotificationReChoosesByLetter)
{
    // Chosen by letter, so the box starts on the second port and has to follow the letter later.
    BoxProbe out("noteout b");
    ASSERT_TRUE(out);
    // The letter b moves to the first port: an object of that letter follows it.
    midi_.output(1)->abbrev = 0;
    // Letters are numbered from 1, so 2 is b. The other port gave the letter up first, so it never
    // names two ports at once.
    midi_.output(0)->abbrev = 2;
    // The box looks its letter up again when told that a port changed, and now finds the first
    // port.
    object_method(out.get(), gensym("outportupdate"), midi_.output(0), nullptr);
    out.send(60L);
    // A notification about a port that is neither its own nor of its letter changes nothing.
    object_method(out.get(), gensym("outportdeleted"), midi_.output(1));
    // Still sent to the first port, although the deleted port was the one this box began with.
    out.send(61L);
    EXPECT_EQ(midi_.sent(), (std::vector<std::string>{"Fake Out A: 90 3C 00", "Fake Out A: 90 3D 00"}));
}

// Input boxes of one class share a receiving point, held in the "thing" of a symbol. Freeing a box
// must take that box out of it without taking the point itself away.
TEST_F(MidiPortObjects, AFreedInputHearsNothingAndItsFamilyStillHears)
{
    symbol *point = gensym("##stdin_ctlin##");
    ASSERT_NE(point->thing, nullptr);  // made with the class
    {
        // The inner scope frees the box before the checks that follow.
        BoxProbe gone("ctlin");
        ASSERT_TRUE(gone);
    }
    // The point outlives its last listener, so boxes made later can still attach to it.
    EXPECT_NE(point->thing, nullptr);
    midi_.receive(0, {0xB0, 7, 64});  // nobody listens: nothing happens
    // A fresh box with both numbers fixed shows that reception still works after an empty period.
    // The 65 differs from the 64 sent earlier, so a late delivery of the old packet would be
    // noticed.
    BoxProbe box("ctlin 7 1");
    midi_.receive(0, {0xB0, 7, 65});
    EXPECT_EQ(box.heard(), (std::vector<std::string>{"0: int 65"}));
}

// Rows give the box text, 1 for an inlet or 2 for an outlet, the index and the text. Outlet 1 of
// "ctlin" is the controller number but the channel in "ctlin 7", because the fixed number has no
// outlet.
TEST_F(MidiPortObjects, HelpTextsNameEachInletAndOutlet)
{
    vorl::test::expect_assist_texts({
        {"notein", 1, 0, " port Message Sets MIDI Input Port/Device"},
        {"notein", 2, 1, " Velocity"},
        {"notein", 2, 2, " MIDI Channel"},
        {"ctlin 7", 2, 1, " MIDI Channel"},
        {"ctlin", 2, 1, " Controller Number"},
        {"xmidiin", 2, 1, " Port Name of MIDI Input"},
        {"sysexin", 2, 0, " System-Exclusive Messages"},
        {"noteout", 1, 1, " Velocity (0 for Note-off)"},
        {"bendout", 1, 1, " MIDI Channel"},
        {"midiout", 1, 0, " Raw MIDI Messages"},
    });
}

TEST_F(MidiPortObjects, InputsAskForThePortsToBeOpened)
{
    // Compared as a difference, so calls made before this test body do not matter. Each of the two
    // boxes adds one.
    const long before = midi_.openports_calls();
    BoxProbe in("notein");
    BoxProbe out("noteout");
    EXPECT_EQ(midi_.openports_calls(), before + 2);
}

// What reaches the parameters' MIDI mapping: "<kind> <data 1> <data 2> <channel>: <port name> <letter>".
class MappingRecorder final : public vorl::test::CoreDouble {
public:
    // Turns the event into text during the call and keeps no pointer to it, so the event need not
    // live longer than the call.
    void map_global_midievent(_midi_eventnotification *e) override
    {
        events.push_back(std::to_string(e->kind) + " " + std::to_string(e->data1) + " " + std::to_string(e->data2) +
                         " " + std::to_string(e->channel) + ": " + e->portname->name + " " +
                         std::to_string(e->portletter));
    }
    std::vector<std::string> events;
};

// Mapping needs two conditions at once: the port's own mapping flag and the editor target. Each is
// switched off in turn after the packets that should pass, and the exact list of events at the end
// proves that nothing else came through.
TEST(MidiMapping, NotesControllersAndBendsOfAMappedPortReachTheParametersInTheEditingTargets)
{
    vorl::test::builtin_classes_up();
    FakeMidiManager midi;
    MappingRecorder mapping;
    // From here the recorder is the core the kernel calls. It is a local variable, so the usual
    // double has to be put back before the test returns.
    vorlcore_set_interface(&mapping);
    // The exchange returns the flags that were set, kept here so that they can be restored for
    // later tests.
    const int flags = vorl_target_flags_exchange(VORL_TARGET_EDITOR);
    // Packets as the scheduler's poll dispatches them, mapping enabled.
    const auto receive = [&](int port, Bytes bytes) {
        // The packet is stamped with the scheduler's current time.
        double now = 0;
        scheduler_gettime(scheduler_get(), &now);
        sched_midipacket_scheduler_impl(midi.input(port), bytes.data(), static_cast<long>(bytes.size()), nullptr, 1,
                                        now);
    };
    receive(0, {0x90, 60, 100, 0x80, 60, 0});
    // The channel in an event counts from zero and includes the port's offset: 0xB2 on port b
    // gives 2 + 16 = 18 and 0xE1 gives 17. A bend keeps both data bytes, 5 and 64.
    receive(1, {0xB2, 7, 64, 0xE1, 5, 64});
    receive(0, {0xA0, 60, 34, 0xC0, 5, 0xD0, 3});  // key pressure, program and channel pressure are not mapped
    // Switches mapping off for port b alone; the note sent next must not reach the recorder.
    midi.input(1)->mapping = 0;
    receive(1, {0x90, 61, 100});
    // Port a is still mapped, so note 62 is held back by the target and not by the port.
    vorl_target_flags_exchange(VORL_TARGET_RUNTIME);
    receive(0, {0x90, 62, 100});
    vorl_target_flags_exchange(flags);
    // Takes the recorder out of use while it still exists.
    vorl::test::core_double().install();
    EXPECT_EQ(mapping.events, (std::vector<std::string>{"1 60 100 0: Fake In A 1", "0 60 0 0: Fake In A 1",
                                                        "3 7 64 18: Fake In B 2", "6 5 64 17: Fake In B 2"}));
}

}  // namespace
