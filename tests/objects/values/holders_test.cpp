// The value-holding boxes made from box text: "int", "float", "swap", "bag", "pack" and "unpack",
// each by the messages reaching its inlets and what leaves its outlets, with their "send" to a named
// object and their assistance texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "support/objects/box_probe.h"
#include "support/kernel/core_double.h"
#include "vorl/binbuf.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxProbe;
using Case = vorl::test::BoxCase;
using Lines = std::vector<std::string>;

// The tables make a box from a line of text, send it (inlet, message) pairs and compare everything
// its outlets sent, written as "outlet: message" in the order sent. The send tests instead bind a
// name to a second box, so what a holder sends by name is heard there and not at its own outlet,
// while complaints are read from the console lines the core double records. The remaining tests
// check the atoms "pack" adds to a preset, the assistance texts, and that each class and alias can
// be found by name.
class HoldersTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { vorl::test::builtin_classes_up(); }
};

// The whole list of outputs is compared, so an extra, missing or reordered message fails a row as
// surely as a wrong value.
TEST_P(HoldersTest, KeepsAndSendsValues) { EXPECT_EQ(vorl::test::run_box_case(GetParam()), GetParam().out); }

// "swap" fires its right outlet first. With "swap 2.5", int 7 leaves outlet 1 and then the stored
// 2.5 leaves outlet 0. A value for the right inlet is only stored: in the truncating row int 4
// sends nothing until the bang, which repeats the left value 1 and then sends 4. The kind of the
// argument decides whether the right value keeps its fraction, which is why "swap 0." holds 0.75.
INSTANTIATE_TEST_SUITE_P(
    Numbers, HoldersTest,
    testing::Values(
        Case{"IntTruncatesFloats", "int", {{0, "float 3.9"}}, {"0: int 3"}},
        Case{"IntArgumentRightInletAndSet", "int 4", {{0, "bang"}, {1, "int 6"}, {0, "bang"}, {0, "set 8"}, {0, "bang"}},
             {"0: int 4", "0: int 6", "0: int 8"}},
        Case{"IntAlias", "i 2", {{0, "bang"}}, {"0: int 2"}},
        Case{"FloatGivenAnInt", "float", {{0, "int 2"}}, {"0: float 2."}},
        Case{"FloatRightInletStoresFloats", "f 1.5", {{0, "bang"}, {1, "float 0.25"}, {0, "bang"}},
             {"0: float 1.5", "0: float 0.25"}},
        Case{"SwapWithFloatArgument", "swap 2.5", {{0, "int 7"}}, {"1: int 7", "0: float 2.5"}},
        Case{"SwapTruncatesItsLeftValue", "swap", {{0, "float 1.5"}, {1, "int 4"}, {0, "bang"}},
             {"1: int 1", "0: int 0", "1: int 1", "0: int 4"}},
        Case{"FswapKeepsItsLeftValueAsAFloat", "fswap", {{0, "float 1.5"}}, {"1: float 1.5", "0: int 0"}},
        Case{"SwapFloatRightInlet", "swap 0.", {{1, "float 0.75"}, {0, "int 1"}}, {"1: int 1", "0: float 0.75"}}),
    vorl::test::CaseName{});

// The right inlet holds a mode: nonzero adds the numbers that follow, zero removes them. A new bag
// starts at zero, so int 5 finds nothing to remove and the length stays 0. An argument, whatever
// its word, permits duplicates. In the removal row the bag holds 4, 7, 4, and removing 4 takes
// only the newest one, leaving 7 then 4 when sent newest first; removing the absent 9 does
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Bag, HoldersTest,
    testing::Values(
        Case{"StartsRemoving", "bag", {{0, "int 5"}, {0, "length"}}, {"0: int 0"}},
        Case{"AddsOnceWithoutDuplicates", "bag", {{1, "int 1"}, {0, "int 5"}, {0, "int 5"}, {0, "length"}},
             {"0: int 1"}},
        Case{"SymbolArgumentAllowsDuplicates", "bag dup", {{1, "int 1"}, {0, "int 5"}, {0, "float 5.9"}, {0, "bang"}},
             {"0: int 5", "0: int 5"}},
        Case{"BangSendsNewestFirstAndCutTheOldest", "bag",
             {{1, "int 1"}, {0, "int 1"}, {0, "int 2"}, {0, "int 3"}, {0, "bang"}, {0, "cut"}, {0, "bang"}},
             {"0: int 3", "0: int 2", "0: int 1", "0: int 1", "0: int 3", "0: int 2"}},
        Case{"RemovesTheFirstEqualItem", "bag x",
             {{1, "int 1"}, {0, "int 4"}, {0, "int 7"}, {0, "int 4"}, {1, "int 0"}, {0, "int 4"}, {0, "int 9"}, {0, "bang"}},
             {"0: int 7", "0: int 4"}},
        Case{"CutAndClearOnAnEmptyBag", "bag", {{0, "cut"}, {1, "int 1"}, {0, "int 2"}, {0, "clear"}, {0, "cut"}, {0, "length"}},
             {"0: int 0"}}),
    vorl::test::CaseName{});

