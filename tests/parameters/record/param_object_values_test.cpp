// The record's values: the curve between the linear and the real value, steps and rounding, the write
// to the owner inside the record's own context (and none from inside it), display and edit texts of
// every unit style, custom units through the checked "sprintf" stand-in, and the conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "parameters/record/param_object.h"
#include "support/kernel/core_double.h"
#include "support/parameters/record_fixture.h"
#include "vorl/attribute.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The tests check both what the record stores and what reaches the owner, which logs each write in
// "writes" and the context it came in in "codes".
class ParamValues : public vorl::test::RecordTest {
protected:
    // A record of that type, range, style and exponent.
    void shape(long type, double min, double max, long style = 10, double exponent = 1.0)
    {
        // The type must come first, because the range setter judges the range by the current type.
        // Going from an int to a float of 0 to 20000 in the other order would cut the maximum to
        // 255.
        object_attr_setlong(record, gensym("parameter_type"), type);
        atom range[2];
        atom_setfloat(&range[0], min);
        atom_setfloat(&range[1], max);
        object_attr_setvalueof(record, gensym("parameter_range"), 2, range);
        object_attr_setlong(record, gensym("parameter_unitstyle"), style);
        // Written to the field, past the attribute setter, so that odd exponents such as 0 and -1
        // reach the conversions as they are.
        record->parameter_exponent = exponent;
    }
    std::string display(double v) { return param_object_parameter_string_get(record, nullptr, v); }
};

TEST_F(ParamValues, ValuesReachTheOwnerCurvedSteppedAndRounded)
{
    // "linear" is what the setter gets, "stored" what the record keeps and "real" what the owner
    // receives. With exponent 2, 0.5 is kept as 0.5 but written as 0.5 squared, 0.25. Five steps
    // over 0 to 1 lie 0.25 apart, so 0.3 goes to 0.25 and 0.4 to 0.5. For an int, halves round
    // away from zero: -0.5 gives -1 and 2.5 gives 3.
    const struct {
        long type;
        double min, max, exponent;
        long steps;
        double linear, stored, real;
    } cases[] = {
        {0, 0, 1, 2.0, 0, 0.5, 0.5, 0.25},
        {0, 0, 1, 1.0, 5, 0.3, 0.25, 0.25},
        {0, 0, 1, 1.0, 5, 0.4, 0.5, 0.5},
        {1, -10, 10, 1.0, 0, -0.5, -1, -1},
        {1, 0, 100, 1.0, 0, 2.5, 3, 3},
        {0, 0, 1, 1.0, 0, 7, 1, 1},  // clamped
        {0, 5, 5, 2.0, 0, 9, 5, 5},  // an empty range: the minimum, never NaN
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.linear);
        shape(c.type, c.min, c.max, 10, c.exponent);
        record->parameter_steps = c.steps;
        record->parameter_zarnval = 1e9;  // so that an int value differs
        // Cleared after the record is shaped, so that the count below covers the value setter
        // alone.
        owner->writes->clear();
        param_object_parameter_zarnval_setter(record, c.linear);
        EXPECT_DOUBLE_EQ(record->parameter_zarnval, c.stored);
        ASSERT_EQ(owner->writes->size(), 1u);
        EXPECT_DOUBLE_EQ(owner->writes->back(), c.real);
        EXPECT_FALSE(std::isnan(param_object_linear2distance(record, c.linear)));
    }
}

TEST_F(ParamValues, TheWriteRunsInTheRecordsContextAndNothingComesBackFromIt)
{
    param_object_parameter_zarnval_setter(record, 10);
    ASSERT_EQ(owner->codes->size(), 1u);
    EXPECT_EQ(owner->codes->back(), k_param_write | k_param_notify);

    // The last argument is the notify flag: with 0, the owner's write runs without k_param_notify.
    param_begin_setting_state(record, 0, 0);
    param_object_parameter_zarnval_setter(record, 20);
    param_end_setting_state(record);
    EXPECT_EQ(owner->codes->back(), k_param_write);  // a silent set writes silently

    // Inside these two contexts the setter must do nothing, even with notify on: 30 is neither
    // stored nor written, which leaves the two writes of 10 and 20.
    for (long index : {3L, 4L}) {
        param_begin_setting_state(record, index, 1);
        param_object_parameter_zarnval_setter(record, 30);
        param_end_setting_state(record);
    }
    EXPECT_EQ(owner->writes->size(), 2u);
    EXPECT_EQ(record->parameter_zarnval, 20);

    // An int value that rounds to the same number is not written again by a tick.
    shape(1, 0, 100);
    param_begin_setting_state(record, 1, 1);
    param_object_parameter_zarnval_setter(record, 40.2);
    // Counted after 40.2 has been stored as 40; 39.8 rounds to 40 as well, so the count must not
    // grow.
    const auto written = owner->writes->size();
    param_object_parameter_zarnval_setter(record, 39.8);
    param_end_setting_state(record);
    EXPECT_EQ(owner->writes->size(), written);
}

