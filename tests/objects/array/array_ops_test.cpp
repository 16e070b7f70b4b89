// The "array." classes that reshape and convert, made from box text and fed lists and names: the
// elements each sends (an array leaves by name and the probes hear it as plain atoms), their help
// texts, and the names their aliases answer for help.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/objects/box_probe.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxCase;
using vorl::test::BoxProbe;
using vorl::test::run_box_case;

// The fixture holds nothing of its own, so one suite serves kReshape, kConvert and kSpecialWords
// alike, and whatever a case needs must stand in its BoxCase row.
class ArrayOps : public testing::TestWithParam<BoxCase> {};

// The whole list of heard lines is compared, so order and count matter as well as content: one
// message too many fails a case, and an empty expectation demands silence.
TEST_P(ArrayOps, SendsWhatTheCaseExpects) { EXPECT_EQ(run_box_case(GetParam()), GetParam().out); }

// Messages are given as inlet and text, expected lines as outlet and text. A result starting with
// a symbol reads without a selector word ("d a b c"), one starting with a number reads "list 3 1
// 2". Rotation counts modulo the length: with four elements 6 acts as 6 - 4 = 2, and -5 as -5 + 4
// = -1. Split positions are clamped, -3 to 0 and 99 to 4, and both outlets still send, the side
// without elements as "emptyarray".
const BoxCase kReshape[] = {
    {"RotateOneMovesTheLastFirst", "array.rotate 1", {{0, "list a b c d"}}, {"0: d a b c"}},
    {"RotateMinusOneMovesTheFirstLast", "array.rotate -1", {{0, "list a b c d"}}, {"0: b c d a"}},
    {"RotateSixIsRotateTwo", "array.rotate 6", {{0, "list a b c d"}}, {"0: c d a b"}},
    {"RotateMinusFiveIsMinusOne", "array.rotate -5", {{0, "list a b c d"}}, {"0: b c d a"}},
    {"RotateOfNothingIsNothing", "array.rotate 1", {{0, "emptyarray"}}, {"0: emptyarray"}},
    {"RotatePositionsFromTheRightInlet", "array.rotate", {{1, "int 1"}, {0, "list 1 2 3"}}, {"0: list 3 1 2"}},
    {"SplitSendsTheRightPartFirst", "array.split 2", {{0, "list a b c d"}}, {"1: c d", "0: a b"}},
    {"SplitBelowZeroSendsAllRight", "array.split -3", {{0, "list a b c d"}}, {"1: a b c d", "0: emptyarray"}},
    {"SplitPastTheEndSendsAllLeft", "array.split 99", {{0, "list a b c d"}}, {"1: emptyarray", "0: a b c d"}},
    {"SplitPositionFromTheRightInlet", "array.split", {{1, "int 1"}, {0, "list 1 2 3"}}, {"1: list 2 3", "0: list 1"}},
    {"ConcatJoinsLeftAndRight", "array.concat", {{1, "list 3 4"}, {0, "list 1 2"}}, {"0: list 1 2 3 4"}},
    {"ConcatOfTheRightAloneAfterBang", "array.concat", {{1, "list c d"}, {0, "bang"}}, {"0: c d"}},
    {"ConcatRightInletIsCold", "array.concat", {{1, "list c d"}}, {}},
    {"ReverseTurnsTheOrder", "array.reverse", {{0, "list 1 2 3"}}, {"0: list 3 2 1"}},
    {"BangRepeatsOnTheStoredInput", "array.reverse", {{0, "list a b"}, {0, "bang"}}, {"0: b a", "0: b a"}},
    {"ThinKeepsFirstOccurrences", "array.thin", {{0, "list 1 2 1 3 2"}}, {"0: list 1 2 3"}},
    {"ThinKeepsAnIntAndAFloat", "array.thin", {{0, "list 1 1."}}, {"0: list 1 1."}},
    {"ThinMergesNearlyEqualFloats", "array.thin", {{0, "list 0.5 0.5000001"}}, {"0: list 0.5"}},
};

// The generator makes the row's name the last part of the test name, so it must be unique within
// its table and hold only characters GoogleTest accepts there, not spaces or dots.
INSTANTIATE_TEST_SUITE_P(Reshape, ArrayOps, testing::ValuesIn(kReshape),
                         [](const auto &c) { return std::string(c.param.name); });

