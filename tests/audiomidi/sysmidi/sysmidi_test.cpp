// The system MIDI manager: ports with unique names and ids, letters and channel offsets, the lookups
// over them, output through the port's driver, the input queue, its table answering as the kernel's
// own while there is no manager, and the MIDI objects running against its ports through that table,
// installed as the application installs it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "audiomidi/sysmidi/sysmidi.h"
#include "audiomidi/sysmidi/interface_sysmidi_impl.h"
#include "kernel/sched/interface_sysmidi.h"
#include "kernel/base/method_cast.h"
#include "kernel/settings/kernel_settings.h"
#include "kernel/sched/midipacket.h"
#include "support/kernel/kernel_setting.h"
#include "support/objects/box_probe.h"
#include "support/kernel/core_double.h"
#include "vorl/class.h"
#include "vorl/clock.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/sysmidi.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A driver object that records what it is told to send and how often it was asked to open its ports,
// in the fixture's counters, which outlive the driver (a manager frees the drivers it was given).
struct TestDriver {
    // Must stay the first member: the manager and test_driver_send hold a sysmididriver pointer,
    // which is cast back to TestDriver.
    sysmididriver d;
    long *opened;
    std::vector<std::string> *sent;
};

void test_driver_openports(TestDriver *x) { ++*x->opened; }

// Writes the port's name and the first count bytes in decimal: 0x93, 60, 0 with a count of 3 on
// Drums becomes "Drums 147 60 0". The count may be 3 at most, the size of the array.
void test_driver_send(sysmididriver *d, midiportinfo *port, long count, long b1, long b2, long b3)
{
    std::string text = port->name->name;
    const long bytes[] = {b1, b2, b3};
    for (long i = 0; i < count; ++i)
        text += " " + std::to_string(bytes[i]);
    reinterpret_cast<TestDriver *>(d)->sent->push_back(text);
}

vorlclass *driver_class()
{
    // A function's static is initialised once, so the class is registered at the first call and
    // shared by the later tests, each of which allocates its own driver from it.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("sysmidi_test_driver", nullptr, nullptr, sizeof(TestDriver), nullptr, 0);
        class_addmethod(made, vorl::as_method(test_driver_openports), "openports", 0);
        return made;
    }();
    return c;
}

class SysMidi : public testing::Test {
protected:
    // The driver is made here but not added to the manager, so a test can also look at a manager
    // that has no driver; two_ports_each_way adds it.
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        set_sysmidi_interface(&vorl::audiomidi::sysmidi_interface());
        sysmidi_createinstance();
        driver_ = static_cast<TestDriver *>(object_alloc(driver_class()));
        driver_->d.name = gensym("testdriver");
        driver_->d.available = 1;
        driver_->d.sendfn = test_driver_send;
        // The driver writes through these pointers into the fixture, so sent_ and opened_ can
        // still be read after the manager has freed the driver.
        driver_->sent = &sent_;
        driver_->opened = &opened_;
    }

    void TearDown() override
    {
        // Some tests have freed the manager themselves, so this is also called when there is none.
        vorl::audiomidi::free_instance();
        set_sysmidi_interface(nullptr);
        // A driver once added is the manager's, freed with it.
        if (!added_)
            object_free(driver_);
    }

    // Every port gets a new id and is enabled. It points at the fixture's driver whether or not
    // that driver has been added to the manager.
    midiportinfo *port(const char *name, long input)
    {
        return sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym(name), &driver_->d, input, SYSMIDI_PORT_ENABLE);
    }

    // Two ports each way, lettered a and b, at offsets 0 and 16, of a loaded driver.
    void two_ports_each_way()
    {
        // Adding the driver hands it to the manager, and added_ records that, so TearDown does not
        // free it a second time.
        sysmidi_adddriver(&driver_->d);
        added_ = true;
        port("Keys", 1);
        port("Pads", 1);
        port("Synth", 0);
        port("Drums", 0);
        // Runs once all four ports exist, since it is what gives them their letters and offsets,
        // in the order they were made.
        sysmidi_autosetup();
    }

    TestDriver *driver_ = nullptr;
    bool added_ = false;
    std::vector<std::string> sent_;
    long opened_ = 0;
};

