// pools_test.cpp: the pools behind small memory blocks, through the memory calls: which sizes they
// serve, reuse and in-place resizing, empty slabs kept for reuse and going back to the system once
// trimmed, slabs freed whole (short-lived documents, blocks kept alongside them, a thread's exit),
// blocks freed on other threads than made them, and a child made by fork while other threads
// allocate.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "kernel/system/pools.h"
#include "support/platform/child_process.h"
#include "vorl/sysmem.h"

namespace {

namespace pool = vorl::system::pool;

constexpr size_t header_bytes = 16;

const void *header_of(const void *ptr) { return static_cast<const char *>(ptr) - header_bytes; }

// Blocks of one 100-byte request fill slabs of 128-byte blocks, 512 to a slab.
constexpr size_t small_request = 100;
constexpr size_t blocks_per_small_slab = 512;

class Pools : public testing::Test {
protected:
    void SetUp() override
    {
        if (!pool::enabled())
            GTEST_SKIP() << "no pools in this build";
    }
};

TEST_F(Pools, SmallBlocksComeFromThePoolsAndLargeOnesDoNot)
{
    struct Case {
        size_t size;
        bool pooled;
    };
    for (const Case c : {Case{1, true}, Case{16, true}, Case{17, true}, Case{100, true}, Case{1000, true},
                         Case{pool::largest_block - header_bytes, true},
                         Case{pool::largest_block - header_bytes + 1, false}, Case{100000, false}}) {
        auto *ptr = static_cast<unsigned char *>(sysmem_newptr(c.size));
        ASSERT_NE(ptr, nullptr) << c.size;
        EXPECT_EQ(pool::owns(header_of(ptr)), c.pooled) << c.size;
        EXPECT_EQ(sysmem_ptrsize(ptr), c.size);
        if (c.pooled) {
            EXPECT_GE(pool::capacity(header_of(ptr)), c.size + header_bytes) << c.size;
        }
        std::memset(ptr, 0xA5, c.size);
        sysmem_freeptr(ptr);
    }
}

TEST_F(Pools, ABlockFreedIsTheNextOfItsSizeTheThreadGets)
{
    void *first = sysmem_newptr(small_request);
    sysmem_freeptr(first);
    void *again = sysmem_newptr(small_request + 10);
    EXPECT_EQ(again, first);
    sysmem_freeptr(again);
}

TEST_F(Pools, AResizeWithinTheBlocksSizeKeepsTheBlock)
{
    auto *ptr = static_cast<unsigned char *>(sysmem_newptr(100));
    for (int i = 0; i < 100; ++i)
        ptr[i] = static_cast<unsigned char>(i);
    auto *same = static_cast<unsigned char *>(sysmem_resizeptr(ptr, 110));
    EXPECT_EQ(same, ptr);
    EXPECT_EQ(sysmem_ptrsize(same), 110u);
    auto *moved = static_cast<unsigned char *>(sysmem_resizeptrclear(same, 600));
    EXPECT_NE(moved, same);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(moved[i], i);
    for (int i = 110; i < 600; ++i)
        ASSERT_EQ(moved[i], 0);
    sysmem_freeptr(moved);
}

TEST_F(Pools, EmptySlabsServeTheNextBlocksUntilTheyAreTrimmed)
{
    pool::trim();
    const size_t before = pool::usage().slabs;
    auto fill = [] {
        std::vector<void *> blocks;
        for (size_t i = 0; i < 50 * blocks_per_small_slab; ++i)
            blocks.push_back(sysmem_newptr(small_request));
        return blocks;
    };
    auto drop = [](const std::vector<void *> &blocks) {
        for (void *block : blocks)
            sysmem_freeptr(block);
    };
    drop(fill());
    // The slabs left in use hold what the thread keeps for its next requests.
    const size_t kept = 4;
    const pool::Usage dropped = pool::usage();
    EXPECT_LE(dropped.slabs, before + kept);
    EXPECT_GE(dropped.spare_bytes, 45 * 65536u);
    const std::vector<void *> again = fill();
    EXPECT_LE(pool::usage().spare_bytes, dropped.spare_bytes - 45 * 65536u);
    drop(again);
    pool::trim();
    EXPECT_EQ(pool::usage().spare_bytes, 0u);
    EXPECT_LE(pool::usage().slabs, before + kept);
}

TEST_F(Pools, ADroppedDocumentLeavesNoSlabBehind)
{
    const size_t before = pool::usage().slabs;
    std::vector<void *> document;
    {
        const auto short_lived = pool::ScopedSet::short_lived();
        for (size_t i = 0; i < 100000; ++i)
            document.push_back(sysmem_newptr(24 + (i * 37) % 600));
    }
    EXPECT_GT(pool::usage().slabs, before + 500);
    for (void *block : document)
        sysmem_freeptr(block);
    pool::trim();
    EXPECT_LE(pool::usage().slabs, before + 2);
    EXPECT_EQ(pool::usage().spare_bytes, 0u);
}

// Blocks made one after another: a document's block (short-lived), a part made alongside a block, and
// a lasting block. Once the document and the parts are freed, the slabs the lasting blocks fill show
// where the parts went: into the document's slabs, or among the lasting blocks (half of each slab then
// stays empty).
enum class PartsBeside { Document, OutsideBlockInShortLivedScope, LastingBlock };

class PoolsAlongside : public testing::TestWithParam<PartsBeside> {
protected:
    void SetUp() override
    {
        if (!pool::enabled())
            GTEST_SKIP() << "no pools in this build";
    }
};

TEST_P(PoolsAlongside, PartsGoWithTheBlockTheyAreMadeBeside)
{
    constexpr size_t count = 20 * blocks_per_small_slab;
    std::vector<void *> document;
    std::vector<void *> parts;
    std::vector<void *> lasting;
    int outside = 0;
    const size_t before = pool::usage().slabs;
    for (size_t i = 0; i < count; ++i) {
        {
            const auto short_lived = pool::ScopedSet::short_lived();
            document.push_back(sysmem_newptr(small_request));
        }
        switch (GetParam()) {
        case PartsBeside::Document: {
            const auto alongside = pool::ScopedSet::alongside(header_of(document.back()));
            parts.push_back(sysmem_newptr(small_request));
            break;
        }
        case PartsBeside::OutsideBlockInShortLivedScope: {
            const auto short_lived = pool::ScopedSet::short_lived();
            const auto alongside = pool::ScopedSet::alongside(&outside);
            parts.push_back(sysmem_newptr(small_request));
            break;
        }
        case PartsBeside::LastingBlock: {
            const auto short_lived = pool::ScopedSet::short_lived();
            const auto alongside = pool::ScopedSet::alongside(lasting.empty() ? nullptr : header_of(lasting.back()));
            parts.push_back(sysmem_newptr(small_request));
            break;
        }
        }
        lasting.push_back(sysmem_newptr(small_request));
    }
    for (void *block : document)
        sysmem_freeptr(block);
    for (void *block : parts)
        sysmem_freeptr(block);
    pool::trim();
    const size_t dense = count / blocks_per_small_slab;
    const size_t slabs = pool::usage().slabs - before;
    if (GetParam() == PartsBeside::LastingBlock)
        EXPECT_GE(slabs, dense * 3 / 2);
    else
        EXPECT_LE(slabs, dense + 2);
    for (void *block : lasting)
        sysmem_freeptr(block);
}

INSTANTIATE_TEST_SUITE_P(Where, PoolsAlongside,
                         testing::Values(PartsBeside::Document, PartsBeside::OutsideBlockInShortLivedScope,
                                         PartsBeside::LastingBlock));

TEST_F(Pools, AThreadsExitGivesBackTheBlocksItKept)
{
    const size_t before = pool::usage().slabs;
    std::thread([] {
        std::vector<void *> blocks;
        for (size_t i = 0; i < 50000; ++i)
            blocks.push_back(sysmem_newptr(16 + i % 2000));
        for (void *block : blocks)
            sysmem_freeptr(block);
    }).join();
    EXPECT_LE(pool::usage().slabs, before + 1);
}

// A thread that only frees blocks made by another keeps some of them for itself, as any thread does;
// its exit gives them back too.
TEST_F(Pools, AThreadThatOnlyFreesGivesBackWhatItKeptAtItsExit)
{
    const size_t before = pool::usage().block_bytes;
    std::vector<void *> blocks;
    for (size_t i = 0; i < 1000; ++i)
        blocks.push_back(sysmem_newptr(16 + i % 500));
    std::thread([&blocks] {
        for (void *block : blocks)
            sysmem_freeptr(block);
    }).join();
    EXPECT_EQ(pool::usage().block_bytes, before);
}

// Each thread makes blocks, marks them with its number and the block's, and hands them to the next
// thread, which checks the marks and frees them: a block given to two owners at once shows as a mark
// overwritten.
TEST_F(Pools, BlocksMadeOnOneThreadAreFreedOnAnother)
{
    constexpr int threads = 4;
    constexpr size_t per_thread = 40000;
    struct Mailbox {
        std::mutex lock;
        std::deque<uint64_t *> blocks;
    };
    std::vector<Mailbox> boxes(threads);
    std::atomic<int> bad{0};
    const size_t before = pool::usage().slabs;
    auto work = [&](int me) {
        Mailbox &mine = boxes[static_cast<size_t>(me)];
        Mailbox &next = boxes[static_cast<size_t>((me + 1) % threads)];
        size_t received = 0;
        for (size_t i = 0; i < per_thread || received < per_thread;) {
            if (i < per_thread) {
                const size_t words = 2 + (i * 7 + static_cast<size_t>(me)) % 200;
                auto *block = static_cast<uint64_t *>(sysmem_newptr(words * sizeof(uint64_t)));
                for (size_t w = 0; w < words; ++w)
                    block[w] = (uint64_t(me) << 32) | i;
                std::lock_guard hold(next.lock);
                next.blocks.push_back(block);
                ++i;
            }
            uint64_t *got = nullptr;
            {
                std::lock_guard hold(mine.lock);
                if (!mine.blocks.empty()) {
                    got = mine.blocks.front();
                    mine.blocks.pop_front();
                }
            }
            if (!got)
                continue;
            const size_t words = sysmem_ptrsize(got) / sizeof(uint64_t);
            for (size_t w = 1; w < words; ++w)
                if (got[w] != got[0])
                    bad.fetch_add(1);
            sysmem_freeptr(got);
            ++received;
        }
    };
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back(work, t);
    for (std::thread &t : running)
        t.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_LE(pool::usage().slabs, before + 2);
}

TEST_F(Pools, AChildMadeByForkWhileOtherThreadsAllocateCanAllocate)
{
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (int t = 0; t < 3; ++t)
        busy.emplace_back([&stop] {
            std::vector<void *> blocks;
            while (!stop.load(std::memory_order_relaxed)) {
                for (int i = 0; i < 200; ++i)
                    blocks.push_back(sysmem_newptr(16 + static_cast<size_t>(i) * 9));
                for (void *block : blocks)
                    sysmem_freeptr(block);
                blocks.clear();
            }
        });
    for (int round = 0; round < 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(10);
            for (int i = 0; i < 5000; ++i)
                sysmem_freeptr(sysmem_newptr(16 + static_cast<size_t>(i % 300) * 5));
            _exit(0);
        }
        const int status = vorl::test::await_child(child, "the allocating child");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << ", status " << status;
    }
    stop = true;
    for (std::thread &t : busy)
        t.join();
}

}  // namespace