// "array.foreach" sends from the right outlet to the left for each element, and its bang comes
// once, after the last. "array.tolist" chooses the form by content: a lone number leaves as an int
// or float, several as a list, and an empty array sends nothing, where rotate and split send
// "emptyarray". In the second length case "clear" itself is silent, so three messages give two
// lines.
const BoxCase kConvert[] = {
    {"LengthCountsElements", "array.length", {{0, "list a b c"}}, {"0: int 3"}},
    {"LengthClearThenBangIsZero", "array.length", {{0, "list a b c"}, {0, "clear"}, {0, "bang"}},
     {"0: int 3", "0: int 0"}},
    {"IterSendsEachElement", "array.iter", {{0, "list x 2.5 3"}}, {"0: x", "0: float 2.5", "0: int 3"}},
    {"ForeachSendsIndexThenElementThenBang", "array.foreach", {{0, "list x 2.5"}},
     {"2: int 0", "1: x", "2: int 1", "1: float 2.5", "0: bang"}},
    {"ForeachOfNothingSendsNothing", "array.foreach", {{0, "emptyarray"}}, {}},
    {"TolistOfOneSymbolIsAMessage", "array.tolist", {{0, "foo"}}, {"0: foo"}},
    {"TolistOfNumbersIsAList", "array.tolist", {{0, "list 1 2"}}, {"0: list 1 2"}},
    {"TolistOfOneIntIsAnInt", "array.tolist", {{0, "int 7"}}, {"0: int 7"}},
    {"TolistOfOneFloatIsAFloat", "array.tolist", {{0, "float 0.5"}}, {"0: float 0.5"}},
    {"TolistOfNothingSendsNothing", "array.tolist", {{0, "emptyarray"}}, {}},
    {"TosymbolSendsTheJsonText", "array.tosymbol", {{0, "list 1 2"}}, {"0: [ 1, 2 ]"}},
};

INSTANTIATE_TEST_SUITE_P(Convert, ArrayOps, testing::ValuesIn(kConvert),
                         [](const auto &c) { return std::string(c.param.name); });

// Inputs whose special words stand for empty values, counted by "array.length".
const BoxCase kSpecialWords[] = {
    {"EmptyarrayAloneEmpties", "array.length", {{0, "list a b"}, {0, "emptyarray"}}, {"0: int 2", "0: int 0"}},
    {"NestedarrayAloneIsOneElement", "array.length", {{0, "nestedarray"}}, {"0: int 1"}},
    {"EmptyarrayInAListIsOneElement", "array.length", {{0, "list 1 emptyarray"}}, {"0: int 2"}},
    {"EmptystringAloneIsOneElement", "array.length", {{0, "emptystring"}}, {"0: int 1"}},
    {"AnUnregisteredNameIsItsSymbol", "array.tolist", {{0, "array no_such_array_anywhere"}},
     {"0: no_such_array_anywhere"}},
};

// Position decides what "emptyarray" does in these rows: alone it replaces the input and the count
// is 0, but after a 1 it is an element, so that list counts 2.
INSTANTIATE_TEST_SUITE_P(SpecialWords, ArrayOps, testing::ValuesIn(kSpecialWords),
                         [](const auto &c) { return std::string(c.param.name); });

// How many atoms a heard line carries after its outlet and its selector ("0: list 1 2" carries 2).
long atoms_in(const std::string &line) { return static_cast<long>(std::count(line.begin(), line.end(), ' ')) - 1; }

// Results longer than one 16-bit count leave whole: lists, messages of a symbol, the contents and lists
// of indices. The long inputs arrive at the boxes themselves or by name: an inlet of a box forwards
// at most one 16-bit count.
TEST(ArrayOpsLongResults, LeaveWholePast32767Atoms)
{
    // 40000 is past the signed 16-bit limit of 32767 but fits an unsigned count, while 70000 is
    // past 65535 too. Cut to 16 bits they would become -25536 and 4464, so either kind of
    // narrowing shows.
    for (const long n : {40000L, 70000L}) {
        SCOPED_TRACE(n);
        // The first atom decides the form of the result: zeros leave as a list, whereas words
        // leave as a message whose selector is the first "w".
        std::string zeros = "list", words = "list";
        for (long i = 0; i < n; ++i) {
            zeros += " 0";
            words += " w";
        }
        // The length is part of the name, so the two passes use separate arrays. The box is
        // declared outside the cases because the last one reaches its contents by name.
        BoxProbe named(("array @name array_ops_test_zeros_" + std::to_string(n)).c_str());
        named.send(zeros.c_str());
        const std::string by_name = "array array_ops_test_zeros_" + std::to_string(n);
        // The table is built inside the loop since its texts and counts depend on n. The message
        // case expects n - 1 because its first symbol is the selector, which atoms_in leaves out:
        // 40000 words count 39999.
        struct Case {
            const char *what;
            const char *box;
            std::vector<std::pair<long, std::string>> steps;
            long atoms;
        } cases[] = {
            {"a list", "array.tolist", {{0, zeros}}, n},
            {"a message", "array.tolist", {{0, words}}, n - 1},
            {"the contents", "array", {{0, zeros}, {0, "atoms"}}, n},
            {"the indices found", "array.indexof @all 1", {{1, by_name}, {0, "int 0"}}, n},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            // A new box for each case keeps the lines of one case out of the next.
            BoxProbe box(c.box);
            for (const auto &[inlet, message] : c.steps)
                box.send(message.c_str(), inlet);
            const std::vector<std::string> heard = box.heard();
            // This must be an assertion that stops the test, as back() on an empty vector is
            // undefined.
            ASSERT_FALSE(heard.empty());
            // Only the last line counts: the "array" box already sends its contents when the list
            // arrives at its left inlet, and the answer to "atoms" follows.
            EXPECT_EQ(atoms_in(heard.back()), c.atoms);
        }
    }
}

