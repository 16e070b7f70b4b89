// Tests of the generic clone and of the tests whether a class or an object can be cloned.
#include <cstring>
#include <vector>

#include "clone_support.h"
#include "kernel/class/class_internal.h"
#include "vorl/hashtab.h"
#include "vorl/outlet.h"

namespace {

using namespace vorl::test;

// Clones objects and checks which parts of a copy are shared, which are its own and which are left
// out. Fields are copied as bytes, so pointers in them are shared; the extension store, its
// attributes and the outlets must not be, or freeing source and copy would free the same thing
// twice. The later tests cover damaged input, the function that clones one attribute entry, and
// the question whether a class can be cloned at all.
TEST_F(CloneTest, CopiesTheBytesAndSharesWhatTheyPointAt)
{
    vorlclass *c = plain_class("clonetest_bytes", false);
    // object_clone goes through the class's own method of that name, so the generic clone is
    // registered here; other tests call it directly and need no method.
    class_addmethod(c, vorl::as_method(object_clone_generic), "object_clone", AT_DIRECT, 0);
    Plain *borrowed = new_plain(c);
    Plain *x = new_plain(c);
    x->value = 42;
    x->borrowed = &borrowed->ob;
    std::strcpy(x->name, "source");

    auto *copy = static_cast<Plain *>(object_clone(&x->ob));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, x);
    EXPECT_EQ(object_class(copy), c);
    EXPECT_EQ(copy->ob.magic, OBJECT_MAGIC);
    EXPECT_EQ(copy->value, 42);
    EXPECT_STREQ(copy->name, "source");
    EXPECT_EQ(copy->borrowed, &borrowed->ob);

    // The borrowed object is shared, not owned: freeing both leaves it alive.
    object_free(copy);
    object_free(x);
    // The magic is still in place, so neither free followed the copied pointer.
    EXPECT_EQ(object_isnogood(borrowed), 0);
    object_free(borrowed);
}

// Both places of the extension store: at the class's offset, and in the head of the inlet chain.
class CloneStore : public CloneTest, public ::testing::WithParamInterface<bool> {};

// The source is changed and freed in turn while the copy is watched. Either layout would fail here
// if the two shared a store or an attribute.
TEST_P(CloneStore, InstanceAttributesAreClonedIntoTheCopysOwnStore)
{
    const bool at_offset = GetParam();
    vorlclass *c = plain_class(at_offset ? "clonetest_offset" : "clonetest_inlet", at_offset);
    Plain *x = new_plain(c);
    add_long_attribute(x, "first", 1);
    add_long_attribute(x, "second", 2);

    auto *copy = static_cast<Plain *>(object_clone_generic(&x->ob));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(object_obex_get(copy), nullptr);
    EXPECT_NE(object_obex_get(copy), object_obex_get(x));
    // Each attribute must be there and be another object than the source's; equal values alone
    // would not tell a clone from a shared one.
    for (const char *name : {"first", "second"}) {
        EXPECT_NE(object_attr_get(copy, gensym(name)), nullptr) << name;
        EXPECT_NE(object_attr_get(copy, gensym(name)), object_attr_get(x, gensym(name))) << name;
    }
    EXPECT_EQ(object_attr_getlong(copy, gensym("first")), 1);
    EXPECT_EQ(object_attr_getlong(copy, gensym("second")), 2);

    // Written from both sides: 10 in the copy leaves the source at 1, and 20 in the source leaves
    // the copy at 2.
    object_attr_setlong(copy, gensym("first"), 10);
    EXPECT_EQ(object_attr_getlong(copy, gensym("first")), 10);
    EXPECT_EQ(object_attr_getlong(x, gensym("first")), 1);
    object_attr_setlong(x, gensym("second"), 20);
    EXPECT_EQ(object_attr_getlong(copy, gensym("second")), 2);

    // The source goes first, so the copy's value can no longer come from anything the source
    // owned.
    object_free(x);
    EXPECT_EQ(object_attr_getlong(copy, gensym("second")), 2);
    object_free(copy);
}

// Names the two runs by layout; by default they would only be numbered.
INSTANTIATE_TEST_SUITE_P(Layouts, CloneStore, ::testing::Bool(),
                         [](const auto &p) { return p.param ? "StoreAtOffset" : "StoreInInletChain"; });

TEST_F(CloneTest, AnObjectWithoutAttributesSharesNoStoreWithItsCopy)
{
    vorlclass *c = plain_class("clonetest_bare", true);
    Plain *x = new_plain(c);
    // The store holds a plain value and no attribute, so the clone has nothing to carry over from
    // it.
    object_obex_storelong(x, gensym("mark"), 5);
    auto *copy = static_cast<Plain *>(object_clone_generic(&x->ob));
    ASSERT_NE(copy, nullptr);
    // In this layout the store's pointer lies among the fields that are copied as bytes. Left as
    // copied, it would make both objects free one table.
    EXPECT_NE(copy->store, x->store);
    long mark = 0;
    // Plain values in the store stay behind: the key is not found in the copy, though the source
    // still has it.
    EXPECT_EQ(object_obex_lookuplong(copy, gensym("mark"), &mark), -1);
    object_free(copy);
    object_free(x);
}

TEST_F(CloneTest, TheCopyHasNoConnectionsOfTheSource)
{
    vorlclass *c = plain_class("clonetest_outlets", false);
    Plain *x = new_plain(c);
    ASSERT_NE(outlet_new(x, nullptr), nullptr);
    ASSERT_NE(x->ob.outlets, nullptr);
    auto *copy = static_cast<Plain *>(object_clone_generic(&x->ob));
    ASSERT_NE(copy, nullptr);
    // The outlets word is part of the header, which the copy gets new and not from the source; a
    // copied one would give both objects the same outlet to free.
    EXPECT_EQ(copy->ob.outlets, nullptr);
    object_free(copy);
    object_free(x);
}

