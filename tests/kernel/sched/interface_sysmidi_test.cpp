// The MIDI manager's table: with nothing above the kernel there is no manager (no ports, 16 channels
// each way, nothing sent, no packet for the poll); an installed manager (the test manager, here) answers
// with its ports by id, letter, index, offset and name until it goes, and puts back the one it replaced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/sched/interface_sysmidi.h"
#include "kernel/sched/midipacket.h"
#include "support/kernel/core_double.h"
#include "support/kernel/fake_midi_manager.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::FakeMidiManager;

TEST(InterfaceSysmidi, WithNothingAboveTheKernelThereAreNoPortsAndSixteenChannels)
{
    EXPECT_EQ(interface_sysmidi_hasdriver(), 0);
    EXPECT_EQ(interface_sysmidi_usingdriver(), 0);
    EXPECT_EQ(interface_sysmidi_inchans(), 16);
    EXPECT_EQ(interface_sysmidi_outchans(), 16);
    EXPECT_EQ(interface_sysmidi_idtoport(1, 1), nullptr);
    EXPECT_EQ(interface_sysmidi_abbrevtoport(1, 0), nullptr);
    EXPECT_EQ(interface_sysmidi_indextoport(0, 1), nullptr);
    EXPECT_EQ(interface_sysmidi_offsettoport(0, 0), nullptr);
    EXPECT_EQ(interface_sysmidi_nametoport_flags(gensym("Fake In A"), 1, 1), nullptr);
    short abbrev = 9;
    short found = 9;
    EXPECT_EQ(interface_sysmidi_parseport(gensym("a"), 1, &abbrev, &found), 0);
    EXPECT_EQ(abbrev, 0);
    EXPECT_EQ(found, 0);
    interface_sysmidi_sendbytes(nullptr, 3, 0x90, 60, 64);  // nothing to send to, and no fault
    interface_sysmidi_openports(nullptr);
    interface_sysmidi_listinfo();
    EXPECT_TRUE(vorl::test::posted_texts().empty());
    EXPECT_EQ(interface_sysmidi_haspacket(), 0);
    vorl::sched::MidiPacket packet;
    EXPECT_FALSE(interface_sysmidi_takepacket(packet));
    EXPECT_EQ(packet.port, nullptr);
}

TEST(InterfaceSysmidi, TheInstalledManagerAnswersUntilItGoes)
{
    {
        FakeMidiManager fake;
        EXPECT_EQ(interface_sysmidi_hasdriver(), 1);
        EXPECT_EQ(interface_sysmidi_inchans(), 32);
        EXPECT_EQ(interface_sysmidi_offsettoport(16, 0), fake.output(1));
        EXPECT_EQ(interface_sysmidi_abbrevtoport(2, 1), fake.input(1));
        EXPECT_EQ(interface_sysmidi_idtoport(fake.output(0)->id, 0), fake.output(0));
        EXPECT_EQ(interface_sysmidi_indextoport(1, 1), fake.input(1));
        EXPECT_EQ(interface_sysmidi_nametoport_flags(gensym("out b"), 0, 1), fake.output(1));
        EXPECT_EQ(interface_sysmidi_nametoport_flags(gensym("out b"), 0, 0), nullptr);
        short abbrev = 0;
        short found = 0;
        EXPECT_EQ(interface_sysmidi_parseport(gensym("b"), 0, &abbrev, &found), fake.output(1)->id);
        EXPECT_EQ(abbrev, 2);
        EXPECT_EQ(found, 1);
        interface_sysmidi_sendbytes(fake.output(1), 2, 0xC3, 5, 0);
        EXPECT_EQ(fake.sent(), (std::vector<std::string>{"Fake Out B: C3 05"}));
    }
    EXPECT_EQ(interface_sysmidi_hasdriver(), 0);
    EXPECT_EQ(interface_sysmidi_offsettoport(16, 0), nullptr);
}

TEST(InterfaceSysmidi, AManagerInstalledOverAnotherPutsItBackWhenItGoes)
{
    FakeMidiManager outer;
    {
        FakeMidiManager inner;
        EXPECT_EQ(interface_sysmidi_indextoport(0, 1), inner.input(0));
    }
    EXPECT_EQ(interface_sysmidi_indextoport(0, 1), outer.input(0));
}

}  // namespace
