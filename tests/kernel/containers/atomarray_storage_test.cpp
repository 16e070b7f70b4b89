// atomarray_storage_test.cpp: how an atom array's storage grows and how replacing its contents treats the atoms
// and objects it gives up.
#include "kernel/containers/atomarray_internal.h"
#include "container_fixture.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

class AtomArrayStorage : public ContainerTest {};

TEST_F(AtomArrayStorage, NewWithoutAtomsIsFilledWithLongZeros)
{
    // A null atom pointer with a nonzero count asks for three places filled by the array itself.
    _atomarray *x = atomarray_new(3, nullptr);
    ASSERT_EQ(x->count, 3);
    EXPECT_EQ(x->capacity, 3u);
    for (long i = 0; i < 3; ++i) {
        EXPECT_EQ(x->atoms[i].type, AT_LONG);
        EXPECT_EQ(x->atoms[i].value.longval, 0);
    }
    object_free(x);
}

struct GrowthCase {
    const char *name;
    long initial;  // atoms the array is made with (capacity exactly that)
    long added;    // atoms appended at once
    uint64_t capacity;
};

// Joins the container fixture with a parameter, so the growth cases run with the same setup as the
// other storage tests.
class Growth : public AtomArrayStorage, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(Growth, FollowsTheDoublingThenLinearRule)
{
    const GrowthCase &c = GetParam();
    _atomarray *x = atomarray_new(c.initial, nullptr);
    const std::vector<atom> more(static_cast<size_t>(c.added), long_atom(7));
    // All the atoms go in with one call, so the resulting capacity reflects a single growth
    // decision.
    ASSERT_EQ(atomarray_appendatoms(x, c.added, more.data()), 0);
    EXPECT_EQ(x->capacity, c.capacity);
    EXPECT_EQ(x->count, c.initial + c.added);
    EXPECT_EQ(x->atoms[x->count - 1].value.longval, 7);
    object_free(x);
}

// Going from 4 to 5 atoms doubles the capacity to 8, while an empty array takes exactly the 5 it
// needs. At 1048576 it still doubles to 2097152, but from there one more atom adds a fixed 1048576
// and gives 3145728.
INSTANTIATE_TEST_SUITE_P(Steps, Growth,
                         ::testing::Values(GrowthCase{"Doubles", 4, 1, 8}, GrowthCase{"FromEmptyExactly", 0, 5, 5},
                                           GrowthCase{"DoublesAtTheLimit", 1048576, 1, 2097152},
                                           GrowthCase{"LinearPastTheLimit", 2097152, 1, 3145728}),
                         CaseName());

TEST_F(AtomArrayStorage, AppendingOneAtATimeKeepsEveryAtom)
{
    _atomarray *x = atomarray_new(0, nullptr);
    for (long i = 0; i < 100; ++i) {
        const atom a = long_atom(i);
        ASSERT_EQ(atomarray_appendatom(x, &a), 0);
    }
    // The first append gives a capacity of exactly 1, and doubling from there passes 64 and stops
    // at 128, the first step that holds 100 atoms.
    EXPECT_EQ(x->capacity, 128u);
    for (long i = 0; i < 100; ++i)
        EXPECT_EQ(x->atoms[i].value.longval, i);
    object_free(x);
}

TEST_F(AtomArrayStorage, SettingFewerAtomsEmptiesTheDroppedPlacesAndFreesOnlyOwnedObjects)
{
    for (long flags : {0L, long{ATOMARRAY_FLAG_FREECHILDREN}}) {
        // Both passes use ids 1 to 3, so the record of the first must not count towards the
        // second.
        freed_tracked().clear();
        const atom held[] = {tracked_atom(1), tracked_atom(2), tracked_atom(3)};
        _atomarray *x = atomarray_new(3, held);
        atomarray_flags(x, flags);
        const atom one = long_atom(9);
        ASSERT_EQ(atomarray_setatoms(x, 1, &one), 0);
        EXPECT_EQ(x->count, 1);
        // Places 1 and 2 lie past the count but still within the storage. They are emptied so that
        // no pointer to a dropped object stays behind.
        for (long i = 1; i < 3; ++i) {
            EXPECT_EQ(x->atoms[i].type, AT_NONE);
            EXPECT_EQ(x->atoms[i].value.longval, 0);
        }
        const long expected = flags ? 1 : 0;
        for (long id : {1, 2, 3})
            EXPECT_EQ(times_tracked_freed(id), expected) << "flags " << flags << " id " << id;
        // Without the owning flag the array has let go of the objects but not freed them, so the
        // test still has to.
        if (!flags)
            for (const atom &a : held)
                object_free(a.value.obj);
        object_free(x);
    }
}

