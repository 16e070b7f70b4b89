// The "array." classes that search, compare, pick, permute, combine and count, made from box text and
// fed lists: what each sends, outlet by outlet (an array leaves by name and the probes hear it as
// plain atoms).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/objects/box_probe.h"
#include "vorl/message.h"
#include "vorl/namedvalue.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::BoxCase;
using vorl::test::BoxProbe;
using vorl::test::run_box_case;

// The five tables below, from kFind to kSimpleSort, run through this one suite; the tests that
// need more than one box or a computed input stand on their own.
class ArraySearch : public testing::TestWithParam<BoxCase> {};

TEST_P(ArraySearch, SendsWhatTheCaseExpects) { EXPECT_EQ(run_box_case(GetParam()), GetParam().out); }

// The lambda is generic so that it can take GoogleTest's parameter info without naming that type.
const auto kName = [](const auto &c) { return std::string(c.param.name); };

// "array.indexof" takes the array at the right inlet and the value at the left, so the array has
// to be sent first. Its answer counts from the start of the array even with an offset: from 2 in a
// b c b it finds 3. Types count in a comparison, so 1 and 1. differ. "array.change" sends its flag
// before the array and holds back an unchanged one; its int 3 leaves as a list because it has
// become an array of one element.
const BoxCase kFind[] = {
    {"IndexofFindsTheFirst", "array.indexof", {{1, "list a b c b"}, {0, "b"}}, {"0: int 1"}},
    {"IndexofAllFindsEvery", "array.indexof @all 1", {{1, "list a b c b"}, {0, "b"}}, {"0: list 1 3"}},
    {"IndexofStartsAtTheOffset", "array.indexof @offset 2", {{1, "list a b c b"}, {0, "b"}}, {"0: int 3"}},
    {"IndexofOfAMissingValueIsMinusOne", "array.indexof", {{1, "list a b c b"}, {0, "z"}}, {"0: int -1"}},
    {"IndexofFindsAStringByItsText", "array.indexof", {{1, "list x emptystring"}, {0, "emptystring"}}, {"0: int 1"}},
    {"CompareInOrder", "array.compare", {{1, "list 2 1"}, {0, "list 1 2"}}, {"0: int 0"}},
    {"CompareUnordered", "array.compare @unordered 1", {{1, "list 2 1"}, {0, "list 1 2"}}, {"0: int 1"}},
    {"CompareAnIntWithAFloat", "array.compare", {{1, "int 1"}, {0, "float 1."}}, {"0: int 0"}},
    {"ChangePassesOnlyChanges", "array.change", {{0, "list 1 2"}, {0, "list 1 2"}, {0, "int 3"}},
     {"1: int 1", "0: list 1 2", "1: int 0", "1: int 1", "0: list 3"}},
    {"IndexFromTheEndSendsTheRemainderFirst", "array.index -1", {{0, "list a b c"}}, {"1: a b", "0: c"}},
    {"IndexPastTheEndIsTheLast", "array.at 7", {{0, "list a b c"}}, {"1: a b", "0: c"}},
    {"IndexOfNothingSendsTheEmptyRemainder", "array.index", {{0, "emptyarray"}}, {"1: emptyarray"}},
    {"IndexWithoutRemainder", "array.index 1 @remainder 0", {{0, "list a b c"}}, {"0: b"}},
    {"IndexFromTheRightInlet", "array.index", {{1, "int 2"}, {0, "list 4 5 6"}}, {"1: list 4 5", "0: int 6"}},
};
INSTANTIATE_TEST_SUITE_P(Find, ArraySearch, testing::ValuesIn(kFind), kName);