// Each argument fixes the kind of its slot and later input is converted to it. Only the left inlet
// causes output. A list starts filling at the inlet it arrives in and drops what does not fit: "4
// 5 6" at inlet 1 of three slots stores 4 and 5, and "set 1.9" then makes the first slot 1, giving
// 1 4 5. A shorter list leaves the later slots alone, hence 7 8 5. The five "nth" requests get
// three answers, because a number outside the slots sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Pack, HoldersTest,
    testing::Values(
        Case{"SlotsKeepTheirKinds", "pack 0 f s", {{2, "symbol foo"}, {0, "int 5"}}, {"0: list 5 0. foo"}},
        Case{"FloatMakesASymbolSlotEmpty", "pack 0 f s", {{2, "float 1.5"}, {1, "int 2"}, {0, "bang"}},
             {"0: list 0 2. "}},
        Case{"SymbolIntoNumberSlotsMakesZero", "pack 1 2.5", {{1, "symbol x"}, {0, "symbol y"}}, {"0: list 0 0."}},
        Case{"WithoutArgumentsTwoIntegerSlots", "pack", {{1, "float 2.7"}, {0, "int 1"}}, {"0: list 1 2"}},
        Case{"SymbolFirstSlotLeadsAMessage", "pack go 1", {{1, "int 3"}, {0, "bang"}}, {"0: go 3"}},
        Case{"ListFillsFromItsInletWhileSetNeverSends", "pack 0 0 0",
             {{1, "list 4 5 6"}, {0, "set 1.9"}, {0, "bang"}, {0, "list 7 8"}}, {"0: list 1 4 5", "0: list 7 8 5"}},
        Case{"AnyOtherMessageFillsSelectorLast", "pack s 0 0", {{0, "foo 1 2"}, {1, "bar 3"}, {0, "bang"}},
             {"0: foo 1 2", "0: foo 0 3"}},
        Case{"BangElsewhereIsIgnored", "pack 1 2", {{1, "bang"}}, {}},
        Case{"NthOutputsOneSlot", "pack 1 2.5 x", {{0, "nth 0"}, {0, "nth 1"}, {0, "nth 2"}, {0, "nth 3"}, {0, "nth 4"}},
             {"0: int 1", "0: float 2.5", "0: x"}},
        Case{"ListAlias", "list 1 2", {{0, "int 3"}}, {"0: list 3 2"}}),
    vorl::test::CaseName{});

// Outlets fire from right to left, and surplus atoms are dropped, as the 3 of "1 2 3" is with two
// outlets. An element that received no atom stays silent until a bang: "list 3" into "unpack 0 x"
// sends only 3, while the bang sends x and then 3. For "symbol foo" the selector itself fills the
// single element, so the word "symbol" comes out and foo has no place.
INSTANTIATE_TEST_SUITE_P(
    Unpack, HoldersTest,
    testing::Values(
        Case{"ListFiresRightToLeft", "unpack", {{0, "list 1 2 3"}}, {"1: int 2", "0: int 1"}},
        Case{"KindsConvert", "unpack f i s", {{0, "list 2 3.7 foo"}}, {"2: foo", "1: int 3", "0: float 2."}},
        Case{"SymbolElementKeepsNumbersQuietly", "unpack s", {{0, "int 3"}, {0, "foo"}, {0, "symbol foo"}},
             {"0: foo", "0: symbol"}},
        Case{"OtherMessagesSendTheSelectorLast", "unpack s 0", {{0, "go 4 5"}}, {"1: int 4", "0: go"}},
        Case{"NumbersGoToTheFirstElement", "unpack 0 0", {{0, "float 2.5"}}, {"0: int 2"}},
        Case{"SymbolIntoANumberElementSendsZero", "unpack 1 1.", {{0, "list a b"}}, {"1: float 0.", "0: int 0"}},
        Case{"BangSendsTheKeptAtomsAgain", "unpack 0 x", {{0, "list 3"}, {0, "bang"}}, {"0: int 3", "1: x", "0: int 3"}}),
    vorl::test::CaseName{});

