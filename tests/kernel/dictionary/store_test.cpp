// store_test.cpp: storing values: insertion order and replacement in place, who frees a replaced or
// removed value, lists kept as atom arrays, and the growth of the key table.
#include "dictionary_fixture.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

class DictionaryStore : public DictionaryTest {};

TEST_F(DictionaryStore, ReplacingKeepsTheKeysFirstPlace)
{
    dictionary_appendlong(d, gensym("a"), 1);
    dictionary_appendlong(d, gensym("b"), 2);
    // The new value is of another type, so the entry has to change its kind as well as its content
    // while keeping its place before b.
    dictionary_appendsym(d, gensym("a"), gensym("again"));
    EXPECT_EQ(ordered_keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dictionary_getentrycount(d), 2);
    symbol *s = nullptr;
    ASSERT_EQ(dictionary_getsym(d, gensym("a"), &s), 0);
    EXPECT_EQ(s, gensym("again"));
}

struct ReplaceCase {
    const char *name;
    // Passed on as the entry's flags: 0 gives the object to the dictionary, while 1 and 2 both
    // leave it with the caller.
    long flags;
    bool freed;
};

class Replacement : public DictionaryStore, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(Replacement, FreesTheOldValueOnlyWhenOwned)
{
    Tracked *old_value = make_tracked(1);
    ASSERT_EQ(dictionary_appendobject_flags(d, gensym("k"), &old_value->ob, GetParam().flags), 0);
    // Storing a long under the same key is what pushes the object out.
    dictionary_appendlong(d, gensym("k"), 5);
    EXPECT_EQ(times_tracked_freed(1), GetParam().freed ? 1 : 0);
    // A borrowed object is still alive and no longer in the dictionary, so the test has to free
    // it.
    if (!GetParam().freed)
        object_free(old_value);
}

INSTANTIATE_TEST_SUITE_P(Flags, Replacement,
                         ::testing::Values(ReplaceCase{"Owned", 0, true}, ReplaceCase{"Borrowed", 1, false},
                                           ReplaceCase{"BorrowedToo", 2, false}),
                         CaseName());

TEST_F(DictionaryStore, StoringTheSameObjectAgainKeepsIt)
{
    Tracked *x = make_tracked(1);
    dictionary_appendobject(d, gensym("k"), &x->ob);
    // Old and new value are the same pointer here, so freeing the old one as in an ordinary
    // replacement would leave the entry pointing at freed memory.
    dictionary_appendobject(d, gensym("k"), &x->ob);
    EXPECT_EQ(times_tracked_freed(1), 0);
    object_free(d);
    d = nullptr;
    // Two stores of one object still mean a single free, when the dictionary itself goes.
    EXPECT_EQ(times_tracked_freed(1), 1);
}

TEST_F(DictionaryStore, MemoryBlocksAreReleasedAndCloneOnStoreOwnsTheClone)
{
    // A plain memory block has no object header, so the flag must make the dictionary release it
    // as memory and not as an object.
    void *block = sysmem_newptr(32);
    dictionary_appendobject_flags(d, gensym("m"), static_cast<object *>(block), DICTIONARY_ENTRY_MEMORY);
    // Asking for the kind must give 0 without treating the block as an object.
    EXPECT_EQ(dictionary_entryisstring(d, gensym("m")), 0);
    dictionary_deleteentry(d, gensym("m"));  // the sanitizer sees a leak otherwise

    Tracked *original = make_tracked(1);
    dictionary_appendobject_flags(d, gensym("c"), &original->ob, DICTIONARY_ENTRY_CLONE);
    object *stored = nullptr;
    ASSERT_EQ(dictionary_getobject(d, gensym("c"), &stored), 0);
    // The clone of the tracked object 1 carries the id 1001, which keeps the frees of the two
    // apart.
    EXPECT_EQ(reinterpret_cast<Tracked *>(stored)->id, 1001);
    dictionary_deleteentry(d, gensym("c"));
    EXPECT_EQ(times_tracked_freed(1001), 1);
    // With the clone flag the original stays the caller's, to be freed below.
    EXPECT_EQ(times_tracked_freed(1), 0);
    object_free(original);
}

TEST_F(DictionaryStore, ChuckLeavesTheValueAndDeleteFreesIt)
{
    Tracked *chucked = make_tracked(1);
    dictionary_appendobject(d, gensym("a"), &chucked->ob);
    dictionary_appendobject(d, gensym("b"), &make_tracked(2)->ob);
    // Chucking takes out the entry but hands the object back to the caller; deleting frees it
    // along with the entry.
    ASSERT_EQ(dictionary_chuckentry(d, gensym("a")), 0);
    ASSERT_EQ(dictionary_deleteentry(d, gensym("b")), 0);
    EXPECT_EQ(times_tracked_freed(1), 0);
    EXPECT_EQ(times_tracked_freed(2), 1);
    EXPECT_EQ(dictionary_hasentry(d, gensym("a")), 0);
    EXPECT_EQ(dictionary_getentrycount(d), 0);
    // A chucked key is really gone, so removing it a second time fails.
    EXPECT_EQ(dictionary_deleteentry(d, gensym("a")), -1);
    object_free(chucked);
}

