// Tests of object references: messages followed to the referred object, which the reference and its
// clones borrow and never free.
#include <vector>

#include "clone_support.h"
#include "kernel/base/method_call.h"
#include "vorl/message.h"

namespace {

using namespace vorl::test;

struct Target {
    object ob;
    std::vector<object *> *pokes;
};

void *target_poke(Target *x, long n)
{
    x->pokes->push_back(&x->ob);
    return reinterpret_cast<void *>(n + 1);
}

void *target_free(Target *x)
{
    delete x->pokes;
    return nullptr;
}

Target *new_target()
{
    static vorlclass *const c = [] {
        vorlclass *made =
            class_new("reftest_target", nullptr, vorl::as_method(target_free), sizeof(Target), nullptr, 0);
        class_addmethod(made, vorl::as_method(target_poke), "poke", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<Target *>(object_alloc(c));
    x->pokes = new std::vector<object *>;
    return x;
}

TEST_F(CloneTest, AReferencePassesMessagesOnToTheReferredObject)
{
    Target *target = new_target();
    object *ref = object_reference_new(&target->ob);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(object_classname(ref), gensym("object_reference"));
    EXPECT_EQ(class_findbyname(_common_symbols->s_nobox, gensym("object_reference")), object_class(ref));
    EXPECT_EQ(object_reference_decorator(ref), &target->ob);
    EXPECT_EQ(vorl::call_method(ref, gensym("decorator"), gensym("poke")), &target->ob);

    EXPECT_EQ(vorl::call_method(ref, gensym("poke"), 41L), reinterpret_cast<void *>(42));
    EXPECT_EQ(*target->pokes, std::vector<object *>{&target->ob});
    EXPECT_EQ(object_method_direct_getobject(ref, gensym("poke")), &target->ob);

    object_free(ref);
    object_free(target);
}

TEST_F(CloneTest, ReferencesAndTheirClonesBorrowTheReferredObject)
{
    Target *target = new_target();
    object *ref = object_reference_new(&target->ob);
    EXPECT_EQ(object_clonable(ref), 1);
    auto *copy = static_cast<object *>(object_clone(ref));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, ref);
    EXPECT_EQ(object_reference_decorator(copy), &target->ob);
    vorl::call_method(copy, gensym("poke"), 0L);
    EXPECT_EQ(target->pokes->size(), 1u);

    object_free(copy);
    object_free(ref);
    EXPECT_EQ(object_isnogood(target), 0);
    vorl::call_method(target, gensym("poke"), 0L);
    EXPECT_EQ(target->pokes->size(), 2u);
    object_free(target);
}

TEST_F(CloneTest, AnEmptyReferenceReachesNothing)
{
    object *ref = object_reference_new(nullptr);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(object_reference_decorator(ref), nullptr);
    EXPECT_EQ(vorl::call_method(ref, gensym("poke"), 1L), nullptr);
    EXPECT_EQ(object_reference_decorator(nullptr), nullptr);
    object_free(ref);
}

}  // namespace
