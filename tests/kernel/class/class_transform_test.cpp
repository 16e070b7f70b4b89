// Tests of transforms: methods of a box class that give a dictionary describing a replacement box,
// with the label, enabler and text kept on their method objects, used the way the editor uses them.
#include <gtest/gtest.h>

#include <string>

#include "kernel/dictionary/dictionary_internal.h"
#include "kernel/class/class_internal.h"
#include "kernel/base/method_call.h"
#include "kernel/object/object_test_support.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"

namespace {

using namespace vorl::test;

// Gives one box class four transforms, some described by a text and one by a method of its own,
// and checks both what is stored and what they produce. method_attr reads the text, label and
// enabler back from a transform's method object, and text_of_key reads the dictionary it makes.
// Transforms without a method of their own run object_transform_parse, which finds the text by the
// transform name passed to it. The class is built on first use, so the object machinery must be up
// before that, which the fixture sees to. The caller frees each dictionary it is given.
struct Box {
    object ob;
    long slidable;
};

// The enabler: answers through the byte whether the named transform applies to this box.
void *box_canslide(Box *x, symbol *, char *applies)
{
    *applies = x->slidable ? 1 : 0;
    // The answer travels through the byte, so the returned pointer carries nothing.
    return nullptr;
}

// A transform of its own, ignoring any text.
void *box_tobutton(Box *, symbol *, _dictionary **out)
{
    *out = dictionary_fromtext("@vorlclass button");
    return nullptr;
}

vorlclass *box_class()
{
    // Built and registered once, on the first call; later calls give the same class, so its
    // transforms are not added again.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("transtest_box", nullptr, nullptr, sizeof(Box), nullptr, 0);
        class_addmethod(made, vorl::as_method(box_canslide), "canslide", AT_DIRECT, 0);
        // With a null method the text is what counts, and the transform gets the default method.
        class_addtransform(made, nullptr, "toslider", "canslide", "Convert to Slider", "@vorlclass slider @size 10 20");
        // The opposite case: a method and a label, but neither a text nor an enabler.
        class_addtransform(made, vorl::as_method(box_tobutton), "tobutton", nullptr, "Button", nullptr);
        class_addtransform(made, nullptr, "tocomment", nullptr, "Comment",
                           "@vorlclass comment @text \"50% of \\\"it\\\"\"");
        // Has a text but no label, which keeps it off the editor's menu although it could still be
        // applied.
        class_addtransform(made, nullptr, "unlabelled", nullptr, nullptr, "@vorlclass toggle");
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

symbol *method_attr(const char *method_name, const char *attr_name)
{
    object *m = class_getmethod_object(box_class(), gensym(method_name));
    // A missing method and a missing attribute both give null, so a test can compare against null
    // without first asking which one is absent.
    if (!m || !object_attr_get(m, gensym(attr_name)))
        return nullptr;
    return object_attr_getsym(m, gensym(attr_name));
}

std::string text_of_key(_dictionary *d, const char *key)
{
    symbol *s = nullptr;
    // The null test comes first, so a transform that made no dictionary also reads as "<missing>"
    // instead of being looked into.
    return d && dictionary_getsym(d, gensym(key), &s) == 0 ? s->name : "<missing>";
}

class Transform : public ::testing::Test {
protected:
    void SetUp() override { objects_up(); }
};

TEST_F(Transform, TheMethodObjectKeepsTheTextLabelAndEnablerEachAsOneSymbol)
{
    messlist *m = class_lookup_entry(box_class(), gensym("toslider"));
    ASSERT_NE(m, nullptr);
    // No method was given for this name, so the entry holds the default one.
    EXPECT_EQ(m->fn, vorl::as_method(object_transform_parse));
    EXPECT_EQ(m->type[0], AT_DIRECT);
    EXPECT_EQ(method_attr("toslider", "transform"), gensym("@vorlclass slider @size 10 20"));
    EXPECT_EQ(method_attr("toslider", "transformlabel"), gensym("Convert to Slider"));
    EXPECT_EQ(method_attr("toslider", "transformenabler"), gensym("canslide"));
    // Quotes, backslashes and '%' survive as they were written.
    EXPECT_EQ(method_attr("tocomment", "transform"), gensym("@vorlclass comment @text \"50% of \\\"it\\\"\""));

    EXPECT_EQ(class_lookup_entry(box_class(), gensym("tobutton"))->fn, vorl::as_method(box_tobutton));
    // What was passed as null has no attribute at all, rather than one with an empty symbol.
    EXPECT_EQ(method_attr("tobutton", "transform"), nullptr);
    EXPECT_EQ(method_attr("tobutton", "transformenabler"), nullptr);
    EXPECT_EQ(method_attr("unlabelled", "transformlabel"), nullptr);
}

TEST_F(Transform, TheDefaultMethodGivesTheDictionaryOfItsText)
{
    auto *x = static_cast<Box *>(object_alloc(box_class()));
    _dictionary *d = nullptr;
    EXPECT_EQ(object_transform_parse(&x->ob, gensym("toslider"), &d), 0);
    ASSERT_NE(d, nullptr);
    // The word after the key becomes a symbol, while the two numbers after @size become a pair of
    // atoms, 10 and 20.
    EXPECT_EQ(text_of_key(d, "vorlclass"), "slider");
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(dictionary_getatoms(d, gensym("size"), &ac, &av), 0);
    ASSERT_EQ(ac, 2);
    EXPECT_EQ(atom_getlong(&av[0]), 10);
    EXPECT_EQ(atom_getlong(&av[1]), 20);
    object_free(d);

    // The text is no format: its '%' stays, its quoted value is one symbol.
    EXPECT_EQ(object_transform_parse(&x->ob, gensym("tocomment"), &d), 0);
    // The outer quotes and the backslashes belong to the notation and are gone, while the inner
    // quotes stay in the value.
    EXPECT_EQ(text_of_key(d, "text"), "50% of \"it\"");
    object_free(d);
    object_free(x);
}

TEST_F(Transform, WithoutATextTheDefaultMethodGivesNothing)
{
    auto *x = static_cast<Box *>(object_alloc(box_class()));
    _dictionary *d = reinterpret_cast<_dictionary *>(x);  // anything but null: it must be cleared
    EXPECT_EQ(object_transform_parse(&x->ob, gensym("tobutton"), &d), 0);
    EXPECT_EQ(d, nullptr);
    // Spoiled again, because the call above has cleared it and a null left over would prove
    // nothing.
    d = reinterpret_cast<_dictionary *>(x);
    EXPECT_EQ(object_transform_parse(&x->ob, gensym("nosuchmethod"), &d), 0);
    EXPECT_EQ(d, nullptr);
    // Without a place for the result the call fails, whereas a name without a text is no error and
    // returns 0.
    EXPECT_EQ(object_transform_parse(&x->ob, gensym("toslider"), nullptr), VORL_ERR_INVALID_PTR);
    object_free(x);
}

// What the editor does: offer the labelled transforms an enabler allows, then apply one.
TEST_F(Transform, TheEditorOffersAndAppliesTransformsThroughTheirMethodObjects)
{
    auto *x = static_cast<Box *>(object_alloc(box_class()));
    auto offered = [&](const char *name) {
        symbol *label = method_attr(name, "transformlabel");
        // An unlabelled transform is turned down before its enabler is looked up.
        if (!label)
            return false;
        // Starts as yes, so a transform without an enabler is offered; an enabler overwrites it
        // with its own answer.
        char applies = 1;
        if (symbol *enabler = method_attr(name, "transformenabler"))
            vorl::call_method(x, enabler, gensym(name), &applies);
        return applies != 0;
    };
    auto apply = [&](const char *name) {
        _dictionary *d = nullptr;
        // The name is given twice: the first picks the method to run, the second is its argument,
        // by which the default method finds the text.
        vorl::call_method(x, gensym(name), gensym(name), &d);
        // Copied into a string before the dictionary that holds the value is freed.
        std::string made = text_of_key(d, "vorlclass");
        if (d)
            object_free(d);
        return made;
    };

    // The enabler reads the box at each call, so the same transform is refused now and offered
    // once the field is 1.
    x->slidable = 0;
    EXPECT_FALSE(offered("toslider"));
    x->slidable = 1;
    EXPECT_TRUE(offered("toslider"));
    EXPECT_TRUE(offered("tobutton"));
    EXPECT_FALSE(offered("unlabelled"));
    EXPECT_EQ(apply("toslider"), "slider");
    EXPECT_EQ(apply("tobutton"), "button");
    object_free(x);
}

TEST_F(Transform, NullClassOrNameAddsNothing)
{
    // There is no class to inspect afterwards; the call just has to return.
    class_addtransform(nullptr, nullptr, "x", nullptr, "X", "@a 1");
    vorlclass *c = class_new("transtest_unnamed", nullptr, nullptr, sizeof(Box), nullptr, 0);
    // Taken after class_new, so the fixed entries every class starts with are already counted.
    const int64_t count = c->method_count;
    class_addtransform(c, nullptr, nullptr, nullptr, "X", "@a 1");
    EXPECT_EQ(c->method_count, count);
}

}  // namespace
