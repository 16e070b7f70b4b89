// The array objects that make an array element by element, run in patchers: "array.fill" by its modes,
// "array.random" in its ranges, urn mode and seeds, and "array.expr" over inputs of unequal lengths and
// with the index function, with what their "print" boxes post read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "objects/array/arrayobj.h"
#include "support/objects/box_probe.h"
#include "support/objects/value_fixtures.h"
#include "vorl/attribute.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::ConsoleLine;
using vorl::test::posted;
using MessagesCase = vorl::test::PatcherMessagesCase;

// Runs the generating boxes and compares their results exactly where they are fixed, or by range,
// uniqueness and repeatability where they are random. Most tests go through generation.vorlpat and
// the console: numbers() turns a single printed line into values for the random tests, and the
// case table compares whole consoles. The long urn runs bypass printing and read the array held at
// the box's outlet. The limit tests also check that a refused length leaves the box usable.
class ArrayGeneration : public vorl::test::PatcherMessages {
protected:
    // The numbers of the one line a box printed after the messages.
    std::vector<double> numbers(const std::vector<vorl::test::PatcherSend> &sends)
    {
        const MessagesCase c{"", "generation.vorlpat", sends, {}};
        if (!run("objects/array/", c))
            return {};
        const std::vector<ConsoleLine> lines = console();
        // A failed run, an extra error line or no output all come back as an empty vector, so
        // callers must check the size before looping over the values.
        if (lines.size() != 1)
            return {};
        std::istringstream text(lines[0].text);
        std::vector<double> values;
        // Extraction stops at the first word that is not a number, so a symbol such as emptyarray
        // adds nothing.
        for (double v; text >> v;)
            values.push_back(v);
        return values;
    }
};

TEST_P(ArrayGeneration, PrintWhatTheMessagesCause)
{
    ASSERT_NE(run("objects/array/", GetParam()), nullptr);
    EXPECT_EQ(console(), GetParam().console);
}

TEST_F(ArrayGeneration, ExprOfAnArrayBoxThroughTolistAtLoad)
{
    ASSERT_NE(load("objects/array/expr_chain.vorlpat"), nullptr);
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("out", "30 10 20")});
}

// The fill box starts with source 1 2 and length 5. Interpolating gives 1, 1.25, 1.5, 1.75, 2,
// which integers truncate to 1 1 1 1 2. In the sum cases 10 20 is stretched to three elements
// before adding 1 2 3: repeating gives 10 20 10, repeating the last 10 20 20, padding 10 20 0 and
// interpolating 10 15 20, hence 11 17 23 for the last. Right inlets are set first because input at
// the left one triggers the output.
const MessagesCase kFills[] = {
    {"Repeat", "generation.vorlpat", {{"fill", 0, "bang"}}, {posted("fill", "1 2 1 2 1")}},
    {"RepeatLast", "generation.vorlpat", {{"fill", 0, "mode 1"}, {"fill", 0, "bang"}}, {posted("fill", "1 2 2 2 2")}},
    {"RepeatZero", "generation.vorlpat", {{"fill", 0, "mode 2"}, {"fill", 0, "bang"}}, {posted("fill", "1 2 0 0 0")}},
    {"InterpolateTruncatesIntegers", "generation.vorlpat", {{"fill", 0, "mode 3"}, {"fill", 0, "bang"}},
     {posted("fill", "1 1 1 1 2")}},
    {"InterpolateFloats", "generation.vorlpat", {{"fillfloat", 0, "mode 3"}, {"fillfloat", 0, "bang"}},
     {posted("fillfloat", "1. 1.25 1.5 1.75 2.")}},
    {"InterpolateToOneElementIsTheFirst", "generation.vorlpat",
     {{"fill", 0, "mode 3"}, {"fill", 1, "int 1"}, {"fill", 0, "bang"}}, {posted("fill", "1")}},
    {"AnUnknownModeGivesAnEmptyArray", "generation.vorlpat", {{"fill", 0, "mode 9"}, {"fill", 0, "bang"}},
     {posted("fill", "emptyarray")}},
    {"NoSourceIsTheSingleZero", "generation.vorlpat", {{"zeros", 0, "bang"}}, {posted("zeros", "0 0 0")}},
    {"ANewSourceAtTheLeftRuns", "generation.vorlpat", {{"fill", 0, "list a b"}}, {posted("fill", "a b a b a")}},
    {"ANewLengthOnlyStores", "generation.vorlpat", {{"fill", 1, "int 3"}, {"fill", 0, "bang"}},
     {posted("fill", "1 2 1")}},
    // Repeating nothing gives zeros in every mode.
    {"RepeatAnEmptySourceGivesZeros", "generation.vorlpat", {{"emptysource", 0, "emptyarray"}},
     {posted("emptysource", "0 0 0 0")}},
    {"RepeatLastOfAnEmptySourceGivesZeros", "generation.vorlpat",
     {{"emptysource", 0, "mode 1"}, {"emptysource", 0, "emptyarray"}}, {posted("emptysource", "0 0 0 0")}},
    {"SumRepeatsTheShorterInput", "generation.vorlpat", {{"sum", 1, "list 10 20"}, {"sum", 0, "list 1 2 3"}},
     {posted("sum", "11 22 13")}},
    {"SumRepeatsTheLastElement", "generation.vorlpat",
     {{"sum", 0, "fillmode 1"}, {"sum", 1, "list 10 20"}, {"sum", 0, "list 1 2 3"}}, {posted("sum", "11 22 23")}},
    {"SumPadsWithZeros", "generation.vorlpat",
     {{"sum", 0, "fillmode 2"}, {"sum", 1, "list 10 20"}, {"sum", 0, "list 1 2 3"}}, {posted("sum", "11 22 3")}},
    {"SumInterpolatesTheShorterInput", "generation.vorlpat",
     {{"sum", 0, "fillmode 3"}, {"sum", 1, "list 10 20"}, {"sum", 0, "list 1 2 3"}}, {posted("sum", "11 17 23")}},
    {"SumOfAnEmptyInputIsNothing", "generation.vorlpat", {{"sum", 0, "emptyarray"}}, {}},
    {"ArrayidxIsTheIndex", "generation.vorlpat", {{"index", 0, "list a b c"}}, {posted("index", "0 2 4")}},
    {"ABadExpressionNeverOutputs", "generation.vorlpat", {{"bad", 0, "list 1 2"}, {"bad", 0, "bang"}}, {}},
    {"TheNinthArgumentHasAnInletOfItsOwn", "generation.vorlpat",
     {{"ninth", 8, "list 100 200"}, {"ninth", 0, "list 1 2"}}, {posted("ninth", "101 202")}},
};

