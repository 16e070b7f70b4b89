// String patchers loaded from files: a load bang drives one, the tests send messages to the named boxes
// of the others, and what reaches their "print" boxes is read back from the console: texts pass between
// boxes by name, plain receivers get them as symbols, inputs store at cold inlets and run at the left
// one, boxes of one name share their text, and the operation classes count characters, not bytes.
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
using StringPatcher = vorl::test::BuiltinPatcherRun;

// The expected ß stands unchanged between capitals: a conversion that turned it into "SS" or
// altered one of its two bytes would fail here.
TEST_F(StringPatcher, ALoadBangedTextReachesPrintInUpperCase)
{
    // Nothing is sent after this call. The load bang has driven the patcher by the time load()
    // returns, so the console can be read at once. ASSERT ends the test on a null patcher, where
    // comparing the console would tell nothing more.
    ASSERT_NE(load("objects/string/toupper.vorlpat"), nullptr);
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("print", "STRAßE")}));
}

// Each operation converts its input while the one before it is still sending.
TEST_F(StringPatcher, AChainOfOperationsPassesTheTextOnWhole)
{
    ASSERT_NE(load("objects/string/chain.vorlpat"), nullptr);
    // The inner quotes belong to the posted line: "print" puts a text that holds a blank in
    // quotes, as the "set foo" case below also shows, while a single word is posted bare.
    EXPECT_EQ(console(), (std::vector<ConsoleLine>{posted("print", "\"éTé ABC\"")}));
}

using MessagesCase = vorl::test::PatcherMessagesCase;

// Adds nothing to its base, but gives the suite a name of its own. Both tables below, kInputs and
// kOps, are instantiated on it and so run through the same test body.
class StringMessages : public vorl::test::PatcherMessages {};

// The whole console is compared as a vector, so the number and the order of the lines count as
// well as their texts. A case with an empty expected list therefore checks that nothing at all was
// posted, not even an error.
TEST_P(StringMessages, PrintWhatTheMessagesCause)
{
    ASSERT_NE(run("objects/string/", GetParam()), nullptr);
    EXPECT_EQ(console(), GetParam().console);
}

// Each row holds a test name, a patcher file, the messages as box, inlet and text, and the
// expected console lines. Messages take effect in the order written: a row that stores at inlet 1
// must do so before the message at inlet 0 that reads the text. In "list a emptystring b" the
// empty word still gets a blank on both sides, so the length is 1 + 1 + 0 + 1 + 1 = 4.
// RenamingToAnUnheldNameEmpties sees the loss of "full" through "atoms", which sends nothing for
// an empty text.
const MessagesCase kInputs[] = {
    {"EmptystringStoresTheEmptyText", "box.vorlpat", {{"length", 0, "list a b"}, {"length", 0, "emptystring"}},
     {posted("length", "3"), posted("length", "0")}},
    {"EmptystringBetweenWordsLeavesTwoBlanks", "box.vorlpat", {{"length", 0, "list a emptystring b"}},
     {posted("length", "4")}},
    {"AListWithoutAtomsRunsNothing", "box.vorlpat", {{"length", 0, "list"}}, {}},
    {"AColdInletOnlyStores", "box.vorlpat", {{"box", 1, "int 5"}}, {}},
    {"IntSetsAndOutputs", "box.vorlpat", {{"box", 0, "int 5"}}, {posted("value", "5")}},
    {"ColdThenBangOutputs", "box.vorlpat", {{"box", 1, "int 5"}, {"box", 0, "bang"}}, {posted("value", "5")}},
    {"AnythingKeepsItsSelector", "box.vorlpat", {{"box", 0, "set foo"}}, {posted("value", "\"set foo\"")}},
    {"AnUnregisteredNameIsStoredAsItself", "box.vorlpat", {{"box", 0, "string string_patcher_nobody"}},
     {posted("value", "string_patcher_nobody")}},
    {"ARegisteredNameIsCopied", "box.vorlpat", {{"one", 0, "list shared words"}, {"box", 0, "string string_patcher_shared"}},
     {posted("one", "\"shared words\""), posted("value", "\"shared words\"")}},
    {"PrependPutsTheWordInFront", "box.vorlpat", {{"box", 1, "world"}, {"box", 0, "prepend hello"}, {"box", 0, "bang"}},
     {posted("value", "helloworld")}},
    {"AppendPutsTheWordAtTheEnd", "box.vorlpat", {{"box", 1, "world"}, {"box", 0, "append hello"}, {"box", 0, "bang"}},
     {posted("value", "worldhello")}},
    {"AtomsReadsTheTextAsAMessage", "box.vorlpat", {{"box", 1, "list foo 1 2.5"}, {"box", 0, "atoms"}},
     {posted("atoms", "foo 1 2.5")}},
    {"AtomsOfTheEmptyTextSendsNothing", "box.vorlpat", {{"box", 0, "clear"}, {"box", 0, "atoms"}}, {}},
    {"BoxesOfOneNameShare", "box.vorlpat", {{"two", 1, "list x y"}, {"one", 0, "bang"}}, {posted("one", "\"x y\"")}},
    {"RenamingToAnUnheldNameEmpties", "box.vorlpat",
     {{"box", 1, "list full"}, {"box", 0, "name string_patcher_unheld"}, {"box", 0, "atoms"}}, {}},
};