TEST_F(ParamValues, DisplayTextsOfEveryStyle)
{
    // Precision depends on size: in style 2, 5 has two decimals and 50 one, and from 1500 on the
    // cases read in seconds. In style 4, -70 is already "-inf", while -69.6 is rounded to "-70".
    // Style 6 rounds before it picks a side, so 0.4 is the centre, "C", and -3 is "3L".
    const struct {
        long type;
        double min, max;
        long style;
        double value;
        const char *text;
    } cases[] = {
        {0, 0, 20000, 2, 5, "5.00 ms"},     {0, 0, 20000, 2, 1500, "1.50 s"},  {0, 0, 20000, 2, 12000, "12.0 s"},
        {0, 0, 20000, 2, 50, "50.0 ms"},    {0, 0, 20000, 3, 440, "440 Hz"},   {0, 0, 20000, 3, 2500, "2.50 kHz"},
        {0, -100, 6, 4, -70, "-inf dB"},    {0, -100, 6, 4, -69.6, "-70 dB"},  {0, -100, 6, 4, 3, "3.0 dB"},
        {0, 0, 100, 5, 50, "50.0 %"},       {1, 0, 100, 5, 50, "50 %"},        {0, -50, 50, 6, 0.4, "C"},
        {0, -50, 50, 6, -3, "3L"},          {0, -50, 50, 6, 3, "3R"},          {0, -24, 24, 7, 0, "0 st"},
        {0, -24, 24, 7, -2, "-2 st"},       {0, -24, 24, 7, 2, "+2 st"},       {1, 0, 127, 8, 60, "C3"},
        {1, 0, 127, 0, 2.5, "3"},           {0, 0, 1, 1, 0.5, "0.50"},         {0, 0, 1, 10, 0.5, "0.50"},
        {1, 0, 127, 10, 7, "7"},            {0, 0, 20000, 2, 30000, "20.0 s"},  // clamped to the range
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        shape(c.type, c.min, c.max, c.style);
        EXPECT_EQ(display(c.value), c.text);
    }
    // Given a pointer to fill, the call hands over a text the caller must release with
    // sysmem_freeptr. The record still has the last case's shape, style 2, hence "7.00 ms".
    char *own = nullptr;
    param_object_parameter_string_get(record, &own, 7);
    ASSERT_NE(own, nullptr);
    EXPECT_STREQ(own, "7.00 ms");
    sysmem_freeptr(own);
}

TEST_F(ParamValues, EnumTextsAndTheNativeStyleOfABlob)
{
    object_attr_setlong(record, gensym("parameter_type"), 2);
    atom items[3];
    atom_setsym(&items[0], gensym("sine"));
    atom_setsym(&items[1], gensym("saw"));
    atom_setsym(&items[2], gensym("square"));
    object_attr_setvalueof(record, gensym("parameter_enum"), 3, items);
    EXPECT_EQ(display(1), "saw");
    // The value is rounded to an item index, so 2.4 picks item 2. The edit text below is the index
    // itself, not the item's name.
    EXPECT_EQ(display(2.4), "square");
    EXPECT_STREQ(param_object_parameter_editstring_get(record, 1), "1");

    // An enum without items (as restored, before its type setter runs) shows an empty text.
    _param_object *bare = param_object_new(&owner->ob);
    // Setting the field directly skips the setter that would make the default items, so there is
    // no item 0 to show.
    bare->parameter_type = 2;
    EXPECT_STREQ(param_object_parameter_string_get(bare, nullptr, 0), "");
    object_free(bare);

    object_attr_setlong(record, gensym("parameter_type"), 3);
    // A blob has no native text: the call posts an error and leaves the display buffer alone,
    // which the text put there beforehand proves.
    std::snprintf(record->display_text, sizeof record->display_text, "before");
    EXPECT_EQ(display(0), "before");
    EXPECT_TRUE(vorl::test::was_posted("error in native unit style resolution"));
}