// "send" to the object bound to a name: here an "int" box whose value the send changes.
class HolderSendTest : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        vorl::test::core_double().clear();
        name_->thing = target_.get();
    }
    // The symbol outlives the fixture, so the binding is cleared before target_ is destroyed;
    // otherwise the name would still point to a freed box.
    void TearDown() override { name_->thing = nullptr; }

    std::vector<std::string> posted() const
    {
        std::vector<std::string> texts;
        for (const auto &line : vorl::test::core_double().lines())
            texts.push_back(line.text);
        return texts;
    }

    // gensym gives the same symbol for the same text, so this is the very name the "send
    // holdersendtarget" messages look up.
    symbol *name_ = gensym("holdersendtarget");
    BoxProbe target_{"int"};
};

TEST_F(HolderSendTest, EachHolderSendsItsValueToTheNamedObject)
{
    struct Send {
        const char *sender;
        const char *message;
        const char *target;
        Lines heard;
    };
    // An extra atom after the name replaces the value that is sent. 16777217 is 2^24 + 1, which a
    // 32-bit float cannot hold, so 16777216 arrives. "pack" sends its whole list, so an "unpack"
    // is used as target to show each slot.
    const Send sends[] = {
        {"int 5", "send holdersendtarget", "int", {"0: int 5"}},
        {"int 5", "send holdersendtarget 9", "int", {"0: int 9"}},
        {"float 2.5", "send holdersendtarget", "float", {"0: float 2.5"}},
        {"float 2.5", "send holdersendtarget 7", "float", {"0: float 7."}},
        {"float 2.5", "send holdersendtarget 16777217", "float", {"0: float 16777216."}},
        {"float 2.5", "send holdersendtarget 0.125", "float", {"0: float 0.125"}},
        {"pack 4 5", "send holdersendtarget", "unpack", {"1: int 5", "0: int 4"}},
        {"pack go 5", "send holdersendtarget", "unpack s 0", {"1: int 5", "0: go"}},
        {"bag", "send holdersendtarget length", "int", {"0: int 0"}},
    };
    for (const Send &s : sends) {
        BoxProbe target(s.target);
        name_->thing = target.get();
        BoxProbe sender(s.sender);
        ASSERT_TRUE(sender);
        sender.send(s.message);
        EXPECT_EQ(target.heard(), s.heard) << s.sender << " / " << s.message;
        // A value sent by name must not also leave the sender's own outlet.
        EXPECT_TRUE(sender.heard().empty());
        // The target of this round is destroyed at the end of the loop body, so the name goes back
        // to the fixture's box first.
        name_->thing = target_.get();
    }
}

TEST_F(HolderSendTest, BagSendsEveryItemAndNothingForAnotherWord)
{
    BoxProbe bag("bag");
    // Switches the bag to adding. Without it 1 and 2 would be removals and the bag would stay
    // empty.
    bag.send("in1 1", 0);
    for (long n : {1L, 2L})
        bag.send(n);
    bag.send("send holdersendtarget");
    // heard() hands over what arrived since it was last called, so the empty result expected below
    // concerns the second send alone.
    EXPECT_EQ(target_.heard(), (Lines{"0: int 2", "0: int 1"}));
    bag.send("send holdersendtarget other");
    EXPECT_TRUE(target_.heard().empty());
}

