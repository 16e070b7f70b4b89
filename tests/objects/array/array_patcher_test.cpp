// Array patchers loaded from files: their load bangs drive some, the tests send messages to the named
// boxes of others, and what reaches their "print" boxes is read back from the console: values pass
// between boxes by name, plain receivers get them as lists, inputs store at cold inlets and run at the
// left one, boxes of one name share their array, and the reshaping classes do their work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/objects/builtin_patcher_run.h"
#include "support/objects/value_fixtures.h"
#include "vorl/atomformat.h"
#include "vorl/attribute.h"
#include "vorl/inlet.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using ArrayPatcher = vorl::test::BuiltinPatcherRun;

// The file path includes its folder, unlike the rows of MessagesCase, which get "objects/array/"
// put in front when they run.
struct PatcherCase {
    const char *name;
    const char *file;
    std::vector<ConsoleLine> console;
};

// The fixture is a test class already, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class ArrayPatchers : public ArrayPatcher, public testing::WithParamInterface<PatcherCase> {};

TEST_P(ArrayPatchers, PrintWhatTheLoadBangSends)
{
    // Loading is the only action here, and the load bang does the rest. A null patcher stops the
    // test, so a missing file is not mistaken for wrong output.
    ASSERT_NE(load(GetParam().file), nullptr);
    EXPECT_EQ(console(), GetParam().console);
}

// Printed values carry no "list" word, so an array of numbers reads "2 1 3", and an empty one
// reads "emptyarray" instead of leaving a blank line. Lines must come in the order listed, which
// is what the split cases rely on.
const PatcherCase kArrayPatchers[] = {
    {"ReversedAndTurnedIntoAList", "objects/array/reverse.vorlpat", {posted("out", "2 1 3")}},
    {"ArraysReachPrintAsListsAndEmptyAsEmptyarray", "objects/array/into_print.vorlpat",
     {posted("list", "1 2"), posted("empty", "emptyarray")}},
    // Each right part is printed, then fed back into the split while its input conversion is lent out.
    {"AnInputFedBackConvertsThroughAFreshBlock", "objects/array/inputs.vorlpat",
     {posted("right", "b c d"), posted("right", "c d"), posted("right", "d")}},
    {"ForeachSendsIndexElementAndDone", "objects/array/foreach.vorlpat",
     {posted("index", "0"), posted("element", "a"), posted("index", "1"), posted("element", "2.5"),
      posted("done", "bang")}},
    // The split's right part leaves first and runs the join before the left part reaches its cold inlet.
    {"SplitRightPartRunsTheJoinFirst", "objects/array/split_concat.vorlpat", {posted("joined", "b c d")}},
    {"BoxesOfOneNameShareTheLastContents", "objects/array/shared.vorlpat", {posted("length", "3")}},
};

INSTANTIATE_TEST_SUITE_P(Arrays, ArrayPatchers, testing::ValuesIn(kArrayPatchers),
                         [](const auto &c) { return std::string(c.param.name); });

using MessagesCase = vorl::test::PatcherMessagesCase;

// The class adds nothing to its base; it names the suite that the kInputs, kArrayBox and kOps
// tables share.
class ArrayMessages : public vorl::test::PatcherMessages {};

TEST_P(ArrayMessages, PrintWhatTheMessagesCause)
{
    ASSERT_NE(run("objects/array/", GetParam()), nullptr);
    // The console is compared whole, so a row with no expected lines proves that its messages
    // print nothing.
    EXPECT_EQ(console(), GetParam().console);
}

