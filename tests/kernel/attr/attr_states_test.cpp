// States of attributes that leave the attributes alone (disabled, hidden, frozen, enabled enumeration
// items), the questions asked about attributes, obsolete accessors, patcher arguments in an object's
// atoms and copying atoms.
#include "kernel/attr/attr_fixture.h"

#include "support/kernel/core_double.h"
#include "vorl/objectlist.h"

namespace vorl::test {
namespace {

// A class with value attributes "level" and "mode", owned by these tests alone.
vorlclass *states_class()
{
    // The class is built and registered on the first call and shared by all later ones, so its
    // attributes and class-wide states outlive a single test.
    static vorlclass *const c = [] {
        vorlclass *made = owner_class_new("attrstates_owner");
        // The attributes have neither an offset nor accessors, so their values are not tied to
        // fields of Owner. "parameter_enable" is there for the questions about object lists.
        for (const char *name : {"level", "mode", "parameter_enable"})
            class_addattr(made, static_cast<object *>(attribute_new(name, _common_symbols->s_long, 0, nullptr, nullptr)));
        class_addattr(made, static_cast<object *>(attribute_new("gain", _common_symbols->s_float64, 0, nullptr, nullptr)));
        class_addattr(made, static_cast<object *>(attribute_new("n32", _common_symbols->s_int32, 0, nullptr, nullptr)));
        class_addattr(made, static_cast<object *>(attribute_new("arguments", _common_symbols->s_atom, 0, nullptr, nullptr)));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// Gives each test two objects of the same class, so that a state set on x can be checked not to
// reach y. Both are freed in TearDown, so a test must not free them itself.
class AttrStates : public AttrTest {
protected:
    void SetUp() override
    {
        AttrTest::SetUp();
        core_double().clear();
        x = new_owner(states_class());
        y = new_owner(states_class());
    }
    void TearDown() override
    {
        object_free(x);
        object_free(y);
    }
    Owner *x = nullptr;
    Owner *y = nullptr;
};

TEST_F(AttrStates, DisabledByObjectClassAndProperty)
{
    symbol *mode = gensym("mode");
    EXPECT_EQ(object_attr_getdisabled(x, mode), 0);
    // The attribute's own "disabled" holds for every object without a state of its own.
    object_attr_addattr_parse(x, "mode", "disabled", _common_symbols->s_long, 0, "1");
    EXPECT_EQ(object_attr_getdisabled(x, mode), 1);
    // An object's 0 overrides it.
    EXPECT_EQ(object_attr_setdisabled(x, mode, 0), 0);
    EXPECT_EQ(object_attr_getdisabled(x, mode), 0);
    EXPECT_EQ(heard_messages(x).back(), "attr_setdisabled");
    // Values other than 0 are answered as 1, here for a 7.
    EXPECT_EQ(object_attr_setdisabled(y, mode, 7), 0);
    EXPECT_EQ(object_attr_disabled(y, mode), 1);
    // The class's state wins over every object's.
    EXPECT_EQ(class_attr_setdisabled(states_class(), mode, 1), 0);
    EXPECT_EQ(class_attr_getdisabled(states_class(), mode), 1);
    EXPECT_EQ(object_attr_getdisabled(x, mode), 1);
    // Clearing the class's state brings back the 0 that x set earlier. The class's state covered
    // the object's own state without erasing it.
    class_attr_setdisabled(states_class(), mode, 0);
    EXPECT_EQ(class_attr_getdisabled(states_class(), mode), 0);
    EXPECT_EQ(object_attr_getdisabled(x, mode), 0);
}

TEST_F(AttrStates, StatesOfMissingAttributesAreRefused)
{
    // Messages from setting up the object are dropped first, so an empty list proves that a
    // refused change is not announced.
    x->heard->clear();
    EXPECT_EQ(object_attr_setdisabled(x, gensym("nosuch"), 1), -1);
    EXPECT_EQ(object_attr_setinvisible(x, gensym("nosuch"), 1), -1);
    EXPECT_EQ(object_attr_freeze(x, gensym("nosuch"), 1), -1);
    EXPECT_TRUE(x->heard->empty());
    // The question differs from the setters: for an attribute that does not exist it answers 0,
    // not an error.
    EXPECT_EQ(object_attr_getdisabled(x, gensym("nosuch")), 0);
}

TEST_F(AttrStates, HiddenAttributesAreNotInspectable)
{
    symbol *level = gensym("level");
    EXPECT_EQ(object_attr_inspectable(x, level), 1);
    EXPECT_EQ(object_attr_setinvisible(x, level, 1), 0);
    EXPECT_EQ(heard_messages(x).back(), "attr_setinvisible");
    EXPECT_EQ(object_attr_getinvisible(x, level), 1);
    EXPECT_EQ(object_attr_inspectable(x, level), 0);
    // Hiding is a state of one object. The same attribute of y stays visible.
    EXPECT_EQ(object_attr_inspectable(y, level), 1);
    object_attr_setinvisible(x, level, 0);
    EXPECT_EQ(object_attr_inspectable(x, level), 1);
    // A name that is not an attribute counts as not inspectable, so 0 does not by itself mean
    // hidden.
    EXPECT_EQ(object_attr_inspectable(x, gensym("nosuch")), 0);
}

// The text is parsed into a property of the given type on "level", and expected is the answer for
// an attribute with that one property added.
struct InspectableCase {
    std::string name;
    const char *property;
    const char *type;
    const char *text;
    long expected;
};

class Inspectable : public AttrStates, public ::testing::WithParamInterface<InspectableCase> {};

TEST_P(Inspectable, ByTheAttributesProperties)
{
    const InspectableCase &c = GetParam();
    object_attr_addattr_parse(x, "level", c.property, gensym(c.type), 0, c.text);
    EXPECT_EQ(object_attr_inspectable(x, gensym("level")), c.expected);
}

// An "alias" hides the attribute by naming another one. "invisible" and "dynamicattr" go by their
// value: a 1 hides the attribute, and a 0 leaves it inspectable just as if the property were not
// there.
INSTANTIATE_TEST_SUITE_P(Properties, Inspectable,
                         ::testing::Values(InspectableCase{"alias", "alias", "symbol", "size", 0},
                                           InspectableCase{"invisible", "invisible", "long", "1", 0},
                                           InspectableCase{"shown", "invisible", "long", "0", 1},
                                           InspectableCase{"dynamic", "dynamicattr", "long", "1", 0},
                                           InspectableCase{"not_dynamic", "dynamicattr", "long", "0", 1}),
                         CaseName());

TEST_F(AttrStates, FreezingKeepsASnapshotUntilThawed)
{
    symbol *level = gensym("level");
    // Thawing something that was never frozen is an error, while thawing after a freeze returns 0
    // further down.
    EXPECT_EQ(object_attr_freeze(x, level, 0), -1);  // never frozen
    object_attr_setlong(x, level, 5);
    x->heard->clear();
    EXPECT_EQ(object_attr_freeze(x, level, 1), 0);
    EXPECT_EQ(heard_messages(x).back(), "attr_freeze");
    EXPECT_EQ(object_attr_frozen(x, level), 1);
    EXPECT_EQ(object_attr_frozen(y, level), 0);  // the other object keeps the class attribute
    // Freezing does not lock the attribute. The live value moves on to 9 while the snapshot stays
    // at 5.
    object_attr_setlong(x, level, 9);
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(object_attr_getvalueof_frozen(x, level, 1, &ac, &av), 0);
    EXPECT_EQ(longs(std::vector<atom>(av, av + ac)), std::vector<long>{5});
    // The frozen value comes back as a copy that the caller has to free.
    sysmem_freeptr(av);
    // Freezing again takes the current value.
    EXPECT_EQ(object_attr_freeze(x, level, 1), 0);
    // The snapshot is kept in the property "freezevalue" of the object's attribute, where it can
    // be read directly.
    EXPECT_EQ(longs(value_of(object_attr_get(x, level), "freezevalue")), std::vector<long>{9});
    EXPECT_EQ(object_attr_freeze(x, level, 0), 0);
    EXPECT_EQ(object_attr_frozen(x, level), 0);
    // Thawing ends the frozen state but leaves the snapshot in place. Use the frozen question to
    // learn the state, not the presence of "freezevalue"; the getter below refuses with -1
    // although the value is still stored.
    EXPECT_EQ(longs(value_of(object_attr_get(x, level), "freezevalue")), std::vector<long>{9});
    ac = 0;
    av = nullptr;
    EXPECT_EQ(object_attr_getvalueof_frozen(x, level, 1, &ac, &av), -1);
}

TEST_F(AttrStates, EnabledEnumerationItems)
{
    long ac = 0;
    atom *av = nullptr;
    // Until a list has been set there is nothing to return, and the call fails rather than giving
    // an empty list.
    EXPECT_EQ(object_attr_getenumenabled(x, gensym("mode"), &ac, &av), -1);
    // One number for each enumeration item, in item order: the first and third are enabled, the
    // second is not.
    std::vector<atom> items = make_atoms({L(1), L(0), L(1)});
    EXPECT_EQ(object_attr_setenumenabled(x, gensym("mode"), long(items.size()), items.data()), 0);
    ASSERT_EQ(object_attr_getenumenabled(x, gensym("mode"), &ac, &av), 0);
    EXPECT_EQ(longs(std::vector<atom>(av, av + ac)), (std::vector<long>{1, 0, 1}));
    sysmem_freeptr(av);
    ac = 0;
    av = nullptr;
    // The list belongs to one attribute, so "level" of the same object still has none.
    EXPECT_NE(object_attr_getenumenabled(x, gensym("level"), &ac, &av), 0);
}

// Expected is 1 for a single long, 2 for a floating-point value and 0 for everything else.
struct NumericCase {
    std::string name;
    const char *attr;
    long expected;
};

class Numeric : public AttrTest, public ::testing::WithParamInterface<NumericCase> {};

TEST_P(Numeric, ByTypeAndSize)
{
    Owner *x = new_owner();  // the fixture class: offsets, arrays and a value attribute
    Owner *s = new_owner(states_class());
    // Picks the object that has the attribute, trying the fixture class first. "nosuch" is found
    // on neither, so it is asked of s and has to give 0.
    void *owner = object_attr_get(x, gensym(GetParam().attr)) ? static_cast<void *>(x) : s;
    EXPECT_EQ(object_attr_numeric(owner, gensym(GetParam().attr)), GetParam().expected);
    object_free(x);
    object_free(s);
}

// Storage counts as well as kind: an int32 holds a whole number and still gives 0, and so does an
// array of longs.
INSTANTIATE_TEST_SUITE_P(Attributes, Numeric,
                         ::testing::Values(NumericCase{"long", "number", 1}, NumericCase{"float", "gain", 2},
                                           NumericCase{"int32_is_not", "n32", 0},
                                           NumericCase{"symbol_is_not", "label", 0},
                                           NumericCase{"long_array_is_not", "list", 0},
                                           NumericCase{"missing", "nosuch", 0}),
                         CaseName());

TEST_F(AttrStates, PropertyQueries)
{
    symbol *level = gensym("level");
    EXPECT_EQ(object_attr_unique(x, level), 0);
    object_attr_addattr_parse(x, "level", "unique", _common_symbols->s_long, 0, "1");
    // A stored 2 is answered as 1, while the 0 given to "jboxattr" below is answered as 0 although
    // that property exists.
    object_attr_addattr_parse(x, "level", "instanceattr", _common_symbols->s_long, 0, "2");
    object_attr_addattr_parse(x, "level", "jboxattr", _common_symbols->s_long, 0, "0");
    EXPECT_EQ(object_attr_unique(x, level), 1);
    EXPECT_EQ(object_attr_instanceattr(x, level), 1);
    EXPECT_EQ(object_attr_jboxattr(x, level), 0);
    EXPECT_EQ(object_attr_unique(x, gensym("nosuch")), 0);
}

TEST_F(AttrStates, ParameterAttributesOfAnObjectListsFirstObject)
{
    symbol *level = gensym("level");
    object_attr_addattr_parse(x, "level", "category", _common_symbols->s_symbol, 0, "Parameter");
    // Both lists hold the same two objects in opposite order. Only x has the category on "level",
    // so the different answers show that the first object alone decides.
    object *first_x[] = {&x->ob, &y->ob};
    object *first_y[] = {&y->ob, &x->ob};
    object *list = &objectlist_new(2, first_x)->ob;
    object *others = &objectlist_new(2, first_y)->ob;
    object *empty = &objectlist_new(0, nullptr)->ob;
    object_attr_setlong(x, _common_symbols->s_parameter_enable, 0);
    EXPECT_EQ(objectlist_attr_isparam(list, level), 1);
    EXPECT_EQ(objectlist_params_purgeable(list, level), 1);
    // Parameter attributes can be purged while "parameter_enable" is 0, but the switch itself
    // cannot, even then.
    EXPECT_EQ(objectlist_params_purgeable(list, _common_symbols->s_parameter_enable), 0);
    object_attr_setlong(x, _common_symbols->s_parameter_enable, 1);
    EXPECT_EQ(objectlist_params_purgeable(list, level), 0);
    EXPECT_EQ(objectlist_attr_isparam(list, gensym("mode")), 0);  // no category
    EXPECT_EQ(objectlist_attr_isparam(others, level), 0);
    EXPECT_EQ(objectlist_attr_isparam(empty, level), 0);
    // The lists do not own their members: x and y have to outlive them, since TearDown frees both.
    for (object *made : {list, others, empty})
        object_free(made);
}

TEST_F(AttrStates, ObsoleteAccessorsHoldNothing)
{
    atom kept[2];
    // Count and pointer start out filled, so the checks show that the getter resets both and does
    // not merely leave them alone.
    long ac = 2;
    atom *av = kept;
    EXPECT_EQ(object_attr_obsolete_getter(x, nullptr, &ac, &av), 0);
    EXPECT_EQ(ac, 0);
    EXPECT_EQ(av, nullptr);
    EXPECT_EQ(object_attr_obsolete_setter(x, nullptr, 2, kept), 0);
    object_method_obsolete(x);
}

TEST_F(AttrStates, PatcherArgumentsReplaceThePlaceholders)
{
    std::vector<atom> atoms = make_atoms({S("#0"), S("#1-x"), L(3), S("#5")});
    // Without a patcher stored on the object the call fails, and the atoms must be left exactly as
    // they were.
    EXPECT_EQ(object_replaceargs(x, long(atoms.size()), atoms.data(), 0, 0), -1);
    EXPECT_EQ(text_of(atoms), "#0 #1-x 3 #5");
    object_attr_setparse(y, gensym("arguments"), "a 2.5");
    // Here y plays the patcher: it is stored under the name the replacement looks up, and its
    // "arguments" supply the values.
    object_obex_store(x, _common_symbols->s_pound_P, &y->ob);
    EXPECT_EQ(object_replaceargs(x, long(atoms.size()), atoms.data(), 0, 0), 0);
    // Placeholders count from 0, so "#0" becomes "a" and "#1-x" becomes "2.50-x", with the number
    // written into the symbol using two decimals. The 3 is no placeholder and stays. There is no
    // argument for "#5", which turns into 0.
    EXPECT_EQ(text_of(atoms), "a 2.50-x 3 0");
    // Missing arguments kept as they are when asked.
    std::vector<atom> kept = make_atoms({S("#5")});
    EXPECT_EQ(object_replaceargs(x, 1, kept.data(), 1, 0), 0);
    EXPECT_EQ(text_of(kept), "#5");
}

TEST(AtomCopy, CopiesOverlappingRuns)
{
    std::vector<atom> atoms = make_atoms({L(1), L(2), L(3), L(4), L(5)});
    // The arguments are count, source, destination. The target starts inside the source, so a
    // plain copy from the front would overwrite the 3 before reading it and give 1 2 1 2 1.
    atom_copy(3, atoms.data(), atoms.data() + 2);
    EXPECT_EQ(longs(atoms), (std::vector<long>{1, 2, 1, 2, 3}));
    // Now the overlap runs the other way, and a copy from the back would give 3 2 3 2 3. The
    // direction has to follow the positions of the two runs.
    atom_copy(3, atoms.data() + 2, atoms.data());
    EXPECT_EQ(longs(atoms), (std::vector<long>{1, 2, 3, 2, 3}));
    // With a count of 0 the source may be null, and nothing is changed.
    atom_copy(0, nullptr, atoms.data());
    EXPECT_EQ(longs(atoms), (std::vector<long>{1, 2, 3, 2, 3}));
}

}  // namespace
}  // namespace vorl::test
