// string_edit_test.cpp: how a string's block grows as text is appended, and what appending, replacing,
// emptying and shortening leave, also when the text given is the string's own.
#include "string_fixture.h"

#include <functional>

namespace vorl::test {
namespace {

// The state before the edit matters for the expected numbers: a string made from text starts with
// a capacity of its length plus one for the closing zero, so "hello" starts at 6, and one made
// from null starts at 0.
struct EditCase {
    const char *name;
    const char *initial;  // the text the string is made with; null for none
    std::function<void(_string *)> edit;
    StringState expected;
};

// GoogleTest finds this by argument type and prints the case name on a failure, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const EditCase &c, std::ostream *os) { *os << c.name; }

class StringEdit : public StringTest, public ::testing::WithParamInterface<EditCase> {};

// The edit gets the string itself, so a case can pass x->text or a place inside it, and that
// pointer is taken only when the case runs. Appending "abc" to itself needs 7 bytes where 4 are
// held, so the block grows to 4 + 3 + 512 = 519.
TEST_P(StringEdit, LeavesTextLengthAndCapacity)
{
    _string *x = string_new(GetParam().initial);
    GetParam().edit(x);
    // The state holds its own copy of the text and must be read before the string is freed.
    EXPECT_EQ(state_of(x), GetParam().expected);
    object_free(x);
}

// A block grows when old length, added length and the closing zero together exceed the capacity,
// and the new capacity is the old one plus the added length plus 512. "hello" with ten more
// characters gives 6 + 10 + 512 = 528. "ab" with "c" needs 4 bytes and has 3, so it becomes 3 + 1
// + 512 = 516. Reserving instead sets exactly the size asked for, and never shrinks the block.
INSTANTIATE_TEST_SUITE_P(
    Growth, StringEdit,
    ::testing::Values(
        EditCase{"AppendToNoTextReservesLengthPlusSlack", nullptr, [](_string *x) { string_append(x, "abc"); },
                 {true, "abc", 3, 515}},
        EditCase{"AppendPastTheBlockAddsOldCapacityAndSlack", "hello",
                 [](_string *x) { string_append(x, "0123456789"); }, {true, "hello0123456789", 15, 528}},
        EditCase{"AppendFillingTheBlockExactlyGrows", "ab", [](_string *x) { string_append(x, "c"); },
                 {true, "abc", 3, 516}},
        EditCase{"AppendLeavingRoomForTheZeroKeepsTheBlock", "ab",
                 [](_string *x) {
                     // Two characters and seven more make nine, and the zero takes the tenth byte,
                     // so the reserved block is just large enough.
                     string_reserve(x, 10);
                     string_append(x, "cdefghi");
                 },
                 {true, "abcdefghi", 9, 10}},
        EditCase{"SecondAppendUsesTheSlack", nullptr,
                 [](_string *x) {
                     // This first append makes a block of 0 + 3 + 512 = 515 bytes, and the second
                     // one fits in it without changing the capacity.
                     string_append(x, "abc");
                     string_append(x, "def");
                 },
                 {true, "abcdef", 6, 515}},
        EditCase{"AppendNothingToNoTextMakesAnEmptyBlock", nullptr, [](_string *x) { string_append(x, ""); },
                 {true, "", 0, 512}},
        EditCase{"ReserveSmallerKeepsTheBlock", "hello", [](_string *x) { string_reserve(x, 2); },
                 {true, "hello", 5, 6}},
        EditCase{"ReserveLargerKeepsTheText", "hello", [](_string *x) { string_reserve(x, 100); },
                 {true, "hello", 5, 100}},
        EditCase{"ReserveOnNoTextMakesAnEmptyText", nullptr, [](_string *x) { string_reserve(x, 8); },
                 {true, "", 0, 8}}),
    CaseName());

// A negative count or one beyond the text takes all of it, while zero takes nothing. Replacing
// keeps a block that is large enough and otherwise grows by the append rule: "hi" replaced by
// "hello" gives 3 + 5 + 512 = 520. Clearing and chopping change text and length but leave the
// capacity, and chopping more than there is stops at length 0.
INSTANTIATE_TEST_SUITE_P(
    Counts, StringEdit,
    ::testing::Values(
        EditCase{"AppendLenTakesCountBytes", "x", [](_string *x) { string_append_len(x, "abcdef", 2); },
                 {true, "xab", 3, 516}},
        EditCase{"AppendLenNegativeTakesAll", "x", [](_string *x) { string_append_len(x, "abcdef", -1); },
                 {true, "xabcdef", 7, 520}},
        EditCase{"AppendLenBeyondTheTextTakesAll", "x", [](_string *x) { string_append_len(x, "abcdef", 100); },
                 {true, "xabcdef", 7, 520}},
        EditCase{"AppendLenZeroTakesNothing", "xy", [](_string *x) { string_append_len(x, "abcdef", 0); },
                 {true, "xy", 2, 3}},
        EditCase{"AppendNullChangesNothing", "xy", [](_string *x) { string_append(x, nullptr); },
                 {true, "xy", 2, 3}},
        EditCase{"ReplaceShorterKeepsTheBlock", "hello", [](_string *x) { string_replace(x, "hi"); },
                 {true, "hi", 2, 6}},
        EditCase{"ReplaceLongerGrows", "hi", [](_string *x) { string_replace(x, "hello"); },
                 {true, "hello", 5, 520}},
        EditCase{"ReplaceLenTakesCountBytes", "hello", [](_string *x) { string_replace_len(x, "world", 3); },
                 {true, "wor", 3, 6}},
        EditCase{"ClearKeepsTheBlock", "hello", [](_string *x) { string_clear(x); }, {true, "", 0, 6}},
        EditCase{"ChopShortens", "hello", [](_string *x) { string_chop(x, 2); }, {true, "hel", 3, 6}},
        EditCase{"ChopPastTheStartEmpties", "abc", [](_string *x) { string_chop(x, 10); }, {true, "", 0, 4}},
        EditCase{"ChopNegativeChangesNothing", "abc", [](_string *x) { string_chop(x, -2); }, {true, "abc", 3, 4}},
        EditCase{"ChopNoTextStaysEmpty", nullptr, [](_string *x) { string_chop(x, 1); }, {false, "", 0, 0}}),
    CaseName());

// The text given may be the string's own: growth moves the block it lies in, and emptying first
// would wipe it.
INSTANTIATE_TEST_SUITE_P(
    OwnText, StringEdit,
    ::testing::Values(
        EditCase{"AppendOwnTextThatMustGrow", "abc", [](_string *x) { string_append(x, x->text); },
                 {true, "abcabc", 6, 519}},
        EditCase{"AppendOwnTailThatMustGrow", "abcd", [](_string *x) { string_append(x, x->text + 2); },
                 {true, "abcdcd", 6, 519}},
        EditCase{"ReplaceByOwnText", "abc", [](_string *x) { string_replace(x, x->text); }, {true, "abc", 3, 4}},
        EditCase{"ReplaceByOwnTail", "abcdef", [](_string *x) { string_replace(x, x->text + 2); },
                 {true, "cdef", 4, 7}},
        EditCase{"ReplaceLenByOwnHead", "abcdef", [](_string *x) { string_replace_len(x, x->text, 2); },
                 {true, "ab", 2, 7}}),
    CaseName());

TEST_F(StringTest, AppendAndReplaceLenAnswerTheCurrentBlock)
{
    _string *x = string_new("a");
    // Going from "a" to "abcdef" outgrows the first block of 2 bytes, so a text pointer taken
    // before the call may no longer be valid. The answer is the pointer to go on with.
    char *after_append = string_append_len(x, "bcdef", -1);
    EXPECT_EQ(after_append, x->text);
    EXPECT_STREQ(after_append, "abcdef");
    char *after_replace = string_replace_len(x, "zz", 1);
    EXPECT_EQ(after_replace, x->text);
    EXPECT_STREQ(after_replace, "z");
    object_free(x);
}

// The first five calls pass by returning at all; those that answer a pointer must answer null.
TEST_F(StringTest, CallsOnNullDoNothing)
{
    string_append(nullptr, "abc");
    string_reserve(nullptr, 10);
    string_clear(nullptr);
    string_chop(nullptr, 1);
    string_replace(nullptr, "abc");
    EXPECT_EQ(string_append_len(nullptr, "abc", 1), nullptr);
    EXPECT_EQ(string_replace_len(nullptr, "abc", 1), nullptr);
    EXPECT_EQ(string_getptr(nullptr), nullptr);
}

}  // namespace
}  // namespace vorl::test