// The extents of "array.subarray" include both ends, while "array.slice" stops before its end: 1 3
// gives b c d and b c. Negative positions count from the end, so with five elements -2 is 3; a
// slice end of 0 means the end of the array. In "array.remove 2 -5" the end, -5 + 4 = -1, falls
// before the start of the array, so positions 0 to 2 go and d stays. "array.indexmap" clamps to
// the array, -4 to a and 9 to c, and cuts 2.7 down to 2.
const BoxCase kPick[] = {
    {"SubarrayInclusive", "array.subarray 1 3", {{0, "list a b c d e"}}, {"0: b c d"}},
    {"SubarrayBackwardsReverses", "array.sub 3 1", {{0, "list a b c d e"}}, {"0: d c b"}},
    {"SubarrayFromTheEnd", "array.subarray -2", {{0, "list a b c d e"}}, {"0: d e"}},
    {"SubarrayExtentsFromTheRightInlet", "array.subarray", {{1, "list 1 3"}, {0, "list a b c d e"}}, {"0: b c d"}},
    {"SubarrayOfNothing", "array.subarray 1 3", {{0, "emptyarray"}}, {"0: emptyarray"}},
    {"SliceExcludesTheEnd", "array.slice 1 3", {{0, "list a b c d e"}}, {"0: b c"}},
    {"SliceBackwardsIsEmpty", "array.slice 3 1", {{0, "list a b c d e"}}, {"0: emptyarray"}},
    {"SliceToZeroRunsToTheEnd", "array.slice 2 0", {{0, "list a b c d e"}}, {"0: c d e"}},
    {"SliceFromTheEnd", "array.slice -2 -1", {{0, "list a b c d e"}}, {"0: d"}},
    {"RemoveARange", "array.remove 1 2", {{0, "list a b c d"}}, {"0: a d"}},
    {"RemoveOne", "array.remove 2", {{0, "list a b c d"}}, {"0: a b d"}},
    {"RemoveBypassed", "array.remove -1", {{0, "list a b c d"}}, {"0: a b c d"}},
    {"RemoveToANegativeEndRemovesFromTheStart", "array.remove 2 -5", {{0, "list a b c d"}}, {"0: d"}},
    {"RemoveFromTheInlets", "array.remove", {{1, "int 0"}, {2, "int 1"}, {0, "list a b c"}}, {"0: c"}},
    {"IndexmapPicksAndClamps", "array.indexmap 2 0 0 -4 9", {{0, "list a b c"}}, {"0: c a a a c"}},
    {"IndexmapIndicesFromTheRightInlet", "array.indexmap", {{1, "list 1 1"}, {0, "list a b c"}}, {"0: b b"}},
    {"IndexmapOneFloatIndex", "array.indexmap", {{1, "float 2.7"}, {0, "list a b c"}}, {"0: c"}},
    {"IndexmapWithoutIndicesIsEmpty", "array.indexmap", {{0, "list a b c"}}, {"0: emptyarray"}},
    {"IndexmapAnIntAtTheLeftIsTheInput", "array.indexmap 0 0", {{0, "int 5"}}, {"0: list 5 5"}},
};
INSTANTIATE_TEST_SUITE_P(Pick, ArraySearch, testing::ValuesIn(kPick), kName);

// The results hold each value once, in order of first occurrence with the left input leading. For
// sect, 3 1 2 1 against 1 3 keeps 3 and 1, drops 2 as missing on the right, and drops the second 1
// as a repeat.
const BoxCase kSets[] = {
    {"UnionKeepsFirstOccurrences", "array.union", {{1, "list 2 3"}, {0, "list 1 2 2"}}, {"0: list 1 2 3"}},
    {"UniqueLeavesOutTheRight", "array.unique", {{1, "int 2"}, {0, "list 1 2 2 3"}}, {"0: list 1 3"}},
    {"UniqueOfNothingIsEmpty", "array.unique", {{1, "int 2"}, {0, "emptyarray"}}, {"0: emptyarray"}},
    {"SectKeepsTheLeftOrder", "array.sect", {{1, "list 1 3"}, {0, "list 3 1 2 1"}}, {"0: list 3 1"}},
};
INSTANTIATE_TEST_SUITE_P(Sets, ArraySearch, testing::ValuesIn(kSets), kName);

// The mean is 7 / 4 = 1.75. An even median averages the middle pair, (2 + 3) / 2 = 2.5, unless
// evenmode picks one of them, which then stays an int. The deviation divides by the count: squares
// summing to 32 over 8 give 4, whose root is 2, where dividing by 7 would give about 2.14. Empty
// input differs by class: nan, silence or 0. The nan can be expected because lines are compared as
// text; as a number it would not equal itself.
const BoxCase kStats[] = {
    {"MinIsTheLong", "array.min", {{0, "list 3 1.5 1 1.5"}}, {"0: int 1"}},
    {"Zaz", "array.zaz", {{0, "list 3 1.5 1 1.5"}}, {"0: int 3"}},
    {"Mean", "array.mean", {{0, "list 3 1.5 1 1.5"}}, {"0: float 1.75"}},
    {"MedianAveragesAnEvenCount", "array.median", {{0, "list 4 1 3 2"}}, {"0: float 2.5"}},
    {"MedianLow", "array.median @evenmode 1", {{0, "list 4 1 3 2"}}, {"0: int 2"}},
    {"MedianHigh", "array.median @evenmode 2", {{0, "list 4 1 3 2"}}, {"0: int 3"}},
    {"MedianOfAnOddCount", "array.median", {{0, "list 5 1 3"}}, {"0: int 3"}},
    {"SymbolsAreSkipped", "array.mean", {{0, "list a 2 b 7"}}, {"0: float 4.5"}},
    {"ModeOfTwoValues", "array.mode", {{0, "list 1 2 2 3 3"}}, {"0: list 2 3"}},
    {"ModeTellsAnIntFromAFloat", "array.mode", {{0, "list 1 1."}}, {"0: list 1 1."}},
    {"StddevOfThePopulation", "array.stddev", {{0, "list 2 4 4 4 5 5 7 9"}}, {"0: float 2."}},
    {"MeanOfNothingIsNan", "array.mean", {{0, "emptyarray"}}, {"0: float nan"}},
    {"MinOfNothingSendsNothing", "array.min", {{0, "emptyarray"}}, {}},
    {"MedianOfNothingIsZero", "array.median", {{0, "emptyarray"}}, {"0: float 0."}},
};
INSTANTIATE_TEST_SUITE_P(Stats, ArraySearch, testing::ValuesIn(kStats), kName);