// Each message names a box in the patcher, an inlet and a text. A row is a test with its own run,
// so the second one stores 3 4 again instead of counting on the first. The left inlet then joins
// its own list in front of the stored one: 1 2 and 3 4 give 1 2 3 4.
const MessagesCase kInputs[] = {
    {"AListAtAColdInletOnlyStores", "inputs.vorlpat", {{"concat", 1, "list 3 4"}}, {}},
    {"AListAtTheLeftInletStoresAndRuns", "inputs.vorlpat", {{"concat", 1, "list 3 4"}, {"concat", 0, "list 1 2"}},
     {posted("joined", "1 2 3 4")}},
    {"EmptyarrayClears", "inputs.vorlpat", {{"length", 0, "list a b"}, {"length", 0, "emptyarray"}},
     {posted("length", "2"), posted("length", "0")}},
    {"NestedarrayStoresOneEmptyArray", "inputs.vorlpat", {{"length", 0, "nestedarray"}}, {posted("length", "1")}},
    {"OneAndEmptyarrayStoresTwoElements", "inputs.vorlpat", {{"length", 0, "list 1 emptyarray"}},
     {posted("length", "2")}},
    {"AnUnregisteredNameIsStoredAsItsSymbol", "inputs.vorlpat", {{"tolist", 0, "array array_patcher_nobody"}},
     {posted("elements", "array_patcher_nobody")}},
};

// The prefix has to differ between the tables that share this suite, while row names need to be
// unique only within one table.
INSTANTIATE_TEST_SUITE_P(Inputs, ArrayMessages, testing::ValuesIn(kInputs),
                         [](const auto &c) { return std::string(c.param.name); });

// The box named "box" starts with a b c, which the expected lines depend on. A negative insert
// position counts from the end, so -1 is 3 - 1 = 2 and x lands before c. In the path case the
// append puts the nested array at index 3, and [-1] takes its last element, 3. Rows that list only
// the "atoms" line fill the box at inlet 1, which stores silently; a list at the left inlet is
// printed as well, as "one" shows with 2 3.
const MessagesCase kArrayBox[] = {
    {"BoxesOfOneNameShare", "array_box.vorlpat", {{"two", 1, "list 1 2 3"}, {"one", 0, "bang"}},
     {posted("one", "1 2 3")}},
    {"UnnamedBoxesNeverShare", "array_box.vorlpat", {{"fresh1", 0, "list 5 6"}, {"fresh2", 0, "bang"}},
     {posted("fresh1", "5 6"), posted("fresh2", "1")}},
    {"RenamingToAnUnheldNameEmpties", "array_box.vorlpat", {{"box", 0, "name array_patcher_nobody"}, {"box", 0, "bang"}},
     {posted("value", "emptyarray")}},
    {"GetMinusOneIsTheLast", "array_box.vorlpat", {{"box", 0, "get -1"}}, {posted("dump", "get -1 c")}},
    {"GetPastTheEndSendsTheIndexAlone", "array_box.vorlpat", {{"box", 0, "get 7"}}, {posted("dump", "get 7")}},
    {"GetAPathIntoANestedArray", "array_box.vorlpat",
     {{"one", 0, "list 2 3"}, {"box", 0, "append array array_patcher_shared"}, {"box", 0, "get [3][-1]"}},
     {posted("one", "2 3"), posted("dump", "get [3][-1] 3")}},
    {"InsertTakesOnlyTheFirstAtom", "array_box.vorlpat", {{"box", 0, "insert 2 x y z"}, {"box", 0, "atoms"}},
     {posted("atoms", "a b x c")}},
    {"InsertPastTheEndAppends", "array_box.vorlpat", {{"box", 0, "insert 99 x"}, {"box", 0, "atoms"}},
     {posted("atoms", "a b c x")}},
    {"InsertAtMinusOneGoesBeforeTheLast", "array_box.vorlpat", {{"box", 0, "insert -1 x"}, {"box", 0, "atoms"}},
     {posted("atoms", "a b x c")}},
    {"AtomsOfASymbolFirstIsAMessage", "array_box.vorlpat", {{"box", 1, "foo 1 2"}, {"box", 0, "atoms"}},
     {posted("atoms", "foo 1 2")}},
    {"AtomsOfNumbersIsAList", "array_box.vorlpat", {{"box", 1, "list 1 2"}, {"box", 0, "atoms"}},
     {posted("atoms", "1 2")}},
    {"AtomsOfNothingSendsNothing", "array_box.vorlpat", {{"box", 0, "clear"}, {"box", 0, "atoms"}}, {}},
};

