// hashtab_table_test.cpp: making tables, where keys land, storing and looking up by symbol and by number,
// the store requests and the collision report, and the answers to a null table.
#include <ostream>
#include <string>

#include "hashtab_fixture.h"
#include "support/kernel/core_double.h"
#include "support/logging/log_capture.h"

namespace {

using namespace vorl::test;
using vorl::hashtab::slot_of;

// requested goes to hashtab_new as it stands, and slots is the count the table must end up with.
// Zero and negative requests fall back to 59; others are rounded up to a size the table allows, so
// 2 gives 3 and 10 gives 11, while 1, 59, 101 and 12503 stay as they are.
struct SlotCountCase {
    long requested;
    int64_t slots;
};

void PrintTo(const SlotCountCase &c, std::ostream *out) { *out << c.requested << " requested"; }

class SlotCount : public HashtabTest, public ::testing::WithParamInterface<SlotCountCase> {};

TEST_P(SlotCount, FollowsTheRequestedSize)
{
    _hashtab *x = hashtab_new(GetParam().requested);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->slotcount, GetParam().slots);
    EXPECT_EQ(x->readonly, 0);
    EXPECT_EQ(x->flags, 0);
    // The slot array exists from the start but holds no lists yet; a slot has its list once a key
    // has landed in it. Code that walks the slots must therefore expect null pointers among them.
    for (int64_t i = 0; i < x->slotcount; ++i)
        EXPECT_EQ(x->slots[i], nullptr);
    EXPECT_EQ(hashtab_getsize(x), 0);
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(Requests, SlotCount,
                         ::testing::Values(SlotCountCase{0, 59}, SlotCountCase{-3, 59}, SlotCountCase{1, 1},
                                           SlotCountCase{2, 3}, SlotCountCase{10, 11}, SlotCountCase{59, 59},
                                           SlotCountCase{101, 101}, SlotCountCase{12502, 12503},
                                           SlotCountCase{12503, 12503}));

TEST_F(HashtabTest, TablesAndEntriesAreObjectsOfTheirClasses)
{
    hashtab_initclass();  // a second call changes nothing
    _hashtab *x = hashtab_new(0);
    ASSERT_EQ(hashtab_store(x, gensym("k"), nullptr), 0);
    _hashtab_entry *entry = nullptr;
    ASSERT_EQ(hashtab_lookupentry(x, gensym("k"), &entry), 0);
    EXPECT_EQ(object_classname(x), gensym("hashtab"));
    EXPECT_EQ(object_classname(entry), gensym("hashtab_entry"));
    EXPECT_EQ(object_classname(x->slots[slot_of(x, gensym("k"))]), gensym("linklist"));
    EXPECT_EQ(entry->table, x);
    EXPECT_TRUE(object_class(x)->flags & CLASS_FLAG_DONT_ZERO);
    EXPECT_TRUE(object_class(entry)->flags & CLASS_FLAG_DONT_ZERO);
    // The position matters here: a method added ahead of class_hashtab would shift it from index 2
    // and break this line.
    EXPECT_EQ(object_class(x)->method_list[2].sym, gensym("class_hashtab"));
    EXPECT_EQ(method_true(nullptr), 1);
    object_free(x);
}

// A key by number, or by the text of its symbol. Symbols are made in the tests, once the symbol table
// exists.
struct KeyCase {
    const char *label;
    uintptr_t bits;
    const char *name;

    // A non-null name wins and bits is then ignored, which is why the symbol cases can leave bits
    // at 0.
    symbol *key() const { return name ? gensym(name) : key_of(bits); }
};

// The number 59 equals the slot count of the tables used, so it wraps to slot 0, the slot that key
// 0 uses as well. Key 0 is a key like the others and not a mark for "no key".
const KeyCase key_cases[] = {
    {"zero", 0, nullptr},
    {"one", 1, nullptr},
    {"slot_count", 59, nullptr},
    {"negative", static_cast<uintptr_t>(-7), nullptr},
    {"large", 0xfedcba9876543210u, nullptr},
    {"static_symbol", 0, "bang"},
    {"made_symbol", 0, "a key made at run time"},
};

void PrintTo(const KeyCase &c, std::ostream *out) { *out << c.label; }

class Keys : public HashtabTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, LandInTheirSlotAndAreFoundAgain)
{
    _hashtab *x = hashtab_new(0);
    symbol *key = GetParam().key();
    ASSERT_EQ(hashtab_storelong(x, key, 1234), 0);
    // The remainder is taken on the unsigned value, and 59 is the count that hashtab_new(0) gives.
    // With 64-bit addresses the key -7 is 2^64 - 7, which leaves 57; a signed remainder would be
    // -7 and no index at all.
    const int64_t slot = reinterpret_cast<uintptr_t>(key) % 59;
    ASSERT_NE(x->slots[slot], nullptr);
    EXPECT_EQ(linklist_getsize(x->slots[slot]), 1);
    EXPECT_EQ(hashtab_getsize(x), 1);
    EXPECT_EQ(hashtab_hasentry(x, key), 1);
    // hashtab_storelong marks the value as no object, so that 1234 is not taken for an object's
    // address when the table handles its values.
    EXPECT_EQ(hashtab_getkeyflags(x, key), HASHTAB_FLAG_NOT_OBJECT);