// Descending is not simply ascending reversed: 1 and 1. compare as equal, and ascending swaps them
// while descending keeps them in place. The row without @simple has one element, so there is
// nothing to compare and no answer to wait for at the right inlet.
const BoxCase kSimpleSort[] = {
    {"Ascending", "array.sort @simple 1", {{0, "list 3 1 2"}}, {"0: list 1 2 3"}},
    {"Descending", "array.sort @simple 2", {{0, "list 3 1 2"}}, {"0: list 3 2 1"}},
    {"TextsBeforeNumbers", "array.sort @simple 1", {{0, "list b 2 a 1"}}, {"0: a b 1 2"}},
    {"NumbersBeforeTextsDescending", "array.sort @simple 2", {{0, "list b 2 a 1"}}, {"0: list 2 1 b a"}},
    {"EqualValuesRightFirstAscending", "array.sort @simple 1", {{0, "list 1 1."}}, {"0: list 1. 1"}},
    {"EqualValuesKeepTheirOrderDescending", "array.sort @simple 2", {{0, "list 1 1."}}, {"0: list 1 1."}},
    {"OneElementAsItIs", "array.sort", {{0, "int 4"}}, {"0: list 4"}},
    {"NothingSendsNothing", "array.sort @simple 1", {{0, "emptyarray"}}, {}},
};
INSTANTIATE_TEST_SUITE_P(SimpleSort, ArraySearch, testing::ValuesIn(kSimpleSort), kName);

