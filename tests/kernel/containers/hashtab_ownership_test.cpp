// hashtab_ownership_test.cpp: which removals free a value, and how, for every combination of the table's and
// the entry's flags that matters. Owned objects are freed exactly once; values left alone are freed
// by the test, so a second free or a leak shows under the address sanitizer.
#include <ostream>
#include <string>

#include "hashtab_fixture.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

// Runs each way of removing a value against chosen table and entry flags and checks what became of
// the value. The parameterized test stores one counted object, performs the operation, frees the
// table if it still exists, and only then reads the record of freed ids. The table's flags and the
// entry's flags act together: 1 or 2 on either side keeps the value, 4 releases it as plain
// memory, and 1 wins over 4 whichever side it is on. The remaining tests cover values that are not
// objects, memory blocks, and reuse after a clear.
enum class Op { Delete, ChuckKey, Clear, FreeTable, ChuckTable, Replace };
enum class Outcome {
    Freed,     // freed through freeobject
    Kept,      // left alone
    Released,  // released as a memory block, without the object's destructor
};

struct OwnershipCase {
    const char *label;
    long table_flags;
    long entry_flags;
    Op op;
    Outcome outcome;
};

// The chuck operations keep the value even where the flags would free or release it. The flag
// 0x100 has no effect on ownership.
const OwnershipCase ownership_cases[] = {
    {"owned_delete", 0, 0, Op::Delete, Outcome::Freed},
    {"owned_chuckkey", 0, 0, Op::ChuckKey, Outcome::Kept},
    {"owned_clear", 0, 0, Op::Clear, Outcome::Freed},
    {"owned_free", 0, 0, Op::FreeTable, Outcome::Freed},
    {"owned_chuck", 0, 0, Op::ChuckTable, Outcome::Kept},
    {"owned_replace", 0, 0, Op::Replace, Outcome::Freed},
    {"silent_table_delete", 0x100, 0, Op::Delete, Outcome::Freed},
    {"silent_entry_clear", 0, 0x100, Op::Clear, Outcome::Freed},
    {"table_1_delete", 1, 0, Op::Delete, Outcome::Kept},
    {"table_1_free", 1, 0, Op::FreeTable, Outcome::Kept},
    {"table_1_replace", 1, 0, Op::Replace, Outcome::Kept},
    {"table_2_clear", 2, 0, Op::Clear, Outcome::Kept},
    {"entry_1_delete", 0, 1, Op::Delete, Outcome::Kept},
    {"entry_1_replace", 0, 1, Op::Replace, Outcome::Kept},
    {"entry_2_free", 0, 2, Op::FreeTable, Outcome::Kept},
    {"entry_4_delete", 0, 4, Op::Delete, Outcome::Released},
    {"entry_4_clear", 0, 4, Op::Clear, Outcome::Released},
    {"entry_4_replace", 0, 4, Op::Replace, Outcome::Released},
    {"entry_4_chuckkey", 0, 4, Op::ChuckKey, Outcome::Kept},
    {"entry_4_chuck", 0, 4, Op::ChuckTable, Outcome::Kept},
    {"table_4_free", 4, 0, Op::FreeTable, Outcome::Released},
    {"table_4_entry_1_delete", 4, 1, Op::Delete, Outcome::Kept},
    {"table_1_entry_4_clear", 1, 4, Op::Clear, Outcome::Kept},
};

void PrintTo(const OwnershipCase &c, std::ostream *out) { *out << c.label; }

class Ownership : public HashtabTest, public ::testing::WithParamInterface<OwnershipCase> {};

