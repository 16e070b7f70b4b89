// Values between a box in parameter mode and its parameter: sets in normalised and real form refused
// inside the record's own write-back and only converted in a conversion context, reads unclamped or
// curved, display texts read back by unit style, a number sent to "valueof" from outside becoming the
// clamped and curved automation value, the object's own change handed on, and the current value made
// the initial one.
#include <gtest/gtest.h>

#include <string>

#include "../support/hub_fixture.h"
#include "../support/ptest.h"
#include "parameters/object/object_parameter.h"
#include "vorl/attribute.h"
#include "vorl/eventcontext.h"
#include "vorl/parameter.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::HubFixture;

// Builds a patcher with four parameter boxes, which the tests address by id: "f" a straight float,
// "e" a float with exponent 2, "b" a blob and "n" an enum of "lo" and "hi".
class ObjectParameterValue : public HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        // The speed limit is written as 0.0 for both floats, so a new value goes out at once and
        // can be checked right after the set. An integer 0 would be seeded as 1.
        p = patcher_of(param_box("f", "Freq", R"(,"parameter_mmax":100.0,"parameter_speedlim":0.0)") + "," +
                       param_box("e", "Curve", R"(,"parameter_mmax":100.0,"parameter_exponent":2.0,"parameter_speedlim":0.0)") +
                       "," + param_box("b", "Blob", R"(,"parameter_type":3)") + "," +
                       param_box("n", "Mode", R"(,"parameter_type":2,"parameter_enum":["lo","hi"])"));
        ASSERT_NE(p, nullptr);
        // The boxes' parameters must be gathered into the hub before the tests can use their
        // values.
        param_hub_gatherandswap(hub_of(p));
    }
    object *x(const char *id) { return object_of(p, id); }

    object *p = nullptr;
};

TEST_F(ObjectParameterValue, SetsAndReadsByOperation)
{
    // The rows build on each other. The read in the third returns the 25 set in the second, and in
    // the fourth operation 4 converts 80 to 0.8 while the object goes on holding 25.
    const struct {
        const char *what;
        const char *id;
        long op;
        double normalized, real;
        long result;
        double normalized_out, real_out, held_after;
    } cases[] = {
        {"real", "f", 1, 0, 50, 0, 0.5, 50, 50},
        {"normalised", "f", 0, 0.25, 0, 0, 0.25, 25, 25},
        {"read", "f", 2, 0, 0, 0, 0.25, 25, 25},
        {"real without notifying the object", "f", 4, 0, 80, 0, 0.8, 80, 25},
        {"normalised on a blob", "b", 0, 0.5, 0, -1, 0.5, 0, 0},
        {"read of a blob", "b", 2, 0.7, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Both numbers are input and output, so each case works on copies.
        double normalized = c.normalized;
        double real = c.real;
        EXPECT_EQ(object_parameter_value_set(x(c.id), c.op, &normalized, &real, 1), c.result);
        EXPECT_DOUBLE_EQ(normalized, c.normalized_out);
        // After a refused set the real value is not checked; the normalised one must come back as
        // it was sent.
        if (c.result == 0) {
            EXPECT_DOUBLE_EQ(real, c.real_out);
        }
        if (c.id[0] == 'f') {
            EXPECT_DOUBLE_EQ(held(p, c.id), c.held_after);
        }
    }
}

TEST_F(ObjectParameterValue, InsideTheRecordsWriteBackASetIsRefusedAndInAConversionOnlyConverted)
{
    _param_object *r = record(p, "f");
    double normalized = 0.5;
    double real = 0;
    // The context is opened on the record itself, and the set is refused so that the write-back
    // does not feed into itself.
    eventcontext_begin(9, 0, 0x10000903, r);
    EXPECT_EQ(object_parameter_value_set(x("f"), 0, &normalized, &real, 1), -1);
    eventcontext_end();
    EXPECT_DOUBLE_EQ(held(p, "f"), 0);
    eventcontext_begin(9, 0, 0x904, r);
    // Also -1, but the outputs are filled in: 0.5 becomes 50 here and 20 becomes 0.2 below. In
    // this context a failure code does not mean the arguments are untouched.
    EXPECT_EQ(object_parameter_value_set(x("f"), 0, &normalized, &real, 1), -1);
    EXPECT_DOUBLE_EQ(real, 50) << "the conversion is answered";
    real = 20;
    EXPECT_EQ(object_parameter_value_set(x("f"), 1, &normalized, &real, 1), -1);
    EXPECT_DOUBLE_EQ(normalized, 0.2);
    eventcontext_end();
    EXPECT_DOUBLE_EQ(held(p, "f"), 0);
    EXPECT_DOUBLE_EQ(r->parameter_automation_value, 0);
}

TEST_F(ObjectParameterValue, ReadsAreNormalisedWithoutClampingOrClampedAndCurved)
{
    record(p, "f")->parameter_automation_value = 200;
    double out = 0;
    // With 1 as second argument the automation value is read, and 200 in a range of 0 to 100 gives
    // 2.0. With 0, as below, the read takes parameter_zarnval.
    object_parameter_value_get(x("f"), 1, 0, &out);
    EXPECT_DOUBLE_EQ(out, 2.0);
    record(p, "e")->parameter_zarnval = 50;
    // Form 2 applies the curve, (50 / 100) squared times 100 = 25; form 1 below returns the plain
    // 50.
    object_parameter_value_get(x("e"), 0, 2, &out);
    EXPECT_DOUBLE_EQ(out, 25);
    object_parameter_value_get(x("e"), 0, 1, &out);
    EXPECT_DOUBLE_EQ(out, 50);
}

TEST_F(ObjectParameterValue, DisplayTextsAreReadByUnitStyle)
{
    // Units are brought to a base: "2 s" to 2000 milliseconds, "1.5 kHz" to 1500. Style 0 drops
    // the fraction, and a left pan is negative. Results are not clamped, since the range of "f"
    // ends at 100.
    const struct {
        long style;
        const char *text;
        double value;
    } cases[] = {
        {2, "2 s", 2000}, {2, "150 ms", 150}, {3, "1.5 kHz", 1500}, {0, "3.7", 3},
        {6, "C", 0},      {6, "20L", -20},    {6, "15R", 15},       {8, "C3", 60},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        record(p, "f")->parameter_unitstyle = static_cast<int32_t>(c.style);
        // No case expects -99, so an output left unwritten would fail.
        double out = -99;
        EXPECT_EQ(object_parameter_stringtovalue(x("f"), &out, c.text), 0);
        EXPECT_DOUBLE_EQ(out, c.value);
    }
    // An enum text is matched by entry name and gives its index. "1" is therefore not taken as
    // index 1 but is unknown, which gives -1.
    const struct {
        const char *text;
        double value;
    } items[] = {{"hi", 1}, {"lo", 0}, {"mid", -1.0}, {"1", -1.0}};
    for (const auto &c : items) {
        double out = 5;
        object_parameter_stringtovalue(x("n"), &out, c.text);
        EXPECT_DOUBLE_EQ(out, c.value) << c.text;
    }
    char *text = nullptr;
    record(p, "f")->parameter_unitstyle = 2;
    EXPECT_EQ(object_parameter_string_get(x("f"), &text, 2000), 0);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "100 ms") << "clamped to the range";
    sysmem_freeptr(text);
}

