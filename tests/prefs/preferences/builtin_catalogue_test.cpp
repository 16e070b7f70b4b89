// builtin_catalogue_test.cpp: the catalogue of built-in preferences: what setting the active ones does
// to the subsystems they govern, the defaults, and the OSCQuery server against a port already taken.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "files/interface/interface_wind.h"
#include "kernel/base/method_cast.h"
#include "kernel/inout/debugqueue.h"
#include "kernel/settings/kernel_settings.h"
#include "logging/vorllog.h"
#include "prefs/interface/interface_preferences_impl.h"
#include "prefs/preferences/preferences.h"
#include "support/kernel/atom_values.h"
#include "support/kernel/core_double.h"
#include "support/kernel/fresh_process.h"
#include "support/platform/peer_process.h"
#include "support/prefs/global_object.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jfont.h"
#include "vorl/notify.h"
#include "vorl/sched.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

// Every test runs its body through in_fresh_process(), because the preferences object, the
// registered classes and the subsystem settings are global to a process. After preferences_up(),
// set() writes one attribute of the single preferences object, and the test reads back the
// attribute, the subsystem behind it, or both. Where the effect leaves the preferences, a small
// double receives it: a scan hook, a window counter, an observer or a socket server. Settings keep
// their value from one step to the next, so the order of rows and calls matters.
object *prefs() { return vorl::prefs::preferences_object(); }

// The result is dropped, so a refused value shows only when the attribute is read back; tests that
// check the refusal itself call object_attr_setvalueof directly.
void set(const char *name, atom value) { object_attr_setvalueof(prefs(), gensym(name), 1, &value); }

TEST(BuiltinCatalogue, SettingsAreHeldToTheirRangesAndTheirSubsystemsFollow)
{
    in_fresh_process([] {
        preferences_up();
        debugqueue_initclass();
        // Values outside the range move to the nearest end: an event interval of 0 becomes 1 and
        // 31 becomes 30. The last row for a name also matters, because the checks after the loop
        // read the interval of 2 and the poll throttle of 150 that it leaves.
        const struct {
            const char *name;
            long given;
            long kept;
        } cases[] = {
            {"seteventinterval", 0, 1},   {"seteventinterval", 31, 30},  {"seteventinterval", 2, 2},
            {"setpollthrottle", 5, 5},    {"setpollthrottle", 3, 5},     {"setpollthrottle", 200, 150},
            {"setqueuethrottle", 1, 20},  {"setsysqelemthrottle", 5000, 2000}, {"globalzoomfactor", 40, 50},
            {"globalzoomfactor", 150, 150}, {"debugqueuesize", 500, 100}, {"wiggletime", 2000, 1500},
        };
        for (const auto &c : cases) {
            set(c.name, long_atom(c.given));
            EXPECT_EQ(object_attr_getlong(prefs(), gensym(c.name)), c.kept) << c.name << " " << c.given;
        }
        EXPECT_EQ(object_attr_getlong(prefs(), gensym("eventinterval")), 2) << "the mirrored attribute";
        // An argument of -1 asks for the value in force without changing it, here the 150 left by
        // the last throttle row.
        EXPECT_EQ(sched_setpollthrottle(-1, nullptr), 150);
        set("globalzoomfactor", long_atom(40));
        // The preference is a percentage and the graphics side a factor: 40 is raised to 50, which
        // arrives as 0.5.
        EXPECT_DOUBLE_EQ(jgraphics_getglobalzoomfactor(), 0.5);
        EXPECT_NE(object_attr_setvalueof(prefs(), gensym("globalzoomfactor"), 0, nullptr), 0) << "a set without a value";
        set("setslop", long_atom(1));
        // A slop of 1 reaches the scheduler as 5.0, so the limit holds for the subsystem too and
        // not only for the stored attribute.
        EXPECT_DOUBLE_EQ(sched_setslop(-1, nullptr), 5.0);
        // The class lookup follows "prioritizeexterns" both ways.
        for (const long on : {0L, 1L}) {
            set("prioritizeexterns", long_atom(on));
            EXPECT_EQ(vorl::kernel::kernel_settings().externalpriority, on != 0);
        }
    });
}

