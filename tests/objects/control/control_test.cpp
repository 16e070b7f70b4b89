// The boxes that steer messages, made from box text: the right-to-left fan-out of "bangbang" and
// "trigger", "change" with its transitions and modes, "gate" and "switch" with their forwarding inlets
// and connection matrices, and "grab" capturing the reply of the object it is connected to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/objects/box_probe.h"
#include "vorl/atom.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/outlet.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxCase;
using vorl::test::BoxProbe;
using vorl::test::run_box_case;

// The fan-out, change and gate and switch tables all run through this fixture's one test; each
// instantiation has its own prefix, which keeps their test names apart.
class Control : public testing::TestWithParam<BoxCase> {};

TEST_P(Control, SendsWhatTheCaseExpects) { EXPECT_EQ(run_box_case(GetParam()), GetParam().out); }

// Inlets and outlets are numbered from 0, and an expected line reads "outlet: message". Outlets
// fire from the highest number down: 2.7 into "t b i f" gives 2.7 at outlet 2, the truncated 2 at
// outlet 1 and a bang at outlet 0. Of a list, the number kinds use the first element only: 2.5 7
// gives 2.5 and 2. A message that is not a number becomes 0. Spacing counts in these lines: a list
// through an "s" outlet reads "1:  1 2", with two spaces.
const BoxCase kFanOut[] = {
    {"BangbangBangsRightToLeft", "bangbang 3", {{0, "foo 1"}}, {"2: bang", "1: bang", "0: bang"}},
    {"BangbangOfZeroHasTwo", "bangbang 0", {{0, "int 4"}}, {"1: bang", "0: bang"}},
    {"TriggerConstantsRightToLeft", "t 1 2 3", {{0, "bang"}}, {"2: int 3", "1: int 2", "0: int 1"}},
    {"TriggerKindsOfAFloat", "t b i f", {{0, "float 2.7"}}, {"2: float 2.7", "1: int 2", "0: bang"}},
    {"TriggerListAndMessageOfAList", "t l s", {{0, "list 1 2"}}, {"1:  1 2", "0: list 1 2"}},
    {"TriggerConstantMessage", "t 5 foo", {{0, "bang"}}, {"1: foo", "0: int 5"}},
    {"TriggerWithoutArgumentsHasTwoInts", "t", {{0, "float 3.5"}}, {"1: int 3", "0: int 3"}},
    {"TriggerPassesNumbersAsTheyCame", "t #1 #1", {{0, "int 4"}, {0, "float 4.5"}},
     {"1: int 4", "0: int 4", "1: float 4.5", "0: float 4.5"}},
    {"TriggerPassesMessages", "t #1", {{0, "foo 1 2"}, {0, "list bar 3"}, {0, "bang"}},
     {"0: foo 1 2", "0:  bar 3", "0: bang"}},
    {"TriggerListKindOfMessages", "t l", {{0, "foo 1"}, {0, "bang"}, {0, "int 3"}}, {"0: foo 1", "0: bang", "0: int 3"}},
    {"TriggerMessageKindOfNumbers", "t s", {{0, "int 3"}, {0, "symbol x"}}, {"0: ", "0: symbol x"}},
    {"TriggerIntOfASymbolIsZero", "t i f", {{0, "foo"}}, {"1: float 0.", "0: int 0"}},
    {"TriggerListLedByAFloat", "t i f", {{0, "list 2.5 7"}}, {"1: float 2.5", "0: int 2"}},
};

INSTANTIATE_TEST_SUITE_P(FanOut, Control, testing::ValuesIn(kFanOut),
                         [](const auto &c) { return std::string(c.param.name); });