TEST_F(SysMidi, PortsOfOneNameAreNumberedAndEveryIdIsNew)
{
    // Numbering starts with the second port of a name, so the first stays plain "Keys" and the
    // next two become "Keys #2" and "Keys #3".
    midiportinfo *a = port("Keys", 1);
    midiportinfo *b = port("Keys", 1);
    midiportinfo *c = port("Keys", 1);
    midiportinfo *out = port("Keys", 0);
    EXPECT_STREQ(a->name->name, "Keys");
    EXPECT_STREQ(b->name->name, "Keys #2");
    EXPECT_STREQ(c->name->name, "Keys #3");
    EXPECT_STREQ(out->name->name, "Keys");  // each direction has its own names
    EXPECT_LT(a->id, b->id);
    EXPECT_LT(b->id, c->id);
    EXPECT_EQ(a->mapping, 1);
    EXPECT_EQ(out->mapping, 0);
}

// A missing record keeps the settings of a port no driver announced: it is no port, takes no numbered
// name, and purging empties both directions' missing lists, leaving the ports.
TEST_F(SysMidi, MissingRecordsStayApartFromThePortsUntilPurged)
{
    midiportinfo *keys = port("Keys", 1);
    midiportinfo *missing_in = sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Keys"), &driver_->d, 1,
                                                  SYSMIDI_PORT_MISSING | SYSMIDI_PORT_SAVE);
    midiportinfo *missing_out =
        sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Gone"), &driver_->d, 0, SYSMIDI_PORT_MISSING);
    ASSERT_NE(missing_in, nullptr);
    ASSERT_NE(missing_out, nullptr);
    // The record keeps the plain name although a port called Keys exists: a real second port would
    // have become "Keys #2".
    EXPECT_STREQ(missing_in->name->name, "Keys");
    EXPECT_EQ(missing_in->save, 1);
    EXPECT_EQ(sysmidi_nametoport(gensym("Keys"), 1), keys);
    EXPECT_EQ(sysmidi_nametoport(gensym("Gone"), 0), nullptr);
    EXPECT_EQ(sysmidi_idtoport(missing_in->id, 1), nullptr);
    EXPECT_EQ(sysmidi_numinports(), 1);

    vorl::audiomidi::Manager *m = vorl::audiomidi::manager();
    EXPECT_EQ(m->missinginports.size(), 1u);
    EXPECT_EQ(m->missingoutports.size(), 1u);
    // The answer is a status, not a count: it is 0 here, where two records go, and 0 again below,
    // where there is no manager.
    EXPECT_EQ(sysmidi_purge_missing(), 0);
    EXPECT_TRUE(m->missinginports.empty());
    EXPECT_TRUE(m->missingoutports.empty());
    EXPECT_EQ(sysmidi_nametoport(gensym("Keys"), 1), keys);

    vorl::audiomidi::free_instance();
    EXPECT_EQ(sysmidi_purge_missing(), 0) << "no manager: nothing to purge";
}

TEST_F(SysMidi, WithoutPortsOrDriverThereIsOnePortOfSixteenChannels)
{
    EXPECT_EQ(sysmidi_hasdriver(), 0);
    // With an empty list the count is still 1, and the 16 channels are those of that one port.
    EXPECT_EQ(sysmidi_numinports(), 1);
    EXPECT_EQ(sysmidi_inchans(), 16);
    EXPECT_EQ(sysmidi_outchans(), 16);
    short abbrev = 0;
    short found = 0;
    // With a manager but no ports the id is -1, whereas without a manager the same question gives
    // 0.
    EXPECT_EQ(sysmidi_parseport(gensym("b"), 1, &abbrev, &found), -1);
    vorl::audiomidi::free_instance();
    EXPECT_EQ(sysmidi_parseport(gensym("b"), 1, &abbrev, &found), 0);
    EXPECT_EQ(sysmidi_offsettoport(0, 1), nullptr);
    // Nothing is checked after this call: it is enough that it returns, given a null port and no
    // manager.
    sysmidi_sendbytes(nullptr, 3, 0x90, 60, 64);
}

