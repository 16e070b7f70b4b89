// The array objects that keep an array between messages, run in patchers: stacks and queues that grow
// and shrink ("array.push" and its sisters), sliding windows ("array.stream", "array.tuplewise") and
// groups of equal size ("array.group"), with what their "print" boxes post read back.
#include <gtest/gtest.h>

#include <string>

#include "support/objects/value_fixtures.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using MessagesCase = vorl::test::PatcherMessagesCase;

// The tables kStacks and kWindows both run through this fixture's one TEST_P. The TEST_F further
// down gets no parameter, so it must build its own MessagesCase and never call GetParam().
class ArrayKeeping : public vorl::test::PatcherMessages {};

TEST_P(ArrayKeeping, PrintWhatTheMessagesCause)
{
    // A null result ends the case here, so a patcher that did not run is not also reported as a
    // wrong console.
    ASSERT_NE(run("objects/array/", GetParam()), nullptr);
    // The whole list is compared, so order and count matter as well as text: a stray warning fails
    // a case just as a missing line does.
    EXPECT_EQ(console(), GetParam().console);
}

// A row gives the test name, the patcher, the messages as box, inlet and text, and the expected
// console. The array left over is posted before the element taken: popping 1 2 3 posts "1 2", then
// "3". The third pop still yields the element 1 beside "emptyarray"; only the fourth, on an empty
// array, posts pop_empty. Setting the right inlet posts nothing, and a value at the left of shift
// is dropped without a line. In wrapmode two lists post 1, then 2, where adding their elements
// singly would count 2, then 5.
const MessagesCase kStacks[] = {
    {"PushAddsAtTheEnd", "stack.vorlpat", {{"push", 0, "int 1"}, {"push", 0, "int 2"}, {"push", 0, "int 3"}},
     {posted("pushed", "1"), posted("pushed", "1 2"), posted("pushed", "1 2 3")}},
    {"UnshiftAddsAtTheFront", "stack.vorlpat",
     {{"unshift", 0, "int 1"}, {"unshift", 0, "int 2"}, {"unshift", 0, "int 3"}},
     {posted("unshifted", "1"), posted("unshifted", "2 1"), posted("unshifted", "3 2 1")}},
    {"PushOntoTheRightArray", "stack.vorlpat", {{"push", 1, "list a b"}, {"push", 0, "int 1"}},
     {posted("pushed", "a b 1")}},
    {"PushAListAddsEachElement", "stack.vorlpat", {{"push", 0, "list 1 2"}, {"push", 0, "list 3 4"}},
     {posted("pushed", "1 2"), posted("pushed", "1 2 3 4")}},
    {"PopTakesFromTheEndUntilEmpty", "stack.vorlpat",
     {{"pop", 1, "list 1 2 3"}, {"pop", 0, "bang"}, {"pop", 0, "bang"}, {"pop", 0, "bang"}, {"pop", 0, "bang"}},
     {posted("popped", "1 2"), posted("pop_element", "3"), posted("popped", "1"), posted("pop_element", "2"),
      posted("popped", "emptyarray"), posted("pop_element", "1"), posted("popped", "emptyarray"),
      posted("pop_empty", "bang")}},
    {"ShiftTakesFromTheFront", "stack.vorlpat", {{"shift", 1, "list a b"}, {"shift", 0, "bang"}},
     {posted("shifted", "b"), posted("shift_element", "a")}},
    {"ShiftIgnoresAValueAtTheLeft", "stack.vorlpat", {{"shift", 0, "int 5"}, {"shift", 0, "bang"}},
     {posted("shifted", "emptyarray"), posted("shift_empty", "bang")}},
    {"ClearEmptiesTheKeptArray", "stack.vorlpat", {{"push", 0, "list 1 2"}, {"push", 0, "clear"}, {"push", 0, "int 3"}},
     {posted("pushed", "1 2"), posted("pushed", "3")}},
    {"ANewRightArrayReplacesTheKeptOne", "stack.vorlpat",
     {{"pop", 1, "list 1 2"}, {"pop", 0, "bang"}, {"pop", 1, "list 7 8 9"}, {"pop", 0, "bang"}},
     {posted("popped", "1"), posted("pop_element", "2"), posted("popped", "7 8"), posted("pop_element", "9")}},
    {"WrapmodeAddsAListAsOneElement", "stack.vorlpat", {{"wrapped", 0, "list 1 2"}, {"wrapped", 0, "list 3 4 5"}},
     {posted("wrapped", "1"), posted("wrapped", "2")}},
};

// The row's name becomes part of the test's name, so within one table it must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stacks, ArrayKeeping, testing::ValuesIn(kStacks),
                         [](const auto &c) { return std::string(c.param.name); });