// Outlet 1 signals leaving zero and outlet 2 returning to it, both ahead of the value at outlet 0;
// 2.9 to 2.1 is no transition. The stored value follows even silent input: in minus mode from 5,
// the 3 sends -1, and the 4 is then compared with 3 and sends nothing. Without a float argument
// 2.9 and 2.1 both become 2, so the second is no change. Yet "set 2.5" keeps its fraction, which
// is why an int 2 afterwards still counts as a change.
const BoxCase kChange[] = {
    {"PassesChangesAndTransitions", "change",
     {{0, "int 3"}, {0, "int 3"}, {0, "int 0"}, {0, "int 0"}, {0, "int 5"}},
     {"1: int 1", "0: int 3", "2: int 1", "0: int 0", "1: int 1", "0: int 5"}},
    {"PlusModeSignalsIncreases", "change 0. +", {{0, "float 0.5"}, {0, "float 0.2"}}, {"1: int 1", "0: int 1"}},
    {"MinusModeSignalsDecreases", "change 5 -", {{0, "int 3"}, {0, "int 4"}}, {"0: int -1"}},
    {"IntegerModeTruncatesFloats", "change", {{0, "float 2.9"}, {0, "float 2.1"}}, {"1: int 1", "0: int 2"}},
    {"FloatModeKeepsFloats", "change 0.", {{0, "float 2.9"}, {0, "float 2.1"}},
     {"1: int 1", "0: float 2.9", "0: float 2.1"}},
    {"SetStoresSilently", "change", {{0, "set 4"}, {0, "int 4"}, {0, "int 0"}}, {"2: int 1", "0: int 0"}},
    {"SetStoresAFloatAsAFloat", "change", {{0, "set 2.5"}, {0, "int 2"}}, {"0: int 2"}},
    {"ModeChangesByMessage", "change", {{0, "mode +"}, {0, "int 2"}, {0, "mode"}, {0, "int 1"}},
     {"1: int 1", "0: int 1", "0: int 1"}},
    {"AModeAloneKeepsZero", "change -", {{0, "int 0"}, {0, "int -2"}}, {"1: int 1", "0: int -1"}},
};

INSTANTIATE_TEST_SUITE_P(Change, Control, testing::ValuesIn(kChange),
                         [](const auto &c) { return std::string(c.param.name); });

// Plain numbers select from 1, with 0 for closed, while "set" takes input, output and gain counted
// from 0: "set 0 1 1." opens the gate's outlet 1. A gate has only input 0, so "set 1 2 1." is
// ignored, as is an index past the last outlet, but an output of -1 or a gain of 0 closes it. Any
// negative number opens a gate's first outlet, whereas a switch takes the magnitude, so -2 selects
// inlet 2. Stepping with "next" wraps from the last choice to the first and skips closed.
const BoxCase kGateSwitch[] = {
    {"GateNegativeOpensOutletOne", "gate 3", {{0, "int -5"}, {1, "foo 1"}, {0, "bang"}}, {"0: foo 1", "0: int 1"}},
    {"GateLargeOpensTheLast", "gate 3", {{0, "int 7"}, {1, "int 9"}}, {"2: int 9"}},
    {"GateClosedPassesNothing", "gate 2", {{1, "int 9"}, {0, "bang"}}, {"0: int 0"}},
    {"GateNextAfterClosedOpensOne", "gate 2", {{0, "next"}, {1, "bang"}, {0, "next"}, {0, "next"}, {1, "bang"}},
     {"0: bang", "0: bang"}},
    {"GateInitialOutlet", "gate 3 2", {{1, "list 1 2"}}, {"1: list 1 2"}},
    {"GateFloatTruncates", "gate 3", {{0, "float 2.9"}, {1, "bang"}}, {"1: bang"}},
    {"GateZeroCloses", "gate 3 1", {{0, "int 0"}, {1, "bang"}}, {}},
    {"GateMatrixSetOpens", "gate 3", {{0, "set 0 1 1."}, {1, "int 5"}}, {"1: int 5"}},
    {"GateMatrixFixedSideMustBeZero", "gate 3 1", {{0, "set 1 2 1."}, {1, "int 5"}}, {"0: int 5"}},
    {"GateMatrixIndexMustFit", "gate 3 1", {{0, "set 0 3 1."}, {1, "int 5"}}, {"0: int 5"}},
    {"GateMatrixGainZeroCloses", "gate 3 1", {{0, "set 0 1 0."}, {1, "int 5"}}, {}},
    {"GateMatrixMinusOneCloses", "gate 3 1", {{0, "set 0 -1 1."}, {1, "int 5"}}, {}},
    {"SwitchNegativeSelectsItsMagnitude", "switch 3", {{0, "int -2"}, {2, "int 8"}, {1, "int 7"}, {0, "bang"}},
     {"0: int 8", "0: int 2"}},
    {"SwitchOneHasTwoInlets", "switch 1", {{0, "int 5"}, {2, "foo"}}, {"0: foo"}},
    {"SwitchNextWraps", "switch 2 2", {{0, "next"}, {1, "int 1"}}, {"0: int 1"}},
    {"SwitchNoneSelectedPassesNothing", "switch 3", {{1, "int 1"}, {2, "int 2"}, {3, "int 3"}}, {}},
    {"SwitchMatrixSetSelects", "switch 3", {{0, "set 2 0 1."}, {3, "int 5"}}, {"0: int 5"}},
};