TEST(BuiltinCatalogue, TheLogLevelIsTheMenusIndexAndTheCrashLogStopsOnlyAtNever)
{
    in_fresh_process([] {
        preferences_up();
        // The menu index and the logger's level are separate numbers, hence two columns. Index 0
        // is not kept: it reads back as 3 and gives the INFO level.
        const struct {
            long index;
            int level;
            long reads;
        } cases[] = {{3, VORLLOG_INFO, 3}, {0, VORLLOG_INFO, 3}, {1, VORLLOG_TRACE, 1},
                     {2, VORLLOG_DEBUG, 2}, {5, VORLLOG_ERROR, 5}, {7, VORLLOG_OFF, 7}};
        for (const auto &c : cases) {
            set("loglevel", long_atom(c.index));
            EXPECT_EQ(logging_get_loglevel(), c.level) << c.index;
            EXPECT_EQ(object_attr_getlong(prefs(), gensym("loglevel")), c.reads) << c.index;
        }
        // The warning comes from the row with index 1; it is still found after the later rows,
        // since posted texts are kept until cleared.
        EXPECT_TRUE(was_posted("Vorl log level set to TRACE, this level might impact performance"));
        // The crash-recovery reader asks through this interface, so it has to be installed before
        // the choices are read and is taken out again afterwards.
        set_preferences_interface(&vorl::prefs::preferences_interface());
        for (const char *choice : {"Always", "Never", "Ask"}) {
            set("crashrecovery", sym_atom(choice));
            EXPECT_EQ(interface_preferences_getsym(gensym("crashrecovery")), gensym(choice))
                << "the crash-recovery log reads it at each pass";
        }
        set_preferences_interface(nullptr);
    });
}

TEST(BuiltinCatalogue, OscSettingsTakeOnlyValuesOfTheirKindAndStartAtTheirDefaults)
{
    in_fresh_process([] {
        preferences_up();
        // The OSC and engine values checked next are those this call sets; without it the test
        // would read whatever preferences_up() left.
        preferences_defaults();
        EXPECT_EQ(object_attr_getsym(prefs(), gensym("oscsendudpaddr")), gensym("127.0.0.1"));
        EXPECT_EQ(object_attr_getlong(prefs(), gensym("oscsendudpport")), 30337);
        EXPECT_EQ(object_attr_getlong(prefs(), gensym("oscreceiveudpport")), 30338);
        EXPECT_EQ(object_attr_getlong(prefs(), gensym("oscqueryport")), 30339);
        EXPECT_EQ(object_attr_getlong(prefs(), gensym("oscprefixmode")), 1);
        EXPECT_EQ(object_attr_getlong(prefs(), gensym("wheelzoomfactor")), 75);
        EXPECT_EQ(object_attr_getsym(prefs(), gensym("videoengine")), gensym("avf"));
        EXPECT_EQ(object_attr_getsym(prefs(), gensym("glengine")), gensym("gl3")) << "the engine glcore";
        const struct {
            const char *name;
            atom given;
            atom kept;
        } cases[] = {
            {"oscsendmode", long_atom(1), long_atom(1)},
            {"oscsendmode", sym_atom("UDP"), long_atom(0)},
            {"oscsendudpaddr", sym_atom("10.0.0.2"), sym_atom("10.0.0.2")},
            {"oscsendudpaddr", long_atom(7), sym_atom("10.0.0.2")},
            {"oscsendudpport", long_atom(70000), long_atom(65535)},
            {"oscsendudpport", sym_atom("x"), long_atom(65535)},
            {"oscprefixmode", long_atom(2), long_atom(2)},
            {"oscvaluemode", sym_atom("Raw"), long_atom(0)},
        };
        for (const auto &c : cases) {
            // The setter takes a pointer to a writable atom, and the table is const.
            atom given = c.given;
            object_attr_setvalueof(prefs(), gensym(c.name), 1, &given);
            // With a count of 0 and a null pointer the getter supplies the array, which is freed
            // at the end of each pass.
            long ac = 0;
            atom *av = nullptr;
            ASSERT_EQ(object_attr_getvalueof(prefs(), gensym(c.name), &ac, &av), 0) << c.name;
            ASSERT_EQ(ac, 1) << c.name;
            // The type is compared first, since it decides whether the value is read as a number
            // or as a symbol.
            EXPECT_EQ(atom_gettype(av), atom_gettype(&c.kept)) << c.name;
            if (atom_gettype(av) == AT_LONG)
                EXPECT_EQ(atom_getlong(av), atom_getlong(&c.kept)) << c.name;
            else
                EXPECT_EQ(atom_getsym(av), atom_getsym(&c.kept)) << c.name;
            sysmem_freeptr(av);
        }
    });
}