TEST_F(ArrayKeeping, PopWarnsOfAValueAtItsLeftInlet)
{
    const MessagesCase c{"", "stack.vorlpat", {{"pop", 0, "int 4"}}, {}};
    ASSERT_NE(run("objects/array/", c), nullptr);
    const std::vector<ConsoleLine> lines = console();
    // This must be an ASSERT, because lines[0] is read next and an empty console has no such
    // element.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "only accepts bang or 'clear' in left inlet");
    EXPECT_EQ(lines[0].kind, 2);
}

// The count is posted before the window. With a length of 3, stream posts 0 for the values 1 and
// 2, then 1 and "1 2 3", and the value 4 slides it to "2 3 4". Tuplewise posts an index from 0
// instead: 1 2 3 in pairs gives 0 "1 2" and 1 "2 3". A new length posts a 0 of its own and drops
// the old values; 2.9 counts as 2, so 4 and 5 fill the window. Group sends only complete groups:
// after 1 2 3 and 4 5 in pairs, the 5 waits for the bang.
const MessagesCase kWindows[] = {
    {"StreamFillsItsWindowThenSlides", "stream.vorlpat",
     {{"stream", 0, "int 1"}, {"stream", 0, "int 2"}, {"stream", 0, "int 3"}, {"stream", 0, "int 4"}},
     {posted("stream_count", "0"), posted("stream_count", "0"), posted("stream_count", "1"), posted("stream", "1 2 3"),
      posted("stream_count", "1"), posted("stream", "2 3 4")}},
    {"ANegativeLengthEntersAtTheFront", "stream.vorlpat", {{"backward", 0, "list 1 2 3 4"}},
     {posted("backward_count", "0"), posted("backward_count", "0"), posted("backward_count", "1"),
      posted("backward", "3 2 1"), posted("backward_count", "1"), posted("backward", "4 3 2")}},
    {"TuplewiseCountsItsWindows", "stream.vorlpat", {{"tuplewise", 0, "list 1 2 3"}},
     {posted("tuplewise_count", "0"), posted("tuplewise", "1 2"), posted("tuplewise_count", "1"),
      posted("tuplewise", "2 3")}},
    {"ALengthOfZeroSendsAnEmptyWindow", "stream.vorlpat", {{"none", 0, "float 2.5"}},
     {posted("none_count", "1"), posted("none", "emptyarray")}},
    {"ANewLengthClears", "stream.vorlpat",
     {{"stream", 0, "list 1 2 3"}, {"stream", 1, "float 2.9"}, {"stream", 0, "int 4"}, {"stream", 0, "int 5"}},
     {posted("stream_count", "0"), posted("stream_count", "0"), posted("stream_count", "1"), posted("stream", "1 2 3"),
      posted("stream_count", "0"), posted("stream_count", "0"), posted("stream_count", "1"), posted("stream", "4 5")}},
    {"ClearEmptiesTheWindowAndSaysItIsNotFull", "stream.vorlpat",
     {{"stream", 0, "list 1 2 3"}, {"stream", 0, "clear"}, {"stream", 0, "bang"}},
     {posted("stream_count", "0"), posted("stream_count", "0"), posted("stream_count", "1"), posted("stream", "1 2 3"),
      posted("stream_count", "0"), posted("stream_count", "0")}},
    {"ClearStartsTheWindowCountAgain", "stream.vorlpat",
     {{"tuplewise", 0, "list 1 2 3"}, {"tuplewise", 0, "clear"}, {"tuplewise", 0, "list 4 5"}},
     {posted("tuplewise_count", "0"), posted("tuplewise", "1 2"), posted("tuplewise_count", "1"),
      posted("tuplewise", "2 3"), posted("tuplewise_count", "0"), posted("tuplewise", "4 5")}},
    {"GroupKeepsTheRestForTheNextValues", "stream.vorlpat",
     {{"group", 0, "list 1 2 3"}, {"group", 0, "list 4 5"}, {"group", 0, "bang"}},
     {posted("group", "1 2"), posted("group", "3 4"), posted("group", "5")}},
    {"GroupSendsEveryCompleteGroup", "stream.vorlpat", {{"group", 0, "list 1 2 3 4 5 6 7"}},
     {posted("group", "1 2"), posted("group", "3 4"), posted("group", "5 6")}},
    {"GroupOfZeroCollectsUntilBang", "stream.vorlpat",
     {{"collect", 0, "list 1 2"}, {"collect", 0, "int 3"}, {"collect", 0, "bang"}, {"collect", 0, "bang"}},
     {posted("collect", "1 2 3"), posted("collect", "emptyarray")}},
    {"ANewGroupSizeClears", "stream.vorlpat", {{"group", 0, "int 1"}, {"group", 1, "int 3"}, {"group", 0, "list 4 5 6"}},
     {posted("group", "4 5 6")}},
};

INSTANTIATE_TEST_SUITE_P(Windows, ArrayKeeping, testing::ValuesIn(kWindows),
                         [](const auto &c) { return std::string(c.param.name); });

}  // namespace
