// The OSC face of a hub holder's parameters: the bundles each value change sends in the five value
// modes, the addresses (prefix, "/param" level, custom names, brackets), OSC that sets parameters by
// pattern, the queue of datagrams, and datagrams that do not hold together; over the loopback network
// with liblo's oscdump and oscsend as the user's peers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "../support/hub_fixture.h"
#include "../support/ptest.h"
#include "kernel/base/method_cast.h"
#include "parameters/api/parameter_api.h"
#include "parameters/osc/paraminfo.h"
#include "patcher/services/jpatcher_osc.h"
#include "remote/osc/osc_util.h"
#include "remote/oscquery/quorvel.h"
#include "remote/udp/udp_init.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/main_queue.h"
#include "support/platform/loopback_port.h"
#include "support/platform/peer_process.h"
#include "vorl/atomarray.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/notify.h"
#include "vorl/osc_packet.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/typedcall.h"

namespace {

using vorl::test::HubFixture;

// Runs the main queue and the clocks that are due, as the main loop and the scheduler do.
void run_due()
{
    vorl::test::drain_main_queue();
    scheduler *s = scheduler_get();
    double now = 0;
    // The time is read past the cache because a test can block for seconds between two calls, and
    // a stale time would leave due clocks waiting.
    scheduler_gettime_nocache(s, &now);
    // The limit lies 1 past the time just read, so a clock set for this very moment, or just after
    // it, runs now and not on the next call.
    scheduler_run(s, now + 1);
}

// Fixture for the tests below: holder_of makes a patcher with OSC addresses under /synth/param,
// set plays a value into one of its boxes, and most_recent reads back the bundle that the change
// left in the parameter info. Tests that feed OSC in check the box instead, through held.
class ParamInfo : public HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // The UDP layer and both classes are set up before a test body makes its patcher, whose
        // parameter info and, in one test, query server come from them.
        udp_init();
        paraminfo_initclass();
        quorvel_initclass();
    }

    // A patcher of the boxes with the prefix synth and the "/param" level on, in the value mode.
    object *holder_of(const std::string &boxes, long mode)
    {
        object *p = patcher_of(boxes);
        // Mode 3 puts the oscprefix name in front of each address; mode 1, used in the query tree
        // test, leaves it out. The name is given without slashes and "synth" still yields
        // "/synth".
        object_attr_setlong(p, gensym("oscprefixmode"), 3);
        object_attr_setsym(p, gensym("oscprefix"), gensym("synth"));
        // Here 1 turns the "/param" level on and 2 turns it off, so testing this attribute as a
        // plain boolean would misread it.
        object_attr_setlong(p, gensym("oscuseparamprefix"), 1);
        // Boxes that say nothing about OSC take part through this default. A box opts out with its
        // own parameter_osc_enabled of 2.
        object_attr_setlong(p, gensym("oscparamenableddefault"), 1);
        // The attribute counts from one above the PARAMINFO_ constants, so a constant m is stored
        // as m + 1. Tests that change the mode later add the 1 themselves.
        object_attr_setlong(p, gensym("oscvaluemode"), mode + 1);
        return p;
    }
    static object *info_of(object *p) { return jpatcher_getparaminfo(reinterpret_cast<_jpatcher *>(p)); }

    // The value changed as a box changes it when it is played: the box holds it, then tells its clients
    // (its parameter among them) that it was modified.
    static void set(object *p, const char *name, double value)
    {
        // The lookup goes by parameter name, such as "cutoff", while held and record take the box
        // id, such as "c". Mixing them up finds nothing.
        object *box = parameter_api_box_fromparamname(p, gensym(name));
        object *owner = box ? jbox_getobject(reinterpret_cast<t_jbox *>(box)) : nullptr;
        // A fatal assertion in a helper leaves only the helper: the calling test goes on, with the
        // value not set.
        ASSERT_NE(owner, nullptr) << name;
        atom a;
        atom_setfloat(&a, value);
        // The value goes in before the notification, which carries no data: a client that hears it
        // has to read the value from the box, and would find the old one in the other order.
        object_setvalueof(owner, 1, &a);
        object_notify(owner, _common_symbols->s_modified, nullptr);
        run_due();
    }

    // The messages of a bundle as address → arguments text.
    static std::map<std::string, std::string> messages_of(const osc_packet &packet)
    {
        // The map sorts by address, so tests compare bundles without regard to message order. Two
        // messages with the same address would show as one entry.
        std::map<std::string, std::string> found;
        _dictionary *d = dictionary_new();
        // Bytes that cannot be read as a bundle give an empty map and no test failure at this
        // point; the comparison in the caller has to catch it.
        if (osc_util_OSCBundleToDictionary(packet.length, packet.buffer, d) == 0) {
            long count = 0;
            symbol **keys = nullptr;
            dictionary_getkeys(d, &count, &keys);
            for (long i = 0; i < count; ++i) {
                long ac = 0;
                atom *av = nullptr;
                dictionary_getatoms(d, keys[i], &ac, &av);
                found[keys[i]->name] = vorl::test::atoms_text(ac, av);
            }
            // The key array is freed here, while the atoms belong to the dictionary. Their text
            // has been copied into the map by now, so nothing in the result points into d once it
            // is freed.
            sysmem_freeptr(keys);
        }
        object_free(d);
        return found;
    }

    static std::map<std::string, std::string> most_recent(object *info)
    {
        // The packet starts out empty and the method fills it in; its contents then belong to this
        // function, which frees them once the map holds its copies.
        osc_packet packet{0, 0, nullptr};
        object_method(info, gensym("getoscvaluesformostrecentparam"), &packet);
        auto found = messages_of(packet);
        // An empty map alone could also mean an unreadable packet. A length of just the header
        // proves that a bundle was made and holds no message, so that case gets an entry of its
        // own.
        if (packet.length == kOscBundleHeaderSize)
            found["(empty bundle)"] = "";
        osc_packet_freecontents(&packet);
        return found;
    }
};

