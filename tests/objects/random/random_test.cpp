// The "random" box made from box text: its ranges from arguments, the right inlet and the "range"
// attribute; seeds that restart the sequence; cycles and "reset"; float output; the classic generator
// shared by every object; and what it says of its inlets and outlet.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/objects/box_probe.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/random.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::BoxCase;
using vorl::test::BoxProbe;
using vorl::test::run_box_case;

// What n bangs give.
std::vector<std::string> draws(BoxProbe &box, int n)
{
    for (int i = 0; i < n; ++i)
        box.send("bang");
    // The tests rely on heard() giving only what came out since it was last asked, so that each
    // batch of draws can be compared with an earlier one.
    return box.heard();
}

std::set<std::string> distinct(const std::vector<std::string> &heard) { return {heard.begin(), heard.end()}; }

// Both ends are included: ints(0, 5) gives six texts, "0: int 0" to "0: int 5", written as the
// probe reports outlet 0.
std::set<std::string> ints(long from, long to)
{
    std::set<std::string> out;
    for (long i = from; i <= to; ++i)
        out.insert("0: int " + std::to_string(i));
    return out;
}

std::vector<std::string> attribute(BoxProbe &box, const char *name)
{
    long argc = 0;
    atom *argv = nullptr;
    std::vector<std::string> out;
    // An attribute that cannot be read gives an empty list, which differs from any expected value
    // in these tests. Each atom becomes a text of its own.
    if (object_attr_getvalueof(box.get(), gensym(name), &argc, &argv) == 0)
        for (long i = 0; i < argc; ++i)
            out.push_back(vorl::test::atoms_text(1, argv + i));
    sysmem_freeptr(argv);
    return out;
}

struct RangeCase {
    const char *text;
    std::vector<const char *> messages;  // "<inlet> <message>"
    long low;
    // The highest value that may be drawn, not the end of the range: "random 6" has 5 here.
    long high;
};

class RandomRange : public testing::TestWithParam<RangeCase> {};

// Enough draws that every value of these small ranges shows up, and none outside them.
TEST_P(RandomRange, DrawsEveryValueOfTheRangeAndNoOther)
{
    BoxProbe box(GetParam().text);
    ASSERT_TRUE(box);
    // The first character is the inlet as one digit and the message starts two characters on, so
    // "1 int 3" sends "int 3" to inlet 1.
    for (const char *m : GetParam().messages)
        box.send(m + 2, m[0] - '0');
    // Setting a range must not cause output, and neither may a number or list sent to the left
    // inlet.
    EXPECT_EQ(box.heard(), std::vector<std::string>{});
    // For six values, the chance that 400 even draws miss one is about 6 × (5/6)^400, less than
    // one in 10^30.
    EXPECT_EQ(distinct(draws(box, 400)), ints(GetParam().low, GetParam().high));
}

// The upper end is left out and swapped ends are put in order, so "1 list 12 9" draws 9 to 11. A
// negative argument loses its sign (-5 draws 0 to 4), but a negative number in the right inlet
// leaves only 0. Range messages with one number change nothing.
INSTANTIATE_TEST_SUITE_P(
    Random, RandomRange,
    testing::Values(RangeCase{"random", {}, 0, 0}, RangeCase{"random 6", {}, 0, 5}, RangeCase{"random 0", {}, 0, 0},
                    RangeCase{"random -5", {}, 0, 4}, RangeCase{"random 6 3", {}, 0, 5},
                    RangeCase{"random 6", {"1 int 3"}, 0, 2}, RangeCase{"random 6", {"1 int 1"}, 0, 0},
                    RangeCase{"random 6", {"1 int -4"}, 0, 0}, RangeCase{"random 6", {"1 float 2.5"}, 0, 1},
                    RangeCase{"random 6", {"1 list 12 9"}, 9, 11}, RangeCase{"random 6", {"0 range -3 -1"}, -3, -2},
                    RangeCase{"random 6", {"0 range 4 4"}, 4, 4}, RangeCase{"random 6", {"0 int 3", "0 list 1 2"}, 0, 5},
                    RangeCase{"random 6", {"1 list 3"}, 0, 5}, RangeCase{"random 6", {"0 range 2"}, 0, 5},
                    RangeCase{"random @range 2 5", {}, 2, 4}),
    [](const auto &c) { return "Case" + std::to_string(c.index); });

TEST(Random, RangeReadsBackOrderedAndAsTheOutputKind)
{
    BoxProbe box("random 6");
    box.send("range 5 2");
    EXPECT_EQ(attribute(box, "range"), (std::vector<std::string>{"2", "5"}));
    box.send("range 3 3");
    EXPECT_EQ(attribute(box, "range"), (std::vector<std::string>{"3", "4"}));
    box.send("floatoutput 1");
    // The same setting read 3 to 4 as integers, so the extra step belongs to integer output, where
    // an empty range would have nothing to draw.
    EXPECT_EQ(attribute(box, "range"), (std::vector<std::string>{"3.", "3."}));
    box.send(4.5, 1);
    EXPECT_EQ(attribute(box, "range"), (std::vector<std::string>{"0.", "4.5"}));
}

TEST(Random, AFloatArgumentDrawsFloatsInTheHalfOpenRange)
{
    BoxProbe box("random 1.");
    EXPECT_EQ(attribute(box, "floatoutput"), std::vector<std::string>{"1"});
    for (const std::string &heard : draws(box, 200)) {
        // rfind with position 0 tests for a prefix. "0: float " is nine characters long, so the
        // number starts at index 9.
        ASSERT_EQ(heard.rfind("0: float ", 0), 0U) << heard;
        const double f = std::stod(heard.substr(9));
        EXPECT_GE(f, 0.);
        EXPECT_LT(f, 1.);
    }
    // A zero argument does not give an empty range but falls back to 0. to 1.
    BoxProbe zero("random 0.");
    EXPECT_EQ(attribute(zero, "range"), (std::vector<std::string>{"0.", "1."}));
}

