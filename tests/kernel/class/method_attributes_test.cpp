// method_attributes_test.cpp: the attributes a method object is given as it is made: clones of the
// sticky method attributes of its class or object, "derived" for a method inherited by a subclass,
// and, for a method that overrides an inherited one, the attributes of the one it replaces and
// "overridden".
#include <string>
#include <vector>

#include "class_support.h"
#include "vorl/attribute.h"
#include "vorl/obex.h"

namespace vorl::test {
namespace {

// Puts attributes on sticky groups and on a superclass's methods, then adds or inherits methods
// and reads which attributes their method objects end up with. long_attribute makes an attribute,
// method_of fetches a method object from a class and attribute_names boils one down to a list of
// names. The order of the calls matters throughout: a method object takes its attributes when it
// is made, so a later clear leaves it as it was.
symbol *sticky_method() { return _common_symbols->s_sticky_method; }

object *long_attribute(const char *name, long value)
{
    atom a;
    atom_setlong(&a, value);
    return static_cast<object *>(attribute_new_atoms(name, _common_symbols->s_long, 0, 1, &a));
}

// Which of the attributes these tests give methods a method object has, in this order.
std::vector<std::string> attribute_names(object *method_object)
{
    std::vector<std::string> present;
    // The expected lists must follow this order, and an attribute that is not named here would go
    // unnoticed.
    for (const char *name : {"derived", "doc", "overridden", "tag"})
        if (object_attr_get(method_object, gensym(name)))
            present.emplace_back(name);
    return present;
}

// Asks anew at each use, which matters because adding a method again replaces its method object.
object *method_of(vorlclass *c, const char *selector) { return class_getmethod_object(c, gensym(selector)); }

class MethodAttributes : public ::testing::Test {
protected:
    void SetUp() override { start_obex(); }
};

TEST_F(MethodAttributes, MethodsAddedWhileAStickyGroupIsPresentCarryClonesOfIt)
{
    vorlclass *c = class_with_methods("sticky_methods", 1);
    object *tag = long_attribute("tag", 5);
    ASSERT_EQ(class_sticky(c, sticky_method(), gensym("tag"), tag), 0);
    class_addmethod(c, numbered_method(1), "tagged", AT_LONG, 0);
    void *clone = object_attr_get(method_of(c, "tagged"), gensym("tag"));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, tag) << "each method gets a clone of its own";
    // m0 was made before the group existed and had no tag; adding it again makes a new method
    // object, which gets one.
    class_addmethod(c, numbered_method(2), "m0", AT_LONG, 0);
    // A null name clears the whole group, so "later" below is made with nothing to clone.
    ASSERT_EQ(class_sticky_clear(c, sticky_method(), nullptr), 0);
    class_addmethod(c, numbered_method(3), "later", AT_LONG, 0);