INSTANTIATE_TEST_SUITE_P(GateSwitch, Control, testing::ValuesIn(kGateSwitch),
                         [](const auto &c) { return std::string(c.param.name); });

// The counts include the left control inlet of a gate or switch, so "switch 3" would have 4
// inlets.
struct Shape {
    const char *text;
    long inlets;
    long outlets;
};

class ControlShape : public testing::TestWithParam<Shape> {};

TEST_P(ControlShape, HasItsInletsAndOutlets)
{
    BoxProbe box(GetParam().text);
    // Without a box there is nothing to count, so the case ends here before the null object is
    // used.
    ASSERT_TRUE(box);
    EXPECT_EQ(inlet_count(box.get()), GetParam().inlets);
    EXPECT_EQ(outlet_count(box.get()), GetParam().outlets);
}

// The large arguments show the limits: "bangbang 100" stops at 40 outlets, "gate 200" at 100, and
// "switch 200" has 101 inlets, 100 choices and the control inlet. A grab has one more outlet than
// its number, for connecting to its target, so "grab 3" has 4; naming a target drops that outlet,
// so "grab 2 foo" has 2.
INSTANTIATE_TEST_SUITE_P(Control, ControlShape,
                         testing::Values(Shape{"bangbang", 1, 2}, Shape{"bangbang 100", 1, 40}, Shape{"b 0", 1, 2},
                                         Shape{"t b i f 1.5 foo", 1, 5}, Shape{"change", 1, 3},
                                         Shape{"gate", 2, 1}, Shape{"gate 200", 2, 100}, Shape{"switch", 3, 1},
                                         Shape{"switch 200", 101, 1}, Shape{"grab", 1, 2}, Shape{"grab 3", 1, 4},
                                         Shape{"grab -1", 1, 1}, Shape{"grab 2 foo", 1, 2}));

// The matrix description of a gate, and a dictionary opening another outlet.
TEST(GateMatrix, DescribesAndTakesItsConnection)
{
    BoxProbe box("gate 4 2");
    ASSERT_TRUE(box);
    _dictionary *d = dictionary_new();
    object_method(box.get(), gensym("getconnections"), d);
    long numouts = 0, exclusive = 0;
    dictionary_getlong(d, gensym("numouts"), &numouts);
    dictionary_getlong(d, gensym("exclusive"), &exclusive);
    EXPECT_EQ(numouts, 4);
    EXPECT_EQ(exclusive, 3);
    object *connection = nullptr;
    ASSERT_EQ(dictionary_getdictionary(d, gensym("connections"), &connection), 0);
    // Starting at -1, which is no outlet, keeps a missing entry from looking like a real answer.
    // The gate was opened at 2 counted from 1, so the dictionary must say 1.
    long out = -1;
    dictionary_getlong(reinterpret_cast<_dictionary *>(connection), gensym("out"), &out);
    EXPECT_EQ(out, 1);
    object_free(d);

    _dictionary *request = dictionary_new();
    _dictionary *entry = dictionary_new();
    dictionary_appendlong(entry, gensym("out"), 3);
    // The request takes over the entry, so freeing the request below is enough for both.
    dictionary_appenddictionary(request, gensym("connections"), reinterpret_cast<object *>(entry));
    object_method(box.get(), gensym("setdictionary"), request);
    // The request is gone before the number is sent, so the gate must have taken the connection
    // over by now. Its 3, counted from 0, means the fourth outlet.
    object_free(request);
    box.send(9L, 1);
    EXPECT_EQ(box.heard(), std::vector<std::string>{"3: int 9"});

    _dictionary *empty = dictionary_new();
    object_method(box.get(), gensym("setdictionary"), empty);
    object_free(empty);
    box.send(9L, 1);
    EXPECT_TRUE(box.heard().empty()) << "a dictionary without connections closes the gate";
}