TEST(Random, TheSameSeedRestartsTheSameSequence)
{
    BoxProbe box("random 1000 5");
    const auto first = draws(box, 10);
    // A generator stuck on one value would pass the comparisons below, so the sequence must first
    // be shown to vary.
    EXPECT_GT(distinct(first).size(), 5U);
    box.send("seed 5");
    EXPECT_EQ(draws(box, 10), first);
    BoxProbe other("random 1000 @seed 5");
    EXPECT_EQ(draws(other, 10), first);
    other.send("seed 6");
    EXPECT_NE(draws(other, 10), first);
}

TEST(Random, SeedZeroTakesTheClockAndReadsBackWhatItUsed)
{
    BoxProbe box("random 1000");
    const auto seed = attribute(box, "seed");
    ASSERT_EQ(seed.size(), 1U);
    EXPECT_NE(seed[0], "0");
    // These must be the box's first draws, since sending the seed back restarts the sequence from
    // its beginning.
    const auto first = draws(box, 10);
    box.send(("seed " + seed[0]).c_str());
    EXPECT_EQ(draws(box, 10), first);
    box.send("seed 0");
    EXPECT_NE(attribute(box, "seed"), std::vector<std::string>{"0"});
}

// A "cycle" given as attribute argument keeps the seed given as argument.
TEST(Random, SettersRefuseMissingValues)
{
    BoxProbe box("random 1000 5 @cycle 4");
    for (const char *name : {"seed", "cycle"})
        EXPECT_NE(object_attr_setvalueof(box.get(), gensym(name), 0, nullptr), 0) << name;
    // A range needs two numbers; with one, the old 0 to 1000 stays.
    box.send("range 7");
    EXPECT_EQ(attribute(box, "seed"), std::vector<std::string>{"5"});
    EXPECT_EQ(attribute(box, "cycle"), std::vector<std::string>{"4"});
    EXPECT_EQ(attribute(box, "range"), (std::vector<std::string>{"0", "1000"}));
}

TEST(Random, ACycleRepeatsItsValuesAndResetStartsWithin)
{
    BoxProbe box("random 1000 5");
    box.send("cycle 3");
    const auto six = draws(box, 6);
    ASSERT_EQ(six.size(), 6U);
    EXPECT_EQ(std::vector<std::string>(six.begin() + 3, six.end()), std::vector<std::string>(six.begin(), six.begin() + 3));
    box.send("reset 1");
    // The cycle's positions count from 0, so "reset 1" goes on with the second value and wraps
    // after the third.
    EXPECT_EQ(draws(box, 3), (std::vector<std::string>{six[1], six[2], six[0]}));
    // Three draws from position 1 have come round to position 1 again. Since 3 and -1 lie outside
    // 0 to 2, both resets are ignored and the next value is six[1].
    box.send("reset 3");
    box.send("reset -1");
    EXPECT_EQ(draws(box, 1), std::vector<std::string>{six[1]});
    box.send("cycle 0");
    // Had the cycle gone on, these three would have come next.
    EXPECT_NE(draws(box, 3), (std::vector<std::string>{six[2], six[0], six[1]}));
}

// A cycle shortened below the count already drawn restarts at the next draw rather than never.
TEST(Random, ACycleShortenedBelowTheCountRestartsAtOnce)
{
    BoxProbe box("random 1000 5");
    box.send("cycle 5");
    const auto first = draws(box, 4);
    box.send("cycle 2");
    // Four values are already drawn when the length drops to 2. One more draw passes unchecked,
    // and the two after it must be the first two values again.
    draws(box, 1);
    EXPECT_EQ(draws(box, 2), (std::vector<std::string>{first[0], first[1]}));
}

TEST(Random, FloatDrawsDoNotCountTowardsTheCycle)
{
    BoxProbe box("random 1. 5 @cycle 3");
    const auto six = draws(box, 6);
    // If floats counted, the cycle of 3 would repeat and leave only three different values among
    // the six.
    EXPECT_EQ(distinct(six).size(), 6U);
}

// The classic generator is the kernel's one: two objects draw from a single sequence in turn.
TEST(Random, ClassicObjectsShareOneGenerator)
{
    BoxProbe a("random 1000 3 @classic 1");
    BoxProbe b("random 1000 4 @classic 1");
    // The shared generator is seeded after both boxes exist, so making them cannot disturb the
    // sequence.
    rand_setseed(-77);
    std::vector<std::string> expected;
    for (int i = 0; i < 6; ++i)
        expected.push_back((i % 2 ? "b " : "a ") + std::to_string(rerand() % 1000));
    // Seeding again with the same number replays the sequence just computed, now drawn by the two
    // boxes in turn.
    rand_setseed(-77);
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // The first seven characters, "0: int ", are cut off to leave the number. at(0) throws if
        // the bang gave nothing.
        heard.push_back("a " + draws(a, 1).at(0).substr(7));
        heard.push_back("b " + draws(b, 1).at(0).substr(7));
    }
    EXPECT_EQ(heard, expected);
}

TEST(Random, AssistsItsInletsAndOutlet)
{
    BoxProbe box("random");
    // The second argument tells inlets (1) from outlets (2), and the third is the index counted
    // from 0.
    EXPECT_EQ(vorl::test::assist_text(box.get(), 1, 0), " Causes Random Number Output");
    EXPECT_EQ(vorl::test::assist_text(box.get(), 1, 1), " Set the Random Number Range");
    EXPECT_EQ(vorl::test::assist_text(box.get(), 2, 0), " Random Number Output");
}

}  // namespace