TEST_F(HolderSendTest, MissingNamesAreReportedAndUnboundNamesIgnored)
{
    for (const char *text : {"int", "float", "bag", "pack"}) {
        vorl::test::core_double().clear();
        BoxProbe sender(text);
        sender.send("send");
        // A number is no name, so it is reported just like a missing argument.
        sender.send("send 3");
        EXPECT_EQ(posted(), (Lines{"missing or incorrect arguments to send", "missing or incorrect arguments to send"}))
            << text;
        vorl::test::core_double().clear();
        sender.send("send nobodyboundhere");
        EXPECT_TRUE(posted().empty()) << text;
    }
    EXPECT_TRUE(target_.heard().empty());
}

TEST_F(HolderSendTest, SwapWarnsOfExtraArgumentsAndIsStillMade)
{
    BoxProbe swap("swap 1 2");
    EXPECT_TRUE(swap);
    EXPECT_EQ(posted(), Lines{"swap: too many arguments"});
}

TEST(PackPresetTest, AppendsItsSlotsToThePresetBeingStored)
{
    vorl::test::builtin_classes_up();
    BoxProbe pack("pack 1 2.5 x");
    binbuf *preset = binbuf_new();
    // The "preset" message finds the buffer through this symbol, so it must be bound before the
    // message and released afterwards, or later tests would reach a freed buffer.
    _common_symbols->s__preset->thing = preset;
    pack.send("preset");
    _common_symbols->s__preset->thing = nullptr;
    std::vector<atom> atoms;
    long type_index = 0;
    long value_offset = 0;
    atom a;
    // binbuf_getatom returns 0 while there are atoms and moves both positions forward, so they
    // have to start at zero and be kept between calls.
    while (binbuf_getatom(preset, &type_index, &value_offset, &a) == 0)
        atoms.push_back(a);
    ASSERT_EQ(atoms.size(), 7u) << "the object, the class name, list, three slots and the semicolon";
    EXPECT_EQ(atom_getobj(&atoms[0]), pack.get());
    // Atom 0 is a pointer and is compared by itself above; atoms 1 to 5 are the class name, "list"
    // and the three slots.
    EXPECT_EQ(vorl::test::atoms_text(5, &atoms[1]), "pack list 1 2.5 x");
    freeobject(reinterpret_cast<object *>(preset));
}

TEST(HolderAssistTest, TextsNameWhatEachInletAndOutletDoes)
{
    vorl::test::builtin_classes_up();
    // A row gives the box text, 1 for an inlet or 2 for an outlet, its index from 0, and the text.
    // "pack" and "unpack" count elements from 1, so index 1 reads "Element 2", and "pack" also
    // names the kind of the slot.
    vorl::test::expect_assist_texts({
        {"int", 1, 0, " bang Outputs Value, int Sets and Outputs Value"},
        {"float", 1, 1, " Set Value Without Output"},
        {"int", 2, 0, " Value"},
        {"swap", 1, 0, " Sets Value for Right Outlet, Causes Output"},
        {"swap", 1, 1, " Sets Value for Left Outlet"},
        {"swap", 2, 0, " Value From Right Inlet"},
        {"swap", 2, 1, " Value From Left Inlet"},
        {"bag", 1, 0, " list Adds Items, bang Dumps Items"},
        {"bag", 1, 1, " Item Value in List"},
        {"bag", 2, 0, " Output for Items When bang is Received"},
        {"pack 0 f s", 1, 0, "int to be Element 1 In List, Causes Output"},
        {"pack 0 f s", 1, 1, "float to be Element 2 In List"},
        {"pack 0 f s", 1, 2, "symbol to be Element 3 In List"},
        {"pack 0 f s", 2, 0, "Combined list from Inputs"},
        {"unpack", 1, 0, "List to be Unpacked"},
        {"unpack", 2, 1, "Element 2 of List"},
    });
}

}  // namespace

namespace {

TEST(HolderRegistrationTest, TheBuiltInStepRegistersEveryHolderAndAlias)
{
    vorl::test::builtin_classes_up();
    // Looked up among the box classes, where an alias needs an entry of its own.
    for (const char *name : {"int", "i", "float", "f", "swap", "fswap", "bag", "pack", "list", "unpack", "value", "v"})
        EXPECT_NE(class_findbyname(_common_symbols->s_box, gensym(name)), nullptr) << name;
}

}  // namespace