TEST_F(ParamInfo, AChangeLeavesAsItsParametersBundleInEachValueMode)
{
    // With this range a raw 2.5 normalises to 2.5 / 10 = 0.25, so no raw value can pass for a
    // normalised one in the table.
    const std::string range = R"(,"parameter_mmin":0,"parameter_mmax":10)";
    // Values leave as floats, so 64 reads "64.". The suffix modes add a last level to the address,
    // the combined mode sends both forms in one bundle, and brackets in a name are
    // percent-encoded: "gain[1]" becomes "gain%5B1%5D".
    const struct {
        long mode;
        const char *name;
        std::string properties;
        double value;
        std::map<std::string, std::string> bundle;
    } cases[] = {
        {PARAMINFO_RAW, "volume", R"(,"parameter_type":1,"parameter_mmin":0,"parameter_mmax":127)", 64,
         {{"/synth/param/volume", "64."}}},
        {PARAMINFO_RAW_SUFFIX, "x", range, 2.5, {{"/synth/param/x/raw", "2.5"}}},
        {PARAMINFO_NORMALIZED, "x", range, 2.5, {{"/synth/param/x", "0.25"}}},
        {PARAMINFO_NORMALIZED_SUFFIX, "x", range, 2.5, {{"/synth/param/x/normalized", "0.25"}}},
        {PARAMINFO_RAW_AND_NORMALIZED, "x", range, 2.5,
         {{"/synth/param/x/raw", "2.5"}, {"/synth/param/x/normalized", "0.25"}}},
        // An enum has no normalised value.
        {PARAMINFO_NORMALIZED, "shape", R"(,"parameter_type":2,"parameter_enum":["sine","saw"])", 1,
         {{"(empty bundle)", ""}}},
        {PARAMINFO_RAW, "gain[1]", range, 3, {{"/synth/param/gain%5B1%5D", "3."}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in mode " + std::to_string(c.mode));
        // Each case gets a new patcher, since the most recent bundle of an earlier mode would
        // otherwise still be there to compare.
        object *p = holder_of(param_box("a", c.name, c.properties), c.mode);
        object *info = info_of(p);
        ASSERT_NE(info, nullptr);
        set(p, c.name, c.value);
        // The whole map is compared, so an extra message in the bundle fails the case just as an
        // absent one does.
        EXPECT_EQ(most_recent(info), c.bundle);
        free_patcher(p);
    }
}

TEST_F(ParamInfo, AddressesTakeThePrefixTheLevelAndCustomNames)
{
    // The three boxes cover a plain name, a name of its own for OSC, and a parameter switched off
    // for OSC.
    object *p = holder_of(param_box("c", "cutoff") + "," +
                              param_box("f", "freq", R"(,"parameter_osc_name":"/filter/freq")") + "," +
                              param_box("o", "off", R"(,"parameter_osc_enabled":2)"),
                          PARAMINFO_RAW);
    auto *info = reinterpret_cast<t_paraminfo *>(info_of(p));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(paraminfo_address(info, record(p, "c")), "/synth/param/cutoff");
    // A custom name stands in for both the "/param" level and the parameter name, but still
    // follows the prefix: "/filter/freq" becomes "/synth/filter/freq".
    EXPECT_EQ(paraminfo_address(info, record(p, "f")), "/synth/filter/freq");
    // A disabled parameter sends nothing: the bundle of the last one sent stays the most recent.
    set(p, "cutoff", 0.5);
    set(p, "off", 0.25);
    // The change to "off" came after the one to "cutoff", so a bundle sent for it would have
    // replaced the one seen here.
    EXPECT_EQ(most_recent(&info->ob), (std::map<std::string, std::string>{{"/synth/param/cutoff", "0.5"}}));
    // A new value mode of the holder rebuilds the bundles in it.
    object_attr_setlong(p, gensym("oscvaluemode"), PARAMINFO_RAW_AND_NORMALIZED + 1);
    set(p, "cutoff", 0.5);
    // The box gives no range, and the result follows from one of 0 to 127: 0.5 / 127 is about
    // 0.0039370079. The last digits are those of a single-precision float, so computing it in
    // double precision would change this text.
    EXPECT_EQ(most_recent(&info->ob), (std::map<std::string, std::string>{{"/synth/param/cutoff/raw", "0.5"},
                                                                           {"/synth/param/cutoff/normalized", "0.00393700785935"}}));
    object_attr_setlong(p, gensym("oscvaluemode"), PARAMINFO_RAW + 1);
    // Slashes at both ends must give the same address as the bare "synth" did: neither a doubled
    // slash at the start nor one before "param".
    object_attr_setsym(p, gensym("oscprefix"), gensym("/synth/"));
    EXPECT_EQ(paraminfo_address(info, record(p, "c")), "/synth/param/cutoff") << "a closing / is dropped";
    object_attr_setlong(p, gensym("oscuseparamprefix"), 2);
    // With the level off, the parameter name follows the prefix directly.
    EXPECT_EQ(paraminfo_address(info, record(p, "c")), "/synth/cutoff");
    EXPECT_FALSE(paraminfo_osc_enabled(info, record(p, "o")));

}

TEST_F(ParamInfo, IncomingOscSetsParametersByPatternInTheirModes)
{
    // The range of 0 to 100 makes a normalised 0.5 land on 50, which cannot be confused with the
    // raw value sent.
    const std::string volume = R"(,"parameter_type":1,"parameter_mmin":0,"parameter_mmax":100)";
    // An address without a suffix is read as raw in the raw mode and as normalised in the
    // normalised mode, and matches nothing in the three modes that send suffixes. A "/raw" or
    // "/normalized" ending works in each mode tried. Patterns may stand at any level after the
    // prefix, but the address must match to its end: "/synth/par" and "/raw/more" set nothing.
    const struct {
        long mode;
        const char *address;
        double sent;
        double held;  // -1: unchanged
    } cases[] = {
        {PARAMINFO_RAW, "/synth/param/volume/normalized", 0.5, 50},
        {PARAMINFO_RAW_AND_NORMALIZED, "/synth/param/volume/normalized", 0.5, 50},
        {PARAMINFO_RAW, "/synth/param/volume", 10, 10},
        {PARAMINFO_NORMALIZED, "/synth/param/volume", 10, 100},  // clipped to 1
        {PARAMINFO_RAW_SUFFIX, "/synth/param/volume", 10, -1},
        {PARAMINFO_NORMALIZED_SUFFIX, "/synth/param/volume", 10, -1},
        {PARAMINFO_RAW_AND_NORMALIZED, "/synth/param/volume", 10, -1},
        {PARAMINFO_RAW_SUFFIX, "/synth/param/volume/raw", 30, 30},
        {PARAMINFO_RAW, "/synth/param/vol*", 20, 20},
        {PARAMINFO_RAW_SUFFIX, "/synth/param/vol*/raw", 40, 40},
        {PARAMINFO_RAW_SUFFIX, "/synth/*/volume/{normalized,nothing}", 0.5, 50},
        {PARAMINFO_RAW, "/synth/param/volume/r?w", 60, 60},
        {PARAMINFO_RAW, "/synth/param/volume/raw/more", 60, -1},
        {PARAMINFO_RAW, "/synth/par", 20, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.address) + " in mode " + std::to_string(c.mode));
        object *p = holder_of(param_box("v", "volume", volume), c.mode);
        object *info = info_of(p);
        ASSERT_NE(info, nullptr);
        set(p, "volume", 7);
        atom a;
        atom_setfloat(&a, c.sent);
        // The method returns the number of parameters it set through a pointer-sized result, hence
        // the cast. The wildcard test below gets 2 from the same call.
        const long dispatched = reinterpret_cast<long>(object_method(info, gensym("dispatchvorlmsg"), gensym(c.address), 1L, &a));
        EXPECT_EQ(dispatched, c.held < 0 ? 0 : 1);
        // Each case starts from 7, a value that no row expects, so an unchanged parameter is told
        // apart from one that was set.
        EXPECT_DOUBLE_EQ(held(p, "v"), c.held < 0 ? 7 : c.held);
        free_patcher(p);
    }
}

TEST_F(ParamInfo, AWildcardSetsEveryEnabledParameterWithoutACustomName)
{
    // Boxes a and b lie under /synth/param. The custom name puts c at /synth/own/c, outside the
    // pattern, and d is switched off for OSC.
    object *p = holder_of(param_box("a", "a") + "," + param_box("b", "b") + "," +
                              param_box("c", "c", R"(,"parameter_osc_name":"/own/c")") + "," +
                              param_box("d", "d", R"(,"parameter_osc_enabled":2)"),
                          PARAMINFO_RAW);
    object *info = info_of(p);
    ASSERT_NE(info, nullptr);
    // All four start at 0.5, so a 0 afterwards marks exactly the parameters the wildcard reached.
    for (const char *name : {"a", "b", "c", "d"})
        set(p, name, 0.5);
    atom zero;
    atom_setfloat(&zero, 0);
    EXPECT_EQ(reinterpret_cast<long>(object_method(info, gensym("dispatchvorlmsg"), gensym("/synth/param/*"), 1L, &zero)), 2);
    EXPECT_EQ(held(p, "a"), 0);
    EXPECT_EQ(held(p, "b"), 0);
    EXPECT_EQ(held(p, "c"), 0.5);
    EXPECT_EQ(held(p, "d"), 0.5);
}

// A datagram of raw bytes, queued as the receiver's thread hands it over.
_udpdatagram *datagram_of(const std::string &bytes)
{
    // The caller gets the reference that udpdatagram_new made and has to release it after queueing
    // the datagram.
    _udpdatagram *d = udpdatagram_new(static_cast<long>(bytes.size()));
    udpdatagram_copyto(d, bytes.data(), static_cast<long>(bytes.size()));
    return d;
}

std::string be32(int32_t v)
{
    // The shifts work on the unsigned value so that negative sizes come out well defined: -4
    // becomes the bytes FF FF FF FC. The casts to char keep the low eight bits of each shift.
    const auto u = static_cast<uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
}

// "/synth/param/v" with one float argument, as OSC writes it.
std::string volume_message(float value)
{
    // The length is given because the text holds zero bytes, where a plain string constructor
    // would stop. The address has 14 characters and two zeros pad it to 16; the type tags take 4
    // more, giving 20, and the float makes the message 24 bytes.
    std::string m("/synth/param/v\0\0,f\0\0", 20);
    uint32_t bits;
    // The float's bits are copied, not converted, since OSC sends the IEEE pattern in big-endian
    // order.
    std::memcpy(&bits, &value, 4);
    return m + be32(static_cast<int32_t>(bits));
}

// Counts the "modified_extern" notifications of the parameter info it is attached to.
long s_modified_extern = 0;
void count_modified_extern(object *, symbol *, symbol *message, void *, void *)
{
    // The parameter info may send other notifications as well; only this one is counted.
    if (message == gensym("modified_extern"))
        ++s_modified_extern;
}
object *modified_extern_counter()
{
    // The class and its one object are made on the first call and kept for the whole run. Attach
    // and detach must name the same object, and a second class_new would register the name again.
    static object *const x = [] {
        vorlclass *c = class_new("oscexterncounter", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(c, vorl::as_method(count_modified_extern), "notify", AT_DIRECT, 0);
        class_register(gensym("nobox"), c);
        return static_cast<object *>(object_alloc(c));
    }();
    return x;
}

TEST_F(ParamInfo, DatagramsAreQueuedBoundedAndThoseThatDoNotHoldTogetherAreDroppedWhole)
{
    object *p = holder_of(param_box("v", "v", R"(,"parameter_mmin":0,"parameter_mmax":100)"), PARAMINFO_RAW);
    auto *info = reinterpret_cast<t_paraminfo *>(info_of(p));
    ASSERT_NE(info, nullptr);
    // The counter hears the parameter info itself, not the box or its record, so it counts what
    // OSC input makes the info announce.
    object_attach_byptr(modified_extern_counter(), &info->ob);
    set(p, "v", 1);
    // A bundle header is "#bundle" with its closing zero, 8 bytes, and an 8-byte time tag, here
    // all zeros; the explicit 16 keeps those zeros in the string.
    const std::string header("#bundle\0\0\0\0\0\0\0\0\0", 16);
    const std::string good = volume_message(20);
    // The value is put back to 1 before each row, so 1 means that the datagram was dropped. The
    // row with a good element before a short one shows that the whole bundle is checked first: the
    // good message alone would have set 20. In "an element past the end" the size claims 28 bytes
    // where 24 follow.
    const struct {
        const char *what;
        std::string bytes;
        double held;
    } cases[] = {
        {"one message", volume_message(30), 30},
        {"a bundle", header + be32(static_cast<int32_t>(good.size())) + good, 20},
        {"an element past the end", header + be32(static_cast<int32_t>(good.size()) + 4) + good, 1},
        {"a negative element", header + be32(-4) + good, 1},
        {"one good element, then a short one", header + be32(static_cast<int32_t>(good.size())) + good + be32(2) + "ab", 1},
        {"an unterminated address", std::string("/synth/param/v"), 1},
        {"a float cut short", good.substr(0, good.size() - 2), 1},
        {"a bundle inside", header + be32(16) + header, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        set(p, "v", 1);
        // The counter is cleared after the value is put back, so that only notifications caused by
        // the datagram count.
        s_modified_extern = 0;
        _udpdatagram *d = datagram_of(c.bytes);
        paraminfo_enqueuedgram(info, d);
        // The test gives up its reference before the tick reads the queue, so the queued datagram
        // lives on only through a reference that the queue holds.
        object_release(&d->ob);
        // Calling the tick directly handles the queue at once, without waiting for the scheduler
        // to reach the clock.
        paraminfo_clock_tick(info);
        EXPECT_DOUBLE_EQ(held(p, "v"), c.held);
        // A message alone tells the clients as a bundle does; a datagram dropped tells nothing.
        EXPECT_EQ(s_modified_extern, c.held == 1 ? 0 : 1);
    }

    // The queue holds at most 2,049 datagrams: the next is dropped.
    for (long i = 0; i <= info->queue_limit + 1; ++i) {
        // The loop runs from 0 to queue_limit + 1 inclusive, one turn more than the queue accepts:
        // with a limit of 2,048 it offers 2,050 datagrams and 2,049 stay. The remainder keeps the
        // values from 0 to 99, within the parameter's range.
        _udpdatagram *d = datagram_of(volume_message(static_cast<float>(i % 100)));
        paraminfo_enqueuedgram(info, d);
        object_release(&d->ob);
    }
    EXPECT_EQ(static_cast<long>(info->queue->size()), info->queue_limit + 1);
    // One tick has to empty even a full queue; anything left over would wait for another tick.
    paraminfo_clock_tick(info);
    EXPECT_TRUE(info->queue->empty());
    // The counter outlives the patcher, so the link is cut while both ends still exist.
    object_detach_byptr(modified_extern_counter(), &info->ob);
}

TEST_F(ParamInfo, OverTheLoopbackNetworkAChangeIsOneDatagramAndOscSendSetsAValue)
{
    const long out_port = vorl::test::loopback_udp_port();
    // The -L option makes oscdump write line by line even into a pipe; otherwise its output could
    // sit in a buffer beyond the wait.
    vorl::test::PeerProcess dump({"oscdump", "-L", std::to_string(out_port)});
    ASSERT_TRUE(dump.started());
    object *p = holder_of(param_box("v", "volume", R"(,"parameter_type":1,"parameter_mmin":0,"parameter_mmax":100)"),
                          PARAMINFO_RAW);
    object_attr_setsym(p, gensym("oscsendudpaddr"), gensym("127.0.0.1"));
    object_attr_setlong(p, gensym("oscsendudpport"), out_port);
    object_attr_setlong(p, gensym("oscsendmode"), 3);
    const long in_port = vorl::test::loopback_udp_port();
    object_attr_setlong(p, gensym("oscreceiveudpport"), in_port);
    object_attr_setlong(p, gensym("oscreceivemode"), 3);
    ASSERT_NE(info_of(p), nullptr);

    // oscdump may start listening after the first datagram: each wait sends the value again.
    long value = 60;
    // The value flips between 64 and 63, so each retry is a real change. From 60 the first turn
    // sends 64, the value waited for, and every second turn sends it again.
    const bool heard = dump.wait_for_output("/synth/param/volume f 64", std::chrono::seconds(10), [&] {
        set(p, "volume", static_cast<double>(value = value == 64 ? 63 : 64));
        run_due();
    });
    EXPECT_TRUE(heard) << dump.output();

    const bool set_from_outside = [&] {
        // A datagram sent before the receiver listens is lost without an error, so a new oscsend
        // is started each turn until the value arrives or ten seconds pass.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            vorl::test::PeerProcess send({"oscsend", "127.0.0.1", std::to_string(in_port), "/synth/param/volume/normalized",
                                          "f", "0.5"});
            // No such text ever comes, so this serves as a pause of up to 200 milliseconds for
            // oscsend to do its work.
            send.wait_for_output("never written", std::chrono::milliseconds(200));
            // The receiver's thread only queues what arrives; the value changes when the clock
            // runs here, so without this call the loop would never see 50.
            run_due();
            if (held(p, "v") == 50)
                return true;
        }
        return false;
    }();
    EXPECT_TRUE(set_from_outside) << held(p, "v");
}

