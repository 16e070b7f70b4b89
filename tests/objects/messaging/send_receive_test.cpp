// The "send" and "receive" boxes in loaded patchers: a load bang sent by name, names taken by other
// objects, every kind of message through a channel, renaming a receive and the life of a name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/inout/outlet.h"
#include "support/kernel/atom_values.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/atom.h"
#include "vorl/atomarray.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/typedcall.h"

namespace {

using vorl::test::long_atom;
using vorl::test::float_atom;
using vorl::test::sym_atom;

using vorl::test::ConsoleLine;
using vorl::test::posted;
using SendReceiveTest = vorl::test::BuiltinPatcherRun;

TEST_F(SendReceiveTest, ALoadBangSentByNameReachesTheReceive)
{
    // The bang is sent while the patcher loads, so the console already holds the line when load
    // returns and the test sends nothing itself.
    ASSERT_NE(load("objects/messaging/send_receive.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("got", "bang")}));
}

TEST_F(SendReceiveTest, ANameBoundToAnotherClassMakesNeitherBox)
{
    symbol *name = gensym("foo");
    // An atomarray stands in as the foreign object: the name is bound, but to something that is
    // not a distribution point, so neither box may share it.
    object *other = reinterpret_cast<object *>(atomarray_new(0, nullptr));
    name->thing = other;
    object *patcher = load("objects/messaging/taken.vorlpat");
    // The name is unbound before the array is freed and before an assertion can end the test,
    // because symbols outlive the test and a later box called "foo" would otherwise find a
    // dangling pointer.
    name->thing = nullptr;
    object_free(other);
    ASSERT_NE(patcher, nullptr);
    long refused = 0;
    // Only the matching lines are counted, so other lines posted during the load do not disturb
    // the result.
    for (const ConsoleLine &line : console())
        if (line.text == "foo: already exists") {
            EXPECT_EQ(line.kind, 1);
            ++refused;
        }
    EXPECT_EQ(refused, 2) << "one report for the send, one for the receive";
}

// One kind of message: how to give it to the send box, and the text that both receives are
// expected to post for it.
struct ChannelCase {
    const char *name;
    std::function<void(object *)> send;
    const char *text;
};

// The atoms are taken by value, which gives the call a writable array that lives until the message
// has been delivered. The result atom is not wanted, hence the null.
void send_typed(object *x, const char *selector, std::vector<atom> atoms)
{
    object_method_typed(x, gensym(selector), static_cast<long>(atoms.size()), atoms.data(), nullptr);
}

class Channel : public SendReceiveTest, public testing::WithParamInterface<ChannelCase> {};

// The same text must arrive once from each of the two receives, with "second" ahead of "first".
// The unnamed receive in the same patcher must stay silent.
TEST_P(Channel, EveryReceiveOfTheNameGetsTheMessageNewestFirst)
{
    object *patcher = load("objects/messaging/channels.vorlpat");
    ASSERT_NE(patcher, nullptr);
    GetParam().send(named(patcher, "send"));
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("second", GetParam().text), posted("first", GetParam().text)}));
}

// The list case mixes an integer, a float and a symbol to show that atom types survive the
// channel: 2.0 is posted as "2." and not as "2". "volume" stands for a selector without a method
// of its own, which has to arrive together with its argument.
const ChannelCase kChannelCases[] = {
    {"Bang", [](object *x) { object_method(x, _common_symbols->s_bang); }, "bang"},
    {"Int", [](object *x) { object_method(x, _common_symbols->s_int, int64_t{-4}); }, "-4"},
    {"Float", [](object *x) { object_method_double(x, _common_symbols->s_float, 2.5, nullptr); }, "2.5"},
    {"List", [](object *x) { send_typed(x, "list", {long_atom(1), float_atom(2.0), sym_atom("three")}); },
     "1 2. three"},
    {"Anything", [](object *x) { send_typed(x, "volume", {long_atom(7)}); }, "volume 7"},
};

// The case name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(SendReceive, Channel, testing::ValuesIn(kChannelCases),
                         [](const auto &test) { return std::string(test.param.name); });

TEST_F(SendReceiveTest, SetConnectsRenamesAndDisconnectsAReceive)
{
    object *patcher = load("objects/messaging/channels.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *unnamed = named(patcher, "unnamed");
    object *send = named(patcher, "send");
    EXPECT_EQ(object_method(unnamed, gensym("getname")), nullptr) << "no name, no master";
    object_method(unnamed, gensym("set"), gensym("alpha"));
    EXPECT_EQ(object_method(unnamed, gensym("getname")), gensym("alpha"));
    // Setting the name it already has must leave the connection as it is. If it connected again,
    // the bang below would post "unnamed" twice.
    object_method(unnamed, gensym("set"), gensym("alpha"));
    object_method(send, _common_symbols->s_bang);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("unnamed", "bang"), posted("second", "bang"),
                                                   posted("first", "bang")}))
        << "connected once, newest first";
    clear_console();
    // The empty symbol takes the receive off the channel. The other two keep their order, which
    // shows that only this one entry was removed.
    object_method(unnamed, gensym("set"), _common_symbols->s_empty);
    object_method(send, _common_symbols->s_bang);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("second", "bang"), posted("first", "bang")}));
}

