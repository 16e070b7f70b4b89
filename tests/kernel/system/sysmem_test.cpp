// sysmem_test.cpp: guarded pointer blocks: the header, freeing and its reports, and resizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "support/logging/log_capture.h"
#include "vorl/sysmem.h"

// Huge requests must come back as null here, also under the sanitizers' allocators.
extern "C" const char *__asan_default_options() { return "allocator_may_return_null=1"; }
// The sanitizer runtimes find these functions by their plain C names, hence the extern "C". With
// their default settings they end the program on an oversized request instead of returning null,
// and the tests with SIZE_MAX would not get to their checks.
extern "C" const char *__tsan_default_options() { return "allocator_may_return_null=1"; }

namespace {

using vorl::test::LogCapture;

// The two 64-bit words in front of the data, 16 bytes in all: element 0 is the requested size,
// element 1 the guard.
const uint64_t *header(void *ptr) { return static_cast<const uint64_t *>(ptr) - 2; }

// Builds the expected report with the same %p format, so the pointer's spelling matches. The fixed
// text has 39 characters and a 64-bit pointer adds at most 18 in glibc's form, which fits the 64
// bytes.
std::string bad_free_text(void *ptr)
{
    char text[64];
    std::snprintf(text, sizeof text, "sysmem_freeptr: trying to free bad ptr %p", ptr);
    return text;
}

TEST(Sysmem, HeaderHoldsRequestedSizeThenGuard)
{
    // Sizes on both sides of 16 show that the stored size is the requested one, not a rounded one:
    // 17 stays 17.
    for (size_t size : {1, 3, 16, 17, 1000}) {
        void *ptr = sysmem_newptr(size);
        ASSERT_NE(ptr, nullptr);
        EXPECT_EQ(header(ptr)[0], size);
        EXPECT_EQ(header(ptr)[1], 0x474F4F44u);
        EXPECT_EQ(sysmem_ptrsize(ptr), size);
        sysmem_freeptr(ptr);
    }
}

TEST(Sysmem, ZeroSizeGivesNullAndReportsNothing)
{
    LogCapture log;
    // Size zero counts as a request for nothing, not as a failure, so it must not cause the
    // message that a failed allocation writes.
    EXPECT_EQ(sysmem_newptr(0), nullptr);
    EXPECT_EQ(sysmem_newptrclear(0), nullptr);
    EXPECT_TRUE(log.texts().empty());
}

TEST(Sysmem, NullIsHarmless)
{
    LogCapture log;
    sysmem_freeptr(nullptr);
    EXPECT_EQ(sysmem_ptrsize(nullptr), 0u);
    EXPECT_TRUE(log.texts().empty());
}

TEST(Sysmem, NewptrclearZeroesTheData)
{
    auto *bytes = static_cast<unsigned char *>(sysmem_newptrclear(4096));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::count(bytes, bytes + 4096, 0), 4096);
    sysmem_freeptr(bytes);
}

TEST(Sysmem, FailedAllocationIsReportedAndGivesNull)
{
    // The 16 header bytes make the first two sums wrap: SIZE_MAX + 16 becomes 15 and SIZE_MAX - 15
    // + 16 becomes 0. A wrapped sum would allocate a tiny block with success. The third size does
    // not wrap but is more than the allocator can give.
    for (size_t size : {SIZE_MAX, SIZE_MAX - 15, size_t{1} << 62}) {
        LogCapture log;
        EXPECT_EQ(sysmem_newptr(size), nullptr) << size;
        EXPECT_EQ(sysmem_newptrclear(size), nullptr) << size;
        EXPECT_TRUE(log.contains("sysmem_newptr: unable to allocate block of size " +
                                 std::to_string(size) + "!"))
            << size;
    }
}

TEST(Sysmem, FreeingABlockWithoutGuardIsReportedAndNotPerformed)
{
    // A block as it looks after it was freed: the guard is cleared. A bad free must leave it alone.
    alignas(16) uint64_t fake[4] = {16, 0, 0x1111, 0x2222};
    // A cleared guard, one that differs from the real value by 1, and an unrelated one: the whole
    // word has to match.
    for (uint64_t guard : {uint64_t{0}, uint64_t{0x474F4F45}, uint64_t{0xDEADBEEF}}) {
        fake[1] = guard;
        LogCapture log;
        // The block lies on the stack, so passing it on to the allocator would be an invalid free.
        sysmem_freeptr(&fake[2]);
        EXPECT_TRUE(log.contains(bad_free_text(&fake[2]))) << guard;
        EXPECT_EQ(fake[1], guard);
        EXPECT_EQ(fake[2], 0x1111u);
    }
}