    for (const char *selector : {"tagged", "m0"}) {
        SCOPED_TRACE(selector);
        EXPECT_EQ(object_attr_getlong(method_of(c, selector), gensym("tag")), 5) << "kept after the clear";
    }
    EXPECT_EQ(object_attr_get(method_of(c, "later"), gensym("tag")), nullptr);
    class_free(c);
}

TEST_F(MethodAttributes, MethodsOfOneObjectCarryClonesOfItsStickyGroup)
{
    vorlclass *c = class_new("sticky_object", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    auto *x = static_cast<object *>(object_alloc(c));
    // The group belongs to this one object, not to its class.
    ASSERT_EQ(object_sticky(x, sticky_method(), gensym("tag"), long_attribute("tag", 8)), 0);
    ASSERT_EQ(object_addmethod(x, numbered_method(4), "own", AT_LONG, 0), 0);
    object *own = nullptr;
    object *methods = nullptr;
    // Methods added to a single object are kept in a table of its own, so method_of, which asks
    // the class, would not find "own".
    ASSERT_EQ(object_obex_lookup(x, _common_symbols->s_methods, &methods), 0);
    ASSERT_EQ(hashtab_lookup(reinterpret_cast<_hashtab *>(methods), gensym("own"), &own), 0);
    EXPECT_EQ(object_attr_getlong(own, gensym("tag")), 8);
    object_free(x);
    class_free(c);
}

struct OverrideCase {
    const char *name;
    bool subclass;      // the class derives from one that has the method
    bool frozen;        // the method list is frozen when the method is added again
    std::vector<std::string> attributes;  // of the method object after the second add
};

// Takes the start-up from the fixture and the case from the second base, which is why TEST_P works
// here without TestWithParam.
class Overriding : public MethodAttributes, public testing::WithParamInterface<OverrideCase> {};

TEST_P(Overriding, MarksAMethodThatReplacesAnInheritedOne)
{
    const OverrideCase &k = GetParam();
    const std::string prefix = std::string("override_") + k.name;
    vorlclass *super = class_with_methods((prefix + "_super").c_str(), 1);
    // Attached before the subclass is made, so the subclass inherits m0 together with doc.
    object_addattr(method_of(super, "m0"), long_attribute("doc", 3));
    vorlclass *c = class_new(prefix.c_str(), nullptr, nullptr, sizeof(Thing), nullptr, 0);
    if (k.subclass) {
        class_subclass(super, c);
    } else {
        // Gives the class the same method and attribute without a superclass, so the cases differ
        // in inheritance alone.
        class_addmethod(c, numbered_method(0), "m0", AT_LONG, 0);
        object_addattr(method_of(c, "m0"), long_attribute("doc", 3));
    }
    if (k.frozen)
        c->flags |= CLASS_FLAG_FROZEN_METHODS;
    // Kept for comparing addresses; the add below puts another method object in its place.
    object *replaced = method_of(c, "m0");
    class_addmethod(c, numbered_method(9), "m0", AT_LONG, 0);
    object *made = method_of(c, "m0");
    ASSERT_NE(made, replaced);
    EXPECT_EQ(method_object_getmethod(made), numbered_method(9));
    // For the cases "own" and "frozen" the list is empty, so even the doc of the replaced method
    // is not carried over.
    EXPECT_EQ(attribute_names(made), k.attributes);
    if (!k.attributes.empty()) {
        EXPECT_EQ(object_attr_getlong(made, gensym("overridden")), 1);
        EXPECT_EQ(object_attr_getlong(made, gensym("doc")), 3);
        // Names the class whose m0 was overridden, not the class the new method was added to.
        EXPECT_EQ(object_attr_getsym(made, gensym("derived")), super->name);
    }
    class_free(c);
    class_free(super);
}

// A plain override keeps doc and gains the two marks. Replacing the class's own method, or adding
// to a frozen list, gives a bare method object.
INSTANTIATE_TEST_SUITE_P(
    Class, Overriding,
    testing::Values(OverrideCase{"inherited", true, false, {"derived", "doc", "overridden"}},
                    OverrideCase{"own", false, false, {}}, OverrideCase{"frozen", true, true, {}}),
    [](const auto &p) { return std::string(p.param.name); });

TEST_F(MethodAttributes, InheritedMethodsNameTheClassTheyCameFrom)
{
    vorlclass *super = class_with_methods("derived_super", 2);
    // m1 alone gets doc, so m0 shows what inheritance adds by itself.
    object_addattr(method_of(super, "m1"), long_attribute("doc", 4));
    vorlclass *sub = class_new("derived_sub", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    class_subclass(super, sub);
    for (const char *selector : {"m0", "m1"}) {
        SCOPED_TRACE(selector);
        EXPECT_EQ(object_attr_getsym(method_of(sub, selector), gensym("derived")), super->name);
        // Being inherited is not overriding; that mark needs a second add in the subclass.
        EXPECT_EQ(object_attr_get(method_of(sub, selector), gensym("overridden")), nullptr);
    }
    EXPECT_EQ(attribute_names(method_of(sub, "m1")), (std::vector<std::string>{"derived", "doc"}));
    // Two different objects, so changing or freeing the subclass's doc does not touch the
    // superclass's.
    EXPECT_NE(object_attr_get(method_of(sub, "m1"), gensym("doc")), object_attr_get(method_of(super, "m1"), gensym("doc")));
    EXPECT_EQ(attribute_names(method_of(super, "m0")), std::vector<std::string>{}) << "the superclass is unchanged";

    // A class derived from the subclass names the subclass.
    vorlclass *third = class_new("derived_third", nullptr, nullptr, sizeof(Thing), nullptr, 0);
    class_subclass(sub, third);
    // m0 was first added to super, but the name is that of the class directly above, so it changes
    // with each step down.
    EXPECT_EQ(object_attr_getsym(method_of(third, "m0"), gensym("derived")), sub->name);
    // Freed from the deepest class up, so that no class outlives the one it derives from.
    class_free(third);
    class_free(sub);
    class_free(super);
}

}  // namespace
}  // namespace vorl::test