// What the table's operations are asked about: the test driver, its counters and the id of a port. The
// driver is only pointed at: once the manager is freed, so is the driver.
struct Subject {
    sysmididriver *driver;
    const long *opened;
    const std::vector<std::string> *sent;
    // An input port's id, which the idtoport operation looks up among the inputs. It is a copy, so
    // it outlives the port.
    int64_t id;
};

// Each operation of the table, with arguments that find something while the manager has its ports and
// a packet waits, and its answer as text (with what it posted, opened or sent).
struct Operation {
    const char *name;
    // A plain function pointer, so the lambdas below can capture nothing and get all they need
    // through the two arguments.
    std::string (*answer)(interface_sysmidi &table, const Subject &subject);
};

// Gives a null port a text of its own, so that finding no port can be compared like any other
// answer.
std::string port_name(const midiportinfo *port) { return port ? port->name->name : "none"; }

const Operation operations[] = {
    {"hasdriver", [](interface_sysmidi &t, const Subject &) { return std::to_string(t.hasdriver()); }},
    {"usingdriver", [](interface_sysmidi &t, const Subject &) { return std::to_string(t.usingdriver()); }},
    {"haspacket", [](interface_sysmidi &t, const Subject &) { return std::to_string(t.haspacket()); }},
    {"takepacket",
     [](interface_sysmidi &t, const Subject &) {
         // Taking the packet uses it up, so haspacket has to come earlier in the list to see it
         // waiting.
         vorl::sched::MidiPacket packet;
         return std::to_string(t.takepacket(packet)) + " " + port_name(packet.port);
     }},
    {"idtoport", [](interface_sysmidi &t, const Subject &s) { return port_name(t.idtoport(s.id, 1)); }},
    {"abbrevtoport", [](interface_sysmidi &t, const Subject &) { return port_name(t.abbrevtoport(1, 1)); }},
    {"indextoport", [](interface_sysmidi &t, const Subject &) { return port_name(t.indextoport(0, 0)); }},
    {"offsettoport", [](interface_sysmidi &t, const Subject &) { return port_name(t.offsettoport(16, 0)); }},
    {"inchans", [](interface_sysmidi &t, const Subject &) { return std::to_string(t.inchans()); }},
    {"outchans", [](interface_sysmidi &t, const Subject &) { return std::to_string(t.outchans()); }},
    {"nametoport_flags",
     [](interface_sysmidi &t, const Subject &) { return port_name(t.nametoport_flags(gensym("key"), 1, 1)); }},
    {"parseport",
     [](interface_sysmidi &t, const Subject &) {
         // The 9s are no answer the manager gives here, so they show up in the text if an
         // operation leaves its outputs unwritten.
         short abbrev = 9;
         short found = 9;
         const int64_t id = t.parseport(gensym("b"), 1, &abbrev, &found);
         return std::to_string(id) + " " + std::to_string(abbrev) + " " + std::to_string(found);
     }},
    {"listinfo",
     [](interface_sysmidi &t, const Subject &) {
         // Cleared first so that the number counts only the lines this listing posts.
         vorl::test::core_double().clear();
         t.listinfo();
         return std::to_string(vorl::test::posted_texts().size());
     }},
    {"openports",
     [](interface_sysmidi &t, const Subject &s) {
         t.openports(nullptr);
         return std::to_string(*s.opened);
     }},
    {"sendbytes",
     [](interface_sysmidi &t, const Subject &s) {
         // A port on the stack, in none of the manager's lists, shows that sending goes by the
         // driver the port names. Once the manager is freed that pointer is stale and must not be
         // followed.
         midiportinfo port{};
         port.name = gensym("Loose");
         port.driver = s.driver;
         t.sendbytes(&port, 3, 0x90, 60, 64);
         return std::to_string(s.sent->size());
     }},
};

