// What a class declares for its parameters: class-wide defaults, range mappings of each kind (the ready
// enum getters, a minimum and maximum pair, a size attribute) and message methods that run through the
// parameter system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ptest.h"
#include "kernel/base/method_cast.h"
#include "parameters/object/object_parameter.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/parameter.h"
#include "vorl/sysmem.h"
#include "vorl/symbol.h"

namespace {

using vorl::parameters::record_of;
using vorl::test::PTest;
using vorl::test::PTestShape;

// The fixture frees the objects its tests make but not their classes, so each class made here has
// a name of its own.
class ClassParameter : public ::testing::Test {
protected:
    void SetUp() override { vorl::test::ptest_class(); }
    void TearDown() override
    {
        for (PTest *x : made_)
            object_free(x);
    }
    // A new "ptest"-like class of its own name, mapped as the info says.
    vorlclass *mapped(const char *name, parameter_mappable_info info)
    {
        vorlclass *c = vorl::test::make_ptest_like(name, "box", PTestShape::Plain);
        // The mapping is declared before any object of the class exists, because an object's
        // record is built from what its class has declared by the time parameter mode goes on. The
        // info is a by-value copy that lives only as long as this function.
        class_parameter_mappable(c, &info);
        return c;
    }
    // Makes an object of the class and switches its parameter mode on. The object is added to the
    // list first, so TearDown frees it even when a later check ends the test early. Class defaults
    // must be set before this call if the new record is to show them.
    PTest *enabled(vorlclass *c)
    {
        auto *x = static_cast<PTest *>(object_alloc(c));
        made_.push_back(x);
        object_attr_setlong(x, gensym("parameter_enable"), 1);
        return x;
    }
    // Owned by the fixture; a test must not free an object it got from enabled().
    std::vector<PTest *> made_;
};

// A property of a class attribute as a long (0 when it has none).
long property(vorlclass *c, const char *attribute, const char *name)
{
    // With no atoms and a null pointer the read allocates the array itself, which is why it is
    // freed here on every path. An answer of 0 can mean either a missing property or one whose
    // value is 0.
    long ac = 0;
    atom *av = nullptr;
    const long value = class_attr_attr_getvalueof(c, gensym(attribute), gensym(name), &ac, &av) == 0 && ac > 0 ? atom_getlong(av) : 0;
    sysmem_freeptr(av);
    return value;
}

// Symbols give their name and all other atoms go through a long, so a float would lose its
// fraction. The symbol "1" and the number 1 give the same text.
std::vector<std::string> texts(long ac, const atom *av)
{
    std::vector<std::string> out;
    for (long i = 0; i < ac; ++i)
        out.push_back(atom_gettype(&av[i]) == AT_SYMBOL ? atom_getsym(&av[i])->name
                                                        : std::to_string(atom_getlong(&av[i])));
    return out;
}

TEST_F(ClassParameter, ClassWideDefaults)
{
    vorlclass *c = vorl::test::make_ptest_like("ptest_defaults", "box", PTestShape::Plain);
    atom one;
    atom_setlong(&one, 1);
    EXPECT_EQ(class_parameter_setinfo(c, 19, 1, &one), -1);  // no attribute for the code
    // Nothing has been set for this code yet, so the read fails; after the set below the same code
    // answers 0.
    EXPECT_EQ(class_parameter_getinfo(c, 2, nullptr, nullptr), -1);
    ASSERT_EQ(class_parameter_setinfo(c, 2, 1, &one), 0);
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(class_parameter_getinfo(c, 2, &ac, &av), 0);
    EXPECT_EQ(atom_getlong(av), 1);
    sysmem_freeptr(av);
    // The object comes after the class default, so the 1 in its record can be traced to the class
    // and not to a set on the object.
    PTest *x = enabled(c);
    EXPECT_EQ(record_of(&x->ob)->parameter_type_enable, 1);
}

TEST_F(ClassParameter, EnumOfTwoTakesTheReadyGetterAndAReadOnlyRange)
{
    const struct {
        const char *name;
        long kind;
        std::vector<std::string> items;
    } cases[] = {{"ptest_zeroone", 1, {"0", "1"}}, {"ptest_offon", 2, {"off", "on"}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        parameter_mappable_info info{};
        info.flags = c.kind;
        vorlclass *k = mapped(c.name, info);
        // Both kinds make the range attribute read-only, unlike the minimum and maximum pair in
        // the next test, where the property is 0.
        EXPECT_EQ(property(k, "##parameter_minmax##", "readonly"), 1);
        PTest *x = enabled(k);
        _param_object *r = record_of(&x->ob);
        EXPECT_EQ(r->parameter_type, 2);
        EXPECT_EQ(texts(r->enum_count, r->enum_items), c.items);
        // A second declaration changes nothing.
        parameter_mappable_info other{};
        other.flags = 4;
        class_parameter_mappable(k, &other);
        long ac = 0;
        atom *av = nullptr;
        // Code 1 gives the class-wide type. It is still 2, the enum from the first declaration,
        // although the second one passed other flags.
        ASSERT_EQ(class_parameter_getinfo(k, 1, &ac, &av), 0);
        EXPECT_EQ(atom_getlong(av), 2);
        sysmem_freeptr(av);
    }
}

TEST_F(ClassParameter, MinimumAndMaximumAttributesFollowTheParameterRange)
{
    parameter_mappable_info info{};
    info.flags = 6;
    // Override kind 1 takes two attribute names, the minimum first and the maximum second.
    info.override_kind = 1;
    info.first_override = gensym("min");
    info.second_override = gensym("max");
    vorlclass *c = mapped("ptest_minmax", info);
    EXPECT_EQ(property(c, "##parameter_minmax##", "readonly"), 0);
    PTest *x = enabled(c);
    _param_object *r = record_of(&x->ob);
    EXPECT_EQ(r->parameter_type, 1);
    EXPECT_EQ(r->parameter_mmax, 127);  // the object's own maximum
    // First direction: a set on the object's own attribute moves the record's minimum along with
    // the field.
    object_attr_setfloat(x, gensym("min"), 5);
    EXPECT_EQ(x->min, 5);
    EXPECT_EQ(r->parameter_mmin, 5);
    atom range[2];
    atom_setlong(&range[0], 2);
    atom_setlong(&range[1], 50);
    // Second direction: code 39 takes minimum and maximum together, and the pair 2, 50 lands in
    // the record as well as in the object's fields.
    object_parameter_setinfo(&x->ob, 39, 2, range);
    EXPECT_EQ(x->min, 2);
    EXPECT_EQ(x->max, 50);
    EXPECT_EQ(r->parameter_mmin, 2);
    EXPECT_EQ(r->parameter_mmax, 50);
    atom one;
    atom_setfloat(&one, 1);
    // The range needs both ends. A single atom is refused with -1, and the minimum stays at 2
    // instead of becoming 1.
    EXPECT_EQ(object_attr_setvalueof(x, gensym("##parameter_minmax##"), 1, &one), -1);
    EXPECT_EQ(x->min, 2);
}

TEST_F(ClassParameter, ASizeAttributeGivesAnEnumItsEntries)
{
    parameter_mappable_info info{};
    info.flags = 3 | 0x10;
    // Override kind 2 is given one attribute name only; the second stays null from the zeroed
    // info.
    info.override_kind = 2;
    info.first_override = gensym("size");
    vorlclass *c = mapped("ptest_size", info);
    PTest *x = enabled(c);
    _param_object *r = record_of(&x->ob);
    ASSERT_EQ(r->parameter_type, 2);
    // The size is set after parameter mode went on, so the entries have to follow a change made
    // later. A size of 8 gives "0" to "7": the last entry is the size less one.
    object_attr_setlong(x, gensym("size"), 8);
    EXPECT_EQ(x->size, 8);
    EXPECT_EQ(texts(r->enum_count, r->enum_items),
              (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(ClassParameter, AClassThatIsNotMappableOnlyHidesItsMappingSwitch)
{
    // This class has no constructor and is never instantiated; the checks look at the class alone.
    vorlclass *own = class_new("ptest_own_init", nullptr, nullptr, sizeof(PTest), nullptr, 0);
    class_parameter_init(own);
    parameter_mappable_info info{};
    info.flags = 4;
    class_parameter_mappable(own, &info);
    EXPECT_EQ(property(own, "parameter_mappable", "invisible"), 1);
    EXPECT_EQ(class_attr_get(own, gensym("##parameter_minmax##")), nullptr);
}

// The methods below are plain functions without access to the fixture, so they log here. The list
// outlives a test, hence the clear before it is used.
std::vector<std::string> g_calls;

void real_float(PTest *, double f) { g_calls.push_back("real " + std::to_string(static_cast<int>(f))); }
// Logs the selector and the argument count, so one function can stand behind several messages and
// still show which one ran.
void real_anything(PTest *, symbol *s, long ac, atom *) { g_calls.push_back(std::string(s->name) + " " + std::to_string(ac)); }

TEST_F(ClassParameter, MethodsRunThroughTheParameter)
{
    using vorl::as_method;
    // A null class is answered with -2.
    EXPECT_EQ(class_parameter_addmethod(nullptr, nullptr, "float", 0, 0), -2);
    vorlclass *c = vorl::test::make_ptest_like("ptest_methods", "box", PTestShape::Plain);
    class_parameter_addmethod(c, as_method(real_float), "float", 0, AT_FLOAT, 0);
    class_parameter_addmethod(c, as_method(real_anything), "foo", 0, AT_VARARGS, 0);
    class_parameter_addmethod(c, as_method(real_anything), "list", 0, AT_VARARGS, 0);
    // Nine argument types are declared, yet the stored type list read back below has a length of
    // 7.
    class_parameter_addmethod(c, as_method(real_anything), "many", 0, AT_LONG, AT_LONG, AT_LONG, AT_LONG, AT_LONG,
                              AT_LONG, AT_LONG, AT_LONG, AT_LONG, 0);
    object *method_object = class_getmethod_object(c, gensym("many"));
    ASSERT_NE(method_object, nullptr);
    const messlist *many = method_object_getmesslist(method_object);
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(std::string(many->type).size(), 7u);
    PTest *x = enabled(c);
    _param_object *r = record_of(&x->ob);
    r->registered = 1;  // as the patcher's load step leaves it
    atom args[2];
    atom_setlong(&args[0], 1);
    atom_setlong(&args[1], 2);
    g_calls.clear();
    // A named message keeps its selector in the held value, "foo 1 2", while "list" leaves only
    // its arguments, "1 2". The real method runs in both cases with two arguments.
    object_method_typed(x, gensym("foo"), 2, args, nullptr);
    EXPECT_EQ(vorl::test::held_text(x), "foo 1 2");
    object_method_typed(x, gensym("list"), 2, args, nullptr);
    EXPECT_EQ(vorl::test::held_text(x), "1 2");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"foo 2", "list 2"}));
    // A number goes to the real method; as a value from outside it goes to the hub, and a record
    // without one (this object is in no patcher) keeps its automation value.
    object_attr_setlong(x, gensym("_parameter_type"), 0);
    atom seven;
    atom_setfloat(&seven, 7);
    object_method_typed(x, gensym("float"), 1, &seven, nullptr);
    // The two earlier calls are still in the log, so only the last entry is compared.
    EXPECT_EQ(g_calls.back(), "real 7");
    EXPECT_EQ(r->parameter_automation_value, 0);
}

}  // namespace