TEST_F(ParamValues, CustomUnitsTakeOnlyCheckedFormats)
{
    // A refused format falls back to the plain number, "5.00" for this float. When a format has
    // several conversions, each gets the same value, so "%d %d" shows "5 5".
    const struct {
        const char *units;
        double value;
        const char *text;
    } cases[] = {
        {"%d Hz", 440, "440 Hz"},
        {"%.1f%% wet", 12.25, "12.2% wet"},
        {"[%s]", 3, "[3.00]"},
        {"voices", 3, "3.00 voices"},  // no conversion: the value, a space and the units
        {"%n", 5, "5.00"},             // refused: writing through an argument
        {"%*d", 5, "5.00"},            // refused: width from an argument
        {"%1$d", 5, "5.00"},           // refused: numbered argument
        {"%ld", 5, "5.00"},            // refused: length modifier
        {"%d %d", 5, "5 5"},
    };
    shape(0, 0, 1000, 9);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.units);
        // Set on the field, past the setter, so it is the display call that must check the format.
        record->parameter_units = gensym(c.units);
        EXPECT_EQ(display(c.value), c.text);
    }
    record->parameter_units = gensym((std::string(300, 'a') + "%d").c_str());
    EXPECT_EQ(display(1).size(), 255u);  // at most 255 bytes
    // The two-byte character would take bytes 255 and 256; as only its first half fits, the whole
    // character is dropped and 254 bytes remain.
    record->parameter_units = gensym((std::string(254, 'a') + "\xC3\xA9%d").c_str());
    EXPECT_EQ(display(1), std::string(254, 'a'));  // cut between characters
    atom long_units;
    atom_setsym(&long_units, gensym((std::string(4095, 'u') + "\xC3\xA9").c_str()));
    // This goes through the setter, which has its own limit: 4095 + 2 bytes is one too many, so
    // the last character goes and 4095 remain.
    object_attr_setvalueof(record, gensym("parameter_units"), 1, &long_units);
    EXPECT_EQ(std::string(record->parameter_units->name), std::string(4095, 'u'));  // at most 4096 bytes, whole characters
}

TEST_F(ParamValues, EditTextsAndTheirParsing)
{
    // Edit texts carry no unit and do not change scale: 1500 stays "1500" and note 60 stays "60".
    // In style 4, -80 gives the range's minimum, "-140", where the display text would be "-inf
    // dB". The int 42.7 is cut to "42", not rounded.
    const struct {
        long type;
        double min, max;
        long style;
        double value;
        const char *text;
    } cases[] = {
        {0, -140, 6, 4, -80, "-140"}, {0, -140, 6, 4, -5, "-5.0"},  {0, -140, 6, 4, -20.4, "-20"},
        {0, 0, 20000, 2, 5, "5.00"},  {0, 0, 20000, 2, 55, "55.0"}, {0, 0, 20000, 2, 1500, "1500"},
        {1, 0, 100, 5, 42.7, "42"},   {0, 0, 1, 1, 0.5, "0.50"},    {1, 0, 127, 8, 60, "60"},
        {0, -24, 24, 7, 2.4, "2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        shape(c.type, c.min, c.max, c.style);
        EXPECT_STREQ(param_object_parameter_editstring_get(record, c.value), c.text);
    }
    // The typed text is a real value and the result a linear one: with exponent 2, "0.25" gives
    // its square root, 0.5. Text without a number counts as 0, "9" is clamped to 1, and an int
    // result is rounded.
    shape(0, 0, 1, 1, 2.0);
    EXPECT_DOUBLE_EQ(param_object_parameter_value_get_editstring(record, "0.25"), 0.5);
    EXPECT_DOUBLE_EQ(param_object_parameter_value_get_editstring(record, "none"), 0);
    EXPECT_DOUBLE_EQ(param_object_parameter_value_get_editstring(record, "9"), 1);
    shape(1, 0, 10);
    EXPECT_DOUBLE_EQ(param_object_parameter_value_get_editstring(record, "2.5"), 3);
}

TEST_F(ParamValues, ConversionsBetweenTheDomains)
{
    // A range of 0 to 1 makes the linear value equal to the distance, its position within the
    // range, so only the steps to and from the real value show the curve.
    shape(0, 0, 1, 10, 2.0);
    EXPECT_DOUBLE_EQ(param_object_real2linear(record, 0.25), 0.5);
    EXPECT_DOUBLE_EQ(param_object_linear2distance(record, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(param_object_distance2real(record, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(param_object_real2distance(record, 0.25), 0.5);
    EXPECT_DOUBLE_EQ(param_object_distance2real(record, 4), 1);
    shape(1, 0, 10);
    // A quarter of the way from 0 to 10 is 2.5, which becomes 3.
    EXPECT_DOUBLE_EQ(param_object_distance2real(record, 0.25), 3);  // rounded for int
}

TEST_F(ParamValues, AnEmptyRangeKeepsItsOneValueUnderAnyExponent)
{
    // An exponent of 0 has no inverse, and a range of no width cannot be divided by. The
    // conversions must still give 5, the one value there is, and a distance of 0.
    for (const double exponent : {2.0, 0.0, -1.0}) {
        SCOPED_TRACE(exponent);
        shape(0, 5, 5, 10, exponent);
        EXPECT_DOUBLE_EQ(param_object_real2linear(record, 7), 5);
        EXPECT_DOUBLE_EQ(param_object_distance2real(record, 0.5), 5);
        EXPECT_DOUBLE_EQ(param_object_real2distance(record, 7), 0);
    }
}

}  // namespace
