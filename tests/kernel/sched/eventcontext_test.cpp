// Event contexts: the per-thread stack, its pool and the ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "kernel/sched/eventcontext.h"

namespace {

class EventContextTest : public testing::Test {
protected:
    void SetUp() override { eventcontext_startup(); }
    void TearDown() override
    {
        // The main thread's stack carries over from test to test. Each close uncovers the previous
        // context, so the loop ends when the outermost one is gone.
        while (eventcontext_get())
            eventcontext_end();
    }
};

TEST_F(EventContextTest, NestsAndUnwindsInOrder)
{
    EXPECT_EQ(eventcontext_get(), nullptr);
    eventcontext *outer = eventcontext_begin(1, 0, 0, nullptr);
    int marker = 0;
    eventcontext *inner = eventcontext_begin(2, 512, 7, &marker);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(eventcontext_get(), inner);
    EXPECT_EQ(inner->previous, outer);
    EXPECT_EQ(inner->kind, 2);
    EXPECT_EQ(inner->variant, 512);
    EXPECT_EQ(inner->value, 7);
    EXPECT_EQ(inner->object, &marker);
    EXPECT_GT(inner->id, outer->id);
    // The question covers the whole stack, not just the top: kind 1 is found although the context
    // of kind 2 lies over it. Kind 18 was never opened, so it gives 0.
    EXPECT_EQ(eventcontext_insideclass(1), 1);
    EXPECT_EQ(eventcontext_insideclass(2), 1);
    EXPECT_EQ(eventcontext_insideclass(18), 0);
    eventcontext_end();
    EXPECT_EQ(eventcontext_get(), outer);
    EXPECT_EQ(eventcontext_insideclass(2), 0);
    eventcontext_end();
    EXPECT_EQ(eventcontext_get(), nullptr);
    eventcontext_end();  // closing with no context leaves the stack empty
    EXPECT_EQ(eventcontext_get(), nullptr);
}

TEST_F(EventContextTest, ClosedRecordsReturnToThePool)
{
    eventcontext *first = eventcontext_begin(3, 0, 0, nullptr);
    eventcontext_end();
    // The record may still be read after closing because it lives in the pool's own array, and
    // closing only marks it free.
    EXPECT_EQ(first->inuse, 0);
    eventcontext *second = eventcontext_begin(3, 0, 0, nullptr);
    // The next context takes the slot just given back, so a pointer kept past its close may later
    // describe another context.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->inuse, 1);
}

TEST_F(EventContextTest, ThreeHundredOpenUseThePoolThenAllocateAndClosingGivesAllBack)
{
    std::vector<eventcontext *> opened;
    for (int i = 0; i < 300; ++i)
        opened.push_back(eventcontext_begin(4, 0, i, nullptr));
    // Tells pool records from allocated ones by address, as a half-open range: the slot one past
    // the end does not count.
    auto in_pool = [](const eventcontext *c) {
        return c >= g_eventcontextpool && c < g_eventcontextpool + EVENTCONTEXT_POOLSIZE;
    };
    for (int i = 0; i < EVENTCONTEXT_POOLSIZE; ++i)
        EXPECT_EQ(opened[i], &g_eventcontextpool[i]);
    // With 256 slots, contexts 0 to 255 fill the pool and 256 to 299 are allocated, which makes
    // 44. The literal numbers also pin the pool's size.
    EXPECT_EQ(std::count_if(opened.begin(), opened.end(), in_pool), 256);
    EXPECT_EQ(std::count_if(opened.begin(), opened.end(), [&](auto *c) { return !in_pool(c); }), 44);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(opened[i]->value, i);
        // The chain runs on across the change of storage: context 256, the first allocated one,
        // has pool slot 255 as its previous.
        EXPECT_EQ(opened[i]->previous, i ? opened[i - 1] : nullptr);
    }
    // Closing goes from the innermost outward, so the allocated records go first and the pool
    // slots after them. The pointers to allocated records in opened must not be followed after
    // this loop.
    for (size_t i = 0; i < opened.size(); ++i)
        eventcontext_end();  // the 44 allocated records are freed: the sanitizer build sees any leak
    EXPECT_EQ(eventcontext_get(), nullptr);
    for (const eventcontext &slot : g_eventcontextpool)
        EXPECT_EQ(slot.inuse, 0);
    EXPECT_EQ(eventcontext_begin(4, 0, 0, nullptr), &g_eventcontextpool[0]) << "the first slot is free again";
}