// The objects and the scheduler reach the manager through its table at any time: it answers with the
// manager's ports while there is one, and as the kernel's own table (no manager) once it is freed.
TEST_F(SysMidi, ItsTableAnswersAsTheKernelsOwnOnceTheManagerIsFreed)
{
    two_ports_each_way();
    const Bytes note{0x90, 60, 100};
    sysmidi_enqbigpacket(sysmidi_indextoport(0, 1), note.data(), 3, 0, 0.0);
    // Filled while the ports exist, because the id is read from a port that goes with the manager.
    const Subject subject{&driver_->d, &opened_, &sent_, sysmidi_indextoport(0, 1)->id};
    interface_sysmidi &table = vorl::audiomidi::sysmidi_interface();
    // The base class as it stands is the kernel's own table, the one to compare with.
    interface_sysmidi kernel_own;
    for (const Operation &op : operations) {
        // The kernel's table has to be asked first, since openports and sendbytes answer with
        // running counts. It reads 0 opened, then the manager's table raises that to 1; the other
        // way round both would read 1 and the answers would not differ.
        const std::string own = op.answer(kernel_own, subject);
        EXPECT_NE(op.answer(table, subject), own) << op.name << " with the manager";
    }
    vorl::audiomidi::free_instance();
    // The counts stay at what the first round left, so both tables must read the same number, and
    // any opening or sending without a manager would make them differ.
    for (const Operation &op : operations)
        EXPECT_EQ(op.answer(table, subject), op.answer(kernel_own, subject)) << op.name << " without it";
}

TEST_F(SysMidi, AutosetupLettersAndOffsetsThePortsInOrder)
{
    two_ports_each_way();
    midiportinfo *pads = sysmidi_nametoport(gensym("Pads"), 1);
    ASSERT_NE(pads, nullptr);
    // The second input has letter number 2, which is b, and starts after the 16 channels of the
    // first: (2 - 1) * 16 = 16.
    EXPECT_EQ(pads->abbrev, 2);
    EXPECT_EQ(pads->channeloffset, 16);
    EXPECT_EQ(sysmidi_abbrevtoport(2, 1), pads);
    EXPECT_EQ(sysmidi_offsettoport(16, 1), pads);
    EXPECT_EQ(sysmidi_indextoport(1, 1), pads);
    EXPECT_EQ(sysmidi_idtoport(pads->id, 1), pads);
    EXPECT_EQ(sysmidi_idtooffset(pads->id, 1), 16);
    // Ids are looked up within one direction, so an input's id finds nothing among the outputs.
    EXPECT_EQ(sysmidi_idtoport(pads->id, 0), nullptr);
    // With flags 0 the name must match as it is; with 1 "pad" is enough to find "Pads", though
    // both its case and its length differ.
    EXPECT_EQ(sysmidi_nametoport_flags(gensym("pad"), 1, 0), nullptr);
    EXPECT_EQ(sysmidi_nametoport_flags(gensym("pad"), 1, 1), pads);
    EXPECT_EQ(sysmidi_inchans(), 32);
    EXPECT_EQ(sysmidi_hasdriver(), 1);
}

