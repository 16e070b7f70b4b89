// The parameter record: the defaults of a new record, the range setters that keep an int parameter to
// 256 values, the type setter that makes enum items and fixes the unit style, and the modulation mode
// an int parameter can have.
#include <gtest/gtest.h>

#include "parameters/record/param_object.h"
#include "support/parameters/record_fixture.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

// Values go in through the attribute setters, so a test sees their side effects on other
// attributes; fields of the record are read directly where what is stored may differ from what the
// getter answers.
class ParamObject : public vorl::test::RecordTest {
protected:
    // Each value is passed as a float atom, also for an int parameter or a long attribute, so the
    // setter has to convert it itself.
    void set(const char *name, std::initializer_list<double> values)
    {
        std::vector<atom> atoms(values.size());
        std::size_t i = 0;
        for (double v : values)
            atom_setfloat(&atoms[i++], v);
        object_attr_setvalueof(record, gensym(name), static_cast<long>(atoms.size()), atoms.data());
    }
    void set_long(const char *name, long value) { object_attr_setlong(record, gensym(name), value); }
    void set_items(std::initializer_list<const char *> items)
    {
        std::vector<atom> atoms(items.size());
        std::size_t i = 0;
        for (const char *item : items)
            atom_setsym(&atoms[i++], gensym(item));
        object_attr_setvalueof(record, gensym("parameter_enum"), static_cast<long>(atoms.size()), atoms.data());
    }
    double get(const char *name) { return object_attr_getfloat(record, gensym(name)); }
};

TEST_F(ParamObject, NewRecordHasTheDefaultsOfAParameter)
{
    EXPECT_EQ(param_object_new(nullptr), nullptr);
    // The record points at the object embedded in the fixture's owner, not at the fixture struct.
    EXPECT_EQ(record->owner, &owner->ob);
    const struct {
        const char *name;
        double value;
    } cases[] = {
        {"parameter_mmin", 0},      {"parameter_mmax", 127},     {"parameter_modmin", 0},
        {"parameter_modmax", 127},  {"parameter_exponent", 1},   {"parameter_speedlim", 1},
        {"parameter_unitstyle", 10}, {"parameter_index", -1},    {"parameter_modmode", 3},
        {"parameter_type", 0},      {"parameter_steps", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(get(c.name), c.value) << c.name;
}

TEST_F(ParamObject, IntRangesSpanAtMost256Values)
{
    set_long("parameter_type", 1);
    // The cases share one record, so their order matters: each starts from the range the one
    // before left. The end being set gives way and the other stays: with a minimum of 10, a
    // maximum of 300 becomes 10 + 255 = 265, and with a maximum of 127, a minimum of -500 becomes
    // 127 - 255 = -128.
    const struct {
        const char *attribute;
        std::initializer_list<double> values;
        double min, max;
    } cases[] = {
        {"parameter_range", {0, 1000}, 0, 255},
        {"parameter_range", {10, 0}, 0, 10},  // sorted
        {"parameter_mmin", {10}, 10, 10},
        {"parameter_mmax", {300}, 10, 265},
        {"parameter_mmax", {127}, 10, 127},
        {"parameter_mmin", {-500}, -128, 127},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.attribute);
        set(c.attribute, c.values);
        EXPECT_EQ(get("parameter_mmin"), c.min);
        EXPECT_EQ(get("parameter_mmax"), c.max);
        // The integer copies of the limits must follow each change of the float ones.
        EXPECT_EQ(record->parameter_lmin, c.min);
        EXPECT_EQ(record->parameter_lmax, c.max);
    }
    atom symbol_atom;
    atom_setsym(&symbol_atom, gensym("high"));
    object_attr_setvalueof(record, gensym("parameter_mmax"), 1, &symbol_atom);
    EXPECT_EQ(get("parameter_mmax"), 127);  // a symbol keeps the maximum
}

TEST_F(ParamObject, EnumTypeMakesItemsAndANativeStyle)
{
    // A style set while the type is still float, so that the change to enum has something to
    // replace.
    set_long("parameter_unitstyle", 3);
    set_long("parameter_type", 2);
    // No items were given, so the type setter has to supply two, which makes the range 0 to 1.
    ASSERT_EQ(record->enum_count, 2);
    EXPECT_EQ(atom_getsym(&record->enum_items[0]), gensym("0"));
    EXPECT_EQ(atom_getsym(&record->enum_items[1]), gensym("1"));
    EXPECT_EQ(record->parameter_lmin, 0);
    EXPECT_EQ(record->parameter_lmax, 1);

    set_items({"low", "mid", "high"});
    // The maximum is the index of the last item, so three items give 2.
    EXPECT_EQ(record->parameter_lmax, 2);
    EXPECT_EQ(get("parameter_mmax"), 2);
    EXPECT_EQ(get("parameter_unitstyle"), 10);
    set_long("parameter_unitstyle", 4);
    EXPECT_EQ(get("parameter_unitstyle"), 9);  // an enum is custom or native
}

TEST_F(ParamObject, ModulationModeFollowsTheType)
{
    const struct {
        long mode_before;
        long type;
        long stored, answered;
    } cases[] = {
        {2, 1, 4, 4},  // float to int forces absolute
        {0, 1, 0, 0},
        {3, 0, 3, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode_before);
        // Returning to float first lets the mode be stored as given; the type change after it is
        // then the only thing that can alter it.
        set_long("parameter_type", 0);
        set_long("parameter_modmode", c.mode_before);
        set_long("parameter_type", c.type);
        EXPECT_EQ(record->parameter_modmode, c.stored);
        EXPECT_EQ(get("parameter_modmode"), c.answered);
    }
    set_long("parameter_type", 0);
    set_long("parameter_modmode", 3);
    // Writing the field skips the type setter, so the stored mode is still 3, and the getter
    // itself must answer 0 for an int.
    record->parameter_type = 1;  // as restored, before the setter runs
    EXPECT_EQ(get("parameter_modmode"), 0);
    set_long("parameter_type", 0);
    set_long("parameter_modmode", 1);
    EXPECT_EQ(record->parameter_clipmodulation_value, 1.0);  // unipolar's neutral amount
}

}  // namespace