// A grab sends through its connecting outlet (newest connection first); the reply of the object there
// leaves the grab's result outlet, while the replier's outlets beyond the grab's keep their own cords.
TEST(Grab, CapturesTheReplyOfTheConnectedObject)
{
    BoxProbe replier("t 7 b");  // made first, freed last: the grab's cord to it goes first
    BoxProbe grab("grab");
    ASSERT_TRUE(grab && replier);
    // With one result outlet at index 0, the grab's connecting outlet is index 1.
    ASSERT_EQ(outlet_add(outlet_nth(grab.get(), 1), replier.get()), 0);
    grab.send("bang");
    // The replier fires its outlet 1 first, then its outlet 0. The grab has one result outlet, so
    // it captures only outlet 0, the 7; the replier's bang goes out through its own cords. The
    // grab's "1: bang" is the message it sent, heard at its connecting outlet after the replier
    // has already answered.
    EXPECT_EQ(grab.heard(), (std::vector<std::string>{"0: int 7", "1: bang"}));
    EXPECT_EQ(replier.heard(), (std::vector<std::string>{"1: bang"}));
    replier.send("bang");
    // Triggered directly, the replier now sends from both outlets itself, which shows that the
    // capture lasted only for the grab's own message.
    EXPECT_EQ(replier.heard(), (std::vector<std::string>{"1: bang", "0: int 7"})) << "the replier's outlets are given back";
    EXPECT_TRUE(grab.heard().empty());
}

TEST(Grab, ANamedGrabSendsToTheBoundObject)
{
    BoxProbe grab("grab 1 grabtarget");
    BoxProbe replier("t 7 b");
    ASSERT_TRUE(grab && replier);
    symbol *name = gensym("grabtarget");
    name->thing = replier.get();
    grab.send("bang");
    // Symbols outlive the test, so the binding is cleared before the replier is destroyed;
    // otherwise the name would be left pointing at a dead object. It also sets up the unbound case
    // at the end.
    name->thing = nullptr;
    EXPECT_EQ(grab.heard(), (std::vector<std::string>{"0: int 7"}));
    EXPECT_EQ(replier.heard(), (std::vector<std::string>{"1: bang"}));
    grab.send("bang");
    EXPECT_TRUE(grab.heard().empty()) << "an unbound name does nothing";
}

// A name bound to a distribution point lends the grab every receiver of the name.
TEST(Grab, ANamedGrabReachesTheReceiversOfAName)
{
    BoxProbe receive("receive grabchannel");
    BoxProbe replier("t 7 b");
    BoxProbe grab("grab 1 grabchannel");
    ASSERT_TRUE(receive && replier && grab);
    ASSERT_EQ(outlet_add(outlet_nth(receive.get(), 0), replier.get()), 0);
    grab.send(3L);
    // The 3 only triggers the replier, whose constant answers with 7 whatever comes in.
    EXPECT_EQ(grab.heard(), (std::vector<std::string>{"0: int 7"}));
    EXPECT_EQ(replier.heard(), (std::vector<std::string>{"1: bang"}));
    EXPECT_EQ(receive.heard(), (std::vector<std::string>{"0: int 3"})) << "the receive's other listeners get it too";
    // The replier was made after the receive and is therefore destroyed before it, so the cord
    // between them has to be removed first.
    outlet_rm(outlet_nth(receive.get(), 0), replier.get());
}

}  // namespace