// The lookups the drivers use: a port marked deleted but not yet removed still counts by raw list
// position and is walked over, but has no index among the ports.
TEST_F(SysMidi, TheDriversLookupsSkipAPortMarkedDeletedOnlyWhereTheyCountIndexes)
{
    two_ports_each_way();
    midiportinfo *keys = sysmidi_nametoport(gensym("Keys"), 1);
    midiportinfo *pads = sysmidi_nametoport(gensym("Pads"), 1);
    pads->data1 = 77;
    // Only marks the port: it stays in the list until sysmidi_deletemarked below, which is the
    // state the next checks look at.
    keys->deleted = 1;
    EXPECT_EQ(sysmidi_data1toport(77, 1), pads);
    EXPECT_EQ(sysmidi_data1toport(77, 0), nullptr);
    // Names go by raw position, so Keys still holds 0 and Pads 1, while by index Pads is already 0
    // and Keys has none (-1).
    EXPECT_STREQ(sysmidi_indextoname(0, 1)->name, "Keys");
    EXPECT_STREQ(sysmidi_indextoname(1, 1)->name, "Pads");
    EXPECT_EQ(sysmidi_indextoname(2, 1), nullptr);
    EXPECT_EQ(sysmidi_indextoname(-1, 1), nullptr);
    EXPECT_EQ(sysmidi_porttoindex(keys, 1), -1);
    EXPECT_EQ(sysmidi_porttoindex(pads, 1), 0);
    EXPECT_EQ(sysmidi_porttoindex(pads, 0), -1);
    EXPECT_EQ(sysmidi_indextoport(0, 1), pads);
    midiportinfo **indexed = nullptr;
    // The count covers the one unmarked port, but the array is sized by the raw list: two entries
    // plus one, so indexes 0 to 2 may be read. The caller frees it.
    ASSERT_EQ(sysmidi_getindexedports(1, &indexed), 1);
    EXPECT_EQ(indexed[0], pads);
    EXPECT_EQ(indexed[1], nullptr);
    EXPECT_EQ(indexed[2], nullptr) << "one more entry than the list holds, cleared";
    sysmem_freeptr(indexed);
    std::vector<std::string> walked;
    // The plus turns the lambda into a plain function pointer. It can capture nothing, so the
    // vector travels through the void pointer.
    sysmidi_iterate(
        +[](midiportinfo *port, void *arg) {
            static_cast<std::vector<std::string> *>(arg)->push_back(port->name->name);
        },
        &walked, 0);
    EXPECT_EQ(walked, (std::vector<std::string>{"Synth", "Drums"}));
    // Now Keys really leaves the list, and Pads moves from raw position 1 to 0.
    sysmidi_deletemarked(1);
    EXPECT_EQ(sysmidi_nametoport(gensym("Keys"), 1), nullptr);
    EXPECT_STREQ(sysmidi_indextoname(0, 1)->name, "Pads");
}

TEST_F(SysMidi, ParsingAPortArgument)
{
    two_ports_each_way();
    const int64_t keys = sysmidi_nametoport(gensym("Keys"), 1)->id;
    const int64_t pads = sysmidi_nametoport(gensym("Pads"), 1)->id;
    struct Case {
        const char *name;
        int64_t id;
        short abbrev;
        short found;
    };
    // A name is tried as a port's name and as a letter. With two inputs, "c" and "Nowhere" match
    // nothing and fall back to the first port with abbrev and found 0, while "none" and "all" give
    // id 0, no port at all.
    const Case cases[] = {
        {"Pads", pads, 2, 1}, {"b", pads, 2, 1}, {"c", keys, 0, 0}, {"Nowhere", keys, 0, 0}, {"none", 0, 0, 0},
        {"all", 0, 0, 0},
    };
    for (const Case &c : cases) {
        // Starting at -1 shows that both outputs are written even when nothing is found, since no
        // case expects -1.
        short abbrev = -1;
        short found = -1;
        EXPECT_EQ(sysmidi_parseport(gensym(c.name), 1, &abbrev, &found), c.id) << c.name;
        EXPECT_EQ(abbrev, c.abbrev) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
    }
}

TEST_F(SysMidi, OutputGoesThroughThePortsDriverAndPortsOpenOnce)
{
    two_ports_each_way();
    // Offset 16 among the outputs is the second one, Drums. The driver notes the status byte in
    // decimal, so 0x93 appears as 147.
    sysmidi_sendbytes(sysmidi_offsettoport(16, 0), 3, 0x93, 60, 0);
    // This port has no driver, so what is sent to it goes nowhere and sent_ keeps just the Drums
    // entry.
    midiportinfo *orphan = sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Orphan"), nullptr, 0, 1);
    sysmidi_sendbytes(orphan, 1, 0xF8, 0, 0);
    EXPECT_EQ(sent_, (std::vector<std::string>{"Drums 147 60 0"}));
    // The second call must not ask the driver again, or the count would be 2.
    sysmidi_openports(nullptr);
    sysmidi_openports(nullptr);
    EXPECT_EQ(opened_, 1);
}

