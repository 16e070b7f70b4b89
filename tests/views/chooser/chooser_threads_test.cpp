// The chooser changed from another thread while a view shows it: ten thousand items appended, selected
// and output there, the table rebuilt only on the main thread, one rebuild per run of the main queue
// however many changes came before it, and the selection made there reaching the table through the
// queue. (That no widget call strays off the main thread is what the thread checker's run of this test
// tells: it runs clean.)
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "chooser_fixture.h"
#include "support/platform/slowdown.h"
#include "vorl/atom.h"
#include "vorl/message.h"

namespace vorl::test {
namespace {

using ChooserThreads = ChooserBoxes;

TEST_F(ChooserThreads, ItemsChangedOffTheMainThreadReachTheTableThroughTheQueue)
{
    t_chooser *x = make();
    constexpr int kItems = 10000;
    std::atomic<bool> done{false};
    std::thread changer([x, &done] {
        atom a;
        for (int i = 0; i < kItems; ++i) {
            atom_setlong(&a, i);
            object_method_typed(x, gensym("append"), 1, &a, nullptr);
            if (i % 1000 == 999) {
                atom_setlong(&a, i);
                object_method_typed(x, gensym("int"), 1, &a, nullptr);
            }
        }
        done = true;
    });
    long runs = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60 * slowdown());
    while (!done && std::chrono::steady_clock::now() < deadline) {
        settle();
        ++runs;
        std::this_thread::yield();
    }
    changer.join();
    settle();
    ++runs;
    EXPECT_EQ(texts(x).size(), static_cast<size_t>(kItems));
    EXPECT_EQ(rows(x), kItems);
    // Changes queued before a run of the main queue are one rebuild there, however many they were.
    EXPECT_GE(x->items->viewupdates.load(), 1);
    EXPECT_LT(x->items->viewupdates.load(), kItems / 10) << runs << " runs of the queue";
    EXPECT_EQ(selected(x), std::vector<long>{kItems - 1});
    const std::vector<std::string> out = heard();
    ASSERT_EQ(out.size(), 20u);
    EXPECT_EQ(out[18], "1: " + std::to_string(kItems - 1));
    EXPECT_EQ(out[19], "0: int " + std::to_string(kItems - 1));
}

}  // namespace
}  // namespace vorl::test
