// Time values: reading times written in every unit, with the flags that ask for ticks, milliseconds,
// positions and no negative values, and writing values back in a unit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "itm_fixture.h"
#include "kernel/sched/timeobj.h"
#include "vorl/itm.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::PrintTo;
using vorl::test::TransportTest;

// Atoms from words: integers, floats (with a dot and only digits) and symbols.
std::vector<atom> atoms(const std::vector<std::string> &words)
{
    std::vector<atom> out(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string &w = words[i];
        char *end = nullptr;
        // end is left at the first character that is not part of the number, so a word counts as
        // an integer only if end reached its terminator: 4n stops at the n.
        const long l = std::strtol(w.c_str(), &end, 10);
        // An empty word would also leave end at a terminator, hence the separate check; it becomes
        // a symbol.
        if (!w.empty() && *end == '\0') {
            atom_setlong(&out[i], l);
            continue;
        }
        // 1.2.240 stops at the second dot after reading 1.2, so it falls through to a symbol, as
        // bars, beats and units written in one word should.
        const double f = std::strtod(w.c_str(), &end);
        if (!w.empty() && *end == '\0' && w.find('.') == w.rfind('.'))
            atom_setfloat(&out[i], f);
        else
            atom_setsym(&out[i], gensym(w.c_str()));
    }
    return out;
}

// The expected result of one reading. Either ticks or ms carries the value and the other is 0,
// depending on the unit that comes out.
struct ParseCase {
    const char *name;
    std::vector<std::string> words;
    // Bits: 0x1 reads a position and not a length, 0x2 asks for ticks, 0x4 for milliseconds, and
    // 0x4000 turns a negative result into 0.
    long flags;
    double ticks;
    double ms;
    const char *unit;
    std::vector<long> bbu;  // empty: not filled
};

class ItmParse : public TransportTest, public testing::WithParamInterface<ParseCase> {};

TEST_P(ItmParse, ReadsTicksMillisecondsAndTheUnit)
{
    const ParseCase &c = GetParam();
    itm *t = make();
    std::vector<atom> av = atoms(c.words);
    // The outputs start at values no case expects for them, so that one left unwritten fails the
    // check, even where 0 is expected.
    double ticks = -1;
    double ms = -1;
    symbol *unit = gensym("none");
    itm_bbu bbu{-1, -1, -1};
    char valid = -1;
    ASSERT_EQ(itm_parse(t, static_cast<long>(av.size()), av.data(), c.flags, &ticks, &ms, &unit, &bbu, &valid), 0);
    EXPECT_DOUBLE_EQ(ticks, c.ticks);
    EXPECT_DOUBLE_EQ(ms, c.ms);
    EXPECT_STREQ(unit->name, c.unit);
    EXPECT_EQ(valid, c.bbu.empty() ? 0 : 1);
    // Without a bars, beats and units reading the contents of bbu are not promised, so only the
    // valid flag is checked.
    if (!c.bbu.empty()) {
        EXPECT_EQ((std::vector<long>{bbu.bars, bbu.beats, bbu.units}), c.bbu);
    }
}