TEST_F(CloneTest, SmallHeaderObjectsAreCopiedAfterTheirTwoWords)
{
    // With two header words, value sits where a full header keeps its inlets. A clone that skipped
    // four words would miss it and leave 0 in place of 7.
    struct Small {
        messlist *method_ptr;
        int64_t magic;
        long value;
    };
    vorlclass *c = class_new("clonetest_small", nullptr, nullptr, sizeof(Small), nullptr, 0);
    // Must be set before the first instance is made, since the size check and the header written
    // both depend on it.
    c->small_header = 1;
    auto *x = static_cast<Small *>(object_alloc(c));
    x->value = 7;
    auto *copy = static_cast<Small *>(object_clone_generic(reinterpret_cast<object *>(x)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->magic, OBJECT_MAGIC);
    object_free(copy);
    object_free(x);
}

TEST_F(CloneTest, NullAndBadObjectsGiveNothing)
{
    EXPECT_EQ(object_clone_generic(nullptr), nullptr);
    EXPECT_EQ(object_clonable(nullptr), 0);
    // Null is answered quietly, unlike the damaged object below, which is reported.
    EXPECT_TRUE(posted_texts().empty());

    vorlclass *c = plain_class("clonetest_bad", false);
    class_addmethod(c, vorl::as_method(object_clone_generic), "object_clone", AT_DIRECT, 0);
    Plain *x = new_plain(c);
    EXPECT_EQ(object_clonable(&x->ob), 1);
    x->ob.magic = 0;
    // Drops whatever was posted so far, so that the list below holds only what the two calls on
    // the damaged object say.
    core_double().clear();
    EXPECT_EQ(object_clone_generic(&x->ob), nullptr);
    EXPECT_EQ(object_clonable(&x->ob), 0);
    // One message from each call, the clone and the question, both with the same address.
    EXPECT_EQ(posted_texts(), (std::vector<std::string>{bad_object_text(x), bad_object_text(x)}));
    // The magic goes back before the free, so that the object is freed as a valid one.
    x->ob.magic = OBJECT_MAGIC;
    object_free(x);
}

TEST_F(CloneTest, CloningAnAttributeEntryNeedsAValue)
{
    EXPECT_EQ(object_clone_attr_fun(nullptr, nullptr), -1);
    vorlclass *c = plain_class("clonetest_entry", false);
    Plain *x = new_plain(c);
    // A zeroed entry has neither key nor value, and a valid target does not make up for that.
    _hashtab_entry empty{};
    EXPECT_EQ(object_clone_attr_fun(&empty, x), -1);

    // An entry holding an attribute adds a clone of it.
    void *attr = attribute_new("lone", _common_symbols->s_long, 0, nullptr, nullptr);
    _hashtab_entry entry{};
    entry.key = gensym("lone");
    entry.value = static_cast<object *>(attr);
    EXPECT_EQ(object_clone_attr_fun(&entry, x), 0);
    EXPECT_NE(object_attr_get(x, gensym("lone")), nullptr);
    EXPECT_NE(object_attr_get(x, gensym("lone")), attr);
    // The entry was only read: the object got a clone, so the original is still the test's to
    // free.
    object_free(attr);
    object_free(x);
}

// Filler for the method lists; these tests only need its address.
long answers_yes(void *) { return 1; }

struct ClonableCase {
    const char *name;
    int extra_methods;  // more than 20 in all make the lookup go through the method table
    bool add_clone;
    bool clone_is_false;
    long expected;
};

// The first three cases repeat with 25 extra methods, so that the short list and the method table
// must give the same answers.
class Clonable : public CloneTest, public ::testing::WithParamInterface<ClonableCase> {};

TEST_P(Clonable, AnswersWhetherTheClassHasARealCloneMethod)
{
    const ClonableCase &k = GetParam();
    const std::string class_name = std::string("clonable_") + k.name;
    vorlclass *c = class_new(class_name.c_str(), nullptr, nullptr, sizeof(Plain), nullptr, 0);
    for (int i = 0; i < k.extra_methods; ++i)
        class_addmethod(c, vorl::as_method(answers_yes), ("m" + std::to_string(i)).c_str(), AT_DIRECT, 0);
    // A class can refuse cloning by registering method_false under the name. The method is then
    // found but must count as none, so the answer is 0 as for a class without one.
    if (k.add_clone)
        class_addmethod(c, k.clone_is_false ? vorl::as_method(method_false) : vorl::as_method(object_clone_generic),
                        "object_clone", AT_DIRECT, 0);
    class_register(_common_symbols->s_nobox, c);
    EXPECT_EQ(class_clonable(c), k.expected);
    Plain *x = new_plain(c);
    // Asked through an instance, the answer must be the same as the class's own.
    EXPECT_EQ(object_clonable(&x->ob), k.expected);
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(Cases, Clonable,
                         ::testing::Values(ClonableCase{"NoMethod", 0, false, false, 0},
                                           ClonableCase{"MethodFalse", 0, true, true, 0},
                                           ClonableCase{"RealMethod", 0, true, false, 1},
                                           ClonableCase{"HashedNoMethod", 25, false, false, 0},
                                           ClonableCase{"HashedMethodFalse", 25, true, true, 0},
                                           ClonableCase{"HashedRealMethod", 25, true, false, 1}),
                         CaseName{});

TEST_F(CloneTest, ANullClassIsNotClonable) { EXPECT_EQ(class_clonable(nullptr), 0); }

}  // namespace