TEST_F(SysMidi, ThePortListsAreTheManagersOwnAndNoneWithoutAManager)
{
    two_ports_each_way();
    void *m = sysmidi_getinstance();
    vorl::audiomidi::PortList *in = vorl::audiomidi::sysmidi_getinports(m);
    vorl::audiomidi::PortList *out = vorl::audiomidi::sysmidi_getoutports(m);
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(in->size(), 2u);
    EXPECT_STREQ((*in)[1]->name->name, "Pads");
    EXPECT_STREQ((*out)[0]->name->name, "Synth");
    // The messages return the very lists the functions do, so the pointers themselves are
    // compared.
    EXPECT_EQ(object_method(static_cast<object *>(m), gensym("getinports")), in);
    EXPECT_EQ(object_method(static_cast<object *>(m), gensym("getoutports")), out);
    // The pointers in and out are not to be used from here on: the lists belonged to the manager
    // just freed.
    vorl::audiomidi::free_instance();
    EXPECT_EQ(vorl::audiomidi::sysmidi_getinports(sysmidi_getinstance()), nullptr);
}

TEST_F(SysMidi, ListInfoPostsEachPort)
{
    two_ports_each_way();
    sysmidi_listinfo();
    for (const char *line : {"input ports", " 2 -- Pads (testdriver) b 0", "output ports", " 1 -- Synth (testdriver) a 0"}) {
        bool seen = false;
        // rfind from position 0 matches only at the start of the text, so a posted line may go on
        // after the part given here. Port numbers in the listing count from 1.
        for (const std::string &text : vorl::test::posted_texts())
            seen = seen || text.rfind(line, 0) == 0;
        EXPECT_TRUE(seen) << line;
    }
}

TEST_F(SysMidi, QueuedPacketsComeOutWholeAndInOrder)
{
    two_ports_each_way();
    midiportinfo *keys = sysmidi_indextoport(0, 1);
    midiportinfo *pads = sysmidi_indextoport(1, 1);
    const Bytes note{0x90, 60, 100};
    Bytes sysex(20000, 0x11);
    sysex.front() = 0xF0;
    sysex.back() = 0xF7;
    sysmidi_enqbigpacket(keys, note.data(), 3, 0, 12.5);
    // A disabled port's packet does not even cost a take: the two takes below give the note and
    // then the sysex, with no failed one between them.
    pads->enable = 0;
    sysmidi_enqbigpacket(pads, note.data(), 3, 0, 13.0);  // a disabled port's input is dropped
    sysmidi_enqbigpacket(keys, sysex.data(), static_cast<long>(sysex.size()), 0, 14.0);
    EXPECT_EQ(sysmidi_haspacket(), 1);
    // The ring has grown to 2 to the 15th: half of that, 16384, could not hold the 20000 bytes of
    // the sysex.
    EXPECT_EQ(vorl::audiomidi::manager()->queue.capacity(), 32768u);
    {
        vorl::sched::MidiPacket packet;
        ASSERT_TRUE(interface_sysmidi_takepacket(packet));
        EXPECT_EQ(packet.port, keys);
        EXPECT_EQ(Bytes(packet.bytes(), packet.bytes() + packet.length), note);
        EXPECT_EQ(packet.time, 12.5);
        // A three-byte message is held inside the packet itself, so no block is allocated for it.
        EXPECT_EQ(packet.block, nullptr);
    }
    {
        vorl::sched::MidiPacket packet;
        ASSERT_TRUE(interface_sysmidi_takepacket(packet));
        EXPECT_EQ(Bytes(packet.bytes(), packet.bytes() + packet.length), sysex);
        EXPECT_EQ(packet.time, 14.0);
    }
    vorl::sched::MidiPacket none;
    EXPECT_FALSE(interface_sysmidi_takepacket(none));
    EXPECT_EQ(sysmidi_haspacket(), 0);
}

