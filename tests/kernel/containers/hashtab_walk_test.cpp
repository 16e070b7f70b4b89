// hashtab_walk_test.cpp: the walks over a table: keys, finds, calls on entries and on values, sorted calls,
// gathering into lists and the printed statistics, all in slot order.
#include <cstring>
#include <utility>
#include <ostream>
#include <string>
#include <vector>

#include "hashtab_fixture.h"
#include "support/kernel/core_double.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

// Keys 1..count in a table of 5 slots: slot order is 5, 10, ..., then 1, 6, ..., then 2, 7, ...
_hashtab *numbered_table(uintptr_t count)
{
    _hashtab *x = hashtab_new(5);
    for (uintptr_t key = 1; key <= count; ++key)
        hashtab_storelong(x, key_of(key), static_cast<long>(key) * 100);
    return x;
}

// Works out the expected order without asking the table. Slot 0 starts at 5 because key 0 is not
// stored, and within a slot the keys rise because numbered_table stores them so. For a count of 7
// the result is 5, 1, 6, 2, 7, 3, 4.
std::vector<uintptr_t> slot_order(uintptr_t count)
{
    std::vector<uintptr_t> order;
    for (uintptr_t slot = 0; slot < 5; ++slot)
        for (uintptr_t key = slot ? slot : 5; key <= count; key += 5)
            order.push_back(key);
    return order;
}

struct KeysCase {
    const char *label;
    uintptr_t stored;
    long given_count;  // 0: no array of the caller's
    long expected_count;
};

// An array of 2 for five keys gets the first two in slot order, 5 and 1, and the rest are left
// out. A negative size gives a count of 0 and not an error.
const KeysCase keys_cases[] = {
    {"empty", 0, 0, 0},
    {"empty_with_array", 0, 4, 0},
    {"all_new_array", 7, 0, 7},
    {"callers_array_of_2", 5, 2, 2},
    {"callers_array_larger", 3, 8, 3},
    {"callers_array_of_negative_size", 3, -2, 0},
};

void PrintTo(const KeysCase &c, std::ostream *out) { *out << c.label; }