TEST_P(Ownership, FreesOnlyWhatTheTableOwns)
{
    const OwnershipCase &c = GetParam();
    _hashtab *x = hashtab_new(0);
    hashtab_flags(x, c.table_flags);
    Counted *value = make_counted(1);
    Counted *replacement = make_counted(2);
    ASSERT_EQ(hashtab_storeflags(x, gensym("k"), as_object(value), c.entry_flags), 0);

    // Freeing or chucking the table ends its life, so x must not be touched after those two
    // operations.
    bool table_alive = true;
    switch (c.op) {
    case Op::Delete:
        EXPECT_EQ(hashtab_delete(x, gensym("k")), 0);
        break;
    case Op::ChuckKey:
        EXPECT_EQ(hashtab_chuckkey(x, gensym("k")), 0);
        break;
    case Op::Clear:
        // Clearing reports -1 even when it succeeds, as does chucking the table below; the size
        // check is what shows the effect.
        EXPECT_EQ(hashtab_clear(x), -1);
        EXPECT_EQ(hashtab_getsize(x), 0);
        break;
    case Op::FreeTable:
        EXPECT_EQ(object_free(x), 0);
        table_alive = false;
        break;
    case Op::ChuckTable:
        EXPECT_EQ(hashtab_chuck(x), -1);
        table_alive = false;
        break;
    case Op::Replace:
        // The replacement is not owned, so that only the first value's fate is seen.
        EXPECT_EQ(hashtab_storeflags(x, gensym("k"), as_object(replacement), 1), 0);
        break;
    }
    if (table_alive) {
        // Only a replacement leaves the key in place. The table is freed before the counts are
        // read, so a value freed once by the operation and again with the table would show as 2.
        EXPECT_EQ(hashtab_hasentry(x, gensym("k")), c.op == Op::Replace ? 1 : 0);
        object_free(x);
    }

    // Must come before the test's own object_free, which would add the same id to the record. A
    // released value also counts as 0, because its destructor never ran, and must not be touched
    // again.
    EXPECT_EQ(times_counted_freed(1), c.outcome == Outcome::Freed ? 1 : 0);
    if (c.outcome == Outcome::Kept)
        object_free(value);
    // The table never owned the replacement, so this is its first and only free, whether or not it
    // was ever stored.
    object_free(replacement);
    EXPECT_EQ(times_counted_freed(2), 1);
}

INSTANTIATE_TEST_SUITE_P(Flags, Ownership, ::testing::ValuesIn(ownership_cases),
                         [](const auto &test) { return std::string(test.param.label); });

TEST_F(HashtabTest, OwnedValuesThatAreNotObjectsAreLeftAlone)
{
    _hashtab *x = hashtab_new(0);
    const uintptr_t numbers[] = {0, 1, 8, 42, 4088, 0x10001};
    // Key n + 1 keeps the keys distinct and nonzero; the value 42, for example, stands under key
    // 43, which is deleted below.
    for (uintptr_t n : numbers)
        ASSERT_EQ(hashtab_store(x, key_of(n + 1), reinterpret_cast<object *>(n)), 0);
    // A block without an object header, owned by the table.
    void *block = sysmem_newptrclear(64);
    ASSERT_EQ(hashtab_store(x, gensym("block"), static_cast<object *>(block)), 0);
    EXPECT_EQ(hashtab_delete(x, key_of(43)), 0);
    EXPECT_EQ(hashtab_clear(x), -1);
    // Stores one more number after the clear, so that freeing the table also meets a value that is
    // not an object. The block was removed by the clear and is still the test's to release.
    hashtab_store(x, key_of(9), reinterpret_cast<object *>(8));
    object_free(x);
    sysmem_freeptr(block);
}

TEST_F(HashtabTest, MemoryBlocksAreReleasedWithTheTable)
{
    _hashtab *x = hashtab_new(0);
    hashtab_flags(x, HASHTAB_FLAG_MEMORY);
    for (const char *name : {"a", "b", "c"})
        hashtab_store(x, gensym(name), static_cast<object *>(sysmem_newptr(100)));
    // Storing under "a" again replaces the first block rather than adding an entry, so after "b"
    // is deleted two entries remain, "a" and "c", and they go with the table.
    hashtab_store(x, gensym("a"), static_cast<object *>(sysmem_newptr(100)));
    EXPECT_EQ(hashtab_delete(x, gensym("b")), 0);
    EXPECT_EQ(hashtab_getsize(x), 2);
    object_free(x);
}

TEST_F(HashtabTest, ClearLeavesTheTableUsable)
{
    _hashtab *x = hashtab_new(3);
    // Six keys in three slots make at least one slot hold several entries, so the clear has to
    // empty whole lists.
    for (long id = 1; id <= 6; ++id)
        hashtab_store(x, key_of(id), as_object(make_counted(id)));
    EXPECT_EQ(hashtab_clear(x), -1);
    EXPECT_EQ(freed_counted_ids().size(), 6u);
    // The clear takes away the lists themselves and not just their entries, while the slot array
    // stays; the store below has to make a new list.
    for (int64_t i = 0; i < x->slotcount; ++i)
        EXPECT_EQ(x->slots[i], nullptr);
    EXPECT_EQ(hashtab_store(x, key_of(1), as_object(make_counted(7))), 0);
    EXPECT_EQ(hashtab_getsize(x), 1);
    object_free(x);
    EXPECT_EQ(times_counted_freed(7), 1);
}

}  // namespace
