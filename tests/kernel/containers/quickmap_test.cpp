// quickmap_test.cpp: the quick map's two directions, removal, and the nearest lookup above a number.
#include <gtest/gtest.h>

#include "kernel/containers/quickmap_internal.h"
#include "kernel/base/method_call.h"
#include "kernel/object/object_test_support.h"
#include "vorl/class.h"

namespace {

// The second key in these tests is a tick count carried in the pointer itself, so word(960) may be
// compared but never read through.
void *word(intptr_t n) { return reinterpret_cast<void *>(n); }

class Quickmap : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        x = quickmap_new();
        for (auto [name, ticks] : {std::pair{"4n", 480}, {"2n", 960}, {"1n", 1920}})
            quickmap_add(x, gensym(name), word(ticks));
    }
    void TearDown() override { object_free(x); }

    _quickmap *x = nullptr;
};

TEST_F(Quickmap, LooksUpBothWays)
{
    // The start value 99 is neither a stored key nor null, so the first check shows that the call
    // really wrote its answer.
    void *out = word(99);
    EXPECT_EQ(quickmap_lookup_key1(x, gensym("2n"), &out), 0);
    EXPECT_EQ(out, word(960));
    EXPECT_EQ(quickmap_lookup_key2(x, word(1920), &out), 0);
    EXPECT_EQ(out, gensym("1n"));
    // The variable still holds the symbol "1n" from the lookup before, so finding null afterwards
    // proves that a miss clears it.
    EXPECT_EQ(quickmap_lookup_key1(x, gensym("8n"), &out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(quickmap_lookup_key1(x, gensym("2n"), nullptr), -1);
}

TEST_F(Quickmap, DropRemovesThePairBothWays)
{
    EXPECT_EQ(quickmap_drop(x, gensym("2n"), word(960)), 0);
    void *out = nullptr;
    EXPECT_EQ(quickmap_lookup_key1(x, gensym("2n"), &out), -1);
    EXPECT_EQ(quickmap_lookup_key2(x, word(960), &out), -1);
}

// The second keys are bare numbers such as 480, so a table that freed or messaged them would act
// on an address that is no object. Both flag words are pinned, the slot count on the first table
// only.
TEST_F(Quickmap, TablesNeitherOwnNorMessageTheirKeys)
{
    EXPECT_EQ(x->bykey1->slotcount, 59);
    EXPECT_EQ(hashtab_getflags(x->bykey1), 2);
    EXPECT_EQ(hashtab_getflags(x->bykey2), 2);
}

// A result of -1 does not mean that found is untouched: target 2000 lies above every key and comes
// back as 2000, and target 700 without a place for key1 still finds 960.
struct ApproximateCase {
    const char *name;
    intptr_t target;
    bool want_key1;
    long result;
    intptr_t found;
    const char *key1;  // null: none written
};

class QuickmapApproximate : public Quickmap, public testing::WithParamInterface<ApproximateCase> {};

// An equal key counts as found: target 960 answers 960, just as 700 does.
TEST_P(QuickmapApproximate, FindsTheSmallestKeyAbove)
{
    const ApproximateCase &c = GetParam();
    void *key1 = nullptr, *found = nullptr;
    EXPECT_EQ(quickmap_lookup_key2_approximate(x, word(c.target), c.want_key1 ? &key1 : nullptr, &found), c.result);
    EXPECT_EQ(found, word(c.found));
    EXPECT_EQ(key1, c.key1 ? gensym(c.key1) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, QuickmapApproximate,
    testing::Values(ApproximateCase{"BetweenTwoKeys", 700, true, 0, 960, "2n"},
                    ApproximateCase{"BelowTheSmallest", 100, true, 0, 480, "4n"},
                    ApproximateCase{"AboveEveryKey", 2000, true, -1, 2000, nullptr},
                    ApproximateCase{"ExactKey", 960, true, 0, 960, "2n"},
                    ApproximateCase{"WithoutKey1OutFoundStillSet", 700, false, -1, 960, nullptr},
                    ApproximateCase{"BelowMinusOne", -5, true, -1, -5, nullptr}),
    vorl::test::CaseName{});

TEST_F(Quickmap, ClassIsRegisteredWithItsMethods)
{
    EXPECT_NE(class_findbyname(gensym("nobox"), gensym("quickmap")), nullptr);
    void *out = nullptr;
    // The method's 0 for success comes back through call_method as a null pointer.
    EXPECT_EQ(vorl::call_method(x, gensym("lookup_key1"), gensym("4n"), &out), nullptr);
    EXPECT_EQ(out, word(480));
}

}  // namespace