TEST_F(SysMidi, TheRingWrapsAroundWithoutGrowing)
{
    two_ports_each_way();
    midiportinfo *keys = sysmidi_indextoport(0, 1);
    // The thousand packets carry 10500 bytes besides their headers (50 rounds of 1 to 20, 210
    // bytes each). Each is taken before the next is queued, so the ring needs room for one at a
    // time.
    for (int i = 0; i < 1000; ++i) {
        // Lengths from 1 to 20 bytes: inline and in a block, split anywhere by the ring's end.
        Bytes bytes(static_cast<size_t>(i % 20 + 1), static_cast<unsigned char>(i));
        sysmidi_enqbigpacket(keys, bytes.data(), static_cast<long>(bytes.size()), 0, i);
        vorl::sched::MidiPacket packet;
        ASSERT_TRUE(interface_sysmidi_takepacket(packet)) << i;
        ASSERT_EQ(Bytes(packet.bytes(), packet.bytes() + packet.length), bytes) << i;
        ASSERT_EQ(packet.time, i);
    }
    // Room given back by each take must be used again; if it were not, the bytes would pile up and
    // the ring would have to grow.
    EXPECT_EQ(vorl::audiomidi::manager()->queue.capacity(), vorl::audiomidi::MidiQueue::initial_capacity);
}

TEST_F(SysMidi, PacketsQueuedOnADriversThreadArriveWholeAndInOrder)
{
    two_ports_each_way();
    midiportinfo *keys = sysmidi_indextoport(0, 1);
    constexpr int packets = 2000;
    // Every hundredth packet is long enough to make the ring grow while the other side takes.
    auto length_of = [](int i) { return static_cast<size_t>(i % 100 == 99 ? 5000 + i : i % 20 + 1); };
    // The driver's side only queues and the test's thread only takes, so this runs one writer
    // against one reader, with the packet's number as its time and, cut to a byte, as its content.
    std::thread driver([&] {
        for (int i = 0; i < packets; ++i) {
            Bytes bytes(length_of(i), static_cast<unsigned char>(i));
            sysmidi_enqbigpacket(keys, bytes.data(), static_cast<long>(bytes.size()), 0, i);
        }
    });
    int taken = 0;
    while (taken < packets) {
        vorl::sched::MidiPacket packet;
        // A failed take here just means that the other thread has not queued the next packet yet,
        // so it is tried again.
        if (!interface_sysmidi_takepacket(packet)) {
            std::this_thread::yield();
            continue;
        }
        // The time shows the order, the length that the header is right, and the last byte that
        // the content arrived to its end. Packet 99, for example, has 5099 bytes, each of them 99.
        const bool whole = packet.time == taken && static_cast<size_t>(packet.length) == length_of(taken) &&
                           packet.bytes()[packet.length - 1] == static_cast<unsigned char>(taken);
        // EXPECT and break rather than ASSERT: returning from here would destroy a thread not yet
        // joined, which ends the whole program.
        EXPECT_TRUE(whole) << "packet " << taken;
        if (!whole)
            break;
        ++taken;
    }
    driver.join();
}

TEST_F(SysMidi, AStampNowPacketTakesTheLogicalTimeWhenTaken)
{
    two_ports_each_way();
    const Bytes note{0x90, 60, 100};
    // The 1 asks for the time to be set when the packet is taken. The -1000.0 is there to be
    // ignored: if it were kept, the comparison with the clock below would fail.
    sysmidi_enqbigpacket(sysmidi_indextoport(0, 1), note.data(), 3, 1, -1000.0);
    double before = 0;
    clock_getftime(&before);
    vorl::sched::MidiPacket packet;
    ASSERT_TRUE(interface_sysmidi_takepacket(packet));
    EXPECT_GE(packet.time, before);
}

