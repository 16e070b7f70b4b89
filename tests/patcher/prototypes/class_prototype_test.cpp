// Class prototype dictionaries: the defaults a class's attributes carry ("default" before
// "defaultname"), copies of them, and box dictionaries completed from them without losing what the box
// dictionary sets itself, with the older defaults of files saved before the modern interface and the
// prototype a patcher being built overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "patcher/model/jpatcher_versions.h"
#include "patcher/prototypes/class_prototype.h"
#include "kernel/base/method_cast.h"
#include "support/patcher/patcher_run.h"
#include "vorl/atomarray.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// Two small classes are registered for these tests: one whose attributes carry different kinds of
// default, and one that stands in for a patcher with a prototype of its own. The tests read the
// class prototype, clone it, and fill box dictionaries from it with
// dictionary_copyunique_defaults. That call's result also depends on two pieces of outside state,
// the dictionary being loaded and the object bound to s_pound_P, so tests that set them limit how
// long they last. Dictionaries a test owns go through keep() and are freed in TearDown, while the
// class prototype itself is only borrowed.
void *plain_new(symbol *, long, atom *);

// A class with a default colour, a named default size, a pair with an older default and an attribute
// without any default; its prototype is built once.
vorlclass *owner_class()
{
    // A function-local static runs the lambda once, so the class is registered a single time
    // however many tests ask for it.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("classproto_owner", vorl::as_method(plain_new), nullptr, sizeof(object), nullptr,
                                    AT_VARARGS, 0);
        class_addattr(made, static_cast<object *>(attribute_new("color", _common_symbols->s_float64, 0, nullptr, nullptr)));
        class_addattr(made, static_cast<object *>(attribute_new("size", _common_symbols->s_float64, 0, nullptr, nullptr)));
        class_addattr(made, static_cast<object *>(attribute_new("pair", _common_symbols->s_long, 0, nullptr, nullptr)));
        class_addattr(made, static_cast<object *>(attribute_new("plain", _common_symbols->s_long, 0, nullptr, nullptr)));
        class_register(_common_symbols->s_nobox, made);
        // Color gets both kinds of default with different values, so red in the prototype (1 0 0
        // 1) proves that "default" won over the blue "defaultname" (0 0 1 1).
        class_attr_addattr_parse(made, "color", "default", _common_symbols->s_float64, 0, "1. 0. 0. 1.");
        class_attr_addattr_parse(made, "color", "defaultname", _common_symbols->s_float64, 0, "0. 0. 1. 1.");
        // Size has only the named default, which must then be used: 12.
        class_attr_addattr_parse(made, "size", "defaultname", _common_symbols->s_float64, 0, "12.");
        class_attr_addattr_parse(made, "pair", "default", _common_symbols->s_long, 0, "1 2");
        // The older default differs from the normal one, 3 4 against 1 2, so a test can tell which
        // of them was filled in.
        class_attr_addattr_parse(made, "pair", "legacydefault", _common_symbols->s_long, 0, "3 4");
        // The prototype is built from the defaults parsed above, so this has to come after them.
        class_buildprototype(made);
        return made;
    }();
    return c;
}
void *plain_new(symbol *, long, atom *) { return object_alloc(owner_class()); }

// Reads an entry as doubles whatever its number type; a missing key gives an empty vector, which
// fails a comparison instead of crashing.
std::vector<double> values(_dictionary *d, const char *key)
{
    long count = 0;
    atom *atoms = nullptr;
    std::vector<double> out;
    if (dictionary_getatoms(d, gensym(key), &count, &atoms) == 0)
        for (long i = 0; i < count; ++i)
            out.push_back(atom_getfloat(atoms + i));
    return out;
}