TEST_F(AtomArrayStorage, AnOwningArrayKeepsAnObjectStoredAgainInTheSameCall)
{
    const atom held[] = {tracked_atom(1), tracked_atom(2)};
    _atomarray *x = atomarray_new(2, held);
    atomarray_flags(x, ATOMARRAY_FLAG_FREECHILDREN);
    // Growing forces new storage; object 2 moves to the front and 1 is dropped.
    const atom next[] = {held[1], long_atom(5), long_atom(6)};
    // Object 2 is in both the old and the new contents, at index 1 before and 0 after. Deciding
    // what to free therefore has to compare objects and not positions, or the array would keep a
    // freed pointer.
    ASSERT_EQ(atomarray_setatoms(x, 3, next), 0);
    EXPECT_EQ(times_tracked_freed(1), 1);
    EXPECT_EQ(times_tracked_freed(2), 0);
    EXPECT_EQ(tracked_id(x->atoms[0]), 2);
    object_free(x);
    EXPECT_EQ(times_tracked_freed(2), 1);
}

TEST_F(AtomArrayStorage, SettingFromItsOwnAtomsReadsThemBeforeTheStorageChanges)
{
    const atom three[] = {long_atom(1), long_atom(2), long_atom(3)};
    _atomarray *x = atomarray_new(3, three);
    // The source is the array's own storage, which has room for 3 while the symbol in front makes
    // 4. The atoms must be read before that storage is released or overwritten, giving list, 1, 2,
    // 3.
    ASSERT_EQ(atomarray_setatoms_gimme(x, gensym("list"), 3, x->atoms), 0);
    ASSERT_EQ(x->count, 4);
    EXPECT_EQ(x->atoms[0].value.sym, gensym("list"));
    EXPECT_EQ(x->atoms[3].value.longval, 3);
    // The same holds for an append: four atoms are doubled to eight from storage that has to grow
    // during the call.
    ASSERT_EQ(atomarray_appendatoms(x, 4, x->atoms), 0);
    EXPECT_EQ(x->count, 8);
    EXPECT_EQ(x->atoms[7].value.longval, 3);
    object_free(x);
}

TEST_F(AtomArrayStorage, ReserveKeepsContentsAndShrinkFitsTheCount)
{
    const atom two[] = {long_atom(1), long_atom(2)};
    _atomarray *x = atomarray_new(2, two);
    // The capacity doubles from 2 through 4 and 8 to 16, the first step that covers 10, so a
    // reserve may give more than was asked for.
    ASSERT_EQ(atomarray_reserve(x, 10), 0);
    EXPECT_EQ(x->capacity, 16u);
    EXPECT_EQ(x->atoms[1].value.longval, 2);
    ASSERT_EQ(atomarray_shrink(x), 0);
    EXPECT_EQ(x->capacity, 2u);
    EXPECT_EQ(x->atoms[1].value.longval, 2);
    // Reserving fewer places than the count cuts the contents: with two atoms held, a reserve of 1
    // drops the second.
    ASSERT_EQ(atomarray_reserve(x, 1), 0);
    EXPECT_EQ(x->count, 1);
    object_free(x);
}

TEST_F(AtomArrayStorage, ClearKeepsObjectsAndDisposeFreesOwnedOnes)
{
    const atom held[] = {tracked_atom(1)};
    _atomarray *x = atomarray_new(1, held);
    atomarray_flags(x, ATOMARRAY_FLAG_FREECHILDREN);
    // Clearing forgets the object without freeing it, even in an owning array, so whoever holds
    // another pointer to it becomes responsible for it.
    atomarray_clear(x);
    EXPECT_EQ(times_tracked_freed(1), 0);
    EXPECT_EQ(x->count, 0);
    EXPECT_EQ(x->atoms[0].type, AT_NONE);
    // Appending the object again gives it back to the owning array, so the dispose that follows
    // frees it.
    ASSERT_EQ(atomarray_appendatom(x, &held[0]), 0);
    atomarray_dispose(x);
    EXPECT_EQ(times_tracked_freed(1), 1);
    // Dispose must leave nothing behind for this free to release, so the number of frees stays at
    // one.
    object_free(x);
    EXPECT_EQ(times_tracked_freed(1), 1);
}

}  // namespace