// googletest takes the returned text as part of the test's name, so a row's name may hold only
// ASCII letters, digits and underscores and must be unique within its table.
INSTANTIATE_TEST_SUITE_P(Inputs, StringMessages, testing::ValuesIn(kInputs),
                         [](const auto &c) { return std::string(c.param.name); });

// Gives an empty text when count is zero or negative; piece must not be null, as it is appended as
// a C string. It builds both long inputs and the long texts expected from them.
std::string repeated(const char *piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Longer than the room a text is first given, so that the output must grow.
const std::string kManyBytes = "list" + repeated(" 97", 700);
// Each 50089 is 0xC3A9, the bytes 195 and 169 of "é" packed into one number, so 700 of them make
// 1400 bytes of text. Both long strings must stay defined above kOps: its initializer calls
// c_str() on them, and objects at namespace scope are initialized in the order of their
// definitions within a file.
const std::string kManyPacked = "list" + repeated(" 50089", 700);

// Ranges differ between the classes. On "hello", substring 1 3 includes both ends and gives "ell",
// and remove 1 2 also takes both ends out, leaving "hlo", but slice 1 3 stops before 3 and gives
// "el". A slice end of 5 is first clamped to the last index, 4, and then excluded, so "hell" comes
// out. Rotation wraps: 4 on the three characters of "abc" acts like 1 and gives "cab". Where two
// outlets send, the expected lines are in the order of sending, right outlet first.
const MessagesCase kOps[] = {
    {"LengthCountsCharacters", "ops.vorlpat", {{"length", 0, "été"}}, {posted("length", "3")}},
    {"ReverseKeepsCharactersWhole", "ops.vorlpat", {{"reverse", 0, "été!"}}, {posted("reversed", "!été")}},
    {"RotateOne", "ops.vorlpat", {{"rotate", 1, "int 1"}, {"rotate", 0, "abc"}}, {posted("rotated", "cab")}},
    {"RotateMinusOne", "ops.vorlpat", {{"rotate", 1, "int -1"}, {"rotate", 0, "abc"}}, {posted("rotated", "bca")}},
    {"RotateFour", "ops.vorlpat", {{"rotate", 1, "int 4"}, {"rotate", 0, "abc"}}, {posted("rotated", "cab")}},
    {"SplitSendsTheRightPartFirst", "ops.vorlpat", {{"split", 1, "int 2"}, {"split", 0, "hello"}},
     {posted("from", "llo"), posted("before", "he")}},
    {"SplitPastTheEnd", "ops.vorlpat", {{"split", 1, "int 9"}, {"split", 0, "hello"}},
     {posted("from", ""), posted("before", "hello")}},
    {"IndexMinusOneSendsTheRestThenTheCharacter", "ops.vorlpat", {{"index", 1, "int -1"}, {"index", 0, "abc"}},
     {posted("rest", "ab"), posted("char", "c")}},
    {"IndexPastTheEndSendsTheWholeText", "ops.vorlpat", {{"index", 1, "int 3"}, {"index", 0, "abc"}},
     {posted("rest", "abc")}},
    {"SubstringForward", "ops.vorlpat", {{"substring", 1, "list 1 3"}, {"substring", 0, "hello"}},
     {posted("sub", "ell")}},
    {"SubstringBackward", "ops.vorlpat", {{"substring", 1, "list 3 1"}, {"substring", 0, "hello"}},
     {posted("sub", "lle")}},
    {"SubstringFromTheEnd", "ops.vorlpat", {{"substring", 1, "int -2"}, {"substring", 0, "hello"}},
     {posted("sub", "lo")}},
    {"SubstringIgnoresWordsAtItsRightInlet", "ops.vorlpat",
     {{"substring", 1, "int 1"}, {"substring", 1, "foo 3"}, {"substring", 0, "hello"}}, {posted("sub", "ello")}},
    {"SliceEndIsExclusive", "ops.vorlpat", {{"slice", 1, "list 1 3"}, {"slice", 0, "hello"}}, {posted("sliced", "el")}},
    {"SliceEndZeroRunsToTheEnd", "ops.vorlpat", {{"slice", 1, "list 1 0"}, {"slice", 0, "hello"}},
     {posted("sliced", "ello")}},
    {"SliceEndPastTheTextIsClampedFirst", "ops.vorlpat", {{"slice", 1, "list 0 5"}, {"slice", 0, "hello"}},
     {posted("sliced", "hell")}},
    {"SliceStartAfterEndIsEmpty", "ops.vorlpat", {{"slice", 1, "list 3 1"}, {"slice", 0, "hello"}},
     {posted("sliced", "")}},
    {"RemoveARange", "ops.vorlpat", {{"remove", 1, "int 1"}, {"remove", 2, "int 2"}, {"remove", 0, "hello"}},
     {posted("removed", "hlo")}},
    {"RemoveOneCharacter", "ops.vorlpat", {{"remove", 1, "int 1"}, {"remove", 0, "hello"}},
     {posted("removed", "hllo")}},
    {"CharsSendsEachCharacter", "ops.vorlpat", {{"chars", 0, "a1"}}, {posted("char", "a"), posted("char", "1")}},
    {"BytesSendsEachByteThenZero", "ops.vorlpat", {{"bytes", 0, "é"}},
     {posted("byte", "195"), posted("byte", "169"), posted("byte", "0")}},
    {"Utf8PacksEachCharacterThenZero", "ops.vorlpat", {{"utf8", 0, "é"}},
     {posted("packed", "50089"), posted("packed", "0")}},
    {"FromUtf8UnpacksCharacters", "ops.vorlpat", {{"fromutf8", 0, "list 104 50089"}}, {posted("text", "hé")}},
    {"LengthClearThenBangIsZero", "ops.vorlpat", {{"length", 0, "abc"}, {"length", 0, "clear"}, {"length", 0, "bang"}},
     {posted("length", "3"), posted("length", "0")}},
    {"FromBytesBangSendsTheTextAgain", "ops.vorlpat", {{"frombytes", 0, "list 104 105"}, {"frombytes", 0, "bang"}},
     {posted("text", "hi"), posted("text", "hi")}},
    {"FromBytesSkipsZeros", "ops.vorlpat", {{"frombytes", 0, "list 104 0 105"}}, {posted("text", "hi")}},
    {"FromBytesTakesALongListWhole", "ops.vorlpat", {{"frombytes", 0, kManyBytes.c_str()}},
     {posted("text", repeated("a", 700))}},
    {"FromUtf8TakesALongListWhole", "ops.vorlpat", {{"fromutf8", 0, kManyPacked.c_str()}},
     {posted("text", repeated("\xC3\xA9", 700))}},
    {"FromSymlistJoinsWithoutBlanks", "ops.vorlpat", {{"fromsymlist", 0, "foo 1 bar"}}, {posted("text", "foo1bar")}},
    {"TrimOfBlanksIsEmpty", "ops.vorlpat", {{"trim", 0, "string emptystring"}, {"trim", 0, "\"   \""}},
     {posted("trimmed", ""), posted("trimmed", "")}},
    {"TrimendKeepsLeadingBlanks", "ops.vorlpat", {{"trimend", 0, "\"  a  \""}}, {posted("trimmed", "\"  a\"")}},
    {"TolowerChangesAsciiOnly", "ops.vorlpat", {{"tolower", 0, "ÉTÉ-AB"}}, {posted("lower", "ÉtÉ-ab")}},
    {"ADictionaryIsNotUnderstood", "ops.vorlpat", {{"reverse", 0, "dictionary foo"}},
     {{"string.reverse", "doesn't understand 'dictionary'", 2}}},
    {"TosymbolSendsTheTextAsSelector", "ops.vorlpat", {{"tosymbol", 0, "list a b"}}, {posted("symbol", "\"a b\"")}},
};

// The prefix "Ops" keeps these tests apart from the "Inputs" ones, which share the fixture and the
// body; two instantiations on one fixture need different prefixes.
INSTANTIATE_TEST_SUITE_P(Ops, StringMessages, testing::ValuesIn(kOps),
                         [](const auto &c) { return std::string(c.param.name); });

// Reads the count through the "length" attribute instead of a printed line, so it holds without
// any outlet being involved.
TEST_F(StringPatcher, LengthCountsCharactersNotBytesAndBoxesOfOneNameAgree)
{
    object *p = load("objects/string/box.vorlpat");
    ASSERT_NE(p, nullptr);
    atom text;
    atom_setsym(&text, gensym("étés"));  // four characters in six bytes
    // The text goes in as one symbol atom after "list", without being parsed from a written
    // message. Only box "two" receives it.
    typedmess(named(p, "two"), gensym("list"), 1, &text);
    // Box "one" was sent nothing, so it can answer 4 only by sharing the text of "two"; a count of
    // bytes would give 6.
    EXPECT_EQ(object_attr_getlong(named(p, "one"), gensym("length")), 4);
    EXPECT_EQ(object_attr_getlong(named(p, "two"), gensym("length")), 4);
}

}  // namespace