// What the query for a path puts into a new dictionary, read back at the key path ("" for none).
std::string query_at(object *info, const char *path, const char *keypath)
{
    _dictionary *result = dictionary_new();
    // The path is passed with its length. The answer goes into the dictionary given, which stays
    // the caller's to free.
    object_method(info, gensym("oscquery"), result, nullptr, nullptr, path, static_cast<long>(std::strlen(path)));
    long ac = 0;
    atom *av = nullptr;
    std::string text;
    // The "::" in a key path steps down into nested dictionaries. A key that does not exist leaves
    // the text empty, which is how the table expects an absent node.
    if (dictionary_get_ex(result, gensym(keypath), &ac, &av, nullptr) == 0) {
        // A list value is an atom array.
        if (ac == 1 && atom_gettype(av) == AT_OBJECT && object_classname(atom_getobj(av)) == gensym("atomarray"))
            atomarray_getatoms(reinterpret_cast<_atomarray *>(atom_getobj(av)), &ac, &av);
        text = vorl::test::atoms_text(ac, av);
    }
    // Text and count are taken while the dictionary is alive, since the atoms point into it. With
    // an empty key path the count is returned, so "0" means that the path matched nothing.
    const long entries = dictionary_getentrycount(result);
    object_free(result);
    return *keypath ? text : std::to_string(entries);
}