TEST_F(SysMidi, ThePacketsOfAPortWithoutDriverAreDroppedAndTheRingKeptInStep)
{
    two_ports_each_way();
    midiportinfo *orphan = sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Orphan"), nullptr, 1, 1);
    const Bytes bytes(40, 0x22);
    // Queued ahead of the good packet, so its 40 bytes must be stepped over for the next header to
    // be found.
    sysmidi_enqbigpacket(orphan, bytes.data(), 40, 0, 1.0);
    const Bytes note{0x90, 60, 100};
    sysmidi_enqbigpacket(sysmidi_indextoport(0, 1), note.data(), 3, 0, 2.0);
    vorl::sched::MidiPacket dropped;
    // False does not always mean an empty queue: this take uses up the dropped packet, and the
    // next one gives the note waiting behind it.
    EXPECT_FALSE(interface_sysmidi_takepacket(dropped));
    vorl::sched::MidiPacket packet;
    ASSERT_TRUE(interface_sysmidi_takepacket(packet));
    EXPECT_EQ(Bytes(packet.bytes(), packet.bytes() + packet.length), note);
}

TEST_F(SysMidi, WithTheDebugSwitchOnTheQueuePostsWhatItTakesAndWhatItDrops)
{
    two_ports_each_way();
    midiportinfo *keys = sysmidi_indextoport(0, 1);
    midiportinfo *orphan = sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Orphan"), nullptr, 1, 1);
    const Bytes note{0x90, 60, 100};
    struct Switch {
        explicit Switch(bool on) { vorl::test::setKernelSetting(&vorl::kernel::Settings::debug, on); }
        // Puts the switch off at the end of each round, also when a failed ASSERT leaves the test
        // early, so that later tests do not run with it on.
        ~Switch() { vorl::test::setKernelSetting(&vorl::kernel::Settings::debug, false); }
    };
    // The message names the port by its address in decimal, so the expected text has to be built
    // from the pointer.
    const std::string got = "got data 3 bytes port " + std::to_string(reinterpret_cast<intptr_t>(keys));
    for (const bool on : {true, false}) {
        Switch debug(on);
        // Without this the second round, with the switch off, would still find the messages of the
        // first.
        vorl::test::core_double().clear();
        sysmidi_enqbigpacket(keys, note.data(), 3, 0, 1.0);
        sysmidi_enqbigpacket(orphan, note.data(), 3, 0, 2.0);
        vorl::sched::MidiPacket taken, dropped;
        ASSERT_TRUE(interface_sysmidi_takepacket(taken));
        EXPECT_FALSE(interface_sysmidi_takepacket(dropped));
        // Each message must appear with the switch on and stay away with it off, so the expected
        // answer is the switch itself.
        EXPECT_EQ(vorl::test::was_posted(got), on) << on;
        EXPECT_EQ(vorl::test::was_posted("MIDI packet header invalid"), on) << on;
    }
}

TEST_F(SysMidi, TheMidiObjectsUseItsPorts)
{
    two_ports_each_way();
    vorl::test::BoxProbe in("notein b 1");
    // Channel 20 lies past the first output's 16, so it is channel 4 of the second, Drums: the
    // status byte becomes 0x90 + 3 = 0x93, or 147.
    vorl::test::BoxProbe out("noteout 20");
    ASSERT_TRUE(in);
    ASSERT_TRUE(out);
    const Bytes on_b{0x90, 60, 100};
    sysmidi_enqbigpacket(sysmidi_abbrevtoport(2, 1), on_b.data(), 3, 0, 0.0);
    vorl::sched::MidiPacket packet;
    ASSERT_TRUE(interface_sysmidi_takepacket(packet));
    double now = 0;
    scheduler_gettime(scheduler_get(), &now);
    // The test does the scheduler's part by hand: it takes the packet from the queue and passes it
    // on, so no running scheduler is needed.
    sched_midipacket_scheduler(packet.port, packet.bytes(), packet.length, nullptr, now);
    // The right outlet speaks first, so the velocity 100 comes before the pitch 60. The box
    // listens to channel 1 of port b, where the packet was queued.
    EXPECT_EQ(in.heard(), (std::vector<std::string>{"1: int 100", "0: int 60"}));
    out.send(60L);
    EXPECT_EQ(sent_, (std::vector<std::string>{"Drums 147 60 0"}));
}

}  // namespace