// Several values are looked for as a nested array with those elements.
TEST(ArrayStats, AModeListLongerThanA16BitCountLeavesWhole)
{
    BoxProbe mode("array.mode");
    // Each value occurs once, so all 40000 tie as modes and the result must be as long as the
    // input, beyond the 32767 of a signed 16-bit count.
    std::vector<atom> distinct(40000);
    for (size_t i = 0; i < distinct.size(); ++i)
        atom_setlong(&distinct[i], static_cast<long>(i));
    // The list goes straight to the box with its count as a long, without being written out as
    // text first.
    typedmess(mode.get(), gensym("list"), static_cast<long>(distinct.size()), distinct.data());
    const std::vector<std::string> heard = mode.heard();
    ASSERT_EQ(heard.size(), 1u);
    std::istringstream words(heard[0]);
    // The braces matter: with parentheses this line would declare a function instead of reading
    // the words.
    std::vector<std::string> listed{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    // The two extra words are the outlet mark "0:" and the selector "list".
    ASSERT_EQ(listed.size(), distinct.size() + 2);
    EXPECT_EQ(listed[1], "list");
    EXPECT_EQ(listed.back(), "39999");
}

TEST(ArrayIndexof, SeveralValuesFindTheNestedArrayOfThem)
{
    // The holder ends up as 5 followed by the nested array 1 2, so the pair sits at index 1.
    BoxProbe inner("array 1 2 @name array_search_test_pair");
    BoxProbe outer("array 5 @name array_search_test_holder");
    outer.send("append array array_search_test_pair");
    BoxProbe indexof("array.indexof");
    ASSERT_TRUE(indexof);
    indexof.send("array array_search_test_holder", 1);
    indexof.send("list 1 2");
    indexof.send("list 2 1");
    // Order counts in the match: 1 2 is found at 1, but 2 1 equals neither the 5 nor the nested
    // array, which gives -1.
    EXPECT_EQ(indexof.heard(), (std::vector<std::string>{"0: int 1", "0: int -1"}));
}

// A nested value leaves a union by the name it is registered under while the output lasts; the union
// keeps no reference of its own, so the value goes with the input that holds it.
TEST(ArraySets, ANestedValueGoesWithItsInput)
{
    BoxProbe inner("array 1 2 @name array_search_test_inner");
    BoxProbe outer("array 5 @name array_search_test_outer");
    outer.send("append array array_search_test_inner");
    BoxProbe sets("array.union");
    ASSERT_TRUE(sets);
    sets.send("array array_search_test_outer");
    const std::vector<std::string> heard = sets.heard();
    ASSERT_EQ(heard.size(), 1U);
    const std::string prefix = "0: list 5 obj:array:";
    // The line must start this way before it is cut below, since substr throws when the text is
    // shorter than the prefix.
    ASSERT_EQ(heard[0].rfind(prefix, 0), 0U) << heard[0];
    symbol *name = gensym(heard[0].substr(prefix.size()).c_str());
    // A successful lookup adds a reference, which has to be released before the input is replaced;
    // otherwise it would keep the value alive and the last check would fail.
    object *nested = arrayobj_findregistered_retain(name);
    ASSERT_NE(nested, nullptr) << "the stored input holds the nested value";
    arrayobj_release(nested);
    // Replacing the stored input drops what it held. Both named boxes still exist here, so the
    // null that follows shows the name belonged to the input's nested value and not to theirs.
    sets.send("emptyarray");
    EXPECT_EQ(arrayobj_findregistered_retain(name), nullptr);
}

// Each index list is a permutation, and the array holds the elements from those positions.
TEST(ArrayShuffle, IndicesArePermutationsThatTheArrayFollows)
{
    BoxProbe box("array.shuffle");
    ASSERT_TRUE(box);
    // The order is random, so no particular result can be expected; the rules that hold for any
    // shuffle are checked over several runs instead.
    for (int run = 0; run < 20; ++run) {
        box.send("list 10 11 12 13 14 15");
        const std::vector<std::string> heard = box.heard();
        // The same box serves all runs, so this count also relies on heard() returning only the
        // lines since its last call. The indices come first, then the array.
        ASSERT_EQ(heard.size(), 2U);
        std::istringstream indices(heard[0].substr(std::string("1: list ").size()));
        std::istringstream elements(heard[1].substr(std::string("0: list ").size()));
        std::vector<int> seen;
        // Both lists are read in step, and the loop ends when either runs out; a shortfall then
        // shows in the length of seen.
        for (int i = 0, e = 0; indices >> i && elements >> e;) {
            // The input holds 10 plus its position, so an element tells where it came from: index
            // 3 must stand beside 13.
            EXPECT_EQ(e, 10 + i);
            seen.push_back(i);
        }
        std::sort(seen.begin(), seen.end());
        // Sorted, the indices must be exactly 0 to 5, which rules out a repeated as well as a
        // missing position.
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
}

TEST(ArrayShuffle, ShufflesTheArrayThatCameLast)
{
    BoxProbe box("array.scramble");
    ASSERT_TRUE(box);
    // A single element has just one permutation, so the result can be given exactly. At inlet 1
    // the array is only stored, and the bang then shuffles it.
    box.send("list 7", 1);
    EXPECT_TRUE(box.heard().empty());
    box.send("bang");
    EXPECT_EQ(box.heard(), (std::vector<std::string>{"1: list 0", "0: list 7"}));
}

TEST(ArraySearchHelp, AliasesFindTheirOwnHelpPages)
{
    for (const char *name : {"array.shuffle", "array.scramble", "array.subarray", "array.slice", "array.union",
                             "array.unique", "array.sect", "array.some", "array.every", "array.min", "array.zaz",
                             "array.mean", "array.median", "array.mode", "array.stddev"})
        EXPECT_EQ(vorl::test::help_name(name), name);
    // "array.sub" is the exception among these names: it answers with the page of "array.subarray"
    // and not with its own.
    EXPECT_EQ(vorl::test::help_name("array.sub"), "array.subarray");
}

TEST(ArraySearchAssist, EachClassGivesItsTexts)
{
    // The first field is box text, not just a class name, because attributes can change a text:
    // with @simple 2 the comparison outlets of "array.sort" are described as inactive.
    vorl::test::expect_assist_texts({
        {"array.indexof", 1, 1, "array in (search term)"},
        {"array.compare", 2, 0, "1 if equivalent, 0 if different"},
        {"array.change", 2, 1, "1 if different, 0 if equivalent"},
        {"array.at", 2, 1, "array with indexed element removed"},
        {"array.scramble", 2, 1, "reordered indexes list"},
        {"array.slice", 1, 1, "slice extents (0-based)"},
        {"array.sub", 2, 0, "subarray out"},
        {"array.remove", 1, 1, "remove start index (0-based, -1 = bypass)"},
        {"array.indexmap", 1, 1, "indices list"},
        {"array.sort", 1, 1, "sort comparison response (0/1)"},
        {"array.sort @simple 2", 2, 2, "sort comparison output 2 (inactive)"},
        {"array.filter", 1, 1, "filter inclusion response (0/1)"},
        {"array.every", 2, 0, "every element of input array passes test (0/1)"},
        {"array.some", 2, 0, "some elements of input array pass test (0/1)"},
        {"array.map", 2, 0, "mapped array out"},
        {"array.reduce", 2, 1, "accumulated value"},
        {"array.stddev", 2, 0, "result out"},
    });
}

}  // namespace
