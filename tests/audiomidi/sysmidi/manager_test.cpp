// The MIDI manager with real driver externals: which files of the driver folder become drivers, the
// preferences file each driver's settings go to at shut-down and come back from, the manager's
// messages and their errors, removing ports, and what its input queue drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audiomidi/sysmidi/sysmidi.h"
#include "audiomidi/sysmidi/support/manager_fixture.h"
#include "kernel/base/method_cast.h"
#include "kernel/sched/interface_sysmidi.h"
#include "kernel/sched/midipacket.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"
#include "vorl/class.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace vorl::test {

namespace {

using Bytes = std::vector<unsigned char>;

// Answers null when no input port of that name is listed, so the tests assert on the pointer
// before they read a field they could not do without.
midiportinfo *in_port(const char *name) { return sysmidi_nametoport(gensym(name), 1); }

TEST_F(MidiManager, OnlyTheGoodDriversOfTheFolderAreAddedAndEveryTryIsLogged)
{
    // The files put into the driver folder and the names the manager must list after loading them.
    struct Case {
        std::vector<std::string> files;
        std::vector<std::string> added;
    };
    // The three bad files fail in different ways: one registers no class, one has no
    // "mididriverinfo", one sets available to 0. The last case puts the good driver beside them,
    // to show that they do not keep it out.
    const Case cases[] = {
        {{}, {}},
        {{"noobject", "noinfo", "unavailable"}, {}},
        {{"noobject", "noinfo", "unavailable", "loopback"}, {"loopback"}},
    };
    for (const Case &c : cases) {
        restart_manager();
        // Without this the files of the preceding case would still be in the folder and be tried
        // again.
        std::filesystem::remove_all(scratch_.path() / "data/Vorl/mididrivers");
        install_drivers(c.files);
        // The number of posted texts is compared below, so what was posted before the load must
        // not count.
        core_double().clear();
        LogCapture log;
        load_drivers();
        const std::string label = std::to_string(c.files.size()) + " files";
        EXPECT_EQ(driver_names(), c.added) << label;
        for (const std::string &file : c.files)
            EXPECT_TRUE(log.contains("-> sysmidi_trydriver(" + file + ".qjl_x86_64)")) << file;
        // The message is expected exactly when no driver was added: once in the first two cases,
        // not at all in the third.
        EXPECT_EQ(was_posted("No midi driver folder or default driver"), c.added.empty()) << label;
        // The files that are no driver leave nothing on the console.
        EXPECT_EQ(posted_texts().size(), c.added.empty() ? 1u : 0u) << label;
        if (c.added.empty()) {
            // Even without a driver the manager counts one input port with 16 channels, so callers
            // that loop over ports or size by channels do not meet a zero.
            EXPECT_EQ(sysmidi_numinports(), 1) << label;
            EXPECT_EQ(sysmidi_inchans(), 16) << label;
            EXPECT_EQ(sysmidi_nametoport(gensym("Loop"), 1), nullptr) << label;
        } else {
            EXPECT_NE(in_port("Loop"), nullptr) << "announced at set-up";
            // The driver took its flag in ext_main, while the file was loading. Asking for it now
            // still tells whether "#SM_DI" was bound to the manager at that moment.
            tell(vorl::audiomidi::manager()->drivers.front(), "loadcontext");
            EXPECT_TRUE(was_posted("loopback: loaded with the manager bound: 1"));
        }
    }
}

TEST_F(MidiManager, ShutDownWritesEachDriversPreferencesThenStopsIt)
{
    install_drivers({"loopback"});
    load_drivers();
    tell("portabbrev innum Loop 2");
    tell("portoffset innum Loop 32");
    // In "portenable" and "mappingenable" the first number is the value and the second the
    // direction, 0 for input and 1 for output. This is the reverse of sysmidi_createport and
    // sysmidi_nametoport, where 1 means input. So this line disables the input "Loop", and the
    // next turns on the mapping of the output "Loop".
    tell("portenable Loop 0 0");
    tell("mappingenable Loop 1 1");
    tell("createinport Extra loopback");
    // The value goes into the driver's own field and comes back through its "saveprefs" method as
    // the "#MD" line that ends the file.
    tell(vorl::audiomidi::manager()->drivers.front(), "loopbacksetting 7");
    // An output port that is recorded as missing. It has no enable flag, hence the 0 in its
    // "portenable" line, and no dynamic flag, hence no "createport" line such as "Extra" gets. Its
    // settings are written all the same, so a device that is absent at shut-down does not lose
    // them.
    sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Gone"), vorl::audiomidi::manager()->drivers.front(), 0,
                       SYSMIDI_PORT_MISSING | SYSMIDI_PORT_SAVE);
    // The messages above can make the driver post too; from here on the one text expected is that
    // of its "stop" method.
    core_double().clear();
    sysmidi_stop();
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"loopback: stop"});
    const std::optional<std::string> text = prefs_file("midi@loopback.txt");
    ASSERT_TRUE(text);
    // The empty symbol of the first line is written as nothing, and read back as the default.
    EXPECT_EQ(*text, "vorl midi driverselect ;\n"
                     "#SM portabbrev innum Loop 2;\n"
                     "#SM portoffset innum Loop 32;\n"
                     "#SM portenable Loop 0 0;\n"
                     "#SM mappingenable Loop 1 0;\n"
                     "#SM createport innum Extra;\n"
                     "#SM portabbrev innum Extra 0;\n"
                     "#SM portoffset innum Extra 0;\n"
                     "#SM portenable Extra 1 0;\n"
                     "#SM mappingenable Extra 1 0;\n"
                     "#SM portabbrev outnum Loop 0;\n"
                     "#SM portoffset outnum Loop 0;\n"
                     "#SM portenable Loop 1 1;\n"
                     "#SM mappingenable Loop 1 1;\n"
                     "#SM portabbrev outnum Gone 0;\n"
                     "#SM portoffset outnum Gone 0;\n"
                     "#SM portenable Gone 0 1;\n"
                     "#SM mappingenable Gone 0 1;\n"
                     "#MD loopbacksetting 7;\n");
}

