// Parameter mode of an object: which classes take part, switching the mode off and on, the record
// seeded from the saved properties, the class's defaults and the init info, properties by info code and
// the translation of the record's notifications.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../support/ptest.h"
#include "parameters/object/object_parameter.h"
#include "support/kernel/core_double.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/obex.h"
#include "vorl/parameter.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace {

using vorl::parameters::record_of;
using vorl::test::PTest;
using vorl::test::PTestShape;

// Each test starts with one object whose parameter mode is off. TearDown frees whatever x points
// to at that time, so a test that replaces x must leave a live object there.
class ObjectParameter : public ::testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::ptest_class();
        x = vorl::test::ptest_new();
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override { object_free(x); }

    // The helpers below go through x on each call, so they follow when a test puts another object
    // in its place.
    object *ob() { return &x->ob; }
    void enable(long on) { object_attr_setlong(ob(), gensym("parameter_enable"), on); }
    _param_object *record() { return record_of(ob()); }
    // Null while parameter mode is off, since the attribute comes and goes with the mode.
    void *valueof() { return object_attr_get(ob(), gensym("valueof")); }
    // The saved properties of "valueof", as the box being loaded leaves them in the object's extension.
    void save(_dictionary *properties)
    {
        // The properties are nested one level down under "valueof", then stored on the object.
        // This has to happen before enable(1), because the record is seeded from them when the
        // mode goes on.
        _dictionary *saved = dictionary_new();
        dictionary_appenddictionary(saved, gensym("valueof"), &properties->ob);
        object_obex_store(ob(), gensym("saved_attribute_attributes"), &saved->ob);
    }

    PTest *x = nullptr;
};

TEST_F(ObjectParameter, BoxClassesWithValueMethodsAreParameterisedAtRegistration)
{
    // The first row changes only the namespace and keeps the plain shape; the other two stay in
    // "box" and change the shape. Any one of these is enough to keep the class out.
    const struct {
        const char *name;
        const char *name_space;
        PTestShape shape;
        bool parameter;
    } cases[] = {
        {"ptest_nobox", "nobox", PTestShape::Plain, false},
        {"ptest_ownenable", "box", PTestShape::OwnEnable, false},
        {"ptest_nogetter", "box", PTestShape::NoGetter, false},
    };
    vorlclass *automatic = vorl::test::ptest_class();
    EXPECT_TRUE(automatic->flags & CLASS_FLAG_PARAMETER);
    EXPECT_NE(class_attr_get(automatic, gensym("parameter_enable")), nullptr);
    EXPECT_NE(class_attr_get(automatic, gensym("parameter_mappable")), nullptr);
    EXPECT_NE(class_attr_get(automatic, gensym("_parameter_longname")), nullptr);
    EXPECT_EQ(class_attr_get(automatic, gensym("_parameter_mmin")), nullptr);  // saved but hidden: no twin
    EXPECT_EQ(object_attr_getlong(ob(), gensym("parameter_mappable")), 1);    // never set
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        vorlclass *k = vorl::test::make_ptest_like(c.name, c.name_space, c.shape);
        EXPECT_EQ((k->flags & CLASS_FLAG_PARAMETER) != 0, c.parameter);
        EXPECT_EQ(class_attr_get(k, gensym("parameter_mappable")), nullptr);
    }
}

TEST_F(ObjectParameter, WithoutADeclaredTypeTheParameterIsABlobOrAFloatWithItsOwnRange)
{
    // The class declares no mapping, so its type falls back to 3, the blob.
    enable(1);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->parameter_type, 3);
    vorlclass *mapped = vorl::test::make_ptest_like("ptest_float", "box", PTestShape::Plain);
    // Even an info left all zero counts as a declaration: the type becomes 0, a float, and the
    // object reports a range of its own.
    parameter_mappable_info info{};
    class_parameter_mappable(mapped, &info);
    auto *y = static_cast<PTest *>(object_alloc(mapped));
    object_attr_setlong(y, gensym("parameter_enable"), 1);
    ASSERT_NE(record_of(&y->ob), nullptr);
    EXPECT_EQ(record_of(&y->ob)->parameter_type, 0);
    EXPECT_EQ(object_attr_getlong(y, gensym("##parameter_hasminmax##")), 1);
    object_free(y);
}