// A patcher stand-in that answers "getoverriddenprototype" with its own dictionary.
struct Overrider {
    object ob;
    _dictionary *prototype;
};
// Hands out the stored pointer without copying it, so the dictionary stays the property of whoever
// set it.
void *overridden(Overrider *x, symbol *) { return x->prototype; }
vorlclass *overrider_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("classproto_overrider", nullptr, nullptr, sizeof(Overrider), nullptr, 0);
        // The method is found by this message name, and it is the only thing that makes the object
        // count as an overriding patcher.
        class_addmethod(made, vorl::as_method(overridden), "getoverriddenprototype", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

class ClassPrototype : public vorl::test::PatcherRun {
protected:
    void TearDown() override
    {
        // Kept dictionaries are freed before the base fixture is taken down.
        for (_dictionary *d : kept_)
            object_free(d);
        PatcherRun::TearDown();
    }
    // Passes its argument through, so a dictionary can be registered for freeing in the same
    // expression that creates it.
    _dictionary *keep(_dictionary *d)
    {
        kept_.push_back(d);
        return d;
    }

private:
    std::vector<_dictionary *> kept_;
};

TEST_F(ClassPrototype, TheDefaultIsPreferredToTheNamedDefaultAndAttributesWithoutOneAreLeftOut)
{
    // This is the class's own prototype and not a copy, so it is not given to keep(); freeing it
    // would break the later tests that use the class.
    _dictionary *prototype = dictionary_prototypefromclass(owner_class());
    EXPECT_EQ(values(prototype, "color"), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_EQ(values(prototype, "size"), std::vector<double>{12});
    EXPECT_EQ(values(prototype, "pair"), (std::vector<double>{1, 2}));
    EXPECT_FALSE(dictionary_hasentry(prototype, gensym("plain")));
}

TEST_F(ClassPrototype, ACopyIsTheClassPrototypeOrEmpty)
{
    _dictionary *copy = keep(class_cloneprototype(owner_class()));
    ASSERT_NE(copy, nullptr);
    // A different pointer with equal contents: the caller may change or free the copy without
    // touching the class.
    EXPECT_NE(copy, dictionary_prototypefromclass(owner_class()));
    EXPECT_EQ(values(copy, "color"), (std::vector<double>{1, 0, 0, 1}));
    // The overrider class never had a prototype built, and cloning it still gives a dictionary,
    // with no entries, instead of null.
    _dictionary *none = keep(class_cloneprototype(overrider_class()));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(dictionary_getentrycount(none), 0);
}

TEST_F(ClassPrototype, ABoxDictionaryKeepsItsOwnValuesAndGetsTheMissingDefaultsAsCopies)
{
    _dictionary *box = keep(dictionary_new());
    atom mine[4];
    // 0.5 occurs in neither default of color, so finding it afterwards means the box's own value
    // was kept.
    for (atom &a : mine)
        atom_setfloat(&a, 0.5);
    dictionary_appendatoms(box, gensym("color"), 4, mine);
    dictionary_copyunique_defaults(box, owner_class());
    EXPECT_EQ(values(box, "color"), (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
    EXPECT_EQ(values(box, "size"), std::vector<double>{12});
    EXPECT_EQ(values(box, "pair"), (std::vector<double>{1, 2}));

    object *in_box = nullptr;
    object *in_prototype = nullptr;
    ASSERT_EQ(dictionary_getobject(box, gensym("pair"), &in_box), 0);
    ASSERT_EQ(dictionary_getobject(dictionary_prototypefromclass(owner_class()), gensym("pair"), &in_prototype), 0);
    // Equal values are not enough: a shared object would be freed twice, once with the box
    // dictionary and once with the class prototype.
    EXPECT_NE(in_box, in_prototype) << "the box owns its own copy";
}

TEST_F(ClassPrototype, LoadingAnOlderFileFillsTheLegacyDefaultPair)
{
    // Both files say major version 7 and differ only in the modernui entry. Without it pair
    // becomes 3 4, with it 1 2; size has no older default and stays 12 in both cases.
    struct Case {
        bool modernui;
        std::vector<double> pair;
    } cases[] = {{false, {3, 4}}, {true, {1, 2}}};
    for (const Case &c : cases) {
        _dictionary *loading = keep(dictionary_new());
        _dictionary *version = dictionary_new();
        dictionary_appendlong(version, gensym("major"), 7);
        if (c.modernui)
            dictionary_appendlong(version, gensym("modernui"), 1);
        // The version dictionary becomes an entry of the loading one, so only the outer dictionary
        // is passed to keep().
        dictionary_appenddictionary(loading, gensym("appversion"), &version->ob);
        // A named local lasts until the end of the loop body, so the loading dictionary is still
        // published when the defaults are filled in below.
        const vorl::patcher::LoadingDictionary published(loading);
        _dictionary *box = keep(dictionary_new());
        dictionary_copyunique_defaults(box, owner_class());
        EXPECT_EQ(values(box, "pair"), c.pair) << "modernui " << c.modernui;
        EXPECT_EQ(values(box, "size"), std::vector<double>{12}) << "modernui " << c.modernui;
    }
}

TEST_F(ClassPrototype, APatcherBeingBuiltCanOverrideThePrototype)
{
    auto *patcher = static_cast<Overrider *>(object_alloc(overrider_class()));
    // The overrider class has no free method of its own, so the dictionary is left to keep() and
    // not to the patcher.
    patcher->prototype = keep(dictionary_new());
    dictionary_appendlong(patcher->prototype, gensym("size"), 30);
    // The value is an object of a class that defines no way to copy itself, to exercise the case
    // where copying fails.
    dictionary_appendobject(patcher->prototype, gensym("odd"), static_cast<object *>(object_alloc(overrider_class())));
    void *was = _common_symbols->s_pound_P->thing;
    _common_symbols->s_pound_P->thing = patcher;
    _dictionary *box = keep(dictionary_new());
    dictionary_copyunique_defaults(box, owner_class());
    _common_symbols->s_pound_P->thing = was;

    // The override's 30 replaces the class default of 12.
    EXPECT_EQ(values(box, "size"), std::vector<double>{30});
    EXPECT_FALSE(dictionary_hasentry(box, gensym("color"))) << "only the overriding prototype is used";
    // Starting from a non-null value shows that the lookup itself wrote the null checked below.
    object *odd = reinterpret_cast<object *>(1);
    EXPECT_TRUE(dictionary_hasentry(box, gensym("odd"))) << "a value that cannot be copied still gives the key";
    dictionary_getobject(box, gensym("odd"), &odd);
    EXPECT_EQ(odd, nullptr);
    object_free(patcher);
}

}  // namespace