class GetKeys : public HashtabTest, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(GetKeys, FillsInSlotOrder)
{
    const KeysCase &c = GetParam();
    _hashtab *x = numbered_table(c.stored);
    symbol *callers[8] = {};
    long count = c.given_count;
    // A null keys asks hashtab_getkeys to make the array itself. The size -2 is not 0, so that
    // case passes callers as well.
    symbol **keys = count ? callers : nullptr;
    EXPECT_EQ(hashtab_getkeys(x, &count, &keys), 0);
    EXPECT_EQ(count, c.expected_count);
    // An empty table sets keys to null even when the caller passed an array of its own.
    if (!c.stored) {
        EXPECT_EQ(keys, nullptr);
    } else {
        const std::vector<uintptr_t> order = slot_order(c.stored);
        for (long i = 0; i < count; ++i)
            EXPECT_EQ(keys[i], key_of(order[i])) << i;
        // An array made by the call is the caller's to release with sysmem_freeptr; callers lies
        // on the stack and must not go there.
        if (c.given_count)
            EXPECT_EQ(keys, callers);
        else
            sysmem_freeptr(keys);
    }
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(Arrays, GetKeys, ::testing::ValuesIn(keys_cases),
                         [](const auto &test) { return std::string(test.param.label); });

// The value is the number itself in pointer form and is not followed, while limit is, so a test
// can change its limit between searches.
long value_at_least(void *value, void *limit)
{
    return reinterpret_cast<long>(value) >= *static_cast<long *>(limit);
}

TEST_F(HashtabTest, FindFirstAnswersTheFirstMatchInSlotOrder)
{
    _hashtab *empty = hashtab_new(0);
    void *found = &found;
    long limit = 0;
    EXPECT_EQ(hashtab_findfirst(empty, &found, value_at_least, &limit), -1);
    EXPECT_EQ(found, nullptr);
    object_free(empty);

    _hashtab *x = numbered_table(9);
    limit = 600;  // of 6 to 9, 6 comes first in slot order
    EXPECT_EQ(hashtab_findfirst(x, &found, value_at_least, &limit), 0);
    EXPECT_EQ(reinterpret_cast<long>(found), 600);
    // The largest stored value is 900, so the walk goes through all nine entries without a match
    // and clears the earlier answer from found.
    limit = 1000;
    EXPECT_EQ(hashtab_findfirst(x, &found, value_at_least, &limit), -1);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(hashtab_findfirst(x, nullptr, value_at_least, &limit), -1);
    object_free(x);
}

long record_key(void *entry, void *keys)
{
    static_cast<std::vector<uintptr_t> *>(keys)->push_back(
        reinterpret_cast<uintptr_t>(static_cast<_hashtab_entry *>(entry)->key));
    return 0;
}

TEST_F(HashtabTest, FunallCallsEveryEntryInSlotOrder)
{
    _hashtab *x = numbered_table(12);
    std::vector<uintptr_t> seen;
    EXPECT_EQ(hashtab_funall(x, record_key, &seen), 0);
    EXPECT_EQ(seen, slot_order(12));
    object_free(x);
}

// also_delete names one further key to delete during the first call; 0 stands for none.
struct Deleting {
    _hashtab *table;
    std::vector<uintptr_t> seen;
    uintptr_t also_delete;
};

long delete_while_walking(void *item, void *arg)
{
    auto &d = *static_cast<Deleting *>(arg);
    auto *entry = static_cast<_hashtab_entry *>(item);
    // The key is copied before the delete, because entry may not be read once its key is gone from
    // the table.
    const auto key = reinterpret_cast<uintptr_t>(entry->key);
    d.seen.push_back(key);
    hashtab_delete(d.table, entry->key);
    // std::exchange sets also_delete to 0 as it hands out the key, so the extra delete happens
    // once.
    if (d.also_delete)
        hashtab_delete(d.table, key_of(std::exchange(d.also_delete, 0)));
    return 0;
}

TEST_F(HashtabTest, FunallMayDeleteEntriesOfTheSameTable)
{
    _hashtab *x = hashtab_new(5);
    for (long id = 1; id <= 8; ++id)
        hashtab_store(x, key_of(id), as_object(make_counted(id)));
    // While 5 (slot 0) is handled, 6 goes too, before its slot is reached.
    Deleting d{x, {}, 6};
    hashtab_funall(x, delete_while_walking, &d);
    // 6 shares slot 1 with 1 and is missing here, since it was deleted before the walk got there.
    // Where entries share a slot, 7 and 8 are still reached after 2 and 3 have deleted themselves.
    EXPECT_EQ(d.seen, (std::vector<uintptr_t>{5, 1, 2, 7, 3, 8, 4}));
    EXPECT_EQ(hashtab_getsize(x), 0);
    EXPECT_EQ(freed_counted_ids().size(), 8u);
    for (long id = 1; id <= 8; ++id)
        EXPECT_EQ(times_counted_freed(id), 1) << id;
    object_free(x);
}

// Reads id through the pointer it is given, so a plain value handed to it would be followed as an
// address.
long remember_value(void *value, void *seen)
{
    static_cast<std::vector<long> *>(seen)->push_back(static_cast<Counted *>(value)->id);
    return 0;
}

TEST_F(HashtabTest, ObjfunallReachesObjectValuesWhateverTheirOwnership)
{
    _hashtab *x = hashtab_new(7);
    Counted *owned = make_counted(1);
    Counted *unowned = make_counted(2);
    Counted *plain = make_counted(3);
    hashtab_store(x, key_of(1), as_object(owned));
    hashtab_storeflags(x, key_of(2), as_object(unowned), HASHTAB_FLAG_NOT_OWNED);
    // Plain values are never looked into: a number may look like an address that is not mapped.
    hashtab_storeflags(x, key_of(3), as_object(plain), HASHTAB_FLAG_NOT_OBJECT);
    hashtab_storelong(x, key_of(4), 77);
    hashtab_storelong(x, key_of(5), long{1} << 40);
    hashtab_storesym(x, key_of(6), gensym("not an object"));
    std::vector<long> seen;
    EXPECT_EQ(hashtab_objfunall(x, remember_value, &seen), 0);
    EXPECT_EQ(seen, (std::vector<long>{1, 2}));

    // The same holds when the table calls all its values plain.
    hashtab_flags(x, HASHTAB_FLAG_NOT_OBJECT);
    seen.clear();
    EXPECT_EQ(hashtab_objfunall(x, remember_value, &seen), 0);
    EXPECT_TRUE(seen.empty());
    // The test leaves the release of owned to the table, so the flags go back to 0 first and the
    // table's values count as objects again.
    hashtab_flags(x, 0);

    object_free(x);
    object_free(unowned);
    object_free(plain);
}

// Sorted by the names of symbol keys.
long names_in_order(void *a, void *b)
{
    // Nonzero means that a may stand before b; with <= equal names count as in order.
    return std::strcmp(static_cast<_hashtab_entry *>(a)->key->name, static_cast<_hashtab_entry *>(b)->key->name) <= 0;
}

struct Names {
    std::vector<std::string> seen;
    std::string stop_at;
};

// The name is recorded before the return value asks for a stop, so the entry that ends the walk is
// in seen as well.
long record_name(void *entry, void *names)
{
    auto &n = *static_cast<Names *>(names);
    n.seen.emplace_back(static_cast<_hashtab_entry *>(entry)->key->name);
    return n.seen.back() == n.stop_at;
}

TEST_F(HashtabTest, SortedWalksFollowTheComparison)
{
    _hashtab *x = hashtab_new(0);
    for (const char *name : {"delta", "alpha", "echo", "charlie", "bravo"})
        hashtab_storelong(x, gensym(name), 0);
    Names all;
    EXPECT_EQ(hashtab_funall_sorted(x, record_name, &all, names_in_order), 0);
    EXPECT_EQ(all.seen, (std::vector<std::string>{"alpha", "bravo", "charlie", "delta", "echo"}));
    Names some{{}, "charlie"};
    // A walk that is broken off still answers 0, so the caller learns of the stop through its own
    // argument.
    EXPECT_EQ(hashtab_funall_sorted_break(x, record_name, &some, names_in_order), 0);
    EXPECT_EQ(some.seen, (std::vector<std::string>{"alpha", "bravo", "charlie"}));
    EXPECT_EQ(hashtab_funall_sorted(nullptr, record_name, &all, names_in_order), 0);
    object_free(x);
}

TEST_F(HashtabTest, ToLinklistGathersInSlotOrder)
{
    _hashtab *empty = hashtab_new(0);
    EXPECT_EQ(hashtab_tolinklist(empty, nullptr), nullptr);
    _linklist *given = linklist_new();
    EXPECT_EQ(hashtab_entriestolinklist(empty, given), given);
    EXPECT_EQ(linklist_getsize(given), 0);
    object_free(empty);

    _hashtab *x = numbered_table(7);
    _linklist *values = hashtab_tolinklist(x, nullptr);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(linklist_getflags(values), 0);
    const std::vector<uintptr_t> order = slot_order(7);
    ASSERT_EQ(linklist_getsize(values), 7);
    for (long i = 0; i < 7; ++i)
        EXPECT_EQ(reinterpret_cast<uintptr_t>(linklist_getindex(values, i)), order[i] * 100) << i;

    // The null takes position 0, so the entries must be appended after it: 1 + 7 makes 8, and
    // entry i is found at i + 1.
    linklist_append(given, nullptr);
    EXPECT_EQ(hashtab_entriestolinklist(x, given), given);
    ASSERT_EQ(linklist_getsize(given), 8);
    for (long i = 0; i < 7; ++i)
        EXPECT_EQ(static_cast<_hashtab_entry *>(linklist_getindex(given, i + 1))->key, key_of(order[i])) << i;
    // values holds plain numbers and given holds entries that still belong to x, so the lists are
    // given up without their contents, before x is freed.
    linklist_chuck(values);
    linklist_chuck(given);
    object_free(x);
}

struct PrintCase {
    const char *label;
    std::vector<uintptr_t> keys;
    std::vector<uintptr_t> deleted;  // their slots keep their (now empty) lists
    std::vector<std::string> lines;
};

// The average divides by the slots that have a list: 3 entries in 2 slots give 1.5. In the last
// case key 4 is deleted but its list remains, so 1 entry over 2 slots gives 0.5.
const PrintCase print_cases[] = {
    {"empty",
     {},
     {},
     {"total size is 0 entries", "using 0 out of 5 slots", "average entries per non-empty slot is 0.000000",
      "maximum entries in a slot is 0"}},
    {"three_keys_in_two_slots",
     {1, 6, 2},
     {},
     {"slot[1] contains 2 entries", "slot[2] contains 1 entries", "total size is 3 entries", "using 2 out of 5 slots",
      "average entries per non-empty slot is 1.500000", "maximum entries in a slot is 2"}},
    {"emptied_slot_still_counts",
     {4, 0},
     {4},
     {"slot[0] contains 1 entries", "slot[4] contains 0 entries", "total size is 1 entries", "using 2 out of 5 slots",
      "average entries per non-empty slot is 0.500000", "maximum entries in a slot is 1"}},
};

void PrintTo(const PrintCase &c, std::ostream *out) { *out << c.label; }

class Print : public HashtabTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(Print, PostsTheSpreadOfTheKeys)
{
    _hashtab *x = hashtab_new(5);
    for (uintptr_t key : GetParam().keys)
        hashtab_storelong(x, key_of(key), 1);
    for (uintptr_t key : GetParam().deleted)
        hashtab_delete(x, key_of(key));
    core_double().clear();
    hashtab_print(x);
    EXPECT_EQ(posted_texts(), GetParam().lines);
    object_free(x);
}

INSTANTIATE_TEST_SUITE_P(Tables, Print, ::testing::ValuesIn(print_cases),
                         [](const auto &test) { return std::string(test.param.label); });

}  // namespace
