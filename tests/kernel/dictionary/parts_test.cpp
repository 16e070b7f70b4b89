// parts_test.cpp: what a dictionary makes with its first key (the key table, the entry list, the
// mutex), finding entries through its key index as keys come and go, and the key-table order of its
// keys.
#include <algorithm>
#include <string>
#include <vector>

#include "dictionary_fixture.h"
#include "kernel/containers/hashtab_internal.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

class DictionaryParts : public DictionaryTest {};

std::vector<symbol *> numbered_keys(long count)
{
    std::vector<symbol *> keys;
    for (long i = 0; i < count; ++i)
        keys.push_back(gensym(("parts-key-" + std::to_string(i)).c_str()));
    return keys;
}

TEST_F(DictionaryParts, AnEmptyDictionaryMakesNoTableListOrMutexUntilItsFirstKey)
{
    EXPECT_EQ(d->keys, nullptr);
    EXPECT_EQ(d->entries, nullptr);
    EXPECT_EQ(d->mutex, nullptr);
    // Reading an empty dictionary makes nothing but the mutex it takes.
    long value = 5;
    long count = 3;
    symbol **keys = reinterpret_cast<symbol **>(this);
    EXPECT_EQ(dictionary_getlong(d, gensym("a"), &value), -1);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(dictionary_hasentry(d, gensym("a")), 0);
    EXPECT_EQ(dictionary_getentrycount(d), 0);
    EXPECT_EQ(dictionary_getkeys(d, &count, &keys), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(keys, nullptr);
    EXPECT_EQ(dictionary_getkeys_ordered(d, &count, &keys), 0);
    EXPECT_EQ(keys, nullptr);
    EXPECT_EQ(dictionary_deleteentry(d, gensym("a")), -1);
    EXPECT_EQ(d->keys, nullptr);
    EXPECT_EQ(d->entries, nullptr);
    EXPECT_NE(d->mutex, nullptr);

    ASSERT_EQ(dictionary_appendlong(d, gensym("a"), 1), 0);
    ASSERT_NE(d->keys, nullptr);
    ASSERT_NE(d->entries, nullptr);
    EXPECT_EQ(d->keys->slotcount, 59);
    EXPECT_EQ(d->keys->readonly, 0);
    EXPECT_EQ(d->entries->readonly, 0);
    EXPECT_NE(d->entries->lock, nullptr);
}

TEST_F(DictionaryParts, AReadOnlyDictionaryMakesItsPartsWithoutLocks)
{
    dictionary_readonly(d, 1);
    ASSERT_EQ(dictionary_appendlong(d, gensym("a"), 1), 0);
    EXPECT_EQ(d->keys->readonly, 1);
    EXPECT_EQ(d->entries->readonly, 1);
    EXPECT_EQ(d->entries->lock, nullptr);
    EXPECT_EQ(d->mutex, nullptr);
    dictionary_readonly(d, 0);
    EXPECT_EQ(d->keys->readonly, 0);
    EXPECT_NE(d->entries->lock, nullptr);
}

TEST_F(DictionaryParts, ASlotCountOtherThanTheDefaultIsKeptFromTheStart)
{
    _dictionary *x = dictionary_new_hashsize(59);
    EXPECT_EQ(x->keys, nullptr);
    object_free(x);
    x = dictionary_new_hashsize(100);
    ASSERT_NE(x->keys, nullptr);
    EXPECT_EQ(x->keys->slotcount, 101);
    EXPECT_EQ(x->entries, nullptr);
    // An empty source gives its slot count to the copy all the same.
    ASSERT_EQ(dictionary_clone_to_existing(x, d), 0);
    EXPECT_EQ(d->keys->slotcount, 101);
    EXPECT_EQ(dictionary_getentrycount(d), 0);
    _dictionary *empty = dictionary_new();
    ASSERT_EQ(dictionary_clone_to_existing(empty, x), 0);
    EXPECT_EQ(x->keys->slotcount, 59);
    object_free(empty);
    object_free(x);
}

TEST_F(DictionaryParts, TheTransactionLockOfAFreshDictionaryIsMadeAndTaken)
{
    // Releasing what was never taken fails and makes nothing.
    EXPECT_EQ(dictionary_transaction_unlock(d), -1);
    EXPECT_EQ(d->mutex, nullptr);
    EXPECT_EQ(dictionary_transaction_lock(d), 0);
    EXPECT_EQ(dictionary_appendlong(d, gensym("a"), 1), 0);
    EXPECT_EQ(dictionary_transaction_unlock(d), 0);
    EXPECT_EQ(dictionary_transaction_lock(nullptr), -1);
}

// Keys stored, a share of them removed (every step-th, from the offset) and some stored again: every
// key present is found with its value, every key removed is absent.
struct ChurnCase {
    const char *label;
    long keys;
    long step;
    long offset;
};

void PrintTo(const ChurnCase &c, std::ostream *out) { *out << c.label; }

class KeyIndex : public DictionaryTest, public ::testing::WithParamInterface<ChurnCase> {};

TEST_P(KeyIndex, FindsEveryKeyThroughRemovalsAndStoresAgain)
{
    const ChurnCase &c = GetParam();
    const std::vector<symbol *> keys = numbered_keys(c.keys);
    for (long i = 0; i < c.keys; ++i)
        ASSERT_EQ(dictionary_appendlong(d, keys[i], i), 0);
    std::vector<bool> present(keys.size(), true);
    for (long i = c.offset; i < c.keys; i += c.step) {
        ASSERT_EQ(i % 2 ? dictionary_deleteentry(d, keys[i]) : dictionary_chuckentry(d, keys[i]), 0);
        present[i] = false;
    }
    // Every third key removed is stored again, at the end of the order, with a new value.
    for (long i = c.offset; i < c.keys; i += 3 * c.step) {
        ASSERT_EQ(dictionary_appendlong(d, keys[i], -i), 0);
        present[i] = true;
    }
    long expected_count = 0;
    for (long i = 0; i < c.keys; ++i) {
        long value = 0;
        if (!present[i]) {
            EXPECT_EQ(dictionary_getlong(d, keys[i], &value), -1) << keys[i]->name;
            continue;
        }
        ++expected_count;
        ASSERT_EQ(dictionary_getlong(d, keys[i], &value), 0) << keys[i]->name;
        const bool stored_again = i >= c.offset && (i - c.offset) % (3 * c.step) == 0;
        EXPECT_EQ(value, stored_again ? -i : i) << keys[i]->name;
    }
    EXPECT_EQ(dictionary_getentrycount(d), expected_count);
    EXPECT_EQ(static_cast<long>(ordered_keys().size()), expected_count);
    dictionary_clear(d);
    for (symbol *key : keys)
        EXPECT_EQ(dictionary_hasentry(d, key), 0);
}

const ChurnCase churn_cases[] = {
    {"one_key", 1, 1, 0},          {"walked_list", 8, 2, 1},     {"first_indexed", 9, 3, 0},
    {"half_of_100", 100, 2, 0},    {"every_key_of_64", 64, 1, 0}, {"sparse_of_5000", 5000, 7, 3},
    {"dense_of_5000", 5000, 1, 0}, {"most_of_3000", 3000, 2, 1},
};

INSTANTIATE_TEST_SUITE_P(Churn, KeyIndex, ::testing::ValuesIn(churn_cases),
                         [](const auto &test) { return std::string(test.param.label); });

TEST_F(DictionaryParts, KeysComeInTheOrderOfAHashTableOfTheSameSlots)
{
    const std::vector<symbol *> keys = numbered_keys(300);
    _hashtab *table = hashtab_new(0);
    for (symbol *key : keys) {
        dictionary_appendlong(d, key, 1);
        hashtab_storelong(table, key, 1);
    }
    for (std::size_t i = 0; i < keys.size(); i += 5) {
        dictionary_deleteentry(d, keys[i]);
        hashtab_delete(table, keys[i]);
    }
    long count = 0, table_count = 0;
    symbol **got = nullptr, **expected = nullptr;
    ASSERT_EQ(dictionary_getkeys(d, &count, &got), 0);
    ASSERT_EQ(hashtab_getkeys(table, &table_count, &expected), 0);
    ASSERT_EQ(count, table_count);
    EXPECT_TRUE(std::equal(got, got + count, expected));
    dictionary_freekeys(d, count, got);
    sysmem_freeptr(expected);
    object_free(table);
}

// Few keys and many, some of them sharing one slot of the key table, so that the order within a
// slot (the order the keys came in) shows.
struct FewKeysCase {
    const char *label;
    long count;
    long sharing;  // how many of the keys fall in one slot
};

class KeyOrder : public DictionaryTest, public ::testing::WithParamInterface<FewKeysCase> {};

// Keys of which the first `sharing` fall in one slot of a default table and the rest anywhere,
// interleaved so that the shared slot's keys do not come together.
std::vector<symbol *> keys_sharing_a_slot(long count, long sharing)
{
    const auto slot = [](symbol *key) { return reinterpret_cast<uintptr_t>(key) % HASHTAB_DEFAULT_SLOTCOUNT; };
    std::vector<symbol *> shared, others;
    const auto wanted = [](const std::vector<symbol *> &keys, long n) { return static_cast<long>(keys.size()) < n; };
    for (long i = 0; wanted(shared, sharing) || wanted(others, count - sharing); ++i) {
        symbol *key = gensym(("order-key-" + std::to_string(i)).c_str());
        const bool in_shared_slot = shared.empty() || slot(key) == slot(shared.front());
        if (in_shared_slot && wanted(shared, sharing))
            shared.push_back(key);
        else if (!in_shared_slot && wanted(others, count - sharing))
            others.push_back(key);
    }
    std::vector<symbol *> keys;
    for (std::size_t i = 0; i < shared.size() || i < others.size(); ++i) {
        if (i < others.size())
            keys.push_back(others[i]);
        if (i < shared.size())
            keys.push_back(shared[i]);
    }
    return keys;
}

TEST_P(KeyOrder, KeysComeSlotBySlotAndWithinASlotInTheOrderTheyCameAsAHashTablesDo)
{
    const std::vector<symbol *> keys = keys_sharing_a_slot(GetParam().count, GetParam().sharing);
    _hashtab *table = hashtab_new(0);
    // Stored in reverse, so that the order within a slot is not the order the symbols were made in.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        dictionary_appendlong(d, *key, 1);
        hashtab_storelong(table, *key, 1);
    }
    long count = 0, table_count = 0;
    symbol **got = nullptr, **expected = nullptr;
    ASSERT_EQ(dictionary_getkeys(d, &count, &got), 0);
    ASSERT_EQ(hashtab_getkeys(table, &table_count, &expected), 0);
    ASSERT_EQ(count, GetParam().count);
    ASSERT_EQ(count, table_count);
    EXPECT_TRUE(std::equal(got, got + count, expected));
    dictionary_freekeys(d, count, got);
    sysmem_freeptr(expected);
    object_free(table);
}

const FewKeysCase few_keys_cases[] = {
    {"one", 1, 1},      {"two_in_one_slot", 2, 2}, {"a_box_s_seven", 7, 3},
    {"sixteen", 16, 5}, {"seventeen", 17, 5},      {"forty", 40, 8},
};

INSTANTIATE_TEST_SUITE_P(Counts, KeyOrder, ::testing::ValuesIn(few_keys_cases),
                         [](const auto &test) { return std::string(test.param.label); });

TEST_F(DictionaryParts, TheCountLeavesOutEntriesRemovedDuringAWalk)
{
    for (const char *key : {"a", "b", "c"})
        dictionary_appendlong(d, gensym(key), 1);
    static std::vector<long> counts;
    counts.clear();
    dictionary_funall(d, vorl::as_method(+[](_dictionary_entry *e, _dictionary *x) {
                          if (e->key == gensym("a"))
                              dictionary_deleteentry(x, gensym("c"));
                          counts.push_back(dictionary_getentrycount(x));
                          return 0L;
                      }),
                      d);
    EXPECT_EQ(counts, (std::vector<long>{2, 2}));
    EXPECT_EQ(ordered_keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dictionary_hasentry(d, gensym("c")), 0);
}

}  // namespace
