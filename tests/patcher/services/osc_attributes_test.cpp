// The OSC attributes of a patcher: their defaults and declarations, what each mode starts, replaces or
// stops (against the application's settings), the values that are ignored, the prefix the prefix mode
// gives, the OSCQuery table, the hosted edition, and what construction and freeing do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/core/init.h"
#include "osc_doubles.h"
#include "patcher/document/jpatcher_file.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatcher_lookup.h"
#include "patcher/services/jpatcher_osc.h"
#include "support/logging/log_capture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/hashtab.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"

namespace vorl::test {
namespace {

symbol *sym(const char *text) { return gensym(text); }

// The order of this list is itself tested: AreDeclaredInOrderInTheirCategoryAndSavedByThemselves
// expects the first name to have order 1 and the last order 11, so a new attribute goes in at its
// declared position.
const char *const kOscAttributes[] = {"oscsendmode",    "oscsendudpaddr", "oscsendudpport",   "oscreceivemode",
                                      "oscreceiveudpport", "oscqueryenable", "oscprefixmode", "oscprefix",
                                      "oscvaluemode",   "oscuseparamprefix", "oscparamenableddefault"};

bool disabled(_jpatcher *p, const char *name) { return object_attr_getdisabled(p, sym(name)) != 0; }

std::string sender_of(_jpatcher *p)
{
    auto &senders = live_senders();
    if (senders.empty())
        return "none";
    // sender_new appends to the list, so the last entry is the newest.
    fake_sender *s = senders.back();
    std::string text = std::string(s->host->name) + ":" + std::to_string(s->port);
    if (s->owner != &p->p_ob)
        text += " (other owner)";
    if (senders.size() > 1)
        text += " and " + std::to_string(senders.size() - 1) + " more";
    return text;
}

// Gives the port followed by one word group per client. "9100 paraminfo" therefore means exactly
// one client, which is p's own parameter info registered with the enqueue function; a client added
// twice would read "9100 paraminfo paraminfo".
std::string receiver_of(_jpatcher *p)
{
    auto &receivers = live_receivers();
    if (receivers.empty())
        return "none";
    fake_receiver *r = receivers.back();
    std::string text = std::to_string(r->port);
    for (const auto &[client, fn] : *r->clients)
        text += client == p->paraminfo && fn == paraminfo_enqueuedgram() ? " paraminfo" : " other client";
    if (receivers.size() > 1)
        text += " and " + std::to_string(receivers.size() - 1) + " more";
    return text;
}

using OscAttributes = OscPatcherTest;

TEST_F(OscAttributes, ANewPatcherHasTheDefaultsWithItsOwnDestinationGreyedOut)
{
    _jpatcher *p = make();
    ASSERT_TRUE(p);
    EXPECT_EQ(object_attr_getlong(p, sym("oscsendmode")), 0);
    EXPECT_EQ(object_attr_getsym(p, sym("oscsendudpaddr")), sym("127.0.0.1"));
    EXPECT_EQ(object_attr_getlong(p, sym("oscsendudpport")), 30337);
    EXPECT_EQ(object_attr_getlong(p, sym("oscreceivemode")), 0);
    EXPECT_EQ(object_attr_getlong(p, sym("oscreceiveudpport")), 30338);
    EXPECT_EQ(object_attr_getlong(p, sym("oscqueryenable")), 0);
    EXPECT_EQ(object_attr_getsym(p, sym("oscprefix")), _common_symbols->s_empty);
    // Both modes are 0 here, and the destination, the port and the prefix can be edited only in
    // mode 3 of their own mode attribute.
    for (const char *name : {"oscsendudpaddr", "oscsendudpport", "oscreceiveudpport", "oscprefix"})
        EXPECT_TRUE(disabled(p, name)) << name;
    EXPECT_FALSE(disabled(p, "oscsendmode"));
    EXPECT_EQ(sender_of(p), "none") << "the application does not send";
    EXPECT_EQ(receiver_of(p), "none");
}

TEST_F(OscAttributes, AreDeclaredInOrderInTheirCategoryAndSavedByThemselves)
{
    _jpatcher *p = make();
    long order = 0;
    for (const char *name : kOscAttributes) {
        SCOPED_TRACE(name);
        // The counter is raised before the comparison, so numbering starts at 1.
        EXPECT_EQ(object_attr_attr_getlong(p, sym(name), sym("order")), ++order);
        EXPECT_EQ(object_attr_attr_getlong(p, sym(name), sym("selfsave")), 1);
        EXPECT_EQ(object_attr_attr_getsym(p, sym(name), sym("category")), gensym_tr("OSC"));
    }
}

// One row of the sending table: app_mode is what the application's settings report, mode is what
// the patcher is set to, and sender is the text expected from sender_of afterwards.
struct SendCase {
    long app_mode;
    long mode;
    const char *sender;
    bool own_destination_greyed;
};

class SendModes : public OscPatcherTest, public testing::WithParamInterface<SendCase> {};

TEST_P(SendModes, StartStopOrLeaveTheSender)
{
    app().sendmode = GetParam().app_mode;
    app().sendudpaddr = sym("127.0.0.2");
    app().sendudpport = 9000;
    _jpatcher *p = make("@oscsendudpaddr 127.0.0.3 @oscsendudpport 9001");
    jpatcher_startudpsender(p, sym("127.0.0.9"), 9999);  // a sender that the modes that leave it keep
    // The mode is set after the sender was started by hand, so "none" proves that the mode stopped
    // a sender and not merely that none was ever made.
    object_attr_setlong(p, sym("oscsendmode"), GetParam().mode);
    EXPECT_EQ(sender_of(p), GetParam().sender);
    EXPECT_EQ(disabled(p, "oscsendudpaddr"), GetParam().own_destination_greyed);
    EXPECT_EQ(disabled(p, "oscsendudpport"), GetParam().own_destination_greyed);
}

// Mode 0 follows the application: its mode 1 starts the application's destination, 0 stops sending
// and 5, which it does not know, leaves the running sender. Mode 1 stops even while the
// application sends, mode 2 uses the application's destination even while the application does not
// send, and mode 3 uses the patcher's own. The unknown mode 7 changes no sender but still greys
// out the own destination.
INSTANTIATE_TEST_SUITE_P(OscAttributes, SendModes,
                         testing::Values(SendCase{1, 0, "127.0.0.2:9000", true}, SendCase{0, 0, "none", true},
                                         SendCase{5, 0, "127.0.0.9:9999", true}, SendCase{1, 1, "none", true},
                                         SendCase{0, 2, "127.0.0.2:9000", true},
                                         SendCase{0, 3, "127.0.0.3:9001", false},
                                         SendCase{1, 7, "127.0.0.9:9999", true}));

TEST_F(OscAttributes, TheOwnDestinationReplacesTheSenderWhenItChanges)
{
    _jpatcher *p = make("@oscsendmode 3");
    EXPECT_EQ(sender_of(p), "127.0.0.1:30337");
    // In mode 3 a new port or address takes effect at once. The old sender has to be freed as
    // well, otherwise sender_of would report one more.
    object_attr_setlong(p, sym("oscsendudpport"), 40000);
    EXPECT_EQ(sender_of(p), "127.0.0.1:40000") << "one sender, the new one";
    object_attr_setsym(p, sym("oscsendudpaddr"), sym("127.0.0.5"));
    EXPECT_EQ(sender_of(p), "127.0.0.5:40000");
    object_attr_setlong(p, sym("oscsendmode"), 1);
    EXPECT_EQ(sender_of(p), "none");
    // Outside mode 3 the port is still stored, ready for a later change of mode, but it must not
    // start a sender. The field is read directly below to show that the value was kept.
    object_attr_setlong(p, sym("oscsendudpport"), 40001);
    EXPECT_EQ(sender_of(p), "none") << "mode 1 sends nowhere";
    EXPECT_EQ(p->oscsendudpport, 40001);
}

// Numbers are given to symbol attributes and symbols to number attributes. The stored values must
// stay at their defaults; a conversion would turn the symbol x into some port number.
TEST_F(OscAttributes, ValuesOfTheWrongKindAreIgnored)
{
    _jpatcher *p = make("@oscsendmode 3");
    object_attr_setlong(p, sym("oscsendudpaddr"), 5);
    object_attr_setsym(p, sym("oscsendudpport"), sym("x"));
    object_attr_setsym(p, sym("oscreceiveudpport"), sym("x"));
    object_attr_setlong(p, sym("oscprefix"), 3);
    EXPECT_EQ(object_attr_getsym(p, sym("oscsendudpaddr")), sym("127.0.0.1"));
    EXPECT_EQ(object_attr_getlong(p, sym("oscsendudpport")), 30337);
    EXPECT_EQ(object_attr_getlong(p, sym("oscreceiveudpport")), 30338);
    EXPECT_EQ(object_attr_getsym(p, sym("oscprefix")), _common_symbols->s_empty);
    // A restart at the same destination would give the same text, so this shows that no wrong
    // destination was taken, not that the sender was left untouched.
    EXPECT_EQ(sender_of(p), "127.0.0.1:30337");
}

TEST_F(OscAttributes, TheDestinationReadsAsTheApplicationsWhileThePatcherFollowsIt)
{
    app().sendudpaddr = sym("127.0.0.2");
    app().sendudpport = 9000;
    _jpatcher *p = make("@oscsendudpaddr 127.0.0.3 @oscsendudpport 9001 @oscsendmode 2");
    EXPECT_EQ(object_attr_getsym(p, sym("oscsendudpaddr")), sym("127.0.0.2"));
    EXPECT_EQ(object_attr_getlong(p, sym("oscsendudpport")), 9000);
    object_attr_setlong(p, sym("oscsendmode"), 3);
    EXPECT_EQ(object_attr_getsym(p, sym("oscsendudpaddr")), sym("127.0.0.3"));
    EXPECT_EQ(object_attr_getlong(p, sym("oscsendudpport")), 9001);
    object_attr_setlong(p, sym("oscsendmode"), 1);
    EXPECT_EQ(object_attr_getsym(p, sym("oscsendudpaddr")), sym("127.0.0.3"));
}

// One row of the receiving table, laid out like SendCase; receiver is the text expected from
// receiver_of.
struct ReceiveCase {
    long app_mode;
    long mode;
    const char *receiver;
    bool own_port_greyed;
};

class ReceiveModes : public OscPatcherTest, public testing::WithParamInterface<ReceiveCase> {};

// The ports tell the sources apart: 9100 is the application's, 9101 the patcher's own and 9999 the
// receiver already running when the mode is set.
TEST_P(ReceiveModes, StartOrLeaveTheReceiverOfTheParameterInfo)
{
    app().receivemode = GetParam().app_mode;
    app().receiveudpport = 9100;
    _jpatcher *p = make("@oscreceiveudpport 9101");
    jpatcher_startudpreceiver(p, 9999);  // a receiver that the modes that leave it keep
    object_attr_setlong(p, sym("oscreceivemode"), GetParam().mode);
    EXPECT_EQ(receiver_of(p), GetParam().receiver);
    EXPECT_EQ(disabled(p, "oscreceiveudpport"), GetParam().own_port_greyed);
}

// The modes work as they do for sending: 0 follows the application, 1 stops, 2 takes the
// application's port whatever its mode, and 3 takes the own port. An unknown value, either 5 from
// the application or 7 in the patcher, leaves the receiver on 9999.
INSTANTIATE_TEST_SUITE_P(OscAttributes, ReceiveModes,
                         testing::Values(ReceiveCase{1, 0, "9100 paraminfo", true},
                                         ReceiveCase{0, 0, "none", true},
                                         ReceiveCase{5, 0, "9999 paraminfo", true},
                                         ReceiveCase{1, 1, "none", true},
                                         ReceiveCase{0, 2, "9100 paraminfo", true},
                                         ReceiveCase{0, 3, "9101 paraminfo", false},
                                         ReceiveCase{0, 7, "9999 paraminfo", true}));

TEST_F(OscAttributes, StartingTheReceiverTwiceLeavesOne)
{
    _jpatcher *p = make("@oscreceivemode 3");
    EXPECT_EQ(receiver_of(p), "30338 paraminfo");
    // Starting again on the same port must leave neither a second receiver nor a second client
    // entry; either would lengthen the text.
    jpatcher_startudpreceiver(p, 30338);
    EXPECT_EQ(receiver_of(p), "30338 paraminfo");
    object_attr_setlong(p, sym("oscreceiveudpport"), 30400);
    EXPECT_EQ(receiver_of(p), "30400 paraminfo");
    jpatcher_stopudpreceiver(p);
    EXPECT_EQ(receiver_of(p), "none");
    // A second stop finds no receiver and must do nothing; the patcher's pointer stays null.
    jpatcher_stopudpreceiver(p);
    EXPECT_EQ(p->udpreceiver, nullptr);
}

TEST_F(OscAttributes, TheParameterInfoIsTheHubHoldersMadeOnceWithItsLoadSerial)
{
    _jpatcher *p = make();
    // The serial is set before the first request because it is handed over when the parameter info
    // is made. The double records it from the second constructor argument, and a value of -1 would
    // mean that it was not passed.
    p->loadbangserial = 12;
    object *info = jpatcher_getparaminfo(p);
    ASSERT_TRUE(info);
    auto *made = reinterpret_cast<fake_paraminfo *>(info);
    EXPECT_EQ(made->patcher, &p->p_ob);
    EXPECT_EQ(made->argc, 2);
    EXPECT_EQ(made->serial, 12);
    // The second request must return the same object, which is also stored in the patcher under
    // "paraminfo", as the lookup below confirms.
    EXPECT_EQ(jpatcher_getparaminfo(p), info);
    object *stored = nullptr;
    EXPECT_EQ(object_obex_lookup(p, sym("paraminfo"), &stored), 0);
    EXPECT_EQ(stored, info);
}

TEST_F(OscAttributes, ANewHubIsPassedOnToTheParameterInfo)
{
    _jpatcher *p = make();
    auto *info = reinterpret_cast<fake_paraminfo *>(jpatcher_getparaminfo(p));
    ASSERT_TRUE(info);
    // Only the address of this object matters: the double records the pointer it is given.
    object hub_sender{};
    object_method(p, sym("notify"), sym("hub"), sym("parameter_hub_added"), &hub_sender, p);
    EXPECT_EQ(info->hub_added_by, &hub_sender);
    // Cleared so that the second notification can be told from the first. The last argument names
    // the patcher the hub was added for, and null does not match p.
    info->hub_added_by = nullptr;
    object_method(p, sym("notify"), sym("hub"), sym("parameter_hub_added"), &hub_sender, nullptr);
    EXPECT_EQ(info->hub_added_by, nullptr) << "a hub added for another patcher is not passed on";
}

TEST_F(OscAttributes, WithoutAParameterInfoNothingIsReceived)
{
    // The double's constructor now returns null. SetUp switches this off again, so the refusal
    // does not reach the next test.
    paraminfo_refuses(true);
    _jpatcher *p = make();
    // Lines printed during construction are dropped, so the warning found below comes from setting
    // the mode.
    clear_console();
    object_attr_setlong(p, sym("oscreceivemode"), 3);
    EXPECT_EQ(receiver_of(p), "none");
    EXPECT_EQ(p->paraminfo, nullptr);
    bool warned = false;
    for (const ConsoleLine &line : console())
        warned |= line.text == "couldn't create paraminfo object" && line.kind == 2;
    EXPECT_TRUE(warned);
}

TEST_F(OscAttributes, ASubpatcherNeverReceivesNorJoinsTheQueryTable)
{
    _hashtab *sources = hashtab_new(0);
    // The query table is found through the thing of this symbol. It has to be in place before the
    // patcher is loaded, because a patcher enters itself during construction.
    sym("###OSCQuery_sources###")->thing = sources;
    app().queryenable = 1;
    app().receivemode = 1;
    auto *top = reinterpret_cast<_jpatcher *>(load("objects/events/subpatcher_closebang.vorlpat"));
    ASSERT_TRUE(top);
    auto *sub = reinterpret_cast<_jpatcher *>(named(&top->p_ob, "sub"));
    ASSERT_TRUE(sub && object_classname(sub) == _common_symbols->s_jpatcher);
    ASSERT_EQ(jpatcher_get_hubholder(sub), top);
    EXPECT_EQ(receiver_of(top), "30338 paraminfo") << "the top alone, though the subpatcher was made first";
    EXPECT_EQ(hashtab_getsize(sources), 1);
    EXPECT_EQ(sub->udpreceiver, nullptr);
    // Neither setting may act on the subpatcher: mode 3 would otherwise open a second receiver,
    // and following the serving application would add a second table entry.
    object_attr_setlong(sub, sym("oscreceivemode"), 3);
    object_attr_setlong(sub, sym("oscqueryenable"), 0);
    EXPECT_EQ(sub->udpreceiver, nullptr);
    EXPECT_EQ(receiver_of(top), "30338 paraminfo");
    EXPECT_EQ(hashtab_getsize(sources), 1);
    EXPECT_EQ(jpatcher_getparaminfo(sub), top->paraminfo) << "the holder's, cached";
    // Closing the top patcher must take its parameter info out of the table and, by removing the
    // last client, make the receiver go as well.
    close(&top->p_ob);
    EXPECT_EQ(live_receivers().size(), 0u);
    EXPECT_EQ(hashtab_getsize(sources), 0) << "no entry left for a freed parameter info";
    // The symbol outlives the test, so its pointer is cleared before the table is freed; otherwise
    // later patchers would find a dangling table.
    sym("###OSCQuery_sources###")->thing = nullptr;
    object_free(sources);
}

TEST_F(OscAttributes, TheQueryTableHoldsTheParameterInfoWhileTheApplicationServes)
{
    _hashtab *sources = hashtab_new(0);
    sym("###OSCQuery_sources###")->thing = sources;
    app().queryenable = 1;
    _jpatcher *p = make();
    object *info = p->paraminfo;
    ASSERT_TRUE(info) << "entered at construction";
    object *found = nullptr;
    // The parameter info's own address serves as the key, cast to a symbol pointer, and is stored
    // as the value too.
    EXPECT_EQ(hashtab_lookup(sources, reinterpret_cast<symbol *>(info), &found), 0);
    EXPECT_EQ(found, info);
    // Mode 1 takes the patcher out although the application serves; mode 0 follows the application
    // and enters it again.
    object_attr_setlong(p, sym("oscqueryenable"), 1);
    EXPECT_EQ(hashtab_getsize(sources), 0);
    object_attr_setlong(p, sym("oscqueryenable"), 0);
    EXPECT_EQ(hashtab_getsize(sources), 1);
    app().queryenable = 0;
    // A changed application setting is not noticed by itself here. Setting mode 0 again, though it
    // is already 0, runs the setter, which reads the settings afresh and removes the entry.
    object_attr_setlong(p, sym("oscqueryenable"), 0);
    EXPECT_EQ(hashtab_getsize(sources), 0);
    // The patcher is still alive and is freed in TearDown, so the symbol must stop pointing at the
    // table before the table goes.
    sym("###OSCQuery_sources###")->thing = nullptr;
    object_free(sources);
}

// One row of the prefix table. An empty globalname means that the attribute is not set at all, and
// expected is the prefix as the getter returns it.
struct PrefixCase {
    long app_mode;
    long mode;
    const char *globalname;
    const char *expected;
};

class PrefixModes : public OscPatcherTest, public testing::WithParamInterface<PrefixCase> {};

TEST_P(PrefixModes, GiveThePrefix)
{
    app().prefixmode = GetParam().app_mode;
    app().prefix = sym("/app");
    _jpatcher *p = make("@oscprefix /custom");
    // The title carries a file extension that must not appear in the prefix: "synth.vorlpat" gives
    // "synth".
    object_attr_setsym(p, sym("title"), sym("synth.vorlpat"));
    if (*GetParam().globalname)
        object_attr_setsym(p, sym("globalpatchername"), sym(GetParam().globalname));
    object_attr_setsym(p, sym("oscprefix"), sym("/custom"));
    object_attr_setlong(p, sym("oscprefixmode"), GetParam().mode);
    EXPECT_EQ(std::string(object_attr_getsym(p, sym("oscprefix"))->name), GetParam().expected);
    EXPECT_EQ(disabled(p, "oscprefix"), GetParam().mode != 3);
}

// Mode 2 builds the prefix from the patcher's name, where a global name wins over the title; mode
// 1 gives none and mode 3 the patcher's own. Mode 0 follows the application, whose numbers mean
// something else: 0 gives none, 1 the patcher's name and 2 the application's prefix. Unknown
// values, 9 here and 4 there, fall back to the stored "/custom".
INSTANTIATE_TEST_SUITE_P(OscAttributes, PrefixModes,
                         testing::Values(PrefixCase{0, 2, "", "synth"}, PrefixCase{0, 2, "lead", "lead"},
                                         PrefixCase{0, 1, "", ""}, PrefixCase{0, 3, "", "/custom"},
                                         PrefixCase{0, 9, "", "/custom"}, PrefixCase{2, 0, "", "/app"},
                                         PrefixCase{1, 0, "", "synth"}, PrefixCase{0, 0, "", ""},
                                         PrefixCase{4, 0, "", "/custom"}));

// Every attribute but oscqueryenable is given. The modes must act on the destination and port from
// the same dictionary, not on the defaults, by the time construction is over.
TEST_F(OscAttributes, TheSavedKeysAreReadAtConstruction)
{
    _jpatcher *p = make("@oscsendmode 3 @oscsendudpaddr 127.0.0.4 @oscsendudpport 9300 @oscreceivemode 3 "
                        "@oscreceiveudpport 9301 @oscprefixmode 3 @oscprefix /mine @oscvaluemode 4 "
                        "@oscuseparamprefix 2 @oscparamenableddefault 1");
    EXPECT_EQ(sender_of(p), "127.0.0.4:9300");
    EXPECT_EQ(receiver_of(p), "9301 paraminfo");
    EXPECT_EQ(jpatcher_getoscprefix(p), sym("/mine"));
    EXPECT_EQ(jpatcher_getoscvaluemode(p), 4);
    EXPECT_EQ(jpatcher_getoscuseparamprefix(p), 2);
    EXPECT_EQ(jpatcher_getoscenableddefault(p), 1);
    EXPECT_FALSE(disabled(p, "oscprefix"));
}

TEST_F(OscAttributes, ThePatcherWritesWhatDiffersFromTheDefaultsAndIsMadeAgainFromIt)
{
    _jpatcher *p = make("@oscsendmode 3 @oscsendudpport 9300");
    _dictionary *d = dictionary_new();
    ASSERT_EQ(jpatcher_appendtodictionary(p, d), 0);
    object *written = nullptr;
    // The attributes are not at the top of the dictionary but in a nested one under "patcher".
    ASSERT_EQ(dictionary_getdictionary(d, sym("patcher"), &written), 0);
    auto *saved = reinterpret_cast<_dictionary *>(written);
    long value = 0;
    EXPECT_EQ(dictionary_getlong(saved, sym("oscsendmode"), &value), 0);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(dictionary_getlong(saved, sym("oscsendudpport"), &value), 0);
    EXPECT_EQ(value, 9300);
    // These still have their default values and are left out, so a reader has to supply the
    // defaults itself.
    for (const char *unchanged : {"oscsendudpaddr", "oscreceivemode", "oscreceiveudpport", "oscvaluemode"})
        EXPECT_FALSE(dictionary_hasentry(saved, sym(unchanged))) << unchanged;
    // Stops the first patcher's sender, so that the one seen below can only belong to the new
    // patcher.
    object_attr_setlong(p, sym("oscsendmode"), 1);
    atom arg;
    atom_setobj(&arg, reinterpret_cast<object *>(d));
    auto *again = reinterpret_cast<_jpatcher *>(
        object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 1, &arg));
    ASSERT_TRUE(again);
    // The port comes from the saved key, the address from the default, since it was not written.
    EXPECT_EQ(sender_of(again), "127.0.0.1:9300");
    // This patcher was made without the fixture's make, so TearDown does not know it and it is
    // freed here.
    object_free(again);
    object_free(d);
}

TEST_F(OscAttributes, APrefixTakenFromThePatchersNameIsNotSaved)
{
    struct Case {
        long app_mode;
        long mode;
        bool saved;
    };
    // The first two rows take the prefix from the patcher's name, once by its own mode 2 and once
    // through the application's mode 1, and must not be saved. The patcher's own prefix and the
    // application's are written.
    for (const Case &c : {Case{0, 2, false}, Case{1, 0, false}, Case{0, 3, true}, Case{2, 0, true}}) {
        app().prefixmode = c.app_mode;
        app().prefix = sym("/app");
        _jpatcher *p = make();
        object_attr_setsym(p, sym("title"), sym("synth"));
        // A stored prefix that differs from the default makes sure that a missing entry is due to
        // the mode and not to an unchanged value.
        object_attr_setsym(p, sym("oscprefix"), sym("/custom"));
        object_attr_setlong(p, sym("oscprefixmode"), c.mode);
        _dictionary *d = dictionary_new();
        jpatcher_appendtodictionary(p, d);
        object *written = nullptr;
        dictionary_getdictionary(d, sym("patcher"), &written);
        EXPECT_EQ(dictionary_hasentry(reinterpret_cast<_dictionary *>(written), sym("oscprefix")) != 0, c.saved)
            << "application mode " << c.app_mode << ", mode " << c.mode;
        object_free(d);
    }
}

TEST_F(OscAttributes, FreeingThePatcherStopsItsSenderAndLeavesItsReceiver)
{
    _jpatcher *p = make("@oscsendmode 3 @oscreceivemode 3");
    ASSERT_EQ(live_senders().size(), 1u);
    ASSERT_EQ(live_receivers().size(), 1u);
    // Called directly rather than through object_free, so that p can still be examined afterwards;
    // TearDown frees the patcher itself later.
    jpatcher_osc_free(p);
    EXPECT_EQ(live_senders().size(), 0u);
    EXPECT_EQ(live_receivers().size(), 0u) << "its last client left";
    EXPECT_EQ(p->paraminfo, nullptr);
}

TEST_F(OscAttributes, TheHostedEditionHidesThemAndTheModeSettersOnlyLog)
{
    // The flag has to be set before the patcher is made, as the attributes are already applied
    // during construction. TearDown puts the saved flags back.
    vorl_target_flags_exchange(vorl_target_flags_get() | VORL_TARGET_HOSTED);
    _jpatcher *p = make("@oscsendmode 3 @oscreceivemode 3");
    ASSERT_TRUE(p);
    for (const char *name : kOscAttributes)
        EXPECT_TRUE(object_attr_getinvisible(p, sym(name))) << name;
    EXPECT_EQ(object_attr_getsym(p, sym("oscsendudpaddr")), sym("127.0.0.1"));
    // Capturing starts after construction, so the lines found below come from the setters called
    // in the loop.
    LogCapture log;
    struct Setter {
        const char *attribute;
        const char *line;
    };
    for (const Setter &s : {Setter{"oscsendmode", "jpatcher_attrsetoscsendmode:%d: skipping UDP send"},
                            Setter{"oscreceivemode", "jpatcher_attrsetoscreceivemode:%d: skipping UDP receive"},
                            Setter{"oscqueryenable", "jpatcher_attrsetoscqueryenable:%d: skipping OSCQuery"}}) {
        // The value 3 must be dropped, not merely left without effect: the attribute still reads
        // 0.
        object_attr_setlong(p, sym(s.attribute), 3);
        EXPECT_EQ(object_attr_getlong(p, sym(s.attribute)), 0) << s.attribute;
        const std::string line = s.line;
        // The number in the middle of the log line is not checked. The text must begin with the
        // part before "%d", for example "jpatcher_attrsetoscsendmode:", and contain the part after
        // it, ": skipping UDP send".
        const std::string head = line.substr(0, line.find("%d")), tail = line.substr(line.find("%d") + 2);
        bool logged = false;
        for (const std::string &text : log.texts())
            logged |= text.rfind(head, 0) == 0 && text.find(tail) != std::string::npos;
        EXPECT_TRUE(logged) << s.line;
    }
    EXPECT_TRUE(live_senders().empty());
    EXPECT_TRUE(live_receivers().empty());
}

}  // namespace
}  // namespace vorl::test
