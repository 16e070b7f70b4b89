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
    EXPECT_EQ(first->inuse, 0);
    eventcontext *second = eventcontext_begin(3, 0, 0, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->inuse, 1);
}

TEST_F(EventContextTest, AllocatesBeyondThePoolAndFreesWhatItAllocated)
{
    std::vector<eventcontext *> opened;
    for (int i = 0; i < EVENTCONTEXT_POOLSIZE + 3; ++i)
        opened.push_back(eventcontext_begin(4, 0, i, nullptr));
    for (int i = 0; i < EVENTCONTEXT_POOLSIZE; ++i)
        EXPECT_EQ(opened[i], &g_eventcontextpool[i]);
    for (int i = EVENTCONTEXT_POOLSIZE; i < EVENTCONTEXT_POOLSIZE + 3; ++i) {
        EXPECT_FALSE(opened[i] >= g_eventcontextpool && opened[i] < g_eventcontextpool + EVENTCONTEXT_POOLSIZE);
        EXPECT_EQ(opened[i]->value, i);
    }
    for (size_t i = 0; i < opened.size(); ++i)
        eventcontext_end();  // allocated records are freed: the sanitizer build sees any leak
    EXPECT_EQ(eventcontext_get(), nullptr);
}

TEST_F(EventContextTest, SetCarriesAContextOverAndBack)
{
    eventcontext *mine = eventcontext_begin(0, 0, 0, nullptr);
    EXPECT_EQ(eventcontext_set(nullptr), mine);
    EXPECT_EQ(eventcontext_get(), nullptr);
    EXPECT_EQ(eventcontext_set(mine), nullptr);
    EXPECT_EQ(eventcontext_get(), mine);
}

TEST_F(EventContextTest, EachThreadHasItsOwnStackAndIdsStayUnique)
{
    eventcontext_begin(1, 0, 0, nullptr);
    constexpr int threads = 8, per_thread = 200;
    std::vector<std::vector<int64_t>> ids(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&ids, t] {
            EXPECT_EQ(eventcontext_get(), nullptr);
            for (int i = 0; i < per_thread; ++i) {
                eventcontext *context = eventcontext_begin(3, 0, t, nullptr);
                ids[t].push_back(context->id);
                EXPECT_EQ(eventcontext_insideclass(1), 0);
                eventcontext_end();
            }
        });
    for (auto &worker : workers)
        worker.join();
    std::vector<int64_t> all;
    for (const auto &list : ids)
        all.insert(all.end(), list.begin(), list.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(eventcontext_get()->kind, 1);
}

}  // namespace