// At 120 BPM and in 4/4, 1.2.240 as a length is 1920 + 960 + 240 = 3120 ticks, but as a position
// 480 + 240 = 720, because bars and beats start at one. A list of two lacks the bars: 2 * 480 +
// 240 = 1200. As clock time the list 1 30 is minutes and seconds, 90000 ms, while the word 1:30 is
// hours and minutes, 5400000 ms. An eighth triplet is 240 * 2 / 3 = 160, and 300 ticks round up to
// the next note value, 320.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItmParse,
    testing::Values(
        ParseCase{"QuarterNote", {"4n"}, 0, 480, 0, "notevalues", {}},
        ParseCase{"EighthTriplet", {"8nt"}, 0, 160, 0, "notevalues", {}},
        ParseCase{"UnknownNoteValueIsZero", {"4n."}, 0, 0, 0, "notevalues", {}},
        ParseCase{"BbuAsLength", {"1.2.240"}, 0, 3120, 0, "bbu", {1, 2, 240}},
        ParseCase{"BbuAsPosition", {"1.2.240"}, 0x1, 720, 0, "bbu", {1, 2, 240}},
        ParseCase{"ListOfThree", {"1", "2", "240"}, 0, 3120, 0, "bars.beats.units", {1, 2, 240}},
        ParseCase{"ListOfTwo", {"2", "240"}, 0, 1200, 0, "bars.beats.units", {0, 2, 240}},
        ParseCase{"ListAsClockTime", {"1", "30"}, 0x4, 0, 90000, "hh:mm:ss", {}},
        ParseCase{"ListOfFourAsClockTime", {"1", "0", "2", "5", "ms"}, 0, 0, 3602005, "ms", {}},
        ParseCase{"ClockTime", {"0:0:1.500"}, 0, 0, 1500, "hh:mm:ss", {}},
        ParseCase{"HoursAndMinutes", {"1:30"}, 0, 0, 5400000, "hh:mm:ss", {}},
        ParseCase{"ClockTimeInTicks", {"0:0:1.500"}, 0x2, 1440, 0, "ticks", {}},
        ParseCase{"NoteValueInMs", {"4n"}, 0x4, 0, 500, "ms", {}},
        ParseCase{"Milliseconds", {"500", "ms"}, 0, 0, 500, "ms", {}},
        ParseCase{"MillisecondsInTicks", {"500", "ms"}, 0x2, 480, 0, "ticks", {}},
        ParseCase{"Hertz", {"4", "hz"}, 0, 0, 250, "hz", {}},
        ParseCase{"ZeroHertzWantedInMs", {"0", "hz"}, 0x4, 0, 0, "hz", {}},
        ParseCase{"Samples", {"441", "samples"}, 0, 0, 10, "samples", {}},
        ParseCase{"TicksInMs", {"960", "ticks"}, 0x4, 0, 1000, "ms", {}},
        ParseCase{"TicksFollowedByTheUnit", {"960", "ticks"}, 0, 960, 0, "ticks", {}},
        ParseCase{"BbuNumber", {"720", "bbu"}, 0x1, 720, 0, "bbu", {1, 2, 240}},
        ParseCase{"NoteValueNumberRoundsUp", {"300", "notevalues"}, 0, 320, 0, "notevalues", {}},
        ParseCase{"NoteValueNumberAboveTheLongest", {"3000", "notevalues"}, 0, 0, 0, "notevalues", {}},
        ParseCase{"LoneNumberIsMs", {"250"}, 0, 0, 250, "ms", {}},
        ParseCase{"LoneNumberInTicks", {"250"}, 0x2, 250, 0, "ticks", {}},
        ParseCase{"SymbolThenRelativeUnit", {"4n", "bbu"}, 0, 480, 0, "bbu", {0, 1, 0}},
        ParseCase{"SymbolThenFixedUnitInTicks", {"0:0:1", "ms"}, 0x2, 1000, 0, "ticks", {}},
        ParseCase{"AnyTextWithAnNIsANoteValue", {"soon"}, 0, 0, 0, "notevalues", {}},
        ParseCase{"NegativeBecomesZero", {"-1", "0", "0"}, 0x4000, 0, 0, "bars.beats.units", {-1, 0, 0}}),
    vorl::test::CaseName());

struct BadCase {
    const char *name;
    std::vector<std::string> words;
};

class ItmParseBad : public TransportTest, public testing::WithParamInterface<BadCase> {};

// On failure the numbers and the valid flag are cleared, but unit and bbu keep what the caller had
// in them, so a caller must check the result before using them.
TEST_P(ItmParseBad, FailsWithZerosAndLeavesTheUnit)
{
    itm *t = make();
    std::vector<atom> av = atoms(GetParam().words);
    double ticks = 5;
    double ms = 5;
    symbol *unit = gensym("kept");
    itm_bbu bbu{7, 7, 7};
    char valid = 1;
    EXPECT_EQ(itm_parse(t, static_cast<long>(av.size()), av.data(), 0, &ticks, &ms, &unit, &bbu, &valid), -1);
    EXPECT_EQ(ticks, 0.0);
    EXPECT_EQ(ms, 0.0);
    EXPECT_EQ(valid, 0);
    EXPECT_EQ(unit, gensym("kept"));
    EXPECT_EQ(bbu.bars, 7);
}

// The word later fails because it contains no n; soon, among the good cases, is taken for a note
// value of 0.
INSTANTIATE_TEST_SUITE_P(Cases, ItmParseBad,
                         testing::Values(BadCase{"Nothing", {}}, BadCase{"UnreadableSymbol", {"later"}},
                                         BadCase{"ListWithASymbol", {"1", "x", "3"}}),
                         vorl::test::CaseName());

// ms and ticks are both passed to the function, and the unit decides which one is used: ms for the
// units of fixed length, ticks for the others.
struct FormatCase {
    const char *name;
    const char *unit;
    long flags;
    double ms;
    double ticks;
    std::string text;
};

class ItmFormat : public TransportTest, public testing::WithParamInterface<FormatCase> {};