// The hook is a plain function pointer without a context argument, so its results are kept in
// globals. The fresh process starts them at zero.
int g_scans = 0;
std::string g_scan_kind;
void full_scan(long ac, atom *av)
{
    ++g_scans;
    // The first argument is the kind of scan asked for; a call without arguments is recorded as an
    // empty kind.
    g_scan_kind = ac > 0 ? atom_getsym(av)->name : "";
}

TEST(BuiltinCatalogue, AFullScanIsAskedOnceFromIdleOfTheBoundRecordOnly)
{
    in_fresh_process([] {
        preferences_up();
        symbol *const hook = gensym("##setplugpath_fullscan##");
        // An int is bound to the symbol in place of a record. The preference has to recognise a
        // record by its magic number before it calls the function in it.
        int not_a_record = 0;
        hook->thing = &not_a_record;
        set("vstscan", sym_atom("full"));
        EXPECT_EQ(g_scans, 0) << "anything else bound there is never called";
        set("vstscan", sym_atom(""));
        // The record lives on this stack frame, so the symbol is unbound before the test body
        // ends.
        const vorl_fullscan_hook record{VORL_FULLSCAN_MAGIC, full_scan};
        hook->thing = const_cast<vorl_fullscan_hook *>(&record);
        set("vstscan", sym_atom("full"));
        EXPECT_EQ(g_scans, 1);
        EXPECT_EQ(g_scan_kind, "full");
        set("vstscan", sym_atom("inscan"));
        // "inscan" is taken only from idle. While "full" is in force it is ignored and the value
        // stays.
        EXPECT_EQ(object_attr_getsym(prefs(), gensym("vstscan")), gensym("full")) << "a scan runs already";
        set("vstscan", sym_atom("full"));
        EXPECT_EQ(g_scans, 1) << "not idle";
        set("vstscan", sym_atom(""));
        set("vstscan", sym_atom("inscan"));
        // From idle the same word is accepted, but what is stored is the text shown to the user
        // and not the word given.
        EXPECT_EQ(object_attr_getsym(prefs(), gensym("vstscan")), gensym("scanning..."));
        hook->thing = nullptr;
        // Whether a preference is written to the file is a property of the class's attribute, so
        // it is asked of the attribute and not of the preferences object.
        object *attr = static_cast<object *>(class_attr_get(preferences_class(), gensym("vstscan")));
        EXPECT_EQ(object_attr_getlong(attr, gensym("save")), 0) << "never saved";
    });
}

// Counts the calls that reach the window layer once it is installed with set_wind_interface().
struct RefreshCounter final : interface_wind {
    void refresh_windows() override { ++refreshes; }
    int refreshes = 0;
};

// The object header must come first, since the instance is allocated and addressed as an object.
struct Observer {
    object ob;
};
std::vector<std::string> g_heard;
void observer_notify(Observer *, symbol *, symbol *msg, void *, void *data)
{
    // The data has this shape, two symbols naming class and attribute, for this message; others
    // are passed over without touching it.
    if (msg == gensym("class_attr_disabled")) {
        const auto *names = static_cast<const atom *>(data);
        g_heard.push_back(std::string(atom_getsym(names)->name) + " " + atom_getsym(names + 1)->name);
    }
}