// The settings of a port that is absent when the file is read wait in a missing record and go over
// to the port when its driver announces it; a port made on request is made again.
TEST_F(MidiManager, APortAnnouncedAfterThePreferencesWereReadTakesItsSettings)
{
    install_drivers({"loopback"});
    // The file has to be there before load_drivers, which reads it. No driver announces "Later";
    // "Extra" is to be made again by request. The last two lines ask for the driver to be freed
    // and for "Loop" to be deleted, and the checks below expect both still there.
    write_prefs_file("midi@loopback.txt", "vorl midi driverselect \"\";\n"
                                          "#SM portabbrev innum Later 2;\n"
                                          "#SM portoffset innum Later 32;\n"
                                          "#SM portenable Later 0 0;\n"
                                          "#SM createport innum Extra;\n"
                                          "#SM portabbrev innum Extra 3;\n"
                                          "#MD loopbacksetting 9;\n"
                                          "#MD free;\n"
                                          "#SM deleteinport Loop;\n");
    load_drivers();
    ASSERT_EQ(driver_names(), std::vector<std::string>{"loopback"});
    // The remembered settings do not make a port: a lookup by name finds nothing until a driver
    // announces one.
    EXPECT_EQ(in_port("Later"), nullptr);
    ASSERT_NE(in_port("Extra"), nullptr) << "made again by its driver";
    EXPECT_EQ(in_port("Extra")->abbrev, 3);
    // The port was made through the driver's "createinport" method, which passes the dynamic flag,
    // so the next shut-down can write its "createport" line again.
    EXPECT_EQ(in_port("Extra")->dynamic, 1);
    EXPECT_NE(in_port("Loop"), nullptr) << "a preferences line deletes nothing";
    tell("createinport Later loopback");
    midiportinfo *later = in_port("Later");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->abbrev, 2);
    EXPECT_EQ(later->channeloffset, 32);
    // The driver creates the port with SYSMIDI_PORT_ENABLE, yet the remembered 0 wins: a port the
    // user had disabled does not come back enabled.
    EXPECT_EQ(later->enable, 0);
    // The record is used up when the port takes its settings; left in the list, it would stand for
    // a port that is now present.
    EXPECT_TRUE(vorl::audiomidi::manager()->missinginports.empty());
    // The driver's own line reached it: it writes the value back.
    sysmidi_stop();
    EXPECT_NE(prefs_file("midi@loopback.txt").value_or("").find("#MD loopbacksetting 9;"), std::string::npos);

    // After "purgemididevices" a port starts with the defaults.
    restart_manager();
    // This replaces the file that the shut-down above has just written, so that "Later" is again
    // known from its settings alone.
    write_prefs_file("midi@loopback.txt", "#SM portabbrev innum Later 2;\n");
    load_drivers();
    // The purge has to fall between reading the file and creating the port. Without it the port
    // would take letter 2, as in the first half of the test, and not 0.
    sysmidi_purge_missing();
    tell("createinport Later loopback");
    ASSERT_NE(in_port("Later"), nullptr);
    EXPECT_EQ(in_port("Later")->abbrev, 0);
}