INSTANTIATE_TEST_SUITE_P(Fills, ArrayGeneration, testing::ValuesIn(kFills),
                         [](const auto &c) { return std::string(c.param.name); });

struct RandomCase {
    const char *box;
    double lo;
    double hi;  // exclusive
    // Whether each draw must be a whole number; the float range is checked by its bounds alone.
    bool integers;
};

TEST_F(ArrayGeneration, RandomDrawsValuesInItsRange)
{
    // One number below 0 ranges from it up to 0.
    const RandomCase cases[] = {
        {"random", 0, 10, true}, {"negative", -5, 0, true}, {"floats", 0, 1, false}, {"below", -2, 0, true}};
    for (const RandomCase &c : cases) {
        SCOPED_TRACE(c.box);
        const std::vector<double> values = numbers({{c.box, 0, "bang"}});
        // Stops here on an empty result, which would otherwise pass the loop below without
        // checking anything.
        ASSERT_EQ(values.size(), 4u);
        for (double v : values) {
            EXPECT_GE(v, c.lo);
            EXPECT_LT(v, c.hi);
            if (c.integers) {
                // Truncating to long and back changes any fraction: -4.5 would become -4 and fail.
                EXPECT_EQ(v, static_cast<double>(static_cast<long>(v)));
            }
        }
    }
}

// With both bounds at 3 the upper one becomes 4. As it is exclusive, 3 is the only value left to
// draw.
TEST_F(ArrayGeneration, EqualBoundsRangeOverOneValue)
{
    EXPECT_EQ(numbers({{"same", 0, "bang"}}), (std::vector<double>{3, 3, 3}));
    // A run with no messages, made only to get hold of a patcher, since numbers() does not return
    // the one it used.
    object *p = run("objects/array/", {"", "generation.vorlpat", {}, {}});
    ASSERT_NE(p, nullptr);
    long count = 0;
    atom *bounds = nullptr;
    // The null pointer and zero count ask the call to allocate the atoms, so they are freed below.
    object_attr_getvalueof(named(p, "same"), gensym("range"), &count, &bounds);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(atom_getlong(&bounds[0]), 3);
    EXPECT_EQ(atom_getlong(&bounds[1]), 4) << "the upper bound was written over";
    sysmem_freeptr(bounds);
}

