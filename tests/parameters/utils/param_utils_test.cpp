// The parameter value helpers: note names both ways, a number with its unit (the caller's text left as
// it was), copies of atoms holding objects, and ramps that move, stop and jump.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "parameters/utils/param_utils.h"
#include "support/parameters/parameter_start.h"
#include "vorl/atomarray.h"
#include "vorl/dictionary.h"
#include "vorl/object.h"
#include "vorl/string_object.h"
#include "vorl/symbol.h"

namespace {

class ParamUtils : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one.
    static void SetUpTestSuite()
    {
        vorl::test::start_parameters();
    }
};

// The octave is the note divided by 12, less 2, and the remainder picks the name: 61 is 5 * 12 +
// 1, so C# in octave 3, and 127 is 10 * 12 + 7, so G8. An octave_up of 1 turns C3 into C4. Below 0
// the mark is "-", above 127 it is "+".
TEST_F(ParamUtils, NoteNumbersGiveNamesAndOutOfRangeMarks)
{
    const struct {
        long note;
        long octave_up;
        const char *name;
    } cases[] = {
        {0, 0, "C-2"}, {11, 0, "B-2"}, {12, 0, "C-1"}, {23, 0, "B-1"}, {24, 0, "C0"},  {60, 0, "C3"},
        {61, 0, "C#3"}, {127, 0, "G8"}, {60, 1, "C4"},  {-1, 0, "-"},   {128, 0, "+"}, {500, 0, "+"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        // Filled beforehand so that a call that writes nothing fails the comparison.
        char buffer[16] = "unchanged";
        param_utils_parameter_cnote2str(c.note, buffer, sizeof buffer, c.octave_up);
        EXPECT_STREQ(buffer, c.name);
    }
    // Three bytes hold two characters and the terminator, so "C#3" is cut to "C#".
    char small[3];
    param_utils_parameter_cnote2str(61, small, sizeof small, 0);
    EXPECT_STREQ(small, "C#");  // bounded by the buffer
}

// The reverse sum: "A#-1" is 10 for A# plus (-1 + 2) * 12, so 22. Case and a space before the
// octave do not matter, and plain digits are taken as the number itself. "Db3" gives 26, the
// number of D0, which pins down that flats are not read as flats. Text that is no note gives -1.
TEST_F(ParamUtils, NoteNamesGiveNumbers)
{
    const struct {
        const char *text;
        long note;
    } cases[] = {
        {"C3", 60}, {"c3", 60}, {"C 3", 60}, {"c#3", 61}, {"C-2", 0}, {"A#-1", 22},
        {"60", 60}, {"Db3", 26}, {"X", -1},  {"", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(param_utils_parameter_note2num(c.text), c.note);
    }
    EXPECT_EQ(param_utils_parameter_note2num(nullptr), -1);
}

TEST_F(ParamUtils, NumbersWithUnitsLeaveTheCallersTextAlone)
{
    const struct {
        const char *text;
        double value;
        const char *unit;
    } cases[] = {
        {"1.5 khz", 1.5, "KHZ"}, {"-inf db", -INFINITY, "DB"}, {"50%", 50, "%"}, {"abc", 0, ""},
        {"-3st", -3, "ST"},      {"250 ms", 250, "MS"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        // Symbols are interned: everyone using the same name shares this text, so upper-casing it
        // in place would change it for all of them.
        symbol *shared = gensym(c.text);
        // Neither start value is an expected result, so "abc" shows that 0 and an empty unit are
        // really written.
        double value = 99;
        char unit[4] = "xx";
        param_utils_get_value_and_unit(shared->name, &value, unit);
        EXPECT_EQ(value, c.value);
        EXPECT_STREQ(unit, c.unit);
        EXPECT_STREQ(shared->name, c.text);  // the symbol's text is never upper-cased
    }
    // Empty text differs from text without a number: it leaves both outputs as they were.
    double value = 7;
    char unit[4] = "MS";
    param_utils_get_value_and_unit("", &value, unit);
    EXPECT_EQ(value, 7);
    EXPECT_STREQ(unit, "MS");
}

TEST_F(ParamUtils, RampsMoveStopAndJump)
{
    param_rampstate ramp{};
    double value = 0;
    // From 0 to 10, starting at time 1000 and lasting 100. At 1050 half the time is gone, which
    // gives 5 with 50 remaining; 1200 is past the end at 1100, so the value stops at 10 and the
    // rate drops to 0.
    param_utils_set_rampstate(&ramp, 0, 10, 1000, 100);
    param_utils_update_value_from_rampstate(&value, &ramp, 1050);
    EXPECT_DOUBLE_EQ(value, 5);
    EXPECT_DOUBLE_EQ(ramp.remaining, 50);
    param_utils_update_value_from_rampstate(&value, &ramp, 1200);
    EXPECT_DOUBLE_EQ(value, 10);
    EXPECT_EQ(ramp.rate, 0);

    value = 2;
    // A ramp of no length does not move by steps: the first update puts the value straight at its
    // target.
    param_utils_set_rampstate(&ramp, 2, 8, 0, 0);
    param_utils_update_value_from_rampstate(&value, &ramp, 0);
    EXPECT_DOUBLE_EQ(value, 8);
    EXPECT_EQ(ramp.rate, 0);

    param_utils_set_rampstate(&ramp, 4, 4, 0, 100);
    EXPECT_EQ(ramp.rate, 0);  // no change is an idle ramp
}

TEST_F(ParamUtils, AtomsHoldingObjectsAreCopiedByTheirClassesRule)
{
    atom source;
    atom copy;
    atom_setobj(&source, string_new("hello"));
    // With the last argument 1 the string object is freed and the source atom itself becomes a
    // symbol, so the test has no string left to free.
    param_utils_atom_fix_objects_legacy(&source, &copy, 1);
    ASSERT_EQ(atom_gettype(&copy), AT_SYMBOL);
    EXPECT_STREQ(atom_getsym(&copy)->name, "hello");
    EXPECT_EQ(atom_gettype(&source), AT_SYMBOL);  // the freed string is no longer held

    _atomarray *array = atomarray_new(0, nullptr);
    atom_setobj(&source, array);
    // With 0 the array is not freed. It has no text form here, so the copy becomes the empty
    // symbol while the source still refers to the array.
    param_utils_atom_fix_objects_legacy(&source, &copy, 0);
    EXPECT_EQ(atom_getsym(&copy), gensym(""));
    // Unlike the legacy call, this one clones the array. There are then two objects, and the test
    // frees each of them.
    param_utils_atom_fix_objects(&source, &copy);
    ASSERT_EQ(atom_gettype(&copy), AT_OBJECT);
    EXPECT_NE(atom_getobj(&copy), array);
    EXPECT_TRUE(atomisatomarray(&copy));
    object_free(atom_getobj(&copy));
    object_free(array);

    // An atom holding no object is simply copied.
    atom_setfloat(&source, 2.5);
    param_utils_atom_fix_objects(&source, &copy);
    EXPECT_EQ(atom_getfloat(&copy), 2.5);
}

}  // namespace