    long number = 0;
    EXPECT_EQ(hashtab_lookuplong(x, key, &number), 0);
    EXPECT_EQ(number, 1234);
    // A key of the same slot that was never stored is absent.
    EXPECT_EQ(hashtab_lookuplong(x, key_of(reinterpret_cast<uintptr_t>(key) + 59), &number), -1);
    EXPECT_EQ(number, 0);

    EXPECT_EQ(hashtab_storesym(x, key, gensym("value")), 0);
    symbol *sym = nullptr;
    EXPECT_EQ(hashtab_lookupsym(x, key, &sym), 0);
    EXPECT_EQ(sym, gensym("value"));
    EXPECT_EQ(hashtab_getsize(x), 1);

    EXPECT_EQ(hashtab_delete(x, key), 0);
    EXPECT_EQ(hashtab_hasentry(x, key), 0);
    EXPECT_EQ(hashtab_delete(x, key), -1);
    object_free(x);
}

// The labels become parts of the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(ByNumberAndSymbol, Keys, ::testing::ValuesIn(key_cases),
                         [](const auto &test) { return std::string(test.param.label); });

TEST_F(HashtabTest, KeysOfOneSlotKeepTheirOrder)
{
    // With 5 slots the keys 3, 8, 13 and 18 all leave the remainder 3 and share one list, in which
    // they must stand in the order they were stored.
    _hashtab *x = hashtab_new(5);
    for (uintptr_t key : {3, 8, 13, 18})
        hashtab_storelong(x, key_of(key), static_cast<long>(key) * 10);
    ASSERT_EQ(linklist_getsize(x->slots[3]), 4);
    for (long i = 0; i < 4; ++i)
        EXPECT_EQ(static_cast<_hashtab_entry *>(linklist_getindex(x->slots[3], i))->key, key_of(3 + 5 * i));
    long value = 0;
    EXPECT_EQ(hashtab_lookuplong(x, key_of(13), &value), 0);
    EXPECT_EQ(value, 130);
    object_free(x);
}