TEST_F(MidiManager, MessagesReportTheirErrors)
{
    install_drivers({"loopback"});
    load_drivers();
    // A driver that makes and deletes no ports.
    static vorlclass *const plain_class = class_new("sysmidi_plain_driver", nullptr, nullptr, sizeof(sysmididriver), nullptr, 0);
    // Its class has no methods at all, so the manager finds nothing to call for making or deleting
    // a port. The name and the available flag are filled in by hand, since there is no
    // "mididriverinfo" to do it.
    auto *plain = static_cast<sysmididriver *>(object_alloc(plain_class));
    plain->name = gensym("plain");
    plain->available = 1;
    sysmidi_adddriver(plain);
    sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Plain"), plain, 1, SYSMIDI_PORT_ENABLE);
    // The loopback driver answers 0 when asked to delete a port whose name begins with "keep";
    // this one brings about the refusal in the table.
    tell("createinport keepme loopback");
    struct Case {
        const char *message;
        const char *error;
    };
    // The entries also fix the order of the checks. "createinport Loop" names no driver, but the
    // error is about the existing port and not about the default driver, so the name is looked at
    // first. With a new name and no driver given, the manager falls back on "alsaseq", which is
    // not loaded here.
    const Case cases[] = {
        {"createinport", "sysmidi: createinport: missing arguments"},
        {"createoutport 5", "sysmidi: createoutport: bad arguments"},
        {"createinport Loop", "sysmidi: createinport: port Loop already exists"},
        {"createinport New nosuch", "sysmidi: createinport: no driver nosuch"},
        {"createinport New", "sysmidi: createinport: no driver alsaseq"},
        {"createinport New plain", "sysmidi: createinport: plain does not support dynamic port creation"},
        {"deleteinport", "sysmidi: deleteinport: missing arguments"},
        {"deleteoutport 3", "sysmidi: deleteoutport: bad arguments"},
        {"deleteinport Nope", "sysmidi: deleteinport: no port Nope"},
        {"deleteinport Plain", "sysmidi: deleteinport: driver doesn't delete ports"},
        {"deleteinport keepme", "sysmidi: deleteinport: port keepme cannot be deleted"},
        {"driver 3", "sysmidi_driver: bad message"},
        {"inportinfo nosuch r", "sysmidi: inportinfo: no port nosuch"},
        {"outportinfo nosuch r", "sysmidi: outportinfo: no port nosuch"},
    };
    for (const Case &c : cases) {
        core_double().clear();
        tell(c.message);
        EXPECT_EQ(posted_texts(), std::vector<std::string>{c.error}) << c.message;
    }
    EXPECT_NE(in_port("keepme"), nullptr) << "refused by its driver, the port stays";
    EXPECT_EQ(in_port("New"), nullptr);
}