INSTANTIATE_TEST_SUITE_P(ArrayBox, ArrayMessages, testing::ValuesIn(kArrayBox),
                         [](const auto &c) { return std::string(c.param.name); });

// Rotate gets its amount at inlet 1 first, because the list at inlet 0 runs it at once. With four
// elements 6 is a turn by 2, which brings c d to the front. The split position is not sent, so the
// patcher must supply the 2 that parts a b from c d. In the last row "clear" prints nothing by
// itself; the 0 comes from the bang.
const MessagesCase kOps[] = {
    {"RotateOne", "ops.vorlpat", {{"rotate", 1, "int 1"}, {"rotate", 0, "list a b c d"}}, {posted("rotated", "d a b c")}},
    {"RotateMinusOne", "ops.vorlpat", {{"rotate", 1, "int -1"}, {"rotate", 0, "list a b c d"}},
     {posted("rotated", "b c d a")}},
    {"RotateSix", "ops.vorlpat", {{"rotate", 1, "int 6"}, {"rotate", 0, "list a b c d"}}, {posted("rotated", "c d a b")}},
    {"RotateMinusFive", "ops.vorlpat", {{"rotate", 1, "int -5"}, {"rotate", 0, "list a b c d"}},
     {posted("rotated", "b c d a")}},
    {"SplitSendsTheRightPartFirst", "ops.vorlpat", {{"split", 0, "list a b c d"}},
     {posted("right", "c d"), posted("left", "a b")}},
    {"ForeachSendsIndexElementAndDone", "ops.vorlpat", {{"foreach", 0, "list x 2.5"}},
     {posted("index", "0"), posted("element", "x"), posted("index", "1"), posted("element", "2.5"),
      posted("done", "bang")}},
    {"ThinKeepsFirstOccurrences", "ops.vorlpat", {{"thin", 0, "list 1 2 1 3 2"}}, {posted("thinned", "1 2 3")}},
    {"ThinKeepsAnIntAndAFloat", "ops.vorlpat", {{"thin", 0, "list 1 1."}}, {posted("thinned", "1 1.")}},
    {"ThinFoldsNearlyEqualFloats", "ops.vorlpat", {{"thin", 0, "list 0.5 0.5000001"}}, {posted("thinned", "0.5")}},
    {"LengthClearThenBangIsZero", "ops.vorlpat", {{"length", 0, "list a b c"}, {"length", 0, "clear"}, {"length", 0, "bang"}},
     {posted("length", "3"), posted("length", "0")}},
};

INSTANTIATE_TEST_SUITE_P(Ops, ArrayMessages, testing::ValuesIn(kOps),
                         [](const auto &c) { return std::string(c.param.name); });

// The attribute is read from both boxes, so the shared contents are checked without relying on
// what either box sends.
TEST_F(ArrayPatcher, BoxesOfOneNameReadTheSameSize)
{
    object *p = load("objects/array/array_box.vorlpat");
    // Without this stop, the lookups of named boxes below would run on a null patcher.
    ASSERT_NE(p, nullptr);
    atom three[3];
    // The values 0, 1 and 2 are arbitrary; the test looks only at how many there are.
    for (long i = 0; i < 3; ++i)
        atom_setlong(&three[i], i);
    typedmess(named(p, "two"), gensym("list"), 3, three);
    // "one" was sent nothing, so a size of 3 here can come only from the array it shares with
    // "two".
    EXPECT_EQ(object_attr_getlong(named(p, "one"), gensym("size")), 3);
    EXPECT_EQ(object_attr_getlong(named(p, "two"), gensym("size")), 3);
}

}  // namespace
