// Values in the extension store: fast keys and ordinary keys, where the store is placed for each kind
// of class, and what the store frees when it goes.
#include "obex_fixture.h"

#include "kernel/inout/inlet.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

TEST_F(ObexTest, FastKeysAnswerWithoutAValueAndOrdinaryKeysDoNot)
{
    Held *x = new_held(Place::offset);
    object *value = reinterpret_cast<object *>(&value);
    EXPECT_EQ(object_obex_lookup(x, _common_symbols->s_pound_P, &value), 0);
    EXPECT_EQ(value, nullptr);
    value = reinterpret_cast<object *>(&value);
    EXPECT_EQ(object_obex_lookup(x, gensym("obex-absent"), &value), -1);
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(object_obex_lookup(x, gensym("obex-absent"), nullptr), -1);
    object_free(x);
}

TEST_F(ObexTest, ChuckingASlotOnlyKeyLeavesItsSlot)
{
    Held *x = new_held(Place::inlet);
    Held *box = new_held(Place::inlet);
    ASSERT_EQ(object_obex_store(x, _common_symbols->s_pound_B, &box->ob), 0);
    object_obex_chuck(x, _common_symbols->s_pound_B);
    object *value = nullptr;
    EXPECT_EQ(object_obex_lookup(x, _common_symbols->s_pound_B, &value), 0);
    EXPECT_EQ(value, &box->ob);
    object_free(x);
    object_free(box);
}

// A box made while its patcher is hidden keeps its text sizes until it is shown: every box of a loaded
// patcher does, so they live in the store's record, not as an entry of its table, and the store owns
// them as the table would: a replaced block and one still kept when the store goes are freed (the
// address checker finds the leak otherwise), one taken out is left to the caller.
TEST_F(ObexTest, TextSizesLiveInTheRecordAndAreOwnedAsATableEntryWouldBe)
{
    symbol *key = gensym("boxtextinfo");
    for (const bool taken : {false, true}) {
        SCOPED_TRACE(taken ? "taken out" : "freed with the store");
        Held *x = new_held(Place::offset);
        object *value = nullptr;
        EXPECT_EQ(object_obex_lookup(x, key, &value), -1) << "none kept yet";
        auto *first = static_cast<object *>(sysmem_newptrclear(24));
        auto *second = static_cast<object *>(sysmem_newptrclear(24));
        ASSERT_EQ(object_obex_storeflags(x, key, first, HASHTAB_FLAG_MEMORY), 0);
        ASSERT_EQ(object_obex_storeflags(x, key, second, HASHTAB_FLAG_MEMORY), 0);
        EXPECT_EQ(x->store->slots, nullptr) << "no table entry";
        EXPECT_EQ(object_obex_lookup(x, key, &value), 0);
        EXPECT_EQ(value, second);
        if (taken) {
            EXPECT_EQ(object_obex_chuck(x, key), 0);
            EXPECT_EQ(object_obex_lookup(x, key, &value), -1);
            EXPECT_EQ(object_obex_chuck(x, key), -1) << "nothing left to take out";
        }
        object_free(x);
        if (taken)
            sysmem_freeptr(second);
    }
}

TEST_F(ObexTest, LongsAndSymbolsRoundTrip)
{
    Held *x = new_held(Place::offset);
    object_obex_storelong(x, gensym("obex-long"), -42);
    object_obex_storesym(x, gensym("obex-sym"), gensym("value"));
    long n = 0;
    symbol *s = nullptr;
    EXPECT_EQ(object_obex_lookuplong(x, gensym("obex-long"), &n), 0);
    EXPECT_EQ(object_obex_lookupsym(x, gensym("obex-sym"), &s), 0);
    EXPECT_EQ(n, -42);
    EXPECT_EQ(s, gensym("value"));
    object_free(x);
}

TEST_F(ObexTest, AClassWithAnOffsetKeepsItsStoreThere)
{
    Held *x = new_held(Place::offset);
    EXPECT_NE(x->store, nullptr);  // made at allocation
    EXPECT_EQ(object_obex_get(x), x->store);
    EXPECT_EQ(x->ob.inlets, nullptr);
    object_free(x);
}

// The store made at allocation is a 7-slot table whose slots come with its first key: an object that
// never stores anything does not pay for them.
TEST_F(ObexTest, AStoreMakesItsSlotsWithItsFirstKey)
{
    Held *x = new_held(Place::offset);
    ASSERT_NE(x->store, nullptr);
    EXPECT_EQ(x->store->slotcount, 7);
    EXPECT_EQ(x->store->slots, nullptr);
    EXPECT_EQ(object_obex_lookup(x, gensym("obex-absent"), nullptr), -1);
    object_obex_storelong(x, gensym("obex-first"), 7);
    ASSERT_NE(x->store->slots, nullptr);
    long n = 0;
    EXPECT_EQ(object_obex_lookuplong(x, gensym("obex-first"), &n), 0);
    EXPECT_EQ(n, 7);
    object_free(x);
}