TEST_F(MidiManager, LettersStayUniqueAndTheIndexedSettingsChangeThePorts)
{
    install_drivers({"loopback"});
    load_drivers();
    // "B" becomes the second input port. The indexed messages below count from zero, so their
    // index 1 means "B" and 0 would mean "Loop".
    tell("createinport B loopback");
    tell("portabbrev innum Loop 1");
    tell("abbrev innum 1 1");
    EXPECT_EQ(in_port("B")->abbrev, 0) << "a letter another port has is refused";
    tell("abbrev innum 1 4");
    EXPECT_EQ(in_port("B")->abbrev, 4);
    // Zero stands for no letter, and setting it takes the letter 4 away again.
    tell("abbrev innum 1 0");
    EXPECT_EQ(in_port("B")->abbrev, 0);
    tell("offset innum 1 48");
    EXPECT_EQ(in_port("B")->channeloffset, 48);
    core_double().clear();
    tell("enable 1 0");
    EXPECT_EQ(in_port("B")->enable, 0);
    // The driver prints the previous value it is handed and then the field of the port itself. "1
    // -> 0" therefore shows that the record had already changed when the driver was told.
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"loopback: portenable B 1 -> 0"});
    // Letters and offsets are dealt out anew in port order: "Loop" gets letter 1, and "B" gets
    // letter 2 and offset 16, one port's worth of channels, in place of the 48 set above.
    tell("autosetup");
    EXPECT_EQ(in_port("Loop")->abbrev, 1);
    EXPECT_EQ(in_port("B")->abbrev, 2);
    EXPECT_EQ(in_port("B")->channeloffset, 16);
    EXPECT_EQ(sysmidi_has_outgoing_mapping(), 0);
    // The final 1 picks the output port "Loop". The answer follows the present state of the
    // mapping, so turning it off again below brings it back to 0.
    tell("mappingenable Loop 1 1");
    EXPECT_EQ(sysmidi_has_outgoing_mapping(), 1);
    tell("mappingenable Loop 0 1");
    EXPECT_EQ(sysmidi_has_outgoing_mapping(), 0);
}

TEST_F(MidiManager, PortInformationAndForwardedMessagesReachTheirReceivers)
{
    install_drivers({"loopback"});
    load_drivers();
    std::vector<std::string> heard;
    // The method below has to be a plain function, so its lambda can capture nothing and reaches
    // the test's local list through this pointer. It is set on each run because the class, being
    // static, is made once and kept.
    static std::vector<std::string> *s_heard = nullptr;
    s_heard = &heard;
    static vorlclass *const receiver_class = [] {
        vorlclass *c = class_new("sysmidi_info_receiver", nullptr, nullptr, sizeof(object), nullptr, 0);
        // The unary plus turns the lambda into a function pointer for as_method. The method writes
        // down the message name and its arguments, separated by spaces, as one line.
        class_addmethod(c, vorl::as_method(+[](object *, symbol *s, long argc, atom *argv) {
                            std::string text = s->name;
                            for (long i = 0; i < argc; ++i)
                                text += " " + std::string(atom_gettype(argv + i) == AT_SYMBOL
                                                              ? atom_getsym(argv + i)->name
                                                              : std::to_string(atom_getlong(argv + i)));
                            s_heard->push_back(text);
                        }),
                        "infolist", AT_VARARGS, 0);
        return c;
    }();
    auto *receiver = static_cast<object *>(object_alloc(receiver_class));
    // The manager finds the receiver by name, through the object bound to the symbol. The binding
    // is undone before the object is freed, or the symbol would go on pointing at freed memory.
    gensym("sysmidi_test_receiver")->thing = receiver;
    tell("portabbrev innum Loop 3");
    tell("inportinfo Loop sysmidi_test_receiver");
    gensym("sysmidi_test_receiver")->thing = nullptr;
    object_free(receiver);
    ASSERT_EQ(heard.size(), 1u);
    // The id is handed out at run time, so it is read from the port; the 3 after it is the letter
    // set above.
    EXPECT_EQ(heard[0], "infolist Loop loopback " + std::to_string(in_port("Loop")->id) + " 3 0 1 0 1");

    core_double().clear();
    // "driver" passes the rest of its message on to the driver. The first one makes the manager
    // open the ports beforehand, so "openports" is posted ahead of the ping.
    tell("driver ping 5");
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{"loopback: openports", "loopback: ping 5"}));
    tell("driver ping 6");
    EXPECT_EQ(posted_texts().back(), "loopback: ping 6") << "the ports open once";
    EXPECT_EQ(posted_texts().size(), 3u);
}

