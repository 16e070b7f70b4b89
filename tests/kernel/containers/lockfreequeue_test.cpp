// lockfreequeue_test.cpp: the queue's sizing rules, its full, empty and busy answers (also with the
// counters started just below their wrap-around, as after more than 2^32 half steps), the order of
// items, and one producer and one consumer thread handing over a long sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <thread>

#include "kernel/containers/lockfreequeue_internal.h"

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a Queue may also hold the result of
// a refused creation.
struct QueueDeleter {
    void operator()(lockfreequeue *x) const { lockfreequeue_free(x); }
};
using Queue = std::unique_ptr<lockfreequeue, QueueDeleter>;

// The first pair is what is asked for, the second what the queue must have made of it.
struct SizeCase {
    long count, itemsize;
    int64_t capacity, item_size;
};

class LockfreequeueSize : public testing::TestWithParam<SizeCase> {};

TEST_P(LockfreequeueSize, RoundsToPowersOfTwoWithDefaults)
{
    const SizeCase &c = GetParam();
    Queue q(lockfreequeue_new(c.count, c.itemsize));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->capacity, c.capacity);
    // Counters move in half steps, two for each item, so this is the distance between them when
    // the ring is full: 64 for 32 slots.
    EXPECT_EQ(q->double_capacity, 2 * c.capacity);
    EXPECT_EQ(q->item_size, c.item_size);
    EXPECT_EQ(q->write_counter, 0u);
    EXPECT_EQ(q->read_counter, 0u);
}

// Counts of 0 and 1 give the default of 32 slots, while 2 is kept. Item sizes of 0 and -4 give 8
// bytes. Other values go up to the next power of two: 33 to 64, 12 to 16, 1000 to 1024.
INSTANTIATE_TEST_SUITE_P(Sizes, LockfreequeueSize,
                         testing::Values(SizeCase{0, 0, 32, 8}, SizeCase{33, 12, 64, 16}, SizeCase{32, 8, 32, 8},
                                         SizeCase{1, -4, 32, 8}, SizeCase{2, 1, 2, 1}, SizeCase{3, 3, 4, 4},
                                         SizeCase{1000, 24, 1024, 32}));

TEST(Lockfreequeue, RefusesMoreSlotsThanTheCountersCanTell)
{
    // This count would round up to 2^32 slots, or 2^33 half steps. That is a multiple of 2^32, so
    // in 32-bit counters a full ring would look like an empty one.
    EXPECT_EQ(lockfreequeue_new((int64_t{1} << 31) + 1, 8), nullptr);
}

TEST(Lockfreequeue, ResizeToItsOwnSizeChangesNothing)
{
    Queue q(lockfreequeue_new(33, 12));
    void *ring = q->ring;
    EXPECT_EQ(lockfreequeue_resize(q.get(), 64, 16), -1);
    // 50 and 9 round up to 64 and 16, the sizes the queue has, so the comparison is made after
    // rounding.
    EXPECT_EQ(lockfreequeue_resize(q.get(), 50, 9), -1);
    EXPECT_EQ(q->ring, ring);
}

TEST(Lockfreequeue, ResizeDropsTheItemsButKeepsTheCounters)
{
    Queue q(lockfreequeue_new(4, 8));
    const int64_t item = 7;
    ASSERT_EQ(lockfreequeue_push(q.get(), &item), 0);
    EXPECT_EQ(lockfreequeue_resize(q.get(), 8, 8), 0);
    EXPECT_EQ(q->capacity, 8);
    EXPECT_EQ(q->double_capacity, 16);
    // One push is two half steps, hence 2 and not 1.
    EXPECT_EQ(q->write_counter, 2u);
    EXPECT_EQ(q->read_counter, 0u);
}

// Counters started at `start`: a run from 0, and runs that cross 2^32 while the ring fills and empties.
class LockfreequeueFromCounter : public testing::TestWithParam<uint32_t> {
protected:
    Queue q{lockfreequeue_new(32, 8)};

    // Equal counters mean an empty queue whatever their value, so both can be moved together
    // before the first push.
    void SetUp() override { q->write_counter = q->read_counter = GetParam(); }
    long push(int64_t n) { return lockfreequeue_push(q.get(), &n); }
    long pop(int64_t &n) { return lockfreequeue_pop(q.get(), &n); }
};

TEST_P(LockfreequeueFromCounter, EmptyQueueAnswersEmpty)
{
    int64_t n = -1;
    EXPECT_EQ(lockfreequeue_isempty(q.get()), 1);
    EXPECT_EQ(pop(n), 1);
    // A pop that finds nothing leaves the caller's value as it was.
    EXPECT_EQ(n, -1);
}