TEST_F(EventContextTest, ClosingARecordOutOfOrderRestoresItsPrevious)
{
    eventcontext *outer = eventcontext_begin(8, 1024, 0, nullptr);
    eventcontext *inner = eventcontext_begin(4, 0, 0, nullptr);
    eventcontext_end_imp(inner);
    EXPECT_EQ(eventcontext_get(), outer);
    // Unlike closing a record, this only clears the thread's current context and leaves outer
    // marked in use.
    eventcontext_end_imp(nullptr);
    EXPECT_EQ(eventcontext_get(), nullptr) << "closing null empties the stack";
    EXPECT_EQ(outer->inuse, 1) << "without giving back what was open";
    // Puts outer back on the stack so that TearDown can close it; its loop would otherwise find
    // nothing to do.
    eventcontext_set(outer);
}

TEST_F(EventContextTest, SetCarriesAContextOverAndBack)
{
    eventcontext *mine = eventcontext_begin(0, 0, 0, nullptr);
    // Setting returns the context that was current and closes nothing, so the caller can hold mine
    // and restore it later.
    EXPECT_EQ(eventcontext_set(nullptr), mine);
    EXPECT_EQ(eventcontext_get(), nullptr);
    EXPECT_EQ(eventcontext_set(mine), nullptr);
    EXPECT_EQ(eventcontext_get(), mine);
}

TEST_F(EventContextTest, EachThreadHasItsOwnStackAndIdsRiseByOne)
{
    // Open on the main thread before the workers start, so that their check for kind 1 would
    // notice a shared stack.
    eventcontext_begin(1, 0, 0, nullptr);
    constexpr int threads = 8, per_thread = 200;
    // Sized before the threads start, with one inner vector per worker, so the workers can append
    // without a lock.
    std::vector<std::vector<int64_t>> ids(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&ids, t] {
            EXPECT_EQ(eventcontext_get(), nullptr);
            for (int i = 0; i < per_thread; ++i) {
                eventcontext *context = eventcontext_begin(3, 0, t, nullptr);
                // The id is taken before the close, since another thread may reuse the record as
                // soon as it is free.
                ids[t].push_back(context->id);
                EXPECT_EQ(eventcontext_insideclass(1), 0) << "the start-up context is the main thread's";
                eventcontext_end();
            }
        });
    for (auto &worker : workers)
        worker.join();
    std::vector<int64_t> all;
    for (const auto &list : ids)
        all.insert(all.end(), list.begin(), list.end());
    // Each worker sees gaps where others drew ids, so only the merged list can be checked: 8 times
    // 200 gives 1600 values, each one above its neighbour once sorted.
    std::sort(all.begin(), all.end());
    for (size_t i = 1; i < all.size(); ++i)
        ASSERT_EQ(all[i], all[i - 1] + 1) << "ids rise by one across all threads, with no gap or repeat";
    EXPECT_EQ(eventcontext_get()->kind, 1);
    // The main thread draws from the same counter: if the workers' last id was n, this one is n +
    // 1.
    EXPECT_EQ(eventcontext_begin(3, 0, 0, nullptr)->id, all.back() + 1);
}

}  // namespace

namespace {

TEST_F(EventContextTest, InsideAKindIsAskedOfTheCallingThreadOnly)
{
    eventcontext_begin(8, 1024, 0, nullptr);  // a load
    eventcontext_begin(4, 0, 0, nullptr);     // a clock fired during it
    EXPECT_EQ(eventcontext_insideclass(8), 1);
    long elsewhere = -1;
    // Neither 0 nor 1, so the result below shows that the thread really wrote its answer.
    std::thread([&elsewhere] {
        eventcontext_begin(4, 0, 0, nullptr);
        elsewhere = eventcontext_insideclass(8);
        eventcontext_end();
    }).join();
    EXPECT_EQ(elsewhere, 0);
}

}  // namespace