TEST_F(ParamInfo, TheQueryTreeDescribesEachEnabledParameterWithItsLeaves)
{
    object *p = holder_of(param_box("c", "cutoff", R"(,"parameter_mmin":0,"parameter_mmax":1)") + "," +
                              param_box("s", "shape", R"(,"parameter_type":2,"parameter_enum":["sine","saw"])") + "," +
                              param_box("o", "off", R"(,"parameter_osc_enabled":2)"),
                          PARAMINFO_RAW);
    object *info = info_of(p);
    ASSERT_NE(info, nullptr);
    set(p, "cutoff", 0.5);
    set(p, "shape", 1);
    // Each level of an address lies under the CONTENTS of the level above, so /synth/param/cutoff
    // turns into this key path.
    const std::string cutoff = "synth::CONTENTS::param::CONTENTS::cutoff::";
    // In OSCQuery an ACCESS of 1 means read only and 3 means read and write. TYPE has one letter
    // for each value, so the two enum names give "ss". The enum has no normalised leaf, and the
    // disabled parameter has no node at all.
    const struct {
        const char *path;
        std::string keypath;
        const char *expected;
    } cases[] = {
        {"/", "synth::FULL_PATH", "/synth"},
        {"/", "synth::CONTENTS::param::FULL_PATH", "/synth/param"},
        {"/", cutoff + "FULL_PATH", "/synth/param/cutoff"},
        {"/", cutoff + "CONTENTS::raw::FULL_PATH", "/synth/param/cutoff/raw"},
        {"/", cutoff + "CONTENTS::raw::TYPE", "d"},
        {"/", cutoff + "CONTENTS::raw::ACCESS", "3"},
        {"/", cutoff + "CONTENTS::raw::VALUE", "0.5"},
        {"/", cutoff + "CONTENTS::normalized::TYPE", "d"},
        {"/", cutoff + "CONTENTS::normalized::ACCESS", "3"},
        {"/", cutoff + "CONTENTS::longname::TYPE", "s"},
        {"/", cutoff + "CONTENTS::longname::ACCESS", "1"},
        {"/", cutoff + "CONTENTS::longname::VALUE", "cutoff"},
        {"/", cutoff + "CONTENTS::min::TYPE", "d"},
        {"/", cutoff + "CONTENTS::zaz::ACCESS", "1"},
        {"/", "synth::CONTENTS::param::CONTENTS::shape::CONTENTS::enumvals::TYPE", "ss"},
        {"/", "synth::CONTENTS::param::CONTENTS::shape::CONTENTS::zaz::VALUE", "1."},
        {"/", "synth::CONTENTS::param::CONTENTS::shape::CONTENTS::normalized::TYPE", ""},
        {"/", "synth::CONTENTS::param::CONTENTS::off::FULL_PATH", ""},
        // A path to a leaf puts its four keys at the top.
        {"/synth/param/cutoff/raw", "TYPE", "d"},
        {"/synth/param/cutoff/raw", "VALUE", "0.5"},
        {"/synth/param/cutoff", "raw::ACCESS", "3"},
        // A path must end at a "/" of the address.
        {"/synth/par", "", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(query_at(info, c.path, c.keypath.c_str()), c.expected) << c.path << " " << c.keypath;

    // Without a prefix the "param" branch lies at the top; a new value shows in the next answer.
    object_attr_setlong(p, gensym("oscprefixmode"), 1);
    set(p, "cutoff", 0.25);
    EXPECT_EQ(query_at(info, "/", "param::CONTENTS::cutoff::CONTENTS::raw::VALUE"), "0.25");
}

jpatcher_oscpreferences app_serving_queries()
{
    jpatcher_oscpreferences app;
    // Only queryenable is set here; the other preferences keep the defaults of their type.
    app.queryenable = 1;
    return app;
}

TEST_F(ParamInfo, TheOscQueryServerAnswersCurlWithTheTreeUnderThePathAndItsNewValues)
{
    jpatcher_setoscpreferencesfn(app_serving_queries);
    symbol *const sources = gensym("###OSCQuery_sources###");
    // The symbol is global, so a table already bound to it is kept: replacing it would lose the
    // sources registered there.
    if (!sources->thing)
        sources->thing = reinterpret_cast<object *>(hashtab_new(0));
    object *p = holder_of(param_box("c", "cutoff", R"(,"parameter_mmin":0,"parameter_mmax":1)"), PARAMINFO_RAW);
    object_attr_setlong(p, gensym("oscreceiveudpport"), vorl::test::loopback_udp_port());
    object_attr_setlong(p, gensym("oscreceivemode"), 3);
    // The patcher's own attribute is 0 while the application preferences installed above say 1,
    // and the fetches below still expect its tree.
    object_attr_setlong(p, gensym("oscqueryenable"), 0);
    set(p, "cutoff", 0.5);
    atom port;
    atom_setlong(&port, vorl::test::loopback_tcp_port());
    auto *server = static_cast<object *>(object_new_typed(gensym("nobox"), gensym("quorvel"), 1, &port));
    ASSERT_NE(server, nullptr);
    // The URL is built from the requested port, so a server that ended up on another one has to
    // stop the test here.
    ASSERT_EQ(object_attr_getlong(server, gensym("port")), atom_getlong(&port));
    object_method_long(server, gensym("oscqueryenable"), 1, nullptr);
    const std::string url = "http://127.0.0.1:" + std::to_string(atom_getlong(&port));
    // Each call starts a new curl and keeps running the main queue and clocks while it waits, so
    // work the server leaves to them gets done. Curl gives up after 8 seconds, before the
    // 10-second wait ends. On failure the full answer is returned, so the comparison prints it.
    const auto fetched = [&](const std::string &path, const std::string &wanted) {
        vorl::test::PeerProcess curl({"curl", "-s", "--max-time", "8", url + path});
        const bool came = curl.wait_for_output(wanted, std::chrono::seconds(10), [] { run_due(); });
        return came ? wanted : curl.output();
    };
    for (const char *part : {R"("FULL_PATH" : "/synth/param/cutoff/raw")", R"("TYPE" : "d")", R"("ACCESS" : 3)",
                             R"("VALUE" : [ 0.5 ])"})
        EXPECT_EQ(fetched("/synth/param/cutoff/raw", part), part);

    // A value set over OSC shows in the next answer.
    vorl::test::PeerProcess send({"oscsend", "127.0.0.1", std::to_string(object_attr_getlong(p, gensym("oscreceiveudpport"))),
                                  "/synth/param/cutoff", "f", "0.25"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The value is awaited in the box first; fetching at once could get an answer made before the
    // datagram was handled.
    while (held(p, "c") != 0.25 && std::chrono::steady_clock::now() < deadline) {
        send.wait_for_output("never written", std::chrono::milliseconds(20));
        run_due();
    }
    EXPECT_EQ(fetched("/synth/param/cutoff/raw", R"("VALUE" : [ 0.25 ])"), R"("VALUE" : [ 0.25 ])");
    object_free(server);
    // The preferences function is shared by the whole process, so it is taken out again for the
    // tests that follow.
    jpatcher_setoscpreferencesfn(nullptr);
}

TEST_F(ParamInfo, DatagramsArriveWhileParametersComeAndGo)
{
    std::string boxes;
    for (int i = 0; i < 6; ++i)
        boxes += (i ? "," : "") + plain_box(("b" + std::to_string(i)).c_str());
    object *p = holder_of(boxes, PARAMINFO_RAW);
    const long port = vorl::test::loopback_udp_port();
    object_attr_setlong(p, gensym("oscreceiveudpport"), port);
    object_attr_setlong(p, gensym("oscreceivemode"), 3);
    // The last fatal check stands before the thread starts: leaving the test with a joinable
    // std::thread would end the process.
    ASSERT_NE(info_of(p), nullptr);

    // Another thread sends a wildcard datagram over and over while boxes become parameters and stop.
    std::atomic<bool> sending{true};
    std::thread sender([&] {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The bytes 3F 00 00 00 are 0.5 as a float. The pattern matches whatever parameters exist
        // at that moment, possibly none.
        const std::string message = std::string("/synth/param/*\0\0,f\0\0", 20) + be32(0x3f000000);
        while (sending.load()) {
            // The result is ignored because a lost datagram does no harm: another follows about
            // 200 microseconds later.
            sendto(fd, message.data(), message.size(), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
            usleep(200);
        }
        ::close(fd);
    });
    // Thirty rounds over six boxes turn each box into a parameter five times, under a new name
    // each time: round 7 takes b1 and calls it p7.
    for (int round = 0; round < 30; ++round) {
        const std::string id = "b" + std::to_string(round % 6);
        name_parameter(p, id.c_str(), ("p" + std::to_string(round)).c_str());
        // The pause lets datagrams pile up, so that run_due applies them while the parameter
        // exists. The second pause does the same after the box has stopped being one.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        run_due();
        object_attr_setlong(object_of(p, id.c_str()), gensym("parameter_enable"), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        run_due();
    }
    sending.store(false);
    // The thread uses this function's locals by reference, so it must end before they do.
    sender.join();
    // Datagrams that came in before the join are handled here. No value is checked: the test is
    // that parameters can come and go under the traffic without a crash.
    run_due();
}

}  // namespace