TEST_F(ObjectParameterValue, ANumberFromOutsideBecomesTheClampedCurvedAutomationValue)
{
    _param_object *r = record(p, "e");
    // Clamping comes first, then the curve is undone: 150 becomes 100, 25 becomes sqrt(0.25) * 100
    // = 50, and -3 becomes 0.
    const struct {
        double sent, automation;
    } cases[] = {{150, 100}, {25, 50}, {-3, 0}};
    for (const auto &c : cases) {
        object_attr_setfloat(x("e"), gensym("valueof"), c.sent);
        EXPECT_DOUBLE_EQ(r->parameter_automation_value, c.automation) << c.sent;
        EXPECT_DOUBLE_EQ(r->parameter_zarnval, c.automation) << "ticked out at once";
    }
    eventcontext_begin(9, 0, 0x10000902, r);
    // The last case left 0. Were this number accepted, the automation value would be sqrt(0.64) *
    // 100 = 80.
    object_attr_setfloat(x("e"), gensym("valueof"), 64);
    eventcontext_end();
    EXPECT_DOUBLE_EQ(r->parameter_automation_value, 0) << "ignored inside a state context";
}

TEST_F(ObjectParameterValue, TheObjectsOwnChangeReachesTheParameterAndCanBecomeTheInitialValue)
{
    auto *owner = reinterpret_cast<vorl::test::PTest *>(x("f"));
    atom forty;
    atom_setfloat(&forty, 40);
    // Written straight into the object's storage, past its setter, so the parameter learns of the
    // 40 only through the call below.
    owner->held[0] = forty;
    owner->held_count = 1;
    EXPECT_EQ(object_parameter_value_changed(x("f"), 1), 0);
    EXPECT_DOUBLE_EQ(record(p, "f")->parameter_automation_value, 40);
    EXPECT_EQ(object_parameter_current_to_initial(x("f")), 0);
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(record(p, "f"), gensym("parameter_initial"), &ac, &av);
    ASSERT_EQ(ac, 1);
    EXPECT_DOUBLE_EQ(atom_getfloat(av), 40);
    sysmem_freeptr(av);
    vorl::test::PTest *plain = vorl::test::ptest_new();
    EXPECT_EQ(object_parameter_current_to_initial(&plain->ob), -1) << "not in parameter mode";
    object_free(plain);
}

}  // namespace
