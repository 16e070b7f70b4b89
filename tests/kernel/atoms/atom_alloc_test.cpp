// atom_alloc_test.cpp: atom lists from the allocator or in the caller's array, and their copies.
#include <gtest/gtest.h>

#include <string>

#include "atoms_support.h"
#include "support/logging/log_capture.h"
#include "vorl/sysmem.h"

// Allocation failures are part of what is tested: the sanitizers' allocators must answer null.
extern "C" const char *__asan_default_options() { return "allocator_may_return_null=1"; }
// Each sanitizer runtime finds its hook by this exact name, so the function needs C linkage.
extern "C" const char *__tsan_default_options() { return "allocator_may_return_null=1"; }

namespace {

using namespace vorl::test;

// At 16 bytes an atom, 2^58 of them still fit a signed 64-bit byte count, so the request fails for
// its size and not because the multiplication wrapped round.
constexpr long too_many = 1L << 58;  // 2^62 bytes of atoms

TEST(AtomAlloc, OneAtomUnlessTheCallerHasAnArray)
{
    atom mine[3];
    long ac = 3;
    atom *av = mine;
    // Starting from 7 shows that the flag is really written as 0 when the caller's array is kept.
    char alloc = 7;
    EXPECT_EQ(atom_alloc(&ac, &av, &alloc), 0);
    EXPECT_EQ(ac, 3);
    EXPECT_EQ(av, mine);
    EXPECT_EQ(alloc, 0);

    // Without an array the incoming count is ignored: both 0 and 5 come back as 1, because a
    // single atom is made.
    for (long count : {0L, 5L}) {  // a count without an array, or no count at all
        ac = count;
        av = nullptr;
        alloc = 7;
        EXPECT_EQ(atom_alloc(&ac, &av, &alloc), 0);
        ASSERT_NE(av, nullptr);
        EXPECT_EQ(ac, 1);
        EXPECT_EQ(alloc, 1);
        EXPECT_EQ(av->type, AT_NONE);
        EXPECT_EQ(sysmem_ptrsize(av), sizeof(atom));
        sysmem_freeptr(av);
    }
    ac = 0;
    av = nullptr;
    EXPECT_EQ(atom_alloc(&ac, &av, nullptr), 0);  // the flag is optional
    sysmem_freeptr(av);
    EXPECT_EQ(atom_alloc(nullptr, &av, nullptr), VORL_ERR_INVALID_PTR);
}

TEST(AtomAlloc, ArraysOfAMinimumSize)
{
    atom mine[8];
    // The count goes in as the capacity of the caller's array and comes out as the size asked for:
    // minsize 5 with room for 8 leaves ac at 5. A capacity of 2 is refused with -1, and ac stays
    // 2. Without an array the incoming count does not matter, so a 4 there still yields 2 new
    // atoms.
    struct Case {
        std::string what;
        long minsize;
        long ac;
        bool caller_array;
        long result, ac_after;
        char alloc_after;
    } const cases[] = {
        {"caller's array too small", 5, 2, true, -1, 2, 0},
        {"caller's array large enough", 5, 8, true, 0, 5, 0},
        {"caller's array exact", 8, 8, true, 0, 8, 0},
        {"new array", 3, 0, false, 0, 3, 1},
        {"new array of none", 0, 0, false, -4, 0, 9},
        {"new array, count without array", 2, 4, false, 0, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        long ac = c.ac;
        atom *av = c.caller_array ? mine : nullptr;
        // The 9 is a marker. Asking for a new array of 0 atoms returns -4 and leaves the flag at
        // 9, while the array that is too small does get its flag set to 0.
        char alloc = 9;
        EXPECT_EQ(atom_alloc_array(c.minsize, &ac, &av, &alloc), c.result);
        EXPECT_EQ(ac, c.ac_after);
        EXPECT_EQ(alloc, c.alloc_after);
        if (c.caller_array) {
            EXPECT_EQ(av, mine);
        } else if (c.result == 0) {
            ASSERT_NE(av, nullptr);
            EXPECT_EQ(sysmem_ptrsize(av), c.minsize * sizeof(atom));
            for (long i = 0; i < c.minsize; ++i)
                EXPECT_EQ(av[i].type, AT_NONE);
            sysmem_freeptr(av);
        } else {
            // A refused request must leave the pointer null, so a caller has nothing to free.
            EXPECT_EQ(av, nullptr);
        }
    }
}

TEST(AtomAlloc, FailedAllocationsAreReportedAndLeaveNothing)
{
    LogCapture log;
    long ac = 0;
    atom *av = nullptr;
    EXPECT_EQ(atom_alloc_array(too_many, &ac, &av, nullptr), VORL_ERR_OUT_OF_MEM);
    EXPECT_EQ(av, nullptr);
    EXPECT_EQ(ac, 0);
    EXPECT_TRUE(log.contains("sysmem_newptr: unable to allocate block of size"));

    atom one = L(1);
    ac = 0;
    // The source holds one atom while the count claims 2^58, so the allocation has to fail before
    // any copying starts.
    EXPECT_EQ(copyatoms(too_many, &one, &ac, &av), -1);  // the source is never read
    EXPECT_EQ(av, nullptr);
    EXPECT_EQ(ac, 0);
    // With no local array and a local count of 0 the request must go to the allocator, and its
    // failure comes back as null.
    EXPECT_EQ(atom_dynamic_start(nullptr, 0, too_many), nullptr);
}

TEST(AtomAlloc, DynamicArraysUseTheLocalOneWhenItFits)
{
    atom local[4];
    // The local array serves whenever needed is not above local_count, which includes 0 and -1.
    // Needing 5 with 4 at hand allocates, and so does needing 1 when the local count is 0,
    // although the local pointer itself is valid.
    struct Case {
        long local_count, needed;
        bool local_used;
    } const cases[] = {{4, 0, true}, {4, -1, true}, {4, 4, true}, {4, 3, true}, {4, 5, false}, {0, 1, false}};
    for (const Case &c : cases) {
        atom *array = atom_dynamic_start(local, c.local_count, c.needed);
        EXPECT_EQ(array == local, c.local_used) << c.local_count << " " << c.needed;
        if (!c.local_used) {
            EXPECT_EQ(sysmem_ptrsize(array), c.needed * sizeof(atom));
        }
        // The end call gets both pointers so that it can tell the cases apart: an array equal to
        // local lives on the stack and must not reach the allocator, any other one is released.
        atom_dynamic_end(local, array);
    }
    atom_dynamic_end(local, nullptr);

    // A block that is not the allocator's is reported, not freed.
    LogCapture log;
    // Pointing 32 bytes into a zeroed buffer keeps a look at the memory just before the supposed
    // block inside the buffer.
    alignas(16) char fake[64] = {};
    atom_dynamic_end(local, reinterpret_cast<atom *>(fake + 32));
    EXPECT_TRUE(log.contains("sysmem_freeptr: trying to free bad ptr"));
}

TEST(AtomAlloc, CopiesIntoTheCallersArrayOrANewOne)
{
    int thing;
    const atom source[] = {L(1), F(2.5), S("three"), O(&thing), SEMI()};
    atom mine[8];
    // For a caller's array outc is the capacity on entry and the number copied on return. Five
    // atoms into room for 3 are cut to 3 and still give 0, so a caller learns of the cut from
    // outc. Copying nothing succeeds into an existing array but gives -1 when a new one would have
    // to be made.
    struct Case {
        std::string what;
        long ac;
        long outc;
        bool caller_array;
        long result, outc_after;
    } const cases[] = {
        {"into a smaller array", 5, 3, true, 0, 3},
        {"into a larger array", 5, 8, true, 0, 5},
        {"nothing into an array", 0, 8, true, 0, 0},
        {"into a new array", 5, 0, false, 0, 5},
        {"nothing into a new array", 0, 0, false, -1, 0},
        {"a negative count into a new array", -2, 0, false, -1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        long outc = c.outc;
        atom *outv = c.caller_array ? mine : nullptr;
        EXPECT_EQ(copyatoms(c.ac, source, &outc, &outv), c.result);
        EXPECT_EQ(outc, c.outc_after);
        if (!c.caller_array && c.result) {
            EXPECT_EQ(outv, nullptr);
        }
        // Stops the test before the loop below would index a null array.
        ASSERT_TRUE(outv || outc == 0);
        for (long i = 0; i < outc; ++i)
            EXPECT_EQ(describe(outv[i]), describe(source[i]));
        // The object atom is at index 3, so it is there only if at least four atoms were copied.
        // The copy must hold the same pointer, not a duplicate of the object.
        if (c.outc_after >= 4) {
            EXPECT_EQ(outv[3].value.obj, source[3].value.obj);  // objects are shared
        }
        if (!c.caller_array)
            sysmem_freeptr(outv);
    }
    long outc = 0;
    atom *outv = nullptr;
    // Leaving out the count, the array pointer or the source in turn gives -1.
    EXPECT_EQ(copyatoms(5, source, nullptr, &outv), -1);
    EXPECT_EQ(copyatoms(5, source, &outc, nullptr), -1);
    EXPECT_EQ(copyatoms(5, nullptr, &outc, &outv), -1);
}

}  // namespace