TEST_F(ObexTest, AnObjectWithoutInletsGetsAContainerAsItsFirstInlet)
{
    Held *x = new_held(Place::inlet);
    EXPECT_EQ(object_obex_get(x), nullptr);
    object_obex_store(x, gensym("obex-key"), reinterpret_cast<object *>(gensym("v")));
    ASSERT_NE(x->ob.inlets, nullptr);
    auto *head = static_cast<inlet *>(x->ob.inlets);
    EXPECT_EQ(object_classname(head), gensym("obex_container"));
    EXPECT_EQ(head->owner, &x->ob);
    EXPECT_EQ(head->obex_slot, object_obex_get(x));
    object_free(x);
}

TEST_F(ObexTest, ASmallHeaderClassWithoutOffsetNeverHasAStore)
{
    Held *x = new_held(Place::none);
    EXPECT_EQ(object_obex_store(x, gensym("obex-key"), nullptr), -1);
    EXPECT_EQ(object_obex_get(x), nullptr);
    object *value = nullptr;
    EXPECT_EQ(object_obex_lookup(x, _common_symbols->s_pound_P, &value), -1);
    EXPECT_EQ(object_retain(&x->ob), -1);
    object_free(x);
}

TEST_F(ObexTest, AnOccupiedInletSlotRefusesASecondStore)
{
    Held *x = new_held(Place::inlet);
    _hashtab *first = object_obex_enforce(x);
    _hashtab *second = hashtab_new(7);
    core_double().clear();
    EXPECT_EQ(object_obex_set_sneaky(x, second), -1);
    EXPECT_TRUE(was_posted("object_obex_set_sneaky: already existing outlet object hashtab for held_inlet"));
    EXPECT_EQ(object_obex_get(x), first);
    object_free(&second->ob);
    object_free(x);
}

TEST_F(ObexTest, BadObjectsAreReportedAndGetNoStore)
{
    Held *x = new_held(Place::offset);
    const int64_t magic = x->ob.magic;
    x->ob.magic = 0;
    EXPECT_EQ(object_obex_enforce(x), nullptr);
    EXPECT_EQ(object_obex_store(x, gensym("obex-key"), nullptr), -1);
    EXPECT_EQ(object_obex_get(x), nullptr);
    x->ob.magic = magic;
    object_free(x);
}

// The store frees each value as its entry's flags say.
struct FreeCase {
    const char *name;
    long flags;
    bool freed;
};

class ObexFreesValues : public ObexTest, public testing::WithParamInterface<FreeCase> {};

TEST_P(ObexFreesValues, AsTheEntryFlagsSay)
{
    Held *x = new_held(Place::offset);
    Held *value = new_held(Place::offset);
    object_obex_storeflags(x, gensym("obex-value"), &value->ob, GetParam().flags);
    object_free(x);
    EXPECT_EQ(g_held_frees, GetParam().freed ? 2 : 1);
    if (!GetParam().freed)
        object_free(value);
}

INSTANTIATE_TEST_SUITE_P(Obex, ObexFreesValues,
                         testing::Values(FreeCase{"owned", 0, true}, FreeCase{"reference", 1, false},
                                         FreeCase{"plain", 2, false}),
                         CaseName());

TEST_F(ObexTest, AMemoryBlockStoredWithFlagFourIsFreedWithTheStore)
{
    Held *x = new_held(Place::offset);
    void *block = sysmem_newptr(64);
    object_obex_storeflags(x, gensym("obex-block"), static_cast<object *>(block), HASHTAB_FLAG_MEMORY);
    object_free(x);  // the leak checker of the sanitizer build sees the block go
}

TEST_F(ObexTest, StickyGroupsAreClearedByKeyOrWhole)
{
    Held *x = new_held(Place::offset);
    Held *attr = new_held(Place::offset);
    symbol *group = gensym("sticky_method");
    ASSERT_EQ(object_sticky(x, group, gensym("a"), &attr->ob), 0);
    EXPECT_EQ(object_sticky_clear(x, group, gensym("absent")), -1);
    EXPECT_EQ(object_sticky_clear(x, group, _common_symbols->s_all), 0);
    EXPECT_EQ(g_held_frees, 1);  // the group's table owned the attribute
    object *value = nullptr;
    EXPECT_EQ(object_obex_lookup(x, group, &value), -1);
    EXPECT_EQ(object_sticky_clear(x, group, gensym("a")), -1);
    object_free(x);
}

}  // namespace
}  // namespace vorl::test
