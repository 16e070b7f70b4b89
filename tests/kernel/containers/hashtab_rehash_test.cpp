// hashtab_rehash_test.cpp: changing the slot count keeps the table itself, every key with its value and
// flags, the order of keys that meet in a slot, and frees no value.
#include <climits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "hashtab_fixture.h"

namespace {

using namespace vorl::test;
using vorl::hashtab::slot_of;

// Fills a table, changes its slot count and compares contents, flags and order with a record kept
// outside the table. The order is checked by replaying the old walk: each key is assigned to its
// new slot in the sequence the old walk gave, and the result must equal what the table now holds.
// Values are counted objects, so a free during the change shows at once, and a missing or double
// free shows after the table is gone. Two further tests cover a request that cannot be met and a
// table without entries.
struct RehashCase {
    const char *label;
    long from;
    long to;
    int64_t slots_after;
};

// The resulting count is listed apart from the request because the table may adjust it: 100 gives
// 101 and 0 gives 59.
const RehashCase rehash_cases[] = {
    {"grow_to_largest", 59, 12503, 12503}, {"shrink_from_largest", 12503, 59, 59}, {"to_one_slot", 13, 1, 1},
    {"from_one_slot", 1, 131, 131},       {"even_request", 7, 100, 101},          {"same_count", 59, 59, 59},
    {"default_request", 13, 0, 59},
};

struct Stored {
    symbol *key;
    object *value;
    long flags;
};

// Every entry in walk order.
std::vector<_hashtab_entry *> entries_of(_hashtab *x)
{
    std::vector<_hashtab_entry *> entries;
    // The walk passes its last argument back to the callback, which lets a lambda without
    // captures, the only kind that converts to a function pointer, reach the vector.
    hashtab_funall(
        x,
        [](void *entry, void *list) {
            static_cast<std::vector<_hashtab_entry *> *>(list)->push_back(static_cast<_hashtab_entry *>(entry));
            return 0L;
        },
        &entries);
    return entries;
}

void PrintTo(const RehashCase &c, std::ostream *out) { *out << c.label; }

class Rehash : public HashtabTest, public ::testing::WithParamInterface<RehashCase> {};

TEST_P(Rehash, KeepsEveryKeyAndFreesNoValue)
{
    const RehashCase &c = GetParam();
    _hashtab *x = hashtab_new(c.from);
    hashtab_flags(x, HASHTAB_FLAG_SILENT);
    std::vector<Stored> stored;
    for (long i = 0; i < 300; ++i) {
        // Mixes both kinds of key: every third is a bare number, such as 21 for i = 3, and the
        // rest are symbols. For i = 0 the key is the null pointer, which must survive like the
        // others.
        symbol *key = i % 3 ? gensym(("key " + std::to_string(i)).c_str()) : key_of(static_cast<uintptr_t>(i * 7));
        // Every fourth entry carries a flag, so entry flags lost in the move would be noticed.
        Stored s{key, as_object(make_counted(i)), i % 4 == 3 ? 0x100 : 0};
        ASSERT_EQ(hashtab_storeflags(x, s.key, s.value, s.flags), 0);
        stored.push_back(s);
    }
    // A key stored twice on purpose keeps both of its entries, in their order.
    Stored twice{gensym("key 1"), as_object(make_counted(1000)), 1};
    // The extra bit asks for a second entry instead of a replacement and is not kept in the
    // record. The lookups below still expect the first value for "key 1", so the older entry must
    // stay in front.
    ASSERT_EQ(hashtab_storeflags(x, twice.key, twice.value, twice.flags | HASHTAB_STORE_ADD_NEW), 0);
    // Set before the change, which must succeed on a read-only table and pass the setting on to
    // the new slot lists.
    hashtab_readonly(x, 1);

    std::vector<std::pair<symbol *, object *>> before;
    // Keys and values are copied out, so the later comparison does not depend on entry pointers
    // taken before the change.
    for (_hashtab_entry *entry : entries_of(x))
        before.emplace_back(entry->key, entry->value);

    ASSERT_EQ(hashtab_setslotcount(x, c.to), 0);
    EXPECT_EQ(x->slotcount, c.slots_after);
    EXPECT_TRUE(freed_counted_ids().empty());
    EXPECT_EQ(hashtab_getsize(x), 301);
    EXPECT_EQ(hashtab_getflags(x), HASHTAB_FLAG_SILENT);

    for (const Stored &s : stored) {
        object *value = nullptr;
        long flags = -1;
        ASSERT_EQ(hashtab_lookupflags(x, s.key, &value, &flags), 0);
        EXPECT_EQ(value, s.value);
        EXPECT_EQ(flags, s.flags);
    }
    std::vector<std::pair<symbol *, object *>> twice_entries;
    std::map<int64_t, std::vector<std::pair<symbol *, object *>>> after_by_slot;
    for (_hashtab_entry *entry : entries_of(x)) {
        EXPECT_EQ(entry->table, x);
        if (entry->key == twice.key)
            twice_entries.emplace_back(entry->key, entry->value);
        after_by_slot[slot_of(x, entry->key)].emplace_back(entry->key, entry->value);
    }
    EXPECT_EQ(twice_entries.size(), 2u);
    EXPECT_EQ(twice_entries.back().second, twice.value);
    // Keys that meet in a new slot stand there in the order in which the old walk met them.
    std::map<int64_t, std::vector<std::pair<symbol *, object *>>> expected_by_slot;
    // slot_of already works with the new count here. With 13 slots reduced to one, the expected
    // list is simply the whole old walk.
    for (const auto &kv : before)
        expected_by_slot[slot_of(x, kv.first)].push_back(kv);
    EXPECT_EQ(after_by_slot, expected_by_slot);
    for (int64_t slot = 0; slot < x->slotcount; ++slot) {
        // A slot that no key has reached has no list, so null is skipped.
        if (x->slots[slot]) {
            EXPECT_EQ(x->slots[slot]->readonly, 1);
        }
    }

    object_free(x);
    // This is the first free of each value, since the record was still empty right after the
    // change.
    for (long i = 0; i < 300; ++i)
        EXPECT_EQ(times_counted_freed(i), 1) << i;
    EXPECT_EQ(times_counted_freed(1000), 0);  // stored with the flag 1
    object_free(twice.value);
}

INSTANTIATE_TEST_SUITE_P(Counts, Rehash, ::testing::ValuesIn(rehash_cases),
                         [](const auto &test) { return std::string(test.param.label); });

TEST_F(HashtabTest, RehashThatCannotHaveItsSlotsChangesNothing)
{
    _hashtab *x = hashtab_new(7);
    hashtab_store(x, gensym("kept"), as_object(make_counted(1)));
    // Kept to show that the failed change leaves the same slot array in place, not an equal copy.
    _linklist **slots = x->slots;
    EXPECT_EQ(hashtab_new(LONG_MAX), nullptr);
    EXPECT_EQ(hashtab_setslotcount(x, LONG_MAX), -1);
    EXPECT_EQ(x->slotcount, 7);
    EXPECT_EQ(x->slots, slots);
    EXPECT_EQ(hashtab_hasentry(x, gensym("kept")), 1);
    EXPECT_TRUE(freed_counted_ids().empty());
    object_free(x);
    EXPECT_EQ(times_counted_freed(1), 1);
}

TEST_F(HashtabTest, RehashOfAnEmptyTable)
{
    _hashtab *x = hashtab_new(0);
    ASSERT_EQ(hashtab_setslotcount(x, 3), 0);
    EXPECT_EQ(x->slotcount, 3);
    EXPECT_EQ(hashtab_getsize(x), 0);
    EXPECT_EQ(hashtab_storelong(x, key_of(2), 5), 0);
    // Storing a key makes the list of its slot, here slot 2 of the three, so the array must really
    // have the new size.
    EXPECT_NE(x->slots[2], nullptr);
    object_free(x);
}

}  // namespace