TEST_F(ObjectParameter, SwitchingOffAndOnKeepsTheRecordAndMakesANewValueAttribute)
{
    enable(1);
    _param_object *first = record();
    ASSERT_NE(first, nullptr);
    // The type is set to float first, since this class would otherwise give a blob. The name and
    // range that follow are the values expected to survive the switch.
    object_attr_setlong(ob(), gensym("_parameter_type"), 0);
    object_attr_setsym(ob(), gensym("_parameter_longname"), gensym("cutoff"));
    atom range[2];
    atom_setfloat(&range[0], 10);
    atom_setfloat(&range[1], 20);
    object_attr_setvalueof(ob(), gensym("_parameter_range"), 2, range);
    EXPECT_EQ(object_attr_getinvisible(ob(), gensym("_parameter_longname")), 0);

    enable(0);
    EXPECT_EQ(object_attr_getlong(ob(), gensym("parameter_enable")), 0);
    // Switching off removes the value attribute but not the record. That is marked with
    // parameter_bogus and stays allocated, so first can still be read here.
    EXPECT_EQ(valueof(), nullptr);
    EXPECT_EQ(first->parameter_bogus, 1);
    EXPECT_EQ(object_attr_getinvisible(ob(), gensym("_parameter_longname")), 1);
    long ac = 0;
    atom *av = nullptr;
    // While the mode is off the attribute is both hidden and unreadable, not merely left out of
    // view.
    EXPECT_EQ(object_attr_getvalueof(ob(), gensym("_parameter_longname"), &ac, &av), -1);
    sysmem_freeptr(av);
    object_attr_setvalueof(ob(), gensym("parameter_enable"), 0, nullptr);  // no atoms: nothing
    EXPECT_EQ(object_attr_getlong(ob(), gensym("parameter_enable")), 0);

    enable(1);
    // The same pointer comes back, so the name "cutoff" and the range 10 to 20 are the old
    // record's values and were not seeded again.
    EXPECT_EQ(record(), first);
    EXPECT_EQ(first->parameter_bogus, 0);
    EXPECT_NE(valueof(), nullptr);
    EXPECT_EQ(object_attr_getsym(ob(), gensym("_parameter_longname")), gensym("cutoff"));
    EXPECT_EQ(first->parameter_mmin, 10);
    EXPECT_EQ(first->parameter_mmax, 20);
    // The empty set is tried in both states: here it must leave 1 and above it had to leave 0, so
    // it cannot be acting as a set to either value.
    object_attr_setvalueof(ob(), gensym("parameter_enable"), 0, nullptr);
    EXPECT_EQ(object_attr_getlong(ob(), gensym("parameter_enable")), 1);
}

