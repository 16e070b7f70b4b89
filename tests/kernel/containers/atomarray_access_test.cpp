// atomarray_access_test.cpp: reading, copying, inserting and removing atoms, and duplicates and clones of atom
// arrays with the ownership and lock each one gets.
#include "kernel/containers/atomarray_internal.h"
#include "container_fixture.h"
#include "vorl/sysmem.h"

namespace {

using namespace vorl::test;

class AtomArrayAccess : public ContainerTest {
protected:
    // Makes an array of the longs 0 to n - 1, so a value tells which index it came from. The
    // caller frees the array.
    _atomarray *numbers(long n)
    {
        std::vector<atom> atoms;
        for (long i = 0; i < n; ++i)
            atoms.push_back(long_atom(i));
        // The vector dies on return, so the array has to hold its own copy of the atoms.
        return atomarray_new(n, atoms.data());
    }
};

TEST_F(AtomArrayAccess, CopyingOutOfAnEmptyArrayGivesNothing)
{
    _atomarray *x = atomarray_new(0, nullptr);
    // Starting from 7 shows that the call writes the count even though it returns -1.
    long count = 7;
    atom *atoms = nullptr;
    EXPECT_EQ(atomarray_copyatoms(x, &count, &atoms), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(atoms, nullptr);
    object_free(x);
}

TEST_F(AtomArrayAccess, CopyingUsesTheCallersArrayOnlyWhenAllowed)
{
    _atomarray *x = numbers(5);
    atom local[2];
    // The count carries the room available on the way in and the number copied on the way out.
    // With room for 2 and five atoms, the copy is cut to 2 and still succeeds.
    long count = 2;
    atom *atoms = local;
    ASSERT_EQ(atomarray_copyatoms(x, &count, &atoms), 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(atoms, local);

    char allocated = 0;
    count = 2;
    atoms = local;
    // The allocating form does not cut the copy short. Five atoms do not fit in two places, so it
    // points atoms at new memory, sets allocated to 1, and leaves the caller to free that memory.
    ASSERT_EQ(atomarray_copyatoms_alloc(x, &count, &atoms, &allocated), 0);
    EXPECT_EQ(allocated, 1);
    EXPECT_EQ(count, 5);
    ASSERT_NE(atoms, local);
    EXPECT_EQ(atoms[4].value.longval, 4);
    sysmem_freeptr(atoms);
    object_free(x);
}

TEST_F(AtomArrayAccess, IndexedChangesAcceptOnlyIndexesInRange)
{
    _atomarray *x = numbers(2);
    const atom nine = long_atom(9);
    atomarray_insertatom_atindex(x, 3, &nine);  // count + 1: nothing
    EXPECT_EQ(x->count, 2);
    atomarray_insertatom_atindex(x, 2, &nine);  // count: appends
    ASSERT_EQ(x->count, 3);
    EXPECT_EQ(x->atoms[2].value.longval, 9);
    atomarray_chuckindex(x, -1);
    EXPECT_EQ(x->count, 3);
    // Removing index 0 from 0, 1, 9 moves the rest down to 1, 9. The prepend below then gives 9,
    // 1, 9, which makes 2 the last valid index and 3, the count itself, out of range.
    atomarray_chuckindex(x, 0);
    ASSERT_EQ(x->count, 2);
    EXPECT_EQ(x->atoms[0].value.longval, 1);
    atomarray_prependatom(x, &nine);
    EXPECT_EQ(x->atoms[0].value.longval, 9);
    atom out;
    EXPECT_EQ(atomarray_getindex(x, 3, &out), -1);
    EXPECT_EQ(atomarray_getindex(x, -1, &out), -1);
    ASSERT_EQ(atomarray_getindex(x, 2, &out), 0);
    EXPECT_EQ(out.value.longval, 9);
    object_free(x);
}

TEST_F(AtomArrayAccess, CloneOwnsItsClonesAndHasItsOwnLockWhileDuplicateShares)
{
    const atom held[] = {tracked_atom(1)};
    _atomarray *x = atomarray_new(1, held);
    atomarray_flags(x, ATOMARRAY_FLAG_FREECHILDREN | ATOMARRAY_FLAG_USELOCK);

    _atomarray *clone = atomarray_clone(x);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(atomarray_getflags(clone), ATOMARRAY_FLAG_FREECHILDREN | ATOMARRAY_FLAG_USELOCK);
    EXPECT_NE(clone->lock, nullptr);
    EXPECT_NE(clone->lock, x->lock);
    // A tracked object's clone reports its source's id plus 1000, so the two can be told apart in
    // the record of frees.
    EXPECT_EQ(tracked_id(clone->atoms[0]), 1001);

    _atomarray *duplicate = atomarray_duplicate(x);
    EXPECT_EQ(atomarray_getflags(duplicate), 0);
    EXPECT_EQ(duplicate->lock, nullptr);
    EXPECT_EQ(duplicate->atoms[0].value.obj, held[0].value.obj);

    // The duplicate points at the same object as x but has no owning flag, so freeing it must
    // leave object 1 alive for x. The clone then frees only 1001, and x frees 1.
    object_free(duplicate);
    EXPECT_EQ(times_tracked_freed(1), 0);
    object_free(clone);
    EXPECT_EQ(times_tracked_freed(1001), 1);
    object_free(x);
    EXPECT_EQ(times_tracked_freed(1), 1);
}

TEST_F(AtomArrayAccess, IsAtomArrayWantsAnArrayObject)
{
    _atomarray *x = numbers(1);
    const atom array = object_atom(x);
    const atom null_object = object_atom(nullptr);
    const atom other = tracked_atom(1);
    EXPECT_EQ(atomisatomarray(&array), 1);
    EXPECT_EQ(atomisatomarray(&null_object), 0);
    EXPECT_EQ(atomisatomarray(&other), 0);
    // This object was never put in an array, so the test has to free it itself.
    object_free(other.value.obj);
    object_free(x);
}

// Runs for each atom and appends the next number until the array holds five. The value is read
// from the atom before the append, because growing the array may move its storage and leave the
// pointer dangling.
long append_while_small(atom *a, _atomarray *x)
{
    if (atomarray_getsize(x) < 5) {
        const atom next = long_atom(a->value.longval + 1);
        atomarray_appendatom(x, &next);
    }
    return 0;
}

TEST_F(AtomArrayAccess, FunallSeesAtomsTheFunctionAdds)
{
    _atomarray *x = numbers(1);
    // With the lock in use, the size and append calls made inside the callback must not deadlock
    // against funall on the same thread.
    atomarray_flags(x, ATOMARRAY_FLAG_USELOCK);
    // Starting from the single atom 0, the visits add 1, 2, 3 and 4. That happens only if the loop
    // checks the count again and fetches atoms from the current storage at each step.
    atomarray_funall(x, vorl::as_method(append_while_small), x);
    ASSERT_EQ(x->count, 5);
    EXPECT_EQ(x->atoms[4].value.longval, 4);
    object_free(x);
}

}  // namespace