TEST_P(LockfreequeueFromCounter, FillsToCapacityAndKeepsOrder)
{
    for (int64_t i = 0; i < 32; ++i)
        ASSERT_EQ(push(i), 0) << i;
    EXPECT_EQ(push(32), 1);
    EXPECT_EQ(lockfreequeue_isempty(q.get()), 0);
    int64_t n = -1;
    ASSERT_EQ(pop(n), 0);
    EXPECT_EQ(n, 0);
    // The one pop freed exactly one slot, so this push fits and the next is refused.
    EXPECT_EQ(push(32), 0);
    EXPECT_EQ(push(33), 1);
    for (int64_t i = 1; i <= 32; ++i) {
        ASSERT_EQ(pop(n), 0) << i;
        EXPECT_EQ(n, i);
    }
    EXPECT_EQ(pop(n), 1);
    EXPECT_EQ(lockfreequeue_isempty(q.get()), 1);
}

TEST_P(LockfreequeueFromCounter, ManyRoundsKeepOrder)
{
    int64_t next_in = 0, next_out = 0, n = 0;
    for (int round = 0; round < 100; ++round) {
        // 23 and 32 share no factor, so each round starts at another slot and many batches run
        // over the end of the ring.
        for (int i = 0; i < 23; ++i)
            ASSERT_EQ(push(next_in++), 0);
        for (int i = 0; i < 23; ++i) {
            ASSERT_EQ(pop(n), 0);
            ASSERT_EQ(n, next_out++);
        }
    }
    EXPECT_EQ(lockfreequeue_isempty(q.get()), 1);
}

TEST_P(LockfreequeueFromCounter, PushOnFullRingWhileTheOldestIsBeingReadIsBusy)
{
    const uint32_t start = GetParam();
    // 64 half steps ahead is 32 items, a full ring.
    q->write_counter = start + 64;
    q->read_counter = start + 1;  // the consumer has begun taking the oldest item
    // An odd counter marks an operation under way. The slot is about to come free, so the answer
    // is 2, busy, and not 1, full.
    EXPECT_EQ(push(1), 2);
    q->read_counter = start + 2;  // and finished
    EXPECT_EQ(push(1), 0);
}

TEST_P(LockfreequeueFromCounter, PopWhileTheOnlyItemIsBeingWrittenIsBusy)
{
    q->write_counter = GetParam() + 1;  // the producer has begun writing into an empty ring
    int64_t n = 0;
    // The counters differ by one half step, so the queue is neither empty nor ready to be read.
    EXPECT_EQ(pop(n), 2);
    EXPECT_EQ(lockfreequeue_isempty(q.get()), 0);
}

// All starts are even, as between operations. From 0xFFFFFFFE the first push wraps the counter,
// from 0xFFFFFFF0 the eighth, and from 0xFFFFFFC0 a full ring brings it to exactly 0. The last
// start crosses the middle of the range after five pushes.
INSTANTIATE_TEST_SUITE_P(Counters, LockfreequeueFromCounter,
                         testing::Values(0u, 0xFFFFFFF0u, 0xFFFFFFFEu, 0xFFFFFFC0u, 0x80000000u - 10));

TEST(LockfreequeueThreads, ConsumerSeesEveryItemInOrder)
{
    constexpr int64_t items = 200000;
    Queue q(lockfreequeue_new(64, 16));
    struct Item {
        int64_t number, check;
    };
    std::thread producer([&] {
        for (int64_t i = 0; i < items;) {
            // The complement lets the consumer notice an item whose two halves don't belong
            // together.
            const Item item{i, ~i};
            if (lockfreequeue_push(q.get(), &item) == 0)
                ++i;
            else
                std::this_thread::yield();
        }
    });
    // The test's own thread is the single consumer.
    int64_t expected = 0, out_of_order = 0;
    while (expected < items) {
        Item item{};
        if (lockfreequeue_pop(q.get(), &item) != 0) {
            std::this_thread::yield();
            continue;
        }
        // Counted rather than asserted: returning from here would destroy a thread not yet joined,
        // which ends the program.
        if (item.number != expected || item.check != ~expected)
            ++out_of_order;
        ++expected;
    }
    producer.join();
    EXPECT_EQ(out_of_order, 0);
    EXPECT_EQ(lockfreequeue_isempty(q.get()), 1);
}

}  // namespace