TEST(Sysmem, SecondFreeIsReported)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer stops at the read of the freed header";
#else
    void *ptr = sysmem_newptr(64);
    sysmem_freeptr(ptr);
    // Capturing starts after the first free, so the message found below can only come from the
    // second one.
    LogCapture log;
    sysmem_freeptr(ptr);
    EXPECT_TRUE(log.contains(bad_free_text(ptr)));
#endif
}

struct ResizeCase {
    size_t oldsize;  // 0: start from null
    size_t newsize;

    // GoogleTest finds this by argument-dependent lookup and prints a failing parameter as "10 to
    // 100" instead of raw bytes.
    friend void PrintTo(const ResizeCase &c, std::ostream *os) { *os << c.oldsize << " to " << c.newsize; }
};

class SysmemResize : public testing::TestWithParam<ResizeCase> {};

// Old bytes are i + 1; whatever the resize keeps must be unchanged, and a clearing resize zeroes the rest.
TEST_P(SysmemResize, KeepsTheOldBytesAndClearsTheTail)
{
    for (bool clear : {false, true}) {
        auto [oldsize, newsize] = GetParam();
        // For an old size of 0 this gives null, so the same line also covers resizing from null.
        auto *old = static_cast<unsigned char *>(sysmem_newptr(oldsize));
        for (size_t i = 0; i < oldsize; ++i)
            old[i] = static_cast<unsigned char>(i + 1);
        // The resize takes over the old block, so old must not be used or freed from here on.
        auto *grown = static_cast<unsigned char *>(clear ? sysmem_resizeptrclear(old, newsize)
                                                         : sysmem_resizeptr(old, newsize));
        // Resizing to 0 leaves no block to inspect or free. Using continue rather than return lets
        // the clearing pass run too.
        if (newsize == 0) {
            EXPECT_EQ(grown, nullptr);
            continue;
        }
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(sysmem_ptrsize(grown), newsize);
        // Going from 100 to 10 checks 10 bytes; going from 10 to 100 also checks 10, and the loop
        // below covers bytes 10 to 99.
        for (size_t i = 0; i < std::min(oldsize, newsize); ++i)
            ASSERT_EQ(grown[i], static_cast<unsigned char>(i + 1)) << i;
        // Runs for the clearing variant only, because a plain resize promises nothing about the
        // added bytes. When the block shrinks, the start is already past the end.
        for (size_t i = oldsize; clear && i < newsize; ++i)
            ASSERT_EQ(grown[i], 0) << i;
        sysmem_freeptr(grown);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SysmemResize,
                         testing::Values(ResizeCase{0, 10}, ResizeCase{10, 100}, ResizeCase{100, 10},
                                         ResizeCase{10, 10}, ResizeCase{10, 0}, ResizeCase{0, 0}));

TEST(Sysmem, ResizeFreesTheOldBlockAlsoWhenTheNewOneFails)
{
    void *old = sysmem_newptr(32);
    LogCapture log;
    // Unlike realloc, which leaves the old block valid on failure, the old block is gone here too.
    // A caller must not free it afterwards.
    EXPECT_EQ(sysmem_resizeptr(old, SIZE_MAX), nullptr);
    EXPECT_TRUE(log.contains("sysmem_newptr: unable to allocate block of size"));
    EXPECT_FALSE(log.contains("trying to free bad ptr"));
}

TEST(Sysmem, ResizeOfABadBlockCopiesNothing)
{
    // The header claims a huge size but has no guard. If that size were believed, the 8 bytes of
    // fake[2] would be copied, and its 7 would leave only 7 zero bytes in the new block instead of
    // 8.
    alignas(16) uint64_t fake[4] = {UINT64_MAX, 0, 7, 7};
    LogCapture log;
    auto *grown = static_cast<unsigned char *>(sysmem_resizeptrclear(&fake[2], 8));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(std::count(grown, grown + 8, 0), 8);
    EXPECT_TRUE(log.contains(bad_free_text(&fake[2])));
    sysmem_freeptr(grown);
}

TEST(Sysmem, CopyptrHandlesOverlap)
{
    struct Case {
        size_t from, to, count;
        const char *expected;
    };
    // The source comes first, unlike in memcpy. Copying "abcd" from 0 to 2 must give "ababcdghgh";
    // a simple forward byte loop would reread bytes it had just overwritten and give "abababghgh".
    for (const Case &c : {Case{0, 2, 4, "ababcdghgh"}, Case{2, 0, 4, "cdefefghgh"}, Case{0, 0, 0, "abcdefghgh"}}) {
        char text[] = "abcdefghgh";
        sysmem_copyptr(text + c.from, text + c.to, c.count);
        EXPECT_STREQ(text, c.expected);
    }
}

}  // namespace