TEST_F(ArrayGeneration, UrnDrawsEachValueOnce)
{
    const std::vector<double> values = numbers({{"urn", 0, "bang"}});
    // The set shows that every value from 0 to 4 was drawn; the size check then rules out repeats,
    // which a set would hide.
    EXPECT_EQ(std::set<double>(values.begin(), values.end()), (std::set<double>{0, 1, 2, 3, 4}));
    EXPECT_EQ(values.size(), 5u);
}

// Drawing without putting back takes time linear in the length, however wide the range: each run of
// the range's width is the whole range in some order, and a last run cut short repeats nothing.
TEST_F(ArrayGeneration, UrnOfAWideRangeDrawsEveryValueOncePerRun)
{
    struct UrnCase {
        const char *text;
        size_t length;
        long lo;
        // One case stores 4000000000 here, so long must be 64 bits wide.
        long width;
    };
    // The lengths cover exactly one run, two and a half runs (200000 is 80000 + 80000 + 40000),
    // and a small part of one run. In the last, a table of the whole range would need four billion
    // entries for 50000 draws.
    const UrnCase cases[] = {{"array.random 80000 @range 0 80000 @urn 1", 80000, 0, 80000},
                             {"array.random 200000 @range -40000 40000 @urn 1", 200000, -40000, 80000},
                             {"array.random 50000 @range 0 4000000000 @urn 1", 50000, 0, 4000000000}};
    for (const UrnCase &c : cases) {
        SCOPED_TRACE(c.text);
        vorl::test::BoxProbe urn(c.text);
        ASSERT_TRUE(urn);
        urn.send("bang");
        // Read from the outlet while the box lives, which avoids printing and parsing up to 200000
        // numbers.
        const _atomarray *made = arrayobj_getoutlet(urn.get(), 0)->array;
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(made->count, c.length);
        std::vector<long> values;
        for (size_t i = 0; i < c.length; ++i)
            values.push_back(atom_getlong(made->atoms + i));
        const auto width = static_cast<size_t>(c.width);
        // For length 200000 the runs start at 0, 80000 and 160000, and min cuts the last one off
        // at 200000. A width above the length gives a single pass.
        for (size_t start = 0; start < c.length; start += width) {
            std::vector<long> run(values.begin() + static_cast<long>(start),
                                  values.begin() + static_cast<long>(std::min(c.length, start + width)));
            // Sorting puts equal values side by side and the extremes at the ends, so one
            // neighbour search and two bound checks cover the run. A full run of distinct values
            // within the range must then be the whole range.
            std::sort(run.begin(), run.end());
            EXPECT_EQ(std::adjacent_find(run.begin(), run.end()), run.end()) << "a value repeats within a run";
            EXPECT_GE(run.front(), c.lo);
            EXPECT_LT(run.back(), c.lo + c.width);
        }
    }
}

TEST_F(ArrayGeneration, EqualSeedsGiveEqualSequences)
{
    const std::vector<double> first = numbers({{"seeded1", 0, "bang"}});
    const std::vector<double> second = numbers({{"seeded2", 0, "bang"}});
    // Without this, two failed runs would compare equal as empty vectors.
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first, second);
}

TEST_F(ArrayGeneration, ALengthBeyondTheLimitIsRefused)
{
    // 16777217 is one above the largest length accepted. The bang that follows shows that the
    // earlier length of 5 still holds.
    const MessagesCase c{"", "generation.vorlpat", {{"fill", 1, "int 16777217"}, {"fill", 0, "bang"}}, {}};
    ASSERT_NE(run("objects/array/", c), nullptr);
    const std::vector<ConsoleLine> lines = console();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].kind, 1);
    EXPECT_EQ(lines[0].text, "length 16777217 refused: at most 16777216 elements");
    EXPECT_EQ(lines[1], posted("fill", "1 2 1 2 1")) << "the length stays as it was";
}

TEST_F(ArrayGeneration, ALengthArgumentBeyondAnyLongIsRefused)
{
    ASSERT_NE(load("objects/array/generation.vorlpat"), nullptr);
    // The refusal is posted while the patcher loads, so the console is read before it is cleared.
    const std::vector<ConsoleLine> lines = console();
    const ConsoleLine refused{"array.fill", "length 9223372036854775807 refused: at most 16777216 elements", 1};
    // Searched for rather than compared whole, as other boxes may post during the load.
    EXPECT_NE(std::find(lines.begin(), lines.end(), refused), lines.end());
    clear_console();
    const MessagesCase c{"", "generation.vorlpat", {{"huge", 0, "bang"}}, {}};
    ASSERT_NE(run("objects/array/", c), nullptr);
    // The refused argument leaves the box with no length, so its output is empty. The refusal from
    // this second load is not in the list: run() reports only what the messages cause.
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("huge", "emptyarray")});
}

}  // namespace
