// The MIDI objects' view of the system MIDI manager: no ports until a manager is installed, then the
// installed manager's ports by id, letter, index, offset and name (the test manager's, here).
#include <gtest/gtest.h>

#include "objects/midi/midi_manager.h"
#include "support/fake_midi_manager.h"
#include "vorl/symbol.h"

namespace {

using vorl::objects::midi::midi_manager;
using vorl::test::FakeMidiManager;

TEST(MidiManagerTable, WithoutAManagerThereAreNoPortsAndSixteenChannels)
{
    const auto &m = midi_manager();
    EXPECT_EQ(m.hasdriver(), 0);
    EXPECT_EQ(m.inchans(), 16);
    EXPECT_EQ(m.outchans(), 16);
    EXPECT_EQ(m.indextoport(0, 1), nullptr);
    EXPECT_EQ(m.offsettoport(0, 0), nullptr);
    EXPECT_EQ(m.nametoport_flags(gensym("Fake In A"), 1, 1), nullptr);
    short abbrev = 9;
    short found = 9;
    EXPECT_EQ(m.parseport(gensym("a"), 1, &abbrev, &found), 0);
    EXPECT_EQ(abbrev, 0);
    EXPECT_EQ(found, 0);
    m.sendbytes(nullptr, 3, 0x90, 60, 64);  // nothing to send to, and no fault
}

TEST(MidiManagerTable, TheInstalledManagerAnswersUntilItGoes)
{
    {
        FakeMidiManager fake;
        const auto &m = midi_manager();
        EXPECT_EQ(m.inchans(), 32);
        EXPECT_EQ(m.offsettoport(16, 0), fake.output(1));
        EXPECT_EQ(m.abbrevtoport(2, 1), fake.input(1));
        EXPECT_EQ(m.idtoport(fake.output(0)->id, 0), fake.output(0));
        EXPECT_EQ(m.indextoport(1, 1), fake.input(1));
        EXPECT_EQ(m.nametoport_flags(gensym("out b"), 0, 1), fake.output(1));
        EXPECT_EQ(m.nametoport_flags(gensym("out b"), 0, 0), nullptr);
        short abbrev = 0;
        short found = 0;
        EXPECT_EQ(m.parseport(gensym("b"), 0, &abbrev, &found), fake.output(1)->id);
        EXPECT_EQ(abbrev, 2);
        EXPECT_EQ(found, 1);
        m.sendbytes(fake.output(1), 2, 0xC3, 5, 0);
        EXPECT_EQ(fake.sent(), (std::vector<std::string>{"Fake Out B: C3 05"}));
    }
    EXPECT_EQ(midi_manager().offsettoport(16, 0), nullptr);
}

}  // namespace