TEST(BuiltinCatalogue, SyntaxColoringOnDisablesTheTypedBoxsTextColourAndRefreshesFromTheQueue)
{
    in_fresh_process([] {
        preferences_up();
        // The setting looks for the typed box's class under this name in the box namespace, so a
        // minimal class with just the one attribute is registered before the first set.
        vorlclass *newobj = class_new("newobj", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addattr(newobj, static_cast<object *>(attribute_new("textcolor", _common_symbols->s_symbol, 0, nullptr, nullptr)));
        class_register(_common_symbols->s_box, newobj);
        vorlclass *observer = class_new("catalogue_observer", nullptr, nullptr, sizeof(Observer), nullptr, 0);
        class_addmethod(observer, vorl::as_method(observer_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, observer);
        auto *listener = static_cast<object *>(object_alloc(observer));
        // Attaching to the preferences object is what makes its notifications arrive in
        // observer_notify().
        object_attach_byptr_register(listener, prefs(), _common_symbols->s_nobox);
        RefreshCounter windows;
        set_wind_interface(&windows);
        symbol *const textcolor = gensym("textcolor");
        // Only 1 disables the colour. The sequence turns it on from 0, off through 2, and on
        // again, so both directions are seen.
        for (long value : {0L, 1L, 2L, 1L}) {
            set("syntaxcoloring", long_atom(value));
            EXPECT_EQ(class_attr_getdisabled(newobj, textcolor) != 0, value == 1) << value;
        }
        // There is one notification for each of the four sets, including those that leave the
        // attribute enabled; the message tells of a set and not of the new state.
        EXPECT_EQ(g_heard, std::vector<std::string>(4, "newobj textcolor"));
        EXPECT_EQ(windows.refreshes, 0) << "the refresh waits for the main thread's queue";
        // There are as many passes as sets, but one refresh is enough, so requests waiting
        // together may be merged.
        for (int i = 0; i < 4; ++i)
            sched_dequeue();
        EXPECT_GE(windows.refreshes, 1);
        // The counter is a local object, so it is uninstalled before it goes out of scope.
        set_wind_interface(nullptr);
    });
}

// The stand-in of the outside OSCQuery server: bound to its port on 127.0.0.1 when it is made, its
// "port" the one it holds (0 when the port was taken), serving after "oscqueryenable" 1.
struct Quorvel {
    object ob;
    long port;
    int socket;
    long serving;
};
void *quorvel_new(symbol *, long ac, atom *av)
{
    // The class is looked up by name at each creation, so register_quorvel() must have run before.
    auto *x = static_cast<Quorvel *>(object_alloc(class_findbyname(_common_symbols->s_nobox, gensym("quorvel"))));
    x->socket = ::socket(AF_INET, SOCK_STREAM, 0);
    x->port = 0;
    x->serving = 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(ac > 0 ? atom_getlong(av) : 0));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed bind does not fail the creation: the object is returned all the same, and its port
    // of 0 is how the caller learns of it.
    if (::bind(x->socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        x->port = ntohs(address.sin_port);
    return x;
}
// Closing the socket gives the port back, which the test relies on before another process takes
// the same one.
void quorvel_free(Quorvel *x) { ::close(x->socket); }
// Binding alone does not answer connections; listening does. Switching off clears the flag only,
// and the socket stays open until the object is freed.
void quorvel_enable(Quorvel *x, long on) { x->serving = on && ::listen(x->socket, 4) == 0; }

void register_quorvel()
{
    vorlclass *c = class_new("quorvel", vorl::as_method(quorvel_new), vorl::as_method(quorvel_free), sizeof(Quorvel),
                             nullptr, AT_VARARGS, 0);
    class_addmethod(c, vorl::as_method(quorvel_enable), "oscqueryenable", AT_LONG, 0);
    // The attribute reads the field straight from its offset, so whatever quorvel_new() stored is
    // what the preferences see.
    class_addattr(c, static_cast<object *>(attr_offset_new("port", _common_symbols->s_long, 0, nullptr, nullptr,
                                                           offsetof(Quorvel, port))));
    class_register(_common_symbols->s_nobox, c);
}

// Tells a listening port from one that is merely bound, as a connection to the latter is refused.
bool port_answers(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The system completes the connection from the listen queue, so this succeeds although Quorvel
    // never accepts one.
    const bool answered = ::connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(s);
    return answered;
}

TEST(BuiltinCatalogue, TheOscQueryServerServesItsPortAndSaysWhenThePortIsInUse)
{
    in_fresh_process([] {
        preferences_up();
        register_quorvel();
        preferences_defaults();
        // The running server is bound to this symbol, so a null thing means that none is running.
        symbol *const server = gensym("###OSCQuery_httpserver###");
        set("oscqueryenable", long_atom(1));
        ASSERT_NE(server->thing, nullptr) << "the port was free";
        EXPECT_TRUE(port_answers(30339));
        EXPECT_EQ(object_attr_getlong(prefs(), gensym("oscqueryenable")), 1);
        set("oscqueryenable", long_atom(0));
        EXPECT_EQ(server->thing, nullptr);

        // Another program holds the port; it is ended however the test ends.
        PeerProcess holder({"python3", "-m", "http.server", "30339", "--bind", "127.0.0.1"});
        ASSERT_TRUE(holder.started()) << "python3 could not be started";
        // The interpreter needs time to start, so the port is tried every 50 milliseconds, for at
        // most 20 seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!port_answers(30339) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(port_answers(30339)) << "python3 -m http.server did not start";
        // The earlier texts are dropped, so the message found below can only come from the next
        // set.
        core_double().clear();
        set("oscqueryenable", long_atom(1));
        // A server that did not get its port is not left bound to the symbol.
        EXPECT_EQ(server->thing, nullptr);
        EXPECT_TRUE(was_posted("Couldn't enable OSCQuery: port 30339 in use")) << testing::PrintToString(posted_texts());
    });
}

}  // namespace
}  // namespace vorl::test