// The manager's own messages: what each posts, asks of the drivers or tells its hooks and clients.
TEST_F(MidiManager, ItsOwnMessagesReachTheDriversHooksAndClients)
{
    install_drivers({"loopback"});
    load_drivers();
    // Static, so that the lambdas below can reach it without a capture; it keeps its contents
    // between runs and has to be cleared first.
    static std::vector<std::string> heard;
    heard.clear();
    // The hook is added to this one manager object and not to its class, so a manager made later
    // does not have it.
    object_addmethod(sysmidi_getinstance(),
                     vorl::as_method(+[](object *) { heard.emplace_back("midisetup_invalidate"); }),
                     "midisetup_invalidate", 0);
    static vorlclass *const client_class = [] {
        vorlclass *c = class_new("sysmidi_test_client", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(c, vorl::as_method(+[](object *, symbol *, symbol *message, void *, void *) {
                            heard.emplace_back(message->name);
                        }),
                        "notify", AT_DIRECT, 0);
        return c;
    }();
    auto *client = static_cast<object *>(object_alloc(client_class));
    // Attached, the client receives the manager's notifications through its "notify" method. It
    // writes to the same list as the hook, so each case checks both at once.
    ASSERT_EQ(object_attach_byptr(client, static_cast<object *>(sysmidi_getinstance())), 0);
    struct Case {
        const char *message;
        std::vector<std::string> posted;
        std::vector<std::string> heard;
    };
    // An empty list is a check too: "driverselect" must post nothing and tell nobody, and
    // "autosetup" must call the hook without notifying the client.
    const Case cases[] = {
        {"revert", {"sysmidi: revert"}, {}},
        {"systemsetup", {"loopback: setupdialog"}, {}},
        {"driverselect loopback", {}, {}},
        {"autosetup", {}, {"midisetup_invalidate"}},
    };
    for (const Case &c : cases) {
        core_double().clear();
        heard.clear();
        tell(c.message);
        EXPECT_EQ(posted_texts(), c.posted) << c.message;
        EXPECT_EQ(heard, c.heard) << c.message;
    }
    // A driver's "driverchanged" becomes the manager's "sysmidi_changed" to its clients.
    heard.clear();
    // Sent by hand, with the driver as the sender. The second call carries a message the manager
    // does not pass on, which is why a single entry is expected.
    object_method(sysmidi_getinstance(), gensym("notify"), gensym("nobox"), gensym("driverchanged"),
                  vorl::audiomidi::manager()->drivers.front(), nullptr);
    object_method(sysmidi_getinstance(), gensym("notify"), gensym("nobox"), gensym("other"),
                  vorl::audiomidi::manager()->drivers.front(), nullptr);
    EXPECT_EQ(heard, std::vector<std::string>{"sysmidi_changed"});
    // The client must leave the manager before it is freed, or a later notification would go to a
    // dead object.
    object_detach_byptr(client, static_cast<object *>(sysmidi_getinstance()));
    object_free(client);

    // Freed, the manager tells its hook last, when its calls answer as without it.
    heard.clear();
    object_addmethod(sysmidi_getinstance(), vorl::as_method(+[](object *) {
                         heard.emplace_back(std::string("uninit, drivers ") + std::to_string(sysmidi_hasdriver()) +
                                            (sysmidi_getinstance() ? ", manager" : ", no manager"));
                     }),
                     "uninit", 0);
    // The hook runs inside this call. Its text shows that by then sysmidi_hasdriver answers 0 and
    // sysmidi_getinstance null, so a hook must not count on reaching the manager through them.
    // Nothing after this point may send the manager a message.
    vorl::audiomidi::free_instance();
    EXPECT_EQ(heard, std::vector<std::string>{"uninit, drivers 0, no manager"});
}

// The driver of the system's MIDI service reads the older file "vorlmidiprefs.txt" when it has no file of
// its own; no other driver does, and its own file goes first.
TEST_F(MidiManager, TheSystemDriverFallsBackOnTheOlderPreferencesFile)
{
    write_prefs_file("vorlmidiprefs.txt", "#SM portabbrev innum Old 5;\n");
    static vorlclass *const driver_class =
        class_new("sysmidi_named_driver", nullptr, nullptr, sizeof(sysmididriver), nullptr, 0);
    struct Case {
        const char *driver;
        const char *own_file;
        long abbrev;  // of the remembered port "Old", -1 for none
    };
    // With only the older file there, "alsaseq" takes letter 5 from it and "loopback" takes
    // nothing. Given its own file, "alsaseq" takes 7, so the two files are not merged with the
    // older one winning.
    const Case cases[] = {
        {"alsaseq", nullptr, 5},
        {"loopback", nullptr, -1},
        {"alsaseq", "#SM portabbrev innum Old 7;\n", 7},
    };
    for (const Case &c : cases) {
        restart_manager();
        const std::string own = std::string("midi@") + c.driver + ".txt";
        if (c.own_file)
            write_prefs_file(own, c.own_file);
        auto *driver = static_cast<sysmididriver *>(object_alloc(driver_class));
        driver->name = gensym(c.driver);
        driver->available = 1;
        // Adding the driver is what reads its preferences, so the name has to be set before this
        // call: it decides which file is looked for.
        sysmidi_adddriver(driver);
        const auto &missing = vorl::audiomidi::manager()->missinginports;
        // No driver announces "Old", so its settings wait in the list of missing ports. An empty
        // list means that no file was read for this driver.
        const long abbrev = missing.empty() ? -1 : missing.front()->abbrev;
        EXPECT_EQ(abbrev, c.abbrev) << c.driver << (c.own_file ? " with its own file" : "");
        // The scratch folder outlives the case; a file left here would be taken for the own file
        // of a later case with the same driver.
        std::filesystem::remove(scratch_.path() / "config/Vorl" / own);
    }
}

// The objects hear of a removed port while its record is still whole, and it is out of the list by then.
TEST_F(MidiManager, AnAcceptedDeleteReassignsTheObjectsBeforeTheRecordIsFreed)
{
    install_drivers({"loopback"});
    load_drivers();
    tell("createinport Gone loopback");
    static std::vector<std::string> reassigned;
    reassigned.clear();
    // Reading the name needs a record that has not been freed, and the lookup by that name needs
    // the port to be off the list already. The text "Gone 1 unlisted" proves both, the 1 standing
    // for input.
    object_addmethod(sysmidi_getinstance(), vorl::as_method(+[](object *, midiportinfo *port, long input) {
                         reassigned.push_back(std::string(port->name->name) + " " + std::to_string(input) + " " +
                                              (sysmidi_nametoport(port->name, 1) ? "listed" : "unlisted"));
                     }),
                     "reassignobjects", AT_DIRECT, 0);
    core_double().clear();
    tell("deleteinport Gone");
    EXPECT_EQ(posted_texts(), std::vector<std::string>{});
    EXPECT_EQ(reassigned, std::vector<std::string>{"Gone 1 unlisted"});
    EXPECT_EQ(in_port("Gone"), nullptr);
}

TEST_F(MidiManager, TheInputQueueDropsWhatItCannotDeliver)
{
    install_drivers({"loopback"});
    load_drivers();
    // The pointer is kept for the whole test, which holds because "Loop" is disabled for a while
    // but never deleted.
    midiportinfo *loop = in_port("Loop");
    const Bytes note{0x90, 60, 100};

    // A packet of a port removed while it waited is dropped unread; the packets after it arrive.
    tell("createinport Gone loopback");
    // The packet is queued while its port exists and the port is deleted before anyone takes it.
    // The last argument is the time stamp, by which the packets are told apart below.
    sysmidi_enqbigpacket(in_port("Gone"), note.data(), 3, 0, 1.0);
    tell("deleteinport Gone");
    sysmidi_enqbigpacket(loop, note.data(), 3, 0, 2.0);
    core_double().clear();
    {
        vorl::sched::MidiPacket dropped;
        // Taking a packet of a removed port uses it up and answers false, although a good packet
        // waits behind it. False therefore does not mean that the queue is empty.
        EXPECT_FALSE(interface_sysmidi_takepacket(dropped));
        vorl::sched::MidiPacket packet;
        ASSERT_TRUE(interface_sysmidi_takepacket(packet));
        EXPECT_EQ(packet.time, 2.0);
    }
    EXPECT_EQ(posted_texts(), std::vector<std::string>{"sysmidi: 1 MIDI input packets dropped"});

    // A disabled port's input never arrives.
    tell("portenable Loop 0 0");
    sysmidi_enqbigpacket(loop, note.data(), 3, 0, 3.0);
    // The packet is refused on the way in and not when it is taken, so nothing is left to arrive
    // once the port is enabled again.
    EXPECT_EQ(sysmidi_haspacket(), 0);
    tell("portenable Loop 1 0");

    // At its cap the queue drops, counting, and says so once.
    vorl::audiomidi::MidiQueue &queue = vorl::audiomidi::manager()->queue;
    // The counter runs on for the life of the queue, so the check below compares the difference
    // and leaves out what was counted earlier.
    const long before = queue.dropped();
    // One packet of 1,048,576 bytes. Three of them fit under the cap and a fourth does not, so of
    // the five sent with times 10 to 14 the last two are dropped.
    const Bytes sysex(1 << 20, 0x11);
    for (int i = 0; i < 5; ++i)
        sysmidi_enqbigpacket(loop, sysex.data(), static_cast<long>(sysex.size()), 0, 10.0 + i);
    EXPECT_EQ(queue.capacity(), vorl::audiomidi::MidiQueue::max_capacity);
    EXPECT_EQ(queue.dropped() - before, 2);
    core_double().clear();
    // The packets that come out have times 10, 11 and 12: a full queue turns away the newcomers
    // and keeps, in order, what it already holds.
    for (int i = 0; i < 3; ++i) {
        vorl::sched::MidiPacket packet;
        ASSERT_TRUE(interface_sysmidi_takepacket(packet)) << i;
        EXPECT_EQ(packet.length, 1 << 20);
        EXPECT_EQ(packet.time, 10.0 + i);
    }
    // One drop notice was already posted earlier in this test, so the two new drops stay silent
    // here; the check relies on the steps between taking less than a second.
    EXPECT_EQ(posted_texts(), std::vector<std::string>{}) << "at most once a second";
    EXPECT_EQ(sysmidi_haspacket(), 0);
}

}  // namespace

}  // namespace vorl::test
