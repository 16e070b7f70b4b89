// Attributes of attributes: value attributes made with their first value, properties of class
// attributes (held for every instance) and of one object's attributes (on its own copy), setting
// attributes and making objects from text, buffers, other objects and formats.
#include <functional>

#include "kernel/attr/attr_fixture.h"

#include "support/kernel/core_double.h"
#include "vorl/binbuf.h"
#include "vorl/post.h"

namespace vorl::test {
namespace {

// A class with the value attributes "color" and "size", whose properties the tests change.
vorlclass *props_class()
{
    // Built and registered on first use, then shared by all tests in the program: a property added
    // to one of its attributes is still there when a later test runs.
    static vorlclass *const c = [] {
        vorlclass *made = owner_class_new("attrprops_owner");
        class_addattr(made, static_cast<object *>(attribute_new("color", _common_symbols->s_long, 0, nullptr, nullptr)));
        class_addattr(made, static_cast<object *>(attribute_new("size", _common_symbols->s_long, 0, nullptr, nullptr)));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class AttrAttr : public AttrTest {
protected:
    void SetUp() override
    {
        AttrTest::SetUp();
        core_double().clear();
    }
};

struct MadeCase {
    std::string name;
    // A function, not a ready attribute, because the parameters are built before any SetUp has
    // run; the attribute is made only inside the test body.
    std::function<void *()> make;
    std::string expected;
};

class AttributeNewValue : public AttrAttr, public ::testing::WithParamInterface<MadeCase> {};

TEST_P(AttributeNewValue, HoldsItsFirstValue)
{
    // The attribute belongs to no object, so it is read with a null owner and freed by the test
    // itself.
    void *attr = GetParam().make();
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(text_of(get_atoms(attr, nullptr)), GetParam().expected);
    object_free(attr);
}

// These three are functions so that _common_symbols is read when a case runs, not while the
// program's globals are being initialised.
symbol *sym_type() { return _common_symbols->s_symbol; }
symbol *long_type() { return _common_symbols->s_long; }
symbol *atom_type() { return _common_symbols->s_atom; }

// Format strings use one letter per atom: "lsf" takes a long, a symbol and a float, so 3, x and
// 1.5 become three atoms. Floats are printed with two decimals here, hence "1.50" in the expected
// text.
INSTANTIATE_TEST_SUITE_P(
    Sources, AttributeNewValue,
    ::testing::Values(
        MadeCase{"symbol", [] { return attribute_new_sym("p", sym_type(), 0, gensym("rgba")); }, "rgba"},
        MadeCase{"long", [] { return attribute_new_long("p", long_type(), 0, 7); }, "7"},
        MadeCase{"float", [] { return attribute_new_float("p", _common_symbols->s_float64, 0, 0.25); }, "0.25"},
        MadeCase{"parsed", [] { return attribute_new_parse("p", atom_type(), 0, "0 0 100 100"); }, "0 0 100 100"},
        MadeCase{"empty_symbol_rule", [] { return attribute_new_atoms("p", sym_type(), 0, 0, nullptr); }, ""},
        MadeCase{"parsed_empty_symbol", [] { return attribute_new_parse("p", sym_type(), 0, ""); }, ""},
        MadeCase{"formatted", [] { return attribute_new_format("p", atom_type(), 0, "lsf", 3, gensym("x"), 1.5); },
                 "3 x 1.50"},
        MadeCase{"from_binbuf",
                 [] {
                     binbuf *b = binbuf_new();
                     atom av[2] = {long_atom(4), sym_atom("five")};
                     binbuf_append(b, nullptr, 2, av);
                     void *attr = attribute_new_binbuf("p", atom_type(), 0, b);
                     // The buffer is gone before the test reads the attribute, so the case passes
                     // only if the attribute keeps atoms of its own.
                     freeobject(reinterpret_cast<object *>(b));
                     return attr;
                 },
                 "4 five"},
        MadeCase{"from_another_attribute",
                 [] {
                     Owner *x = new_owner();
                     object_attr_setlong(x, gensym("number"), 12);
                     void *attr = attribute_new_attrval("p", atom_type(), 0, gensym("number"), x);
                     // As with the buffer, the source object is freed before the read: 12 must
                     // have been taken when the attribute was made, not looked up later.
                     object_free(x);
                     return attr;
                 },
                 "12"}),
    CaseName());

// Given no atoms, a long attribute holds nothing, while a symbol attribute holds exactly one atom,
// ps_. The atoms are examined directly because joined text does not show how many there are.
TEST_F(AttrAttr, EmptyValuesOfOtherTypesHoldNothing)
{
    void *attr = attribute_new_atoms("p", long_type(), 0, 0, nullptr);
    EXPECT_TRUE(get_atoms(attr, nullptr).empty());
    object_free(attr);
    void *sym = attribute_new_atoms("p", sym_type(), 0, 0, nullptr);
    const auto held = get_atoms(sym, nullptr);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].type, AT_SYMBOL);
    EXPECT_EQ(held[0].value.sym, ps_);
    object_free(sym);
}

TEST_F(AttrAttr, ClassAttributePropertiesReachEveryInstance)
{
    vorlclass *c = props_class();
    // Added before either instance exists, and to the class attribute itself; neither object below
    // gets a "color" of its own.
    ASSERT_EQ(class_attr_addattr_parse(c, "color", "style", sym_type(), 0, "rgba"), 0);
    Owner *a = new_owner(c);
    Owner *b = new_owner(c);
    for (Owner *x : {a, b})
        EXPECT_EQ(object_attr_attr_getsym(x, gensym("color"), gensym("style")), gensym("rgba"));
    // A zero count and a null pointer ask the getter for a new block, which the caller must
    // release with sysmem_freeptr.
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(class_attr_attr_getvalueof(c, gensym("color"), gensym("style"), &ac, &av), 0);
    EXPECT_EQ(text_of(std::vector<atom>(av, av + ac)), "rgba");
    sysmem_freeptr(av);
    atom text = sym_atom("text");
    EXPECT_EQ(class_attr_attr_setvalueof(c, gensym("color"), gensym("style"), 1, &text), 0);
    // The object was created before the change, yet reads the new value: instances look the
    // property up in the class attribute and do not keep a copy from creation time. "text" also
    // stays on the shared class after this test.
    EXPECT_EQ(object_attr_attr_getsym(b, gensym("color"), gensym("style")), gensym("text"));
    EXPECT_NE(class_attr_attr_get(c, gensym("color"), gensym("style")), nullptr);
    object_free(a);
    object_free(b);
}

TEST_F(AttrAttr, AClassWithoutTheAttributeIsReported)
{
    vorlclass *c = props_class();
    EXPECT_EQ(class_attr_addattr_parse(c, "nosuch", "style", sym_type(), 0, "rgba"), -1);
    EXPECT_TRUE(was_posted("class_attr_addattr: error, class attrprops_owner does not have attr nosuch"));
    // With a null class the call still fails in an orderly way; the class name in the message is
    // left blank, which is why two spaces stand before "does".
    EXPECT_EQ(class_attr_addattr_format(nullptr, "color", "label", sym_type(), 0, "s", gensym("x")), -1);
    EXPECT_TRUE(was_posted("class_attr_addattr: error, class  does not have attr color"));
    long ac = 0;
    atom *av = nullptr;
    // The value calls report a missing attribute by returning -1, while the plain lookup returns
    // null.
    EXPECT_EQ(class_attr_attr_getvalueof(c, gensym("nosuch"), gensym("style"), &ac, &av), -1);
    EXPECT_EQ(class_attr_attr_setvalueof(c, gensym("nosuch"), gensym("style"), 0, nullptr), -1);
    EXPECT_EQ(class_attr_attr_get(c, gensym("nosuch"), gensym("style")), nullptr);
}

TEST_F(AttrAttr, OneObjectsPropertiesGoOnItsOwnCopy)
{
    vorlclass *c = props_class();
    // Puts a label on the shared attribute first, so the object's own label has to win over one
    // that already exists.
    class_attr_addattr_parse(c, "color", "label", sym_type(), 0, "Color");
    Owner *mine = new_owner(c);
    Owner *other = new_owner(c);
    ASSERT_EQ(object_attr_addattr_parse(mine, "color", "label", sym_type(), 0, "Colour"), 0);
    // Adding the property first gives the object its own "color", and that is what the owner hears
    // as "attr_added".
    EXPECT_EQ(heard_messages(mine), std::vector<std::string>{"attr_added"});
    void *own = object_attr_get(mine, gensym("color"));
    // A different pointer from the class's attribute proves the copy; without it the new label
    // would show up in the other object too.
    EXPECT_NE(own, class_attr_get(c, gensym("color")));
    EXPECT_EQ(object_attr_attr_getsym(mine, gensym("color"), gensym("label")), gensym("Colour"));
    EXPECT_EQ(object_attr_attr_getsym(other, gensym("color"), gensym("label")), gensym("Color"));
    // The copy keeps the class attribute's other properties and its value stays the object's.
    EXPECT_EQ(object_attr_attr_getsym(mine, gensym("color"), gensym("style")),
              object_attr_attr_getsym(other, gensym("color"), gensym("style")));
    // A second enforcing clones nothing more.
    mine->heard->clear();
    // Enforcing is idempotent: with a local copy in place it succeeds, sends no second
    // "attr_added" and keeps the same attribute, so pointers to it stay good.
    EXPECT_EQ(object_attr_enforcelocal(mine, gensym("color")), 0);
    EXPECT_TRUE(mine->heard->empty());
    EXPECT_EQ(object_attr_get(mine, gensym("color")), own);
    object_free(mine);
    object_free(other);
}

TEST_F(AttrAttr, ObjectPropertiesFromEachSourceAndTheirReads)
{
    // "size" starts as the class's attribute; the properties below are attached through this one
    // object, so they do not pile up on the class shared with other tests.
    Owner *x = new_owner(props_class());
    atom one = long_atom(1);
    EXPECT_EQ(object_attr_addattr_atoms(x, "size", "order", long_type(), 0, 1, &one), 0);
    EXPECT_EQ(object_attr_addattr_format(x, "size", "units", sym_type(), 0, "s", gensym("ms")), 0);
    // This variant takes a finished attribute object; the test does not free it after handing it
    // over.
    EXPECT_EQ(object_attr_addattr(x, "size", static_cast<object *>(attribute_new_long("unique", long_type(), 0, 1))), 0);
    EXPECT_EQ(object_attr_attr_getlong(x, gensym("size"), gensym("order")), 1);
    EXPECT_EQ(object_attr_attr_getsym(x, gensym("size"), gensym("units")), gensym("ms"));
    atom three = long_atom(3);
    // Overwrites the 1 given at creation, so the 3 read back below can only come from this call.
    EXPECT_EQ(object_attr_attr_setvalueof(x, gensym("size"), gensym("order"), 1, &three), 0);
    long ac = 0;
    atom *av = nullptr;
    EXPECT_EQ(object_attr_attr_getvalueof(x, gensym("size"), gensym("order"), &ac, &av), 0);
    EXPECT_EQ(longs(std::vector<atom>(av, av + ac)), std::vector<long>{3});
    sysmem_freeptr(av);
    EXPECT_NE(object_attr_attr_get(x, gensym("size"), gensym("unique")), nullptr);
    // Missing attributes and properties.
    EXPECT_EQ(object_attr_attr_getlong(x, gensym("nosuch"), gensym("order")), 0);
    // The typed getters have no error result: a missing attribute reads as 0 and a missing or null
    // property name as a null symbol. A caller that must tell a stored 0 from an absent value
    // needs the getvalueof form, which returns -1.
    EXPECT_EQ(object_attr_attr_getsym(x, gensym("size"), nullptr), nullptr);
    EXPECT_EQ(object_attr_attr_getsym(x, gensym("size"), gensym("nosuch")), nullptr);
    EXPECT_EQ(object_attr_attr_getvalueof(x, gensym("nosuch"), gensym("order"), &ac, &av), -1);
    EXPECT_EQ(object_attr_attr_setvalueof(x, gensym("nosuch"), gensym("order"), 1, &three), -1);
    object_free(x);
}

TEST_F(AttrAttr, AMissingAttributeCannotBeMadeLocal)
{
    Owner *x = new_owner(props_class());
    EXPECT_EQ(object_attr_enforcelocal(x, gensym("nosuch")), -1);
    EXPECT_TRUE(was_posted("object_attr_enforcelocal: could not enforce nosuch in attrprops_owner"));
    // Adding a property needs a local copy of the attribute first, so an unknown attribute name
    // fails here as well.
    EXPECT_EQ(object_attr_addattr_parse(x, "nosuch", "label", sym_type(), 0, "x"), -1);
    // A null object is refused with -1 and a message whose class name is blank.
    EXPECT_EQ(object_attr_enforcelocal(nullptr, gensym("color")), -1);
    EXPECT_TRUE(was_posted("object_attr_enforcelocal: could not enforce color in "));
    // The failed attempts must leave the object as it was, so no "attr_added" may have been heard.
    EXPECT_TRUE(x->heard->empty());
    object_free(x);
}

struct SetFromCase {
    std::string name;
    // Returns the error code of the set call, 0 for success; a case frees whatever source it made
    // before returning.
    std::function<long(Owner *)> set;
    std::vector<long> expected;
};

class SetFrom : public AttrAttr, public ::testing::WithParamInterface<SetFromCase> {};

TEST_P(SetFrom, SetsAndNotifies)
{
    Owner *x = new_owner(props_class());
    // Empties the record so that the check below sees just what the set itself causes.
    x->heard->clear();
    EXPECT_EQ(GetParam().set(x), 0);
    // Each case expects a different list, so a value left behind by another case cannot make this
    // pass.
    EXPECT_EQ(longs(value_of(x, "size")), GetParam().expected);
    // One notification for the whole list, not one per atom: setting 1, 2, 3 is heard once.
    EXPECT_EQ(heard_messages(x), std::vector<std::string>{"attr_modified"});
    object_free(x);
}

// Each source replaces the entire value and decides its length: "10 20" parses to two longs, "ll"
// consumes two arguments, and the attribute source gives the single 9.
INSTANTIATE_TEST_SUITE_P(
    Sources, SetFrom,
    ::testing::Values(
        SetFromCase{"parsed", [](Owner *x) { return object_attr_setparse(x, gensym("size"), "10 20"); }, {10, 20}},
        SetFromCase{"formatted", [](Owner *x) { return object_attr_setformat(x, gensym("size"), "ll", 5, 6); }, {5, 6}},
        SetFromCase{"from_binbuf",
                    [](Owner *x) {
                        binbuf *b = binbuf_new();
                        atom av[3] = {long_atom(1), long_atom(2), long_atom(3)};
                        binbuf_append(b, nullptr, 3, av);
                        const long err = object_attr_setbinbuf(x, gensym("size"), b);
                        freeobject(reinterpret_cast<object *>(b));
                        return err;
                    },
                    {1, 2, 3}},
        SetFromCase{"from_attribute",
                    [](Owner *x) {
                        Owner *other = new_owner(props_class());
                        object_attr_setlong(other, gensym("color"), 9);
                        const long err = object_attr_setattrval(x, gensym("size"), gensym("color"), other);
                        // The source owner is freed before the target is read, so the 9 must
                        // already have been copied into "size".
                        object_free(other);
                        return err;
                    },
                    {9}}),
    CaseName());

TEST_F(AttrAttr, SettingAMissingAttributeFromTextFails)
{
    Owner *x = new_owner(props_class());
    EXPECT_EQ(object_attr_setparse(x, gensym("nosuch"), "1"), -1);
    // A failed set must not announce a change.
    EXPECT_TRUE(x->heard->empty());
    object_free(x);
}

// A class whose constructor records the arguments it was given.
std::vector<atom> g_constructed;

// Just the object header: the class has no attributes, so anything starting with "@" can only
// reach the constructor as an ordinary argument.
struct Recorded {
    object ob;
};

void *recorded_new(symbol *, long ac, atom *av)
{
    // Replaces the earlier contents, so the record always describes the latest construction; each
    // check must come before the next object is made.
    g_constructed.assign(av, av + ac);
    // Looked up once, on the first construction, and kept; the class must therefore be registered
    // before any object of it is made.
    static vorlclass *c = class_findbyname(_common_symbols->s_nobox, gensym("attrprops_recorded"));
    return object_alloc(c);
}

vorlclass *recorded_class()
{
    // AT_VARARGS below makes the constructor receive a symbol, a count and an atom array, matching
    // the signature of recorded_new.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("attrprops_recorded", as_method(recorded_new), nullptr, sizeof(Recorded), nullptr,
                                    AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

TEST_F(AttrAttr, ObjectsMadeFromTextAndFormatsGetAllTheAtoms)
{
    // Called for its effect: the object_new calls below find the class by name, so it has to be
    // registered first.
    recorded_class();
    symbol *name = gensym("attrprops_recorded");
    object *made = object_new_parse(_common_symbols->s_nobox, name, "1 2 @color 1 0 0");
    ASSERT_NE(made, nullptr);
    // All six atoms arrive in order, with "@color" still among them: making an object from text
    // does not split off or apply attribute arguments, that is left to the constructor.
    EXPECT_EQ(text_of(g_constructed), "1 2 @color 1 0 0");
    object_free(made);
    made = object_new_format(_common_symbols->s_nobox, name, "ls", 4, gensym("x"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(text_of(g_constructed), "4 x");
    object_free(made);
    Owner *source = new_owner(props_class());
    object_attr_setparse(source, gensym("size"), "7 8");
    // The third argument names the attribute to read from the source; its atoms, 7 and 8, become
    // the constructor's arguments.
    made = object_new_attrval(_common_symbols->s_nobox, name, gensym("size"), source);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(text_of(g_constructed), "7 8");
    object_free(made);
    object_free(source);
}

}  // namespace
}  // namespace vorl::test