TEST_F(SendReceiveTest, TheLastBoxOfANameUnbindsItAndALaterBoxBindsAFreshPoint)
{
    symbol *name = gensym("alpha");
    object *first = load("objects/messaging/channels.vorlpat");
    ASSERT_NE(first, nullptr);
    // The point is reached through the symbol that the boxes share: they bind it to the name on
    // loading, and its class name tells it from other objects that may sit in a symbol.
    object *point = static_cast<object *>(name->thing);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(object_classname(point), gensym("through"));
    close(first);
    // Only when the last box using the name is gone may the binding go, and then it must, because
    // the next load would take a stale pointer for a live point.
    EXPECT_EQ(name->thing, nullptr);
    object *again = load("objects/messaging/channels.vorlpat");
    ASSERT_NE(again, nullptr);
    object_method(named(again, "send"), _common_symbols->s_bang);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("second", "bang"), posted("first", "bang")}));
}

TEST_F(SendReceiveTest, CheckinAnswersWhetherTheObjectAsksForExactMatches)
{
    object *patcher = load("objects/messaging/channels.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *send = named(patcher, "send");
    // An outlet is used because its exact setting can be switched, so one object can give both
    // answers to the same question.
    auto *exact = static_cast<outlet *>(outlet_nth(named(patcher, "first"), 0));
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(object_method(send, gensym("checkin"), exact), nullptr);
    outlet_setexact(exact, 1);
    // The method returns a pointer-sized value, so the answer 1 comes back as a pointer and is
    // cast to be read as a number. The answer 0 compares equal to nullptr.
    EXPECT_EQ(reinterpret_cast<long>(object_method(send, gensym("checkin"), exact)), 1);
    outlet_setexact(exact, 0);
    EXPECT_EQ(object_method(send, gensym("checkin"), patcher), nullptr) << "an object without the question";
}

// A receiver that stores its value into the preset being collected, as preset-aware objects do.
struct storing {
    // The header has to be the first member, since the struct is handed around as a plain object
    // pointer.
    object ob;
};

void storing_preset(storing *x)
{
    // The format names an object, a symbol and two longs. The numbers carry the L suffix because
    // variadic arguments are not converted to the type the format expects. The receiver writes
    // itself and "int" as the address, which are the two atoms the send has to replace.
    binbuf_vinsert(static_cast<binbuf *>(_common_symbols->s__preset->thing), "osll", x, gensym("int"), 5L, 6L);
}

TEST_F(SendReceiveTest, APresetOfASendHoldsItsReceiversValuesAddressedToTheSend)
{
    // The class is made once and kept for the whole process, so running the test again does not
    // register the name a second time.
    static vorlclass *const storing_class = [] {
        vorlclass *c = class_new("presetstoring", nullptr, nullptr, sizeof(storing), nullptr, 0);
        class_addmethod(c, vorl::as_method(storing_preset), "preset", 0);
        return c;
    }();
    object *patcher = load("objects/messaging/channels.vorlpat");
    ASSERT_NE(patcher, nullptr);
    object *send = named(patcher, "send");
    auto *receiver = static_cast<object *>(object_alloc(storing_class));
    // The receiver hangs on the outlet of a receive box, so the preset message travels from the
    // send through the channel and that outlet before it gets here.
    outlet_add(static_cast<outlet *>(outlet_nth(named(patcher, "first"), 0)), receiver);
    binbuf *preset = binbuf_new();
    // The test plays the outer collector: it binds its own binbuf where receivers look for the
    // current preset, and keeps the earlier value to put it back afterwards.
    void *before = _common_symbols->s__preset->thing;
    _common_symbols->s__preset->thing = preset;
    object_method(send, gensym("preset"));
    EXPECT_EQ(_common_symbols->s__preset->thing, preset) << "the outer preset is bound again";
    _common_symbols->s__preset->thing = before;
    std::vector<atom> stored;
    long type_index = 0;
    long value_offset = 0;
    atom a;
    // The two positions start at zero and are moved on by each call. A result other than 0 means
    // that no atom is left.
    while (binbuf_getatom(preset, &type_index, &value_offset, &a) == 0)
        stored.push_back(a);
    // One message is stored: the send, "send", 5, 6 and the closing semicolon. The values are the
    // receiver's own, but the address in front now leads back through the send, so recalling the
    // preset reaches the receiver by the same route.
    ASSERT_EQ(stored.size(), 5u);
    EXPECT_EQ(atom_getobj(&stored[0]), send);
    EXPECT_EQ(atom_getsym(&stored[1]), gensym("send"));
    EXPECT_EQ(atom_getlong(&stored[2]), 5);
    EXPECT_EQ(atom_getlong(&stored[3]), 6);
    EXPECT_EQ(atom_gettype(&stored[4]), AT_SEMICOLON);
    object_free(preset);
    // The receiver is taken off the outlet before it is freed, since the patcher outlives it and
    // the outlet would keep pointing at it.
    outlet_rm(static_cast<outlet *>(outlet_nth(named(patcher, "first"), 0)), receiver);
    object_free(receiver);
}

TEST_F(SendReceiveTest, AssistTextsNameTheChannel)
{
    object *patcher = load("objects/messaging/channels.vorlpat");
    ASSERT_NE(patcher, nullptr);
    char text[512] = {};
    // The method writes into the caller's buffer, and each later call overwrites the text before
    // it. The numbers are written as longs because they pass through variadic arguments.
    object_method(named(patcher, "send"), gensym("assist"), nullptr, 1L, 0L, text);
    EXPECT_STREQ(text, "Message to Send to receive alpha");
    object_method(named(patcher, "first"), gensym("assist"), nullptr, 2L, 0L, text);
    EXPECT_STREQ(text, "Message Received from send alpha");
    object_method(named(patcher, "unnamed"), gensym("assist"), nullptr, 1L, 0L, text);
    EXPECT_STREQ(text, "set Changes Receive Source (currently not assigned)");
}

}  // namespace