TEST_F(ObjectParameter, TheRecordIsSeededFromTheSavedPropertiesAndTheInitInfo)
{
    // In the second row an integer 0 for the speed limit ends up as 1, the same as in the first
    // row, which saves none. In the third the fixed type 1 beats the saved 0, while the saved
    // speed limit 5 still applies.
    const struct {
        const char *what;
        const char *saved;  // "@key value" pairs of the saved "valueof" dictionary
        long fixed_type;    // -1: no init info of the object's own
        // The saved value is the one after the curve, so seeding undoes the exponent: 64 in a
        // range of 0 to 127 with exponent 2 becomes 127 * sqrt(64 / 127), about 90.16.
        double zarnval, speedlim;
        long type;
    } cases[] = {
        {"curved value", "@parameter_type 0 @parameter_mmax 127. @parameter_exponent 2. @parameter_vorlval 64.", -1,
         127 * std::sqrt(64.0 / 127), 1, 0},
        {"speed limit 0 as an integer", "@parameter_type 0 @parameter_speedlim 0", -1, 0, 1, 0},
        {"a fixed type wins", "@parameter_type 0 @parameter_speedlim 5.", 1, 0, 5, 1},
    };
    object_free(x);  // each case makes its own
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PTest *y = vorl::test::ptest_new();
        // The helpers work on x, so it must point to this case's object before any of them is
        // called.
        x = y;
        if (c.fixed_type >= 0)
            object_parameter_init_flags(ob(), c.fixed_type, 1);
        // The pairs are passed as an argument to "%s", so a percent sign in them would not be
        // taken as formatting.
        save(dictionary_sprintf("%s", c.saved));
        enable(1);
        ASSERT_NE(record(), nullptr);
        EXPECT_NEAR(record()->parameter_zarnval, c.zarnval, 1e-9);
        EXPECT_NEAR(record()->parameter_automation_value, c.zarnval, 1e-9);
        EXPECT_EQ(record()->parameter_speedlim, c.speedlim);
        EXPECT_EQ(record()->parameter_type, c.type);
        object_free(y);
    }
    // The loop freed its last object, so TearDown needs a new one to free.
    x = vorl::test::ptest_new();
}

TEST_F(ObjectParameter, InfoCodes)
{
    long ac = 0;
    atom *av = nullptr;
    EXPECT_EQ(object_parameter_getinfo(ob(), 4, &ac, &av), -1);  // parameter mode off
    enable(1);
    object_attr_setlong(ob(), gensym("_parameter_type"), 0);
    atom value;
    atom_setsym(&value, gensym("gain"));
    EXPECT_EQ(object_parameter_setinfo(ob(), 4, 1, &value), 0);
    EXPECT_EQ(record()->parameter_longname, gensym("gain"));
    atom_setlong(&value, 1);
    // Code 35 can be neither written nor, without a hub, read. The read-only code 22 below behaves
    // differently: it answers 0 and leaves the field as it was, so a result of 0 does not prove a
    // write.
    EXPECT_EQ(object_parameter_setinfo(ob(), 35, 1, &value), -1);
    for (const long code : {19L, 1000L, -5L})  // codes without an attribute, or past the table
        EXPECT_EQ(object_parameter_setinfo(ob(), code, 1, &value), -1) << code;
    EXPECT_EQ(object_parameter_getinfo(ob(), 1000, &ac, &av), -1);
    EXPECT_EQ(object_parameter_setinfo(ob(), 22, 1, &value), 0);   // read-only: unchanged
    EXPECT_EQ(record()->parameter_focus, 0);
    EXPECT_EQ(object_parameter_getinfo(ob(), 35, &ac, &av), -1);   // no hub
    record()->parameter_mmin = 0;
    record()->parameter_mmax = 100;
    record()->parameter_exponent = 2;
    // The value lies above the maximum of 100 on purpose. Code 42 returns it as it is, 150; code
    // 41 gives the clamped normalised value, 1; code 40 gives the clamped value after the curve,
    // 100.
    record()->parameter_zarnval = 150;
    const struct {
        long code;
        double expected;
    } values[] = {{42, 150}, {41, 1}, {40, 100}};
    for (const auto &c : values) {
        ASSERT_EQ(object_parameter_getinfo(ob(), c.code, &ac, &av), 0);
        EXPECT_EQ(atom_getfloat(av), c.expected) << c.code;
        sysmem_freeptr(av);
        // Back to null so the next read allocates a new array instead of writing to the one just
        // freed.
        av = nullptr;
    }
    // Inside the range the curve shows: (50 / 100) squared times 100 is 25.
    record()->parameter_zarnval = 50;
    ASSERT_EQ(object_parameter_getinfo(ob(), 40, &ac, &av), 0);
    EXPECT_DOUBLE_EQ(atom_getfloat(av), 25);
    sysmem_freeptr(av);
    av = nullptr;
    ASSERT_EQ(object_parameter_getinfo(ob(), 4, &ac, &av), 0);
    EXPECT_EQ(atom_getsym(av), gensym("gain"));
    sysmem_freeptr(av);
    EXPECT_EQ(object_parameter_get_order(ob()), 0);
    EXPECT_EQ(object_parameter_is_initialized(ob()), 0);  // not registered with a hub
}