// Joins the atoms with spaces, so that a whole result can be compared as one string.
std::string text_of(long ac, const atom *av)
{
    std::string out;
    for (long i = 0; i < ac; ++i) {
        if (i)
            out += ' ';
        // Keeps one digit after the point by cutting, not by rounding.
        if (av[i].type == AT_FLOAT)
            out += std::to_string(atom_getfloat(&av[i])).substr(0, std::to_string(atom_getfloat(&av[i])).find('.') + 2);
        else
            out += atom_string(&av[i]);
    }
    return out;
}

TEST_P(ItmFormat, WritesTheValueInTheUnit)
{
    const FormatCase &c = GetParam();
    itm *t = make();
    long ac = 0;
    // A null array with a count of 0 makes the function allocate the atoms, and the caller then
    // has to free them.
    atom *av = nullptr;
    ASSERT_EQ(itm_format(t, c.flags, gensym(c.unit), &ac, &av, c.ms, c.ticks), 0);
    EXPECT_EQ(text_of(ac, av), c.text);
    sysmem_freeptr(av);
}

// 3723004 ms are 1 hour, 2 minutes, 3 seconds and 4 ms. 500 ticks go up to the next note value, a
// half triplet of 960 * 2 / 3 = 640; 3000 lies above the longest and gives 0. A period of 250 ms
// is 4 Hz. The flag 0x1000 leaves out the unit at the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItmFormat,
    testing::Values(FormatCase{"ClockTime", "hh:mm:ss", 0, 1500, 0, "0 0 1 500 hh:mm:ss"},
                    FormatCase{"LongClockTime", "hh:mm:ss", 0, 3723004, 0, "1 2 3 4 hh:mm:ss"},
                    FormatCase{"BbuPosition", "bbu", 0x1, 0, 720, "1 2 240 bbu"},
                    FormatCase{"BbuLength", "bars.beats.units", 0, 0, 3120, "1 2 240 bars.beats.units"},
                    FormatCase{"NoteValue", "notevalues", 0, 0, 500, "2nt notevalues"},
                    FormatCase{"NoteValueAboveTheLongest", "notevalues", 0, 0, 3000, "0.0 notevalues"},
                    FormatCase{"NoUnitAtom", "notevalues", 0x1000, 0, 480, "4n"},
                    FormatCase{"Milliseconds", "ms", 0, 500, 0, "500.0 ms"},
                    FormatCase{"Ticks", "ticks", 0, 0, 960, "960.0 ticks"},
                    FormatCase{"Hertz", "hz", 0, 250, 0, "4.0 hz"},
                    FormatCase{"Samples", "samples", 0, 10, 0, "441.0 samples"}),
    vorl::test::CaseName());

// With an array from the caller, ac says how much room there is. Clock time needs four numbers and
// the unit, five atoms, so one is too few and the call must fail without writing past the end.
TEST_F(TransportTest, FormattingIntoTooSmallAnArrayFails)
{
    itm *t = make();
    atom one[1];
    long ac = 1;
    atom *av = one;
    EXPECT_NE(itm_format(t, 0, gensym("hh:mm:ss"), &ac, &av, 1500, 0), 0);
    // Set again because ac is also an output, and the failed call may have changed it.
    ac = 1;
    EXPECT_EQ(itm_format(t, 0x1000, gensym("ms"), &ac, &av, 1500, 0), 0);
    EXPECT_EQ(atom_getfloat(&one[0]), 1500.0);
}

// A fixed unit has a length in real time that does not depend on the tempo; the others are musical
// and stretch with it.
TEST_F(TransportTest, OnlyMillisecondsHertzClockTimesAndSamplesAreFixed)
{
    for (const char *unit : {"ms", "hz", "hh:mm:ss", "samples"})
        EXPECT_EQ(itm_isunitfixed(gensym(unit)), 1) << unit;
    for (const char *unit : {"ticks", "bbu", "bars.beats.units", "notevalues"})
        EXPECT_EQ(itm_isunitfixed(gensym(unit)), 0) << unit;
}

// The second value is converted to the first one's kind before comparing. At 120 BPM 480 ticks are
// 500 ms, so these are equal, while 479 ticks are less than the 480 that 500 ms become.
TEST_F(TransportTest, ValuesCompareInTheFirstValuesKindOfUnit)
{
    itm *t = make();
    using vorl::itm_detail::TimeValue;
    symbol *ms = gensym("ms");
    symbol *ticks = gensym("ticks");
    EXPECT_EQ(vorl::itm_detail::compare_values(t, TimeValue{10, 0, ms}, TimeValue{5, 0, ms}), 1);
    EXPECT_EQ(vorl::itm_detail::compare_values(t, TimeValue{500, 0, ms}, TimeValue{0, 480, ticks}), 0);
    EXPECT_EQ(vorl::itm_detail::compare_values(t, TimeValue{0, 479, ticks}, TimeValue{500, 0, ms}), -1);
}

}  // namespace