TEST_F(DictionaryStore, OneAtomStoredAsAtomsIsAOneElementArray)
{
    const atom one = long_atom(4);
    dictionary_appendatoms(d, gensym("k"), 1, &one);
    // A single atom is not simplified to a plain long: the way it was stored decides its kind.
    EXPECT_EQ(dictionary_entryisatomarray(d, gensym("k")), 1);
    long count = 0;
    atom *atoms = nullptr;
    ASSERT_EQ(dictionary_getatoms(d, gensym("k"), &count, &atoms), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(atoms[0].value.longval, 4);
}

TEST_F(DictionaryStore, ListsOwnTheirObjectsUnlessBorrowed)
{
    const atom owned[] = {tracked_atom(1), long_atom(0)};
    const atom borrowed[] = {tracked_atom(2), long_atom(0)};
    dictionary_appendatoms(d, gensym("owned"), 2, owned);
    // The flag covers the objects inside the list, not just the list itself.
    dictionary_appendatoms_flags(d, gensym("borrowed"), 2, borrowed, DICTIONARY_ENTRY_BORROWED);
    dictionary_clear(d);
    EXPECT_EQ(times_tracked_freed(1), 1);
    EXPECT_EQ(times_tracked_freed(2), 0);
    // Clearing left this object alive, so it is freed by hand, and only after the dictionary has
    // let go of it.
    object_free(borrowed[0].value.obj);
}

TEST_F(DictionaryStore, TheKeyTableGrowsPast944KeysKeepingOrderAndLookups)
{
    std::vector<std::string> names;
    for (long i = 0; i < 945; ++i) {
        // Names count down while values count up, so i = 0 stores key944 and i = 944 stores key0.
        // Insertion order therefore differs from the numbering, and an order taken from the
        // numbers would fail.
        names.push_back("key" + std::to_string(944 - i));
        dictionary_appendlong(d, gensym(names.back().c_str()), i);
        // 944 is 16 keys for each of the 59 slots. The table keeps 59 slots up to and including
        // that key, and the 945th makes it grow to 389.
        EXPECT_EQ(d->keys->slotcount, i < 944 ? 59 : 389) << "after " << i + 1 << " keys";
    }
    EXPECT_EQ(ordered_keys(), names);
    // Looking up all the keys again shows that those stored before the growth are still found in
    // the larger table.
    for (long i = 0; i < 945; ++i) {
        long value = -1;
        ASSERT_EQ(dictionary_getlong(d, gensym(names[static_cast<size_t>(i)].c_str()), &value), 0);
        EXPECT_EQ(value, i);
    }
}

TEST_F(DictionaryStore, SlotCountsOfNewAndClearedDictionaries)
{
    _dictionary *x = dictionary_new_hashsize(10);
    // The 10 slots asked for become 11, the next prime.
    EXPECT_EQ(x->keys->slotcount, 11);
    dictionary_appendlong(x, gensym("a"), 1);
    dictionary_clear(x);
    // Clearing goes back to the default of 59 slots and does not keep the count given at creation.
    EXPECT_EQ(x->keys->slotcount, 59);
    EXPECT_EQ(dictionary_getentrycount(x), 0);
    object_free(x);
}

TEST_F(DictionaryStore, EmptyDictionaryHasNoKeys)
{
    // Both results start out wrong, a count of 5 and a non-null pointer, so the test passes only
    // if the call writes them even when there are no keys.
    long count = 5;
    symbol **keys = reinterpret_cast<symbol **>(this);
    EXPECT_EQ(dictionary_getkeys(d, &count, &keys), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(keys, nullptr);
}

TEST_F(DictionaryStore, ReadOnlyModeStillStoresWithoutTakingTheLock)
{
    dictionary_readonly(d, 1);
    EXPECT_EQ(d->locking, 0);
    dictionary_transaction_lock(d);  // the transaction lock is taken whatever the mode
    dictionary_appendlong(d, gensym("a"), 1);
    dictionary_transaction_unlock(d);
    EXPECT_EQ(dictionary_hasentry(d, gensym("a")), 1);
    dictionary_clear(d);
    // Clearing must not lose the mode: the key table present afterwards is marked read-only too.
    EXPECT_EQ(d->keys->readonly, 1);
}

}  // namespace