TEST_F(ObjectParameter, OnlyTheRecordsNotificationsAreTranslated)
{
    enable(1);
    // The struct starts with leftover values, so the -1 and 0 checked below show that a
    // notification which is not translated also resets it.
    parameter_notify_data pnd{7, 3, nullptr};
    // The sender is the object itself and not its record, so the answer is 0.
    EXPECT_EQ(object_parameter_notify(ob(), gensym("x"), _common_symbols->s_attr_modified, ob(), nullptr, &pnd), 0);
    EXPECT_EQ(pnd.type, -1);
    EXPECT_EQ(pnd.ac, 0);
    // The changed attribute arrives as the notification's data and decides the code, 4 for the
    // long name. The value is read from the record, which is why the new name is assigned before
    // the call.
    void *attr = object_attr_get(record(), gensym("parameter_longname"));
    record()->parameter_longname = gensym("level");
    ASSERT_EQ(object_parameter_notify(ob(), gensym("x"), _common_symbols->s_attr_modified, record(), attr, &pnd), 1);
    EXPECT_EQ(pnd.type, 4);
    ASSERT_EQ(pnd.ac, 1);
    EXPECT_EQ(atom_getsym(pnd.av), gensym("level"));
    sysmem_freeptr(pnd.av);
    // Here the data pointer is no address but the state itself, 2, which comes back as the value
    // of code 35.
    ASSERT_EQ(object_parameter_notify(ob(), gensym("x"), gensym("devicestatechanged"), record(),
                                      reinterpret_cast<void *>(2L), &pnd),
              1);
    EXPECT_EQ(pnd.type, 35);
    EXPECT_EQ(atom_getlong(pnd.av), 2);
    sysmem_freeptr(pnd.av);
}

}  // namespace

namespace {

TEST(ObjectParameterSavestate, TheBoxBeingMadeAnswersItsSavedParameterMode)
{
    vorl::test::ptest_class();
    const struct {
        const char *what;
        // A row with saved set needs dictionary set too, because the saved attributes are appended
        // to the box.
        bool dictionary;
        bool saved;
        long enable;  // -1: no entry
        long answer;
    } cases[] = {
        {"no box being made", false, false, -1, -1},
        {"no saved attributes", true, false, -1, -1},
        {"no entry", true, true, -1, -1},
        {"on", true, true, 1, 1},
        {"off", true, true, 0, 0},
    };
    // The box being made is found through this symbol, which the whole process shares. Its old
    // content is put back straight after each call, before the box is freed, so that nothing is
    // left pointing at a freed dictionary.
    symbol *pound_d = _common_symbols->s_pound_D;
    void *kept = pound_d->thing;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        _dictionary *box = c.dictionary ? dictionary_new() : nullptr;
        if (c.saved) {
            _dictionary *saved = dictionary_new();
            if (c.enable >= 0)
                dictionary_appendlong(saved, gensym("parameter_enable"), c.enable);
            dictionary_appenddictionary(box, gensym("saved_object_attributes"), &saved->ob);
        }
        pound_d->thing = box;
        // All three kinds of absence give -1, and 0 comes only from a stored 0, so a caller can
        // tell "switched off" from "nothing saved".
        EXPECT_EQ(object_parameter_getenable_savestate(), c.answer);
        pound_d->thing = kept;
        if (box)
            object_free(box);
    }
}

}  // namespace