TEST_F(HashtabTest, LookupsSetTheirOutsFirst)
{
    _hashtab *x = hashtab_new(0);
    Counted *value = make_counted(1);
    // Flag 1 leaves ownership with the test: the table does not free value, and the test does so
    // itself at the end.
    hashtab_storeflags(x, gensym("present"), as_object(value), 1);

    object *out = as_object(value);
    EXPECT_EQ(hashtab_lookup(x, gensym("absent"), &out), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(hashtab_lookup(x, gensym("present"), nullptr), -1);
    EXPECT_EQ(hashtab_lookup(x, gensym("present"), &out), 0);
    EXPECT_EQ(out, as_object(value));

    long flags = 99;
    EXPECT_EQ(hashtab_lookupflags(x, gensym("present"), &out, nullptr), -1);
    EXPECT_EQ(hashtab_lookupflags(x, gensym("absent"), &out, &flags), -1);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(flags, 0);
    EXPECT_EQ(hashtab_lookupflags(x, gensym("present"), &out, &flags), 0);
    EXPECT_EQ(out, as_object(value));
    EXPECT_EQ(flags, 1);

    _hashtab_entry *entry = nullptr;
    EXPECT_EQ(hashtab_lookupentry(x, gensym("absent"), &entry), -1);
    EXPECT_EQ(entry, nullptr);

    // The new flags include the 1, so value stays out of the table's ownership and the object_free
    // at the end remains its one release.
    EXPECT_EQ(hashtab_keyflags(x, gensym("present"), 4 | 1), 0);
    EXPECT_EQ(hashtab_getkeyflags(x, gensym("present")), 5);
    EXPECT_EQ(hashtab_keyflags(x, gensym("absent"), 1), -1);
    // An absent key answers 0, the same as a present key without flags, so this call cannot tell
    // the two apart; hashtab_hasentry can.
    EXPECT_EQ(hashtab_getkeyflags(x, gensym("absent")), 0);
    object_free(x);
    object_free(value);
}

TEST_F(HashtabTest, StoringAPresentKeyReplacesItsValue)
{
    _hashtab *x = hashtab_new(0);
    Counted *first = make_counted(1);
    Counted *second = make_counted(2);
    ASSERT_EQ(hashtab_store(x, gensym("k"), as_object(first)), 0);
    ASSERT_EQ(hashtab_store(x, gensym("k"), as_object(second)), 0);
    EXPECT_EQ(hashtab_getsize(x), 1);
    EXPECT_EQ(times_counted_freed(1), 1);
    // Storing the value it already holds frees nothing.
    ASSERT_EQ(hashtab_store(x, gensym("k"), as_object(second)), 0);
    EXPECT_EQ(times_counted_freed(2), 0);
    object *out = nullptr;
    hashtab_lookup(x, gensym("k"), &out);
    EXPECT_EQ(out, as_object(second));
    object_free(x);
    EXPECT_EQ(times_counted_freed(2), 1);
}

TEST_F(HashtabTest, StoreSafeKeepsTheOldValueAndTheFlags)
{
    _hashtab *x = hashtab_new(0);
    Counted *first = make_counted(1);
    Counted *second = make_counted(2);
    hashtab_storeflags(x, gensym("k"), as_object(first), 1);
    // hashtab_store_safe swaps the value without freeing the old one and leaves the key's flags
    // alone. That is why first is still alive and can be stored under another key below.
    ASSERT_EQ(hashtab_store_safe(x, gensym("k"), as_object(second)), 0);
    EXPECT_EQ(times_counted_freed(1), 0);
    EXPECT_EQ(hashtab_getkeyflags(x, gensym("k")), 1);
    ASSERT_EQ(hashtab_store_safe(x, gensym("new"), as_object(first)), 0);
    EXPECT_EQ(hashtab_getkeyflags(x, gensym("new")), 0);
    EXPECT_EQ(hashtab_getsize(x), 2);
    object_free(x);
    EXPECT_EQ(times_counted_freed(1), 1);  // through "new", which owns it
    EXPECT_EQ(times_counted_freed(2), 0);  // "k" kept the flag 1
    object_free(second);
}

TEST_F(HashtabTest, AddNewRequestKeepsBothEntries)
{
    _hashtab *x = hashtab_new(0);
    hashtab_storelong(x, gensym("k"), 1);
    // The 2 is a plain number cast to a pointer, so HASHTAB_FLAG_NOT_OBJECT must go with it.
    // HASHTAB_STORE_ADD_NEW turns replacement off, and a second entry with the same key joins the
    // slot's list.
    ASSERT_EQ(hashtab_storeflags(x, gensym("k"), reinterpret_cast<object *>(2),
                                 HASHTAB_STORE_ADD_NEW | HASHTAB_FLAG_NOT_OBJECT),
              0);
    EXPECT_EQ(hashtab_getsize(x), 2);
    long value = 0;
    // The older entry, with the value 1, comes first in the slot's list and answers the lookup;
    // the newer one stays hidden behind it.
    hashtab_lookuplong(x, gensym("k"), &value);
    EXPECT_EQ(value, 1);
    // The request bits are never stored.
    EXPECT_EQ(hashtab_getkeyflags(x, gensym("k")), HASHTAB_FLAG_NOT_OBJECT);
    _hashtab_entry *second = static_cast<_hashtab_entry *>(linklist_getindex(x->slots[slot_of(x, gensym("k"))], 1));
    EXPECT_EQ(second->flags, HASHTAB_FLAG_NOT_OBJECT);
    object_free(x);
}

// The key of a refused store and how the report shows it: a symbol by its name, anything else by
// its number, an object's address included.
struct CollisionCase {
    const char *label;
    KeyCase key;
    const char *shown;  // null: the key's address in decimal
};

// The negative key must be shown as a signed number, "-5" and not 2^64 - 5. The last case leaves
// shown null because its address is known only once the test has made the object.
const CollisionCase collision_cases[] = {
    {"symbol", {"", 0, "taken"}, "taken"},
    {"static_symbol", {"", 0, "bang"}, "bang"},
    {"number", {"", 42, nullptr}, "42"},
    {"zero", {"", 0, nullptr}, "0"},
    {"negative", {"", static_cast<uintptr_t>(-5), nullptr}, "-5"},
    {"object_address", {"", 0, nullptr}, nullptr},
};

void PrintTo(const CollisionCase &c, std::ostream *out) { *out << c.label; }

class Collision : public HashtabTest, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(Collision, IsReportedAndChangesNothing)
{
    Counted *object_key = make_counted(0);
    const bool by_address = !GetParam().shown;
    symbol *key = by_address ? reinterpret_cast<symbol *>(object_key) : GetParam().key.key();
    const std::string shown = by_address ? std::to_string(reinterpret_cast<intptr_t>(object_key)) : GetParam().shown;

    _hashtab *x = hashtab_new(0);
    Counted *kept = make_counted(1);
    Counted *refused = make_counted(2);
    ASSERT_EQ(hashtab_store(x, key, as_object(kept)), 0);
    // A free key is stored as usual under the request.
    ASSERT_EQ(hashtab_storeflags(x, gensym("free key"), nullptr, HASHTAB_STORE_NO_REPLACE), 0);
    LogCapture log;
    // Under HASHTAB_STORE_NO_REPLACE a taken key refuses the store, and the refused value stays
    // with the caller, which is why the test frees it below.
    EXPECT_EQ(hashtab_storeflags(x, key, as_object(refused), HASHTAB_STORE_NO_REPLACE), -1);
    EXPECT_TRUE(log.contains("hashtab_storeflags: collison (" + shown + ")"))
        << ::testing::PrintToString(log.texts());
    object *out = nullptr;
    hashtab_lookup(x, key, &out);
    EXPECT_EQ(out, as_object(kept));
    EXPECT_EQ(hashtab_getsize(x), 2);
    EXPECT_TRUE(freed_counted_ids().empty());
    object_free(x);
    object_free(refused);
    // The table does not own its keys, so freeing it left object_key alive for this call.
    object_free(object_key);
    EXPECT_EQ(times_counted_freed(1), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, Collision, ::testing::ValuesIn(collision_cases),
                         [](const auto &test) { return std::string(test.param.label); });

TEST_F(HashtabTest, ReadonlyReachesEverySlotList)
{
    _hashtab *x = hashtab_new(7);
    hashtab_storelong(x, key_of(1), 1);
    // Key 1 has its list by now and key 2 does not. The call must change the existing list and
    // also be remembered for the one that the next store makes. Storing still works on a table set
    // readonly.
    hashtab_readonly(x, 1);
    hashtab_storelong(x, key_of(2), 2);
    EXPECT_EQ(x->slots[1]->readonly, 1);
    EXPECT_EQ(x->slots[2]->readonly, 1);
    hashtab_readonly(x, 0);
    EXPECT_EQ(x->slots[1]->readonly, 0);
    EXPECT_EQ(x->slots[2]->readonly, 0);
    hashtab_flags(x, 0x100);
    EXPECT_EQ(hashtab_getflags(x), 0x100);
    object_free(x);
}

TEST_F(HashtabTest, ALazyTableAnswersAsEmptyUntilItsFirstKeyMakesItsSlots)
{
    _hashtab *x = hashtab_new_lazy(10);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->slotcount, 11);
    EXPECT_EQ(x->slots, nullptr);
    long number = 7;
    long count = 3;
    // keys and found start with non-null addresses, so the nulls expected below show that the
    // calls wrote them.
    symbol **keys = reinterpret_cast<symbol **>(&number);
    void *found = &number;
    EXPECT_EQ(hashtab_lookuplong(x, gensym("k"), &number), -1);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(hashtab_getkeyflags(x, gensym("k")), 0);
    EXPECT_EQ(hashtab_delete(x, gensym("k")), -1);
    EXPECT_EQ(hashtab_chuckkey(x, gensym("k")), -1);
    EXPECT_EQ(hashtab_getsize(x), 0);
    EXPECT_EQ(hashtab_getkeys(x, &count, &keys), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(keys, nullptr);
    EXPECT_EQ(hashtab_findfirst(x, &found, linklist_match, nullptr), -1);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(hashtab_tolinklist(x, nullptr), nullptr);
    // There are no lists to mark yet; the table has to keep the setting until a store makes one,
    // as the check of slots[2] further down shows.
    hashtab_readonly(x, 1);
    EXPECT_EQ(hashtab_clear(x), -1);
    // A new slot count is taken by the rule of hashtab_new, still without slots.
    EXPECT_EQ(hashtab_setslotcount(x, 4), 0);
    EXPECT_EQ(x->slotcount, 5);
    EXPECT_EQ(x->slots, nullptr);
    vorl::test::core_double().clear();
    hashtab_print(x);
    EXPECT_EQ(vorl::test::posted_texts(),
              (std::vector<std::string>{"total size is 0 entries", "using 0 out of 5 slots",
                                        "average entries per non-empty slot is 0.000000",
                                        "maximum entries in a slot is 0"}));

    // With 5 slots key 7 goes to slot 2. This store makes the slot array as well as the list, and
    // the list takes over the readonly setting that was made before either existed.
    ASSERT_EQ(hashtab_storelong(x, key_of(7), 70), 0);
    ASSERT_NE(x->slots, nullptr);
    ASSERT_NE(x->slots[2], nullptr);
    EXPECT_EQ(x->slots[2]->readonly, 1);
    EXPECT_EQ(hashtab_lookuplong(x, key_of(7), &number), 0);
    EXPECT_EQ(number, 70);
    EXPECT_EQ(hashtab_getsize(x), 1);
    object_free(x);
}

TEST_F(HashtabTest, ANullTableAnswersAndDoesNothing)
{
    object *out = reinterpret_cast<object *>(0x1000);
    long number = 7;
    long count = 3;
    symbol **keys = nullptr;
    void *found = &number;
    EXPECT_EQ(hashtab_store(nullptr, gensym("k"), nullptr), -1);
    EXPECT_EQ(hashtab_storeflags(nullptr, gensym("k"), nullptr, 0), -1);
    EXPECT_EQ(hashtab_storelong(nullptr, gensym("k"), 1), -1);
    EXPECT_EQ(hashtab_storesym(nullptr, gensym("k"), gensym("v")), -1);
    EXPECT_EQ(hashtab_store_safe(nullptr, gensym("k"), nullptr), -1);
    EXPECT_EQ(hashtab_lookup(nullptr, gensym("k"), &out), -1);
    // A null table is turned away before the outs are set, so out keeps its value; an absent key
    // in a real table would have made it null.
    EXPECT_EQ(out, reinterpret_cast<object *>(0x1000));
    EXPECT_EQ(hashtab_lookuplong(nullptr, gensym("k"), &number), -1);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(hashtab_keyflags(nullptr, gensym("k"), 1), -1);
    EXPECT_EQ(hashtab_getkeyflags(nullptr, gensym("k")), 0);
    EXPECT_EQ(hashtab_delete(nullptr, gensym("k")), -1);
    EXPECT_EQ(hashtab_chuckkey(nullptr, gensym("k")), -1);
    EXPECT_EQ(hashtab_clear(nullptr), -1);
    EXPECT_EQ(hashtab_chuck(nullptr), -1);
    EXPECT_EQ(hashtab_getsize(nullptr), 0);
    EXPECT_EQ(hashtab_getkeys(nullptr, &count, &keys), 0);
    // The call answers 0, as it does for an empty table, but leaves count alone, so a caller that
    // may pass null cannot read count as the number of keys.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(hashtab_findfirst(nullptr, &found, linklist_match, nullptr), -1);
    EXPECT_EQ(found, &number);
    EXPECT_EQ(hashtab_funall(nullptr, linklist_match, nullptr), 0);
    EXPECT_EQ(hashtab_getflags(nullptr), 0);
    EXPECT_EQ(hashtab_tolinklist(nullptr, nullptr), nullptr);
    EXPECT_EQ(hashtab_setslotcount(nullptr, 11), -1);
    hashtab_readonly(nullptr, 1);
    hashtab_flags(nullptr, 1);
    vorl::test::core_double().clear();
    hashtab_print(nullptr);
    EXPECT_TRUE(vorl::test::posted_texts().empty());
}

}  // namespace