TEST(ArrayOpsRegistration, EveryClassAndAliasIsABoxClassAndTheWrapperIsNoBox)
{
    // The classes have to be registered before the lookups, which would otherwise return null for
    // names that are right.
    vorl::test::builtin_classes_up();
    for (const char *name : {"array", "array.concat", "array.rotate", "array.reverse", "array.length", "array.split",
                             "array.iter", "array.foreach", "array.tolist", "array.tosymbol", "array.tostring",
                             "array.thin"})
        EXPECT_NE(class_findbyname(_common_symbols->s_box, gensym(name)), nullptr) << name;
    // The two lookups belong together: the first proves the class exists, so the null from the
    // second means it is kept out of the box classes, not that it was never registered.
    EXPECT_NE(class_findbyname(_common_symbols->s_nobox, gensym("arraywrap")), nullptr);
    EXPECT_EQ(class_findbyname(_common_symbols->s_box, gensym("arraywrap")), nullptr);
}

TEST(ArrayOpsAssist, EachClassGivesItsTexts)
{
    // The second field is 1 for an inlet and 2 for an outlet, and the third is its index from the
    // left, starting at 0.
    vorl::test::expect_assist_texts({
        {"array.concat", 1, 0, "left array in will be concatenated with the right array"},
        {"array.concat", 1, 1, "set right array"},
        {"array.rotate", 1, 1, "positions to rotate (negative to rotate left)"},
        {"array.reverse", 2, 0, "reversed array out"},
        {"array.length", 2, 0, "length out"},
        {"array.split", 2, 1, "array >= of split point"},
        {"array.iter", 2, 0, "iterated array elements"},
        {"array.foreach", 2, 2, "element index"},
        {"array.tostring", 2, 0, "string out"},
        {"array.tosymbol", 2, 0, "symbol out"},
        {"array.thin", 2, 0, "thinned array out"},
    });
}

TEST(ArrayOpsHelp, AliasesFindTheirOwnHelpPages)
{
    for (const char *name : {"array.iter", "array.foreach", "array.tolist", "array.tosymbol", "array.tostring"})
        EXPECT_EQ(vorl::test::help_name(name), name);
}

TEST(ArrayOpsStrings, TostringSendsARegisteredStringHoldingTheJsonText)
{
    BoxProbe box("array.tostring");
    ASSERT_TRUE(box);
    box.send("list 1 2");
    const std::vector<std::string> heard = box.heard();
    // The count is asserted before heard[0] is read, which would be out of range if nothing had
    // been sent.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "0: [ 1, 2 ]") << "a receiver that takes no strings hears the text";
}

// A string value travelling by name, as an element of what "array.tolist" sends.
class StringElements : public testing::Test {
protected:
    // The order matters: the classes come up before a string is made, and name_ is set before
    // registering, which takes its address. The reference that registering returns is kept for
    // TearDown.
    void SetUp() override
    {
        vorl::test::builtin_classes_up();
        name_ = gensym("array_ops_test_string");
        string_ = stringobj_register(&string_new("hello")->ob, &name_);
    }
    // This gives back the reference from SetUp, so a test must not release string_ itself. The box
    // made in tolist is gone by then.
    void TearDown() override { stringobj_release(string_); }

    // The argument is the box text, attributes included. The string goes in by name, and the heard
    // lines are returned by value, so they outlive the box.
    std::vector<std::string> tolist(const char *text)
    {
        BoxProbe box(text);
        std::string message = std::string("string ") + name_->name;
        box.send(message.c_str());
        return box.heard();
    }

    symbol *name_ = nullptr;
    object *string_ = nullptr;
};

TEST_F(StringElements, PrefersymSendsTheText)
{
    EXPECT_EQ(tolist("array.tolist"), std::vector<std::string>{"0: hello"});
}

TEST_F(StringElements, WithoutPrefersymTheStringLeavesAsAReference)
{
    const std::vector<std::string> heard = tolist("array.tolist @prefersym 0");
    ASSERT_EQ(heard.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the name after it open.
    EXPECT_EQ(heard[0].rfind("0: obj:string:", 0), 0u) << heard[0];
}

}  // namespace
